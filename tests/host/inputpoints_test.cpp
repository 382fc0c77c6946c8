// Input points: mouse moves over the view during a point prompt build the
// point (aperture entities, object snap by OSMODE, grips of the selection)
// and every monitor of the document is called, its text shown in the
// cursor tooltip.
#include "viewtest.h"

#include "dbsymtb.h"

namespace {

// The midpoint follows from the ends: x = (1 + 5) / 2 = 3. It serves as both the middle snap and
// the middle grip, so it has to change along with either end.
const AcGePoint3d kLineStart(1, 1, 0), kLineEnd(5, 1, 0), kLineMid(3, 1, 0);
// With radius 2 the circle covers x 6 to 10 and y 3 to 7, clear of the line and the node, so a
// move near one of them finds that one alone.
const AcGePoint3d kCentre(8, 5, 0);
const AcGePoint3d kNode(3, 6, 0);

// Gives each test one line, one circle and one point entity in a view moved off the screen, and
// puts OSMODE and the window back afterwards. Tests change other variables at their own cost: what
// they set, they must restore.
class InputPoints : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // Other programs on the same screen move the pointer and click where
        // their own windows are: off the screen, only the moves and clicks
        // these tests post reach the view.
        GetWindowRect(host::mainFrame(), &m_frameRect);
        // The left edge goes to minus the width minus 2000: a frame 1200 wide lands at x = -3200
        // and ends at -2000. SWP_NOSIZE makes the two zeros count for nothing, so the view keeps
        // its size.
        SetWindowPos(host::mainFrame(), nullptr, -(m_frameRect.right - m_frameRect.left) - 2000, m_frameRect.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        settle();   // what came before the move, before there is anything to pick
        // Read before a test can change it; TearDown writes this value back.
        m_osmode = shortVar("OSMODE");
        m_line = addEntity(new AcDbLine(kLineStart, kLineEnd));
        m_circle = addEntity(new AcDbCircle(kCentre, 2));
        m_point = addEntity(new AcDbPoint(kNode));
        settle();
    }
    void TearDown() override
    {
        setShortVar("OSMODE", m_osmode);
        SetWindowPos(host::mainFrame(), nullptr, m_frameRect.left, m_frameRect.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        HostTest::TearDown();
    }
    AcApDocument* doc() const { return acDocManager->curDocument(); }

    // Moves the mouse and waits for the monitor's next call.
    const MonitorCall& moveTo(RecordingMonitor& m, POINT pixel)
    {
        // Counted before the move is posted, so that the wait ends on a call made after this point
        // and not on one already recorded.
        size_t n = m.calls.size();
        postMove(pixel);
        EXPECT_TRUE(waitForCalls(m, n + 1));
        // The reference points into the monitor's growing vector. The next recorded call may
        // reallocate it, so read what you need before moving again.
        return m.calls.back();
    }

    RECT m_frameRect{};
    short m_osmode = 0;
    AcDbObjectId m_line, m_circle, m_point;
};

// One mouse position under one OSMODE value, with what the monitor should then be told. The
// offsets are in pixels from where the point is drawn, and history and mask are both 0 when no
// snap is expected.
struct SnapCase {
    const char* name;
    short osmode;
    AcGePoint3d at;
    int dx, dy;
    int history, mask;
    AcGePoint3d snapped;   // unused when mask is 0
    const char* hostTip;
};

}  // namespace

