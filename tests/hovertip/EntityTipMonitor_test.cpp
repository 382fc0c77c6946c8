// The tip monitor in the host: the snap line, the grip tip or the
// information tip in the cursor tooltip, for chosen points through the
// host's test entry and for real mouse moves during LINE.
#include "hovertiptest.h"

#include "EntityTipMonitor.h"
#include "EntityTipRegister.h"

#include <string.h>

#include "shots.h"

namespace {

const AcGePoint3d kStart(1, 1, 0), kEnd(5, 1, 0), kMid(3, 1, 0);

// Two parallel lines, at y = 1 and y = 5, and a circle, with OSMODE kept over the test. Tip
// functions are not undone here: a test that registers its own takes them out again at its end.
class TipMonitor : public HovertipTest {
protected:
    void SetUp() override
    {
        HovertipTest::SetUp();
        m_osmode = shortVar("OSMODE");
        m_line = addEntity(new AcDbLine(kStart, kEnd));
        m_other = addEntity(new AcDbLine(AcGePoint3d(1, 5, 0), AcGePoint3d(5, 5, 0)));
        m_circle = addEntity(new AcDbCircle(AcGePoint3d(8, 5, 0), 2));
        settle();
    }
    void TearDown() override
    {
        setShortVar("OSMODE", m_osmode);
        HovertipTest::TearDown();
    }
    short m_osmode = 0;
    AcDbObjectId m_line, m_other, m_circle;
};

// The longest snap line fits the tip buffer with its NUL.
static_assert(sizeof "\nOsnap:\n  intersection" <= kTipTextCapacity, "the snap line fits the tip buffer");

// One mask with the two halves of the expected tooltip. An empty line means the monitor must add
// nothing to the host's text.
struct SnapRow {
    int mask;
    const char* hostText;   // the host's own, before the monitor's
    const char* line;
};

// The buffer longTip hands out. Tests fill it before asking for a tip, and so change the tip
// without registering again.
char g_long[1200];
void longTip(AcDbEntity*, const AcGePoint3d&, const char*& text) { text = g_long; }
// Leaves a null pointer where a text is expected, as a function with nothing to say may do.
void nullTip(AcDbEntity*, const AcGePoint3d&, const char*& text) { text = nullptr; }
void curveTip(AcDbEntity*, const AcGePoint3d&, const char*& text) { text = "\n曲线"; }

}  // namespace

TEST_F(TipMonitor, EachSingleSnapModeHasItsLineAndNoOtherMaskHasOne)
{
    // Single bits have a line even where the host has no text, as with 0x20, whose tooltip then
    // starts with the line break. The rows at the end must give nothing: two bits together (0x3),
    // no bit, and single bits that no line belongs to.
    const SnapRow rows[] = {
        { 0x1, "端点", "\nOsnap:\n  end" },
        { 0x2, "中点", "\nOsnap:\n  mid" },
        { 0x4, "圆心", "\nOsnap:\n  center" },
        { 0x8, "节点", "\nOsnap:\n  node" },
        { 0x10, "象限点", "\nOsnap:\n  quadrant" },
        { 0x20, "", "\nOsnap:\n  intersection" },
        { 0x40, "插入点", "\nOsnap:\n  insert" },
        { 0x80, "", "\nOsnap:\n  perpendicular" },
        { 0x100, "", "\nOsnap:\n  tangent" },
        { 0x200, "最近点", "\nOsnap:\n  near" },
        { 0x400, "", "\nOsnap:\n  quick" },
        { 0x800, "", "\nOsnap:\n  apint" },
        { 0x10000, "", "\nOsnap:\n  immediate" },
        { 0x20000, "", "\nOsnap:\n  allowTan" },
        { 0x40000, "", "\nOsnap:\n  DisablePerp" },
        { 0x80000, "", "\nOsnap:\n  RelCartesian" },
        { 0x100000, "", "\nOsnap:\n  RelPolar" },
        { 0x3, "", "" },
        { 0, "", "" },
        { 0x1000, "", "" },
        { 0x8000, "", "" },
        { 0x200000, "", "" },
    };
    for (const SnapRow& r : rows) {
        SCOPED_TRACE(r.mask);
        // The aperture is empty and the history has just the snap bit, so any text after the
        // host's comes from the mask.
        EXPECT_EQ(tipFor(0x80, r.mask, {}), std::string(r.hostText) + r.line);
    }
}