TEST_F(InputPoints, AMoveNearAKeyPointSnapsByTheRunningModes)
{
    // OSMODE 7 is 1 + 2 + 4, the end, middle and centre bits that the masks show one at a time.
    // Each offset stays within 3 pixels, inside the aperture of 10. The last three rows use the
    // end point's pixel again, so only the mode can explain why nothing snaps there.
    const SnapCase cases[] = {
        { "end", 7, kLineEnd, 3, -2, 0x80, 0x1, kLineEnd, "端点" },
        { "middle", 7, kLineMid, 2, 3, 0x80, 0x2, kLineMid, "中点" },
        { "centre", 7, kCentre, -2, 3, 0x80, 0x4, kCentre, "圆心" },
        { "node", 8, kNode, 2, 2, 0x80, 0x8, kNode, "节点" },
        { "quadrant", 16, AcGePoint3d(10, 5, 0), -3, 1, 0x80, 0x10, AcGePoint3d(10, 5, 0), "象限点" },
        { "end before nearest", 1 | 512, kLineEnd, -2, 1, 0x80, 0x1, kLineEnd, "端点" },
        { "no mode", 0, kLineEnd, 3, -2, 0, 0, AcGePoint3d(), "" },
        { "modes suspended", 0x4000 | 7, kLineEnd, 3, -2, 0, 0, AcGePoint3d(), "" },
        { "mode without a point here", 4, kLineEnd, 3, -2, 0, 0, AcGePoint3d(), "" },
    };
    RecordingMonitor monitor(doc());
    whileAskingPoint("LINE\n", [&] {
        for (const SnapCase& c : cases) {
            SCOPED_TRACE(c.name);
            setShortVar("OSMODE", c.osmode);
            POINT pixel = pixelOf(c.at, c.dx, c.dy);
            const MonitorCall& call = moveTo(monitor, pixel);
            // Worked out from the pixel and not from c.at: the raw point carries the offset and
            // the rounding to whole pixels, so it differs from the key point.
            AcGePoint3d raw = host::drawingPoint(doc(), pixel);
            EXPECT_EQ(call.document, doc());
            EXPECT_NE(call.pView, nullptr);
            EXPECT_TRUE(call.pointComputed);
            EXPECT_EQ(call.history, c.history);
            EXPECT_EQ(call.osnapMask, c.mask);
            // The modes are reported as set, even when they do not act: the suspended row expects
            // 0x4007 here together with an empty mask.
            EXPECT_EQ(call.osnapModes, c.osmode);
            EXPECT_EQ(call.apertureSize, 10);
            EXPECT_EQ(call.rawPoint, raw);
            EXPECT_EQ(call.lastPoint, raw) << "no point given yet";
            // In the "end" row the mask is 1, so the point must be exactly (5, 1, 0) although the
            // mouse is 3 pixels right of it and 2 above. With mask 0 the raw point comes through
            // unchanged.
            EXPECT_EQ(call.computedPoint, c.mask ? c.snapped : raw);
            if (c.mask)
                EXPECT_EQ(call.osnappedPoint, c.snapped);
            EXPECT_EQ(call.tooltipString, c.hostTip);
        }
    });
}

TEST_F(InputPoints, NearestFindsThePointOnTheCurveUnderTheCursor)
{
    setShortVar("OSMODE", 512);
    RecordingMonitor monitor(doc());
    whileAskingPoint("LINE\n", [&] {
        // Four pixels off the line, straight up or down from (2, 1). The nearest point on a
        // horizontal line keeps the cursor's x and takes the line's y, which is what the two
        // coordinate checks below say.
        const MonitorCall& call = moveTo(monitor, pixelOf(AcGePoint3d(2, 1, 0), 0, 4));
        EXPECT_EQ(call.history, 0x80);
        EXPECT_EQ(call.osnapMask, 0x200);
        EXPECT_DOUBLE_EQ(call.computedPoint.y, 1);
        EXPECT_NEAR(call.computedPoint.x, call.rawPoint.x, 1e-9);
        EXPECT_EQ(call.keyPointEntities, std::vector<AcDbObjectId>{ m_line });
    });
}

TEST_F(InputPoints, AGripOfASelectedEntityGivesTheGrippedPoint)
{
    // A click on the line at the command prompt selects it and shows its grips.
    postClick(pixelOf(kLineMid, 1, 1));
    // The click has to be handled while no command runs. Were LINE started first, the click would
    // answer its prompt instead of selecting the line.
    pumpView();
    RecordingMonitor monitor(doc());
    whileAskingPoint("LINE\n", [&] {
        // With every snap mode off, a hit on the end point can only come from its grip, so history
        // holds 0x08 alone.
        setShortVar("OSMODE", 0);
        const MonitorCall& call = moveTo(monitor, pixelOf(kLineEnd, 2, -1));
        EXPECT_EQ(call.history, 0x08);
        EXPECT_EQ(call.grippedPoint, kLineEnd);
        EXPECT_EQ(call.computedPoint, kLineEnd);
        EXPECT_EQ(call.grippedEntity, m_line);
        EXPECT_EQ(call.selected, std::vector<AcDbObjectId>{ m_line });
        // The grips come in the order start, middle, end, and the comparison depends on that
        // order.
        EXPECT_EQ(call.gripPoints, (std::vector<AcGePoint3d>{ kLineStart, kLineMid, kLineEnd }));
        EXPECT_EQ(call.gripSize, 5);
        EXPECT_EQ(call.tooltipString, "夹点");

        // A grip that is also an end point: both bits, the snap's point.
        setShortVar("OSMODE", 1);
        // A new reference, because this move may have invalidated the one named call. The history
        // expected is 0x08 | 0x80 = 0x88.
        const MonitorCall& both = moveTo(monitor, pixelOf(kLineEnd, 2, -1));
        EXPECT_EQ(both.history, 0x88);
        EXPECT_EQ(both.osnapMask, 0x1);
        EXPECT_EQ(both.grippedPoint, kLineEnd);

        // Off the grips: no gripped bit.
        setShortVar("OSMODE", 0);
        EXPECT_EQ(moveTo(monitor, pixelOf(kLineEnd, 20, -20)).history, 0);
    });
    // Escape at the command prompt lets go of the selection.
    harness::command("\x1b");
    // The same pixel and the same OSMODE as the first move above, so the lost selection is all
    // that can turn 0x08 into 0.
    whileAskingPoint("LINE\n", [&] {
        const MonitorCall& call = moveTo(monitor, pixelOf(kLineEnd, 2, -1));
        EXPECT_EQ(call.history, 0);
        EXPECT_TRUE(call.selected.empty());
    });
}

TEST_F(InputPoints, TheApertureHoldsEveryEntityNearTheCursorOldestFirst)
{
    // The two diagonals cross at (3, 3), away from the fixture's entities. Line a is added before
    // b, and the aperture must list them in that order.
    AcDbObjectId a = addEntity(new AcDbLine(AcGePoint3d(2, 2, 0), AcGePoint3d(4, 4, 0)));
    AcDbObjectId b = addEntity(new AcDbLine(AcGePoint3d(2, 4, 0), AcGePoint3d(4, 2, 0)));
    setShortVar("OSMODE", 0);
    RecordingMonitor monitor(doc());
    whileAskingPoint("LINE\n", [&] {
        EXPECT_EQ(moveTo(monitor, pixelOf(AcGePoint3d(3, 3, 0), 1, 2)).aperture, (std::vector<AcDbObjectId>{ a, b }));
        // Markers run parallel to the aperture's entities: two entities, two markers, here both 0.
        EXPECT_EQ(moveTo(monitor, pixelOf(AcGePoint3d(3, 3, 0), 1, 2)).markers, (std::vector<int>{ 0, 0 }));
        // Beyond the circle, whose edge ends at x = 10 and y = 7, and far from all the lines, so
        // the aperture is empty.
        const MonitorCall& none = moveTo(monitor, pixelOf(AcGePoint3d(11, 8.5, 0)));
        EXPECT_TRUE(none.aperture.empty());
        EXPECT_EQ(none.history, 0);
        // A smaller aperture no longer reaches the line 8 pixels away.
        EXPECT_EQ(moveTo(monitor, pixelOf(kLineMid, 0, 8)).aperture, std::vector<AcDbObjectId>{ m_line });
        setShortVar("APERTURE", 5);
        EXPECT_TRUE(moveTo(monitor, pixelOf(kLineMid, 0, 8)).aperture.empty());
        // The fixture saves OSMODE but not APERTURE, so the test sets it back itself. The check
        // before it is an EXPECT, which lets this line run even when that check fails.
        setShortVar("APERTURE", 10);
    });
}