TEST_F(TipMonitor, SnapComesBeforeGripAndGripBeforeInformation)
{
    loadLineTips();
    struct Case {
        const char* name;
        bool computed;
        int history, mask;
        std::vector<AcDbObjectId> aperture;
        const char* tip;
    };
    // A snap bit settles the matter even when its mask has no line: the two-mode row shows
    // nothing, although the line in the aperture has an information tip. Grip and information tips
    // need exactly one entity in the aperture. With no point computed the monitor stays silent and
    // the host's own text is left.
    const Case cases[] = {
        { "snapped", true, 0x80, 0x1, { m_line }, "端点\nOsnap:\n  end" },
        { "snapped and gripped", true, 0x88, 0x1, { m_line }, "端点\nOsnap:\n  end" },
        { "snapped by two modes", true, 0x80, 0x3, { m_line }, "" },
        { "gripped", true, 0x08, 0, { m_line }, "夹点\n夹点 5,1" },
        { "information", true, 0, 0, { m_line }, "\n直线 长度 4.00" },
        { "nothing in the aperture", true, 0, 0, {}, "" },
        { "two in the aperture", true, 0, 0, { m_line, m_other }, "" },
        { "two gripped", true, 0x08, 0, { m_line, m_other }, "夹点" },
        { "a circle has no tip", true, 0, 0, { m_circle }, "" },
        { "not computed", false, 0x80, 0x1, { m_line }, "端点" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::InputPointSpec spec;
        spec.pointComputed = c.computed;
        spec.history = c.history;
        spec.osnapMask = c.mask;
        // The two points differ so that the grip text shows which was used: "5,1" is the gripped
        // end, while the computed point would give 3,1. The information tip's 4.00 is the line's
        // length, 5 - 1.
        spec.grippedPoint = kEnd;
        spec.computedPoint = kMid;
        spec.apertureEntities = c.aperture;
        EXPECT_EQ(host::feedInputPoint(doc(), spec), c.tip);
        EXPECT_EQ(host::cursorTooltip(), c.tip);
    }
}

TEST_F(TipMonitor, ATipForABaseClassDoesNotShowForALine)
{
    // AcDbLine derives from AcDbCurve, so a lookup that climbed to base classes would find this
    // tip. The empty result shows that the entity's own class has to match.
    ASSERT_TRUE(EntityTipRegister::registerEntInforTip(AcDbCurve::desc(), curveTip));
    EXPECT_EQ(tipFor(0, 0, { m_line }), "");
    ASSERT_TRUE(EntityTipRegister::registerEntInforTip(AcDbLine::desc(), curveTip));
    EXPECT_EQ(tipFor(0, 0, { m_line }), "\n曲线");
    // Both come out again, so that later tests do not meet these tips.
    EXPECT_TRUE(EntityTipRegister::unregisterEntInforTip(AcDbLine::desc()));
    EXPECT_TRUE(EntityTipRegister::unregisterEntInforTip(AcDbCurve::desc()));
}

TEST_F(TipMonitor, AnErasedEntityOrOneOpenForWriteGivesNothingAndNoMessage)
{
    loadLineTips();
    // Started before the opens that fail, so that a message printed by any of them would be caught
    // by the check further down.
    harness::Transcript t;
    AcDbLine* pLine = nullptr;
    ASSERT_EQ(acdbOpenObject(pLine, m_line, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(tipFor(0, 0, { m_line }), "") << "open for write";
    pLine->erase();
    pLine->close();
    EXPECT_EQ(tipFor(0, 0, { m_line }), "") << "erased";
    ASSERT_EQ(acdbOpenObject(pLine, m_line, AcDb::kForWrite, true), Acad::eOk);
    pLine->erase(false);
    pLine->close();
    EXPECT_EQ(tipFor(0, 0, { m_line }), "\n直线 长度 4.00");
    EXPECT_EQ(t.text(), "");
    // The monitor closed what it opened.
    ASSERT_EQ(acdbOpenObject(pLine, m_line, AcDb::kForWrite), Acad::eOk);
    pLine->close();
}

TEST_F(TipMonitor, ANullTextLeavesTheHostsTooltipAsItIs)
{
    ASSERT_TRUE(EntityTipRegister::registerEntGripTip(AcDbCircle::desc(), nullTip));
    ASSERT_TRUE(EntityTipRegister::registerEntInforTip(AcDbCircle::desc(), nullTip));
    // The text seen is the host's own for a grip; the null from the tip function adds nothing and
    // does not clear it.
    EXPECT_EQ(tipFor(0x08, 0, { m_circle }), "夹点");
    EXPECT_EQ(tipFor(0, 0, { m_circle }), "");
    EXPECT_EQ(host::cursorTooltip(), "") << "nothing to show";
    EntityTipRegister::unregisterEntGripTip(AcDbCircle::desc());
    EntityTipRegister::unregisterEntInforTip(AcDbCircle::desc());
}

TEST_F(TipMonitor, AnOverLongTipIsCutAtTheBuffer)
{
    ASSERT_TRUE(EntityTipRegister::registerEntInforTip(AcDbCircle::desc(), longTip));
    // Fills all but the last byte, which is still zero as in any static array, so the text is 1199
    // characters long and ends properly.
    memset(g_long, 'x', sizeof g_long - 1);
    EXPECT_EQ(tipFor(0, 0, { m_circle }), std::string(kTipTextCapacity - 1, 'x'));
    // Double-byte characters are never split: 127 of them fit in 255 bytes.
    g_long[0] = '\0';
    for (int i = 0; i < 300; ++i)
        strcat(g_long, "中");
    std::string cut;
    // 127 characters take 254 bytes. The one byte left before the NUL stays unused, as half a
    // character must not go in.
    for (int i = 0; i < 127; ++i)
        cut += "中";
    EXPECT_EQ(tipFor(0, 0, { m_circle }), cut);
    EntityTipRegister::unregisterEntInforTip(AcDbCircle::desc());
}

// A tip that a length cut left ending in the lead byte of a character shows
// without it, in the monitor's text and in the host's tooltip.
TEST_F(TipMonitor, ATipEndingInALoneLeadByteShowsWithoutIt)
{
    ASSERT_TRUE(EntityTipRegister::registerEntInforTip(AcDbCircle::desc(), longTip));
    // The first three end in a lone lead byte and lose it. The last two must stay whole: one ends
    // in the second byte of a complete character, the other in 0x80, which is not a lead byte.
    // Looking at the final byte alone is therefore not enough to decide.
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        { "中\xD6", "中" }, { "ab\x81", "ab" }, { "半径 2.00 \xFE", "半径 2.00 " }, { "中文", "中文" }, { "a\x80", "a\x80" },
    };
    for (const auto& c : cases) {
        strcpy(g_long, c.given);
        EXPECT_EQ(tipFor(0, 0, { m_circle }), c.shown) << c.shown;
        EXPECT_EQ(host::cursorTooltip(), c.shown) << c.shown;
    }
    // With nothing but a lead byte, cutting it leaves an empty text and no tip.
    strcpy(g_long, "\xC2");
    EXPECT_EQ(tipFor(0, 0, { m_circle }), "");
    EntityTipRegister::unregisterEntInforTip(AcDbCircle::desc());
}

TEST_F(TipMonitor, MouseMovesDuringLineShowTheSnapTheGripTipAndTheInformationTip)
{
    loadLineTips();
    // Waits for the view's queue to empty instead of counting calls, as no recording monitor is
    // registered here.
    auto tipAt = [&](POINT pixel) {
        postMove(pixel);
        pumpView();
        return host::cursorTooltip();
    };
    whileAskingPoint("LINE\n", [&] {
        setShortVar("OSMODE", 1);
        EXPECT_EQ(tipAt(pixelOf(kEnd, 3, -2)), "端点\nOsnap:\n  end");
        // With snapping off, the same line gives its information tip; nothing is selected yet, so
        // no grip can come first.
        setShortVar("OSMODE", 0);
        EXPECT_EQ(tipAt(pixelOf(kMid, 1, 2)), "\n直线 长度 4.00");
        // For a person to look at: the view and the tooltip by the cursor.
        harness::saveWindowPng(host::mainFrame(), "hovertip-view");
        harness::saveWindowPng(FindWindowA("tooltips_class32", nullptr), "hovertip-tip");
        // Halfway between the lines at y = 1 and y = 5, so the aperture is empty and the earlier
        // tip has to go.
        EXPECT_EQ(tipAt(pixelOf(AcGePoint3d(3, 3, 0))), "");
    });
    // Clicked between the two prompts, when no command runs, so that it selects the line and shows
    // its grips.
    postClick(pixelOf(kMid, 1, 1));
    pumpView();
    whileAskingPoint("LINE\n", [&] {
        // The end point is also a grip. Snapping must be off here, or the snap line would take the
        // grip tip's place.
        setShortVar("OSMODE", 0);
        EXPECT_EQ(tipAt(pixelOf(kEnd, 2, -1)), "夹点\n夹点 5,1");
    });
    // Drops the selection, so that its grips do not remain for what runs next.
    harness::command("\x1b");
}