TEST_F(InputPoints, TheEntitiesFoundFollowChangesAndErasing)
{
    setShortVar("OSMODE", 0);
    RecordingMonitor monitor(doc());
    // The lambda returns a copy of the aperture, so the result stays good when later calls make
    // the monitor's vector grow.
    auto lineAt = [&](const AcGePoint3d& p) { return moveTo(monitor, pixelOf(p, 2, 2)).aperture; };
    const std::vector<AcDbObjectId> line{ m_line }, nothing;
    AcGePoint3d moved(5, 8, 0);
    whileAskingPoint("LINE\n", [&] {
        EXPECT_EQ(lineAt(kLineEnd), line);
        AcDbLine* pLine = nullptr;
        ASSERT_EQ(acdbOpenObject(pLine, m_line, AcDb::kForWrite), Acad::eOk);
        pLine->setStartPoint(AcGePoint3d(1, 8, 0));
        pLine->setEndPoint(moved);
        // Closed before the next move: a line still open for write could not be read by the host
        // while it looks for entities.
        pLine->close();
        // The old place is tried as well as the new one, so a pick that still relies on the line's
        // former position fails here.
        EXPECT_EQ(lineAt(kLineEnd), nothing);
        EXPECT_EQ(lineAt(moved), line);
        ASSERT_EQ(acdbOpenObject(pLine, m_line, AcDb::kForWrite), Acad::eOk);
        pLine->erase();
        pLine->close();
        EXPECT_EQ(lineAt(moved), nothing);
        // The last argument allows an erased object to be opened; without it this open would fail
        // and the erasing could not be undone.
        ASSERT_EQ(acdbOpenObject(pLine, m_line, AcDb::kForWrite, true), Acad::eOk);
        pLine->erase(false);
        pLine->close();
        EXPECT_EQ(lineAt(moved), line);
    });
}

TEST_F(InputPoints, MonitorsTextFollowsTheHostsInTheTooltipInTheirOrder)
{
    setShortVar("OSMODE", 7);
    // Both write into one buffer: the host must take each text at once.
    RecordingMonitor first(doc(), "\n[一]");
    // Registered between the two writers and given no text, so it must leave no gap or blank line
    // in the joined tooltip.
    RecordingMonitor silent(doc());
    RecordingMonitor second(doc(), "\n[二]");
    whileAskingPoint("LINE\n", [&] {
        // The wait is on the monitor registered last. The tooltip shows that texts are taken in
        // order of registration, so the two before it have had their call by then.
        moveTo(second, pixelOf(kLineEnd, 3, -2));
        EXPECT_EQ(host::cursorTooltip(), "端点\n[一]\n[二]");
        ASSERT_EQ(first.calls.size(), 1u);
        ASSERT_EQ(silent.calls.size(), 1u);
        EXPECT_EQ(second.calls.back().tooltipString, "端点") << "each gets the host's own text";
        // Nothing is under the cursor, so the host has no text of its own. The monitors' texts
        // still show, including the line break that the first one starts with.
        moveTo(second, pixelOf(AcGePoint3d(11, 8.5, 0)));
        EXPECT_EQ(host::cursorTooltip(), "\n[一]\n[二]");
        first.remove();
        second.remove();
        // Waits on the one monitor still registered; a removed one records nothing more, and a
        // wait on it could not succeed.
        moveTo(silent, pixelOf(kLineEnd, 3, -2));
        EXPECT_EQ(host::cursorTooltip(), "端点");
        moveTo(silent, pixelOf(AcGePoint3d(11, 8.5, 0)));
        EXPECT_EQ(host::cursorTooltip(), "") << "nothing to say hides the tooltip";
    });
    EXPECT_EQ(host::cursorTooltip(), "") << "the tooltip goes with the prompt";
}

TEST_F(InputPoints, ARemovedMonitorIsNotCalledAgain)
{
    RecordingMonitor stays(doc());
    RecordingMonitor leaves(doc());
    whileAskingPoint("LINE\n", [&] {
        // Each wait is on the monitor that stays, since the other's count has to stand still at 1
        // after its removal.
        moveTo(stays, pixelOf(kLineMid, 3, 3));
        EXPECT_EQ(leaves.calls.size(), 1u);
        leaves.remove();
        moveTo(stays, pixelOf(kLineMid, 4, 4));
        moveTo(stays, pixelOf(kLineMid, 5, 5));
        EXPECT_EQ(stays.calls.size(), 3u);
        EXPECT_EQ(leaves.calls.size(), 1u);
    });
}

TEST_F(InputPoints, AMonitorCanKeepAnEntityOutOfObjectSnap)
{
    setShortVar("OSMODE", 1);
    RecordingMonitor monitor(doc());
    // Set before the prompt starts, because the host asks during the move and the answer comes
    // from this list.
    monitor.exclude = { m_line };
    whileAskingPoint("LINE\n", [&] {
        const MonitorCall& call = moveTo(monitor, pixelOf(kLineEnd, 3, -2));
        EXPECT_EQ(call.history, 0);
        // Exclusion affects the snap only: the line remains in the aperture and is listed as
        // excluded too.
        EXPECT_EQ(call.aperture, std::vector<AcDbObjectId>{ m_line });
        EXPECT_EQ(call.excluded, std::vector<AcDbObjectId>{ m_line });
        EXPECT_EQ(monitor.exclusionsAsked.back(), std::vector<AcDbObjectId>{ m_line });
    });
}

TEST_F(InputPoints, MovesOutsideAPointPromptCallNoMonitor)
{
    RecordingMonitor monitor(doc());
    postMove(pixelOf(kLineEnd, 3, -2));
    // No call is expected, so there is no count to wait for; emptying the view's queue shows that
    // the move was handled.
    pumpView();
    whileWaiting("ERASE ", [&] {   // asks for objects, not a point
        postMove(pixelOf(kLineEnd, 3, -1));
        pumpView();
    });
    EXPECT_TRUE(monitor.calls.empty());
    EXPECT_EQ(host::cursorTooltip(), "");
}

TEST_F(InputPoints, AClickGivesTheComputedPointAndATypedOneStillCounts)
{
    setShortVar("OSMODE", 7);
    RecordingMonitor monitor(doc());
    // Each step runs once the host waits again: the command reads a click
    // only after the step that made it has returned.
    harness::Transcript t;
    AcGePoint3d lastSeen;
    bool done = false;
    harness::type("LINE\n");
    whenIdle([&] {
        postClick(pixelOf(kLineEnd, 3, -2));
        // Nested rather than listed one after another, so that each step is queued only after the
        // step before has run.
        whenIdle([&] {
            EXPECT_NE(t.text().find("指定下一点"), std::string::npos) << t.text();
            // A move without a click: it makes a monitor call for the second point while the first
            // is already the last point.
            postMove(pixelOf(kCentre, 2, 2));
            whenIdle([&] {
                // The next point's monitors see the first as the last point.
                if (!monitor.calls.empty())
                    lastSeen = monitor.calls.back().lastPoint;
                postClick(pixelOf(kCentre, 2, 2));
                whenIdle([&] {
                    // The space ends the typed input like Enter. It gives the third point and with
                    // it the second segment, from the centre to (9, 9).
                    harness::type("9,9 ");
                    whenIdle([&] {
                        harness::type("\x1b");
                        done = true;
                    });
                });
            });
        });
    });
    // Being quiescent is not enough, since the host may be so before it has read LINE. The
    // callbacks hold references to these locals, so the test must not return before they have run.
    ASSERT_TRUE(harness::pumpUntil([&] { return done && host::isQuiescent(); }));
    EXPECT_EQ(lastSeen, kLineEnd);
    AcDbBlockTable* pTable = nullptr;
    ASSERT_EQ(doc()->database()->getSymbolTable(pTable, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* pSpace = nullptr;
    ASSERT_EQ(pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForRead), Acad::eOk);
    pTable->close();
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    AcDbBlockTableRecordIterator* it = nullptr;
    pSpace->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* pEnt = nullptr;
        if (it->getEntity(pEnt) == Acad::eOk) {
            // The cast gives null for the fixture's circle and point, and the id check leaves out
            // its line, so just the segments drawn by LINE are collected.
            if (auto* l = AcDbLine::cast(pEnt))
                if (l->objectId() != m_line)
                    lines.push_back({ l->startPoint(), l->endPoint() });
            pEnt->close();
        }
    }
    // The caller owns the iterator that newIterator hands out.
    delete it;
    pSpace->close();
    EXPECT_EQ(lines, (std::vector<std::pair<AcGePoint3d, AcGePoint3d>>{ { kLineEnd, kCentre },
                                                                          { kCentre, AcGePoint3d(9, 9, 0) } }));
}

TEST_F(InputPoints, TheTestEntryHandsTheChosenPointToEveryMonitorInPlace)
{
    RecordingMonitor monitor(doc(), "\n[测试]");
    host::InputPointSpec spec;
    // The flags contradict each other on purpose: no point computed, yet snapped and gripped. The
    // host must pass them on as given, and the coordinates 1 to 12 are all different so that two
    // swapped points would show.
    spec.pointComputed = false;
    spec.history = 0x88;
    spec.osnapMask = 0x2;
    spec.rawPoint = AcGePoint3d(1, 2, 3);
    spec.grippedPoint = AcGePoint3d(4, 5, 6);
    spec.osnappedPoint = AcGePoint3d(7, 8, 9);
    spec.computedPoint = AcGePoint3d(10, 11, 12);
    spec.apertureEntities = { m_line, m_circle };
    // The host's text follows the mask, 0x2 for the middle, even though the gripped bit is set as
    // well.
    EXPECT_EQ(host::feedInputPoint(doc(), spec), "中点\n[测试]");
    EXPECT_EQ(host::cursorTooltip(), "中点\n[测试]");
    ASSERT_EQ(monitor.calls.size(), 1u);
    const MonitorCall& c = monitor.calls[0];
    EXPECT_EQ(c.document, doc());
    // The test entry has no mouse move behind it, so no view is given.
    EXPECT_EQ(c.pView, nullptr);
    EXPECT_FALSE(c.pointComputed);
    EXPECT_EQ(c.history, 0x88);
    EXPECT_EQ(c.osnapMask, 0x2);
    EXPECT_EQ(c.rawPoint, spec.rawPoint);
    EXPECT_EQ(c.grippedPoint, spec.grippedPoint);
    EXPECT_EQ(c.osnappedPoint, spec.osnappedPoint);
    EXPECT_EQ(c.computedPoint, spec.computedPoint);
    EXPECT_EQ(c.aperture, spec.apertureEntities);
    EXPECT_EQ(c.tooltipString, "中点");
    // The host asks about one aperture entity at a time, each in a list of its own, in aperture
    // order.
    EXPECT_EQ(monitor.exclusionsAsked, (std::vector<std::vector<AcDbObjectId>>{ { m_line }, { m_circle } }));
    // Nothing to show: the tooltip hides again.
    monitor.remove();
    EXPECT_EQ(host::feedInputPoint(doc(), host::InputPointSpec()), "");
    EXPECT_EQ(host::cursorTooltip(), "");
}
