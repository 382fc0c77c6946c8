// The host's .dxf files: drawings ezdxf made opened by the host, drawings
// the host saved checked by ezdxf (after this executable, see
// ezdxf_check.py), custom classes and proxies, and broken files.
#include "dbtest.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "adslib.h"
#include "dbxrecord.h"
#include "harness.h"
#include "hostcore.h"

namespace {

// The folder where this test and ezdxf_check.py meet.
std::string outsidePath(const std::string& name) { return harness::testPath("ezdxf") + "\\" + name; }

std::string num(double v)
{
    char buf[40];
    snprintf(buf, sizeof buf, "%.9g", v + 0.0);
    return buf;
}

std::string pt(double x, double y, double z) { return num(x) + "," + num(y) + "," + num(z); }
std::string pt(const AcGePoint3d& p) { return pt(p.x, p.y, p.z); }
std::string pt(const AcGeVector3d& p) { return pt(p.x, p.y, p.z); }
std::string deg(double radians) { return num(radians * 57.295779513082320876798154814105); }

std::string nameOf(AcDbObjectId id)
{
    Opened<AcDbSymbolTableRecord> rec;
    if (acdbOpenObject(rec.out(), id, AcDb::kForRead) != Acad::eOk)
        return "<none>";
    const char* name = nullptr;
    rec->getName(name);
    return name;
}

template <class TABLE, class ITERATOR, class RECORD, class F>
void eachRecord(AcDbDatabase* db, F f)
{
    Opened<TABLE> table;
    ASSERT_EQ(db->getSymbolTable(table.out(), AcDb::kForRead), Acad::eOk);
    ITERATOR* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) {
        Opened<RECORD> rec;
        if (it->getRecord(rec.out(), AcDb::kForRead) != Acad::eOk)
            continue;
        const char* name = nullptr;
        rec->getName(name);
        f(rec.get(), std::string(name));
    }
    delete it;
}

std::string entityLine(AcDbEntity* e, const std::string& block, int index)
{
    std::string type = e->isA()->dxfName();
    std::string s = "entity " + block + "#" + std::to_string(index) + " " + type + " layer=" + nameOf(e->layerId()) +
                    " color=" + std::to_string(e->colorIndex());
    if (auto* l = AcDbLine::cast(e))
        s += " start=" + pt(l->startPoint()) + " end=" + pt(l->endPoint());
    else if (auto* a = AcDbArc::cast(e))
        s += " center=" + pt(a->center()) + " radius=" + num(a->radius()) + " angles=" + deg(a->startAngle()) + ".." +
             deg(a->endAngle());
    else if (auto* c = AcDbCircle::cast(e))
        s += " center=" + pt(c->center()) + " radius=" + num(c->radius());
    else if (auto* p = AcDbPoint::cast(e))
        s += " at=" + pt(p->position());
    else if (auto* t = AcDbText::cast(e)) {
        // Control characters as the file has them.
        char* text = t->textString();
        std::string shown;
        for (const char* c = text; *c; ++c)
            shown += (unsigned char)*c < 0x20 ? std::string("^") + (char)(*c + '@') : std::string(1, *c);
        acutDelString(text);
        s += " at=" + pt(t->position()) + " height=" + num(t->height()) + " rotation=" + deg(t->rotation()) +
             " text=" + shown;
    }
    return s;
}

void dictionaryLines(AcDbDictionary* dict, const std::string& path, std::vector<std::string>& lines)
{
    std::vector<std::pair<std::string, AcDbObjectId>> entries;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next())
        entries.emplace_back(it->name(), it->objectId());
    delete it;
    std::sort(entries.begin(), entries.end());
    for (const auto& e : entries) {
        std::string upper = e.first;
        for (char& c : upper)
            c = (char)toupper((unsigned char)c);
        if (path.empty() && (upper.rfind("ACAD_", 0) == 0 || upper.rfind("EZDXF", 0) == 0))
            continue;
        Opened<AcDbObject> pObj;
        ASSERT_EQ(acdbOpenObject(pObj.out(), e.second, AcDb::kForRead), Acad::eOk);
        std::string here = path + "/" + e.first;
        auto* proxy = AcDbProxyObject::cast(pObj.get());
        lines.push_back("object " + here + " " + (proxy ? proxy->originalDxfName() : pObj->isA()->dxfName()));
        if (auto* sub = AcDbDictionary::cast(pObj.get()))
            dictionaryLines(sub, here, lines);
    }
}

// What the drawing holds, in the lines ezdxf_check.py writes and reads.
std::string outsideView(AcDbDatabase* db, bool withPlot = true)
{
    std::vector<std::string> lines;
    eachRecord<AcDbLayerTable, AcDbLayerTableIterator, AcDbLayerTableRecord>(
        db, [&](AcDbLayerTableRecord* l, const std::string& name) {
            lines.push_back("layer " + name + " color=" + std::to_string(l->color().colorIndex()) +
                            " off=" + std::to_string(l->isOff()) + " frozen=" + std::to_string(l->isFrozen()) +
                            " locked=" + std::to_string(l->isLocked()) + " linetype=" + nameOf(l->linetypeObjectId()) +
                            (withPlot ? " plot=" + std::to_string(l->isPlottable()) : std::string()));
        });
    eachRecord<AcDbLinetypeTable, AcDbLinetypeTableIterator, AcDbLinetypeTableRecord>(
        db, [&](AcDbLinetypeTableRecord* lt, const std::string& name) {
            char* comments = nullptr;
            lt->comments(comments);
            std::string dashes;
            for (int i = 0; i < lt->numDashes(); ++i)
                dashes += (i ? ";" : "") + num(lt->dashLengthAt(i));
            lines.push_back("linetype " + name + " description=" + comments + " length=" + num(lt->patternLength()) +
                            " dashes=" + dashes);
            acutDelString(comments);
        });
    eachRecord<AcDbTextStyleTable, AcDbTextStyleTableIterator, AcDbTextStyleTableRecord>(
        db, [&](AcDbTextStyleTableRecord* s, const std::string& name) {
            const char *font = nullptr, *big = nullptr;
            s->fileName(font);
            s->bigFontFileName(big);
            lines.push_back("style " + name + " flags=" + std::to_string((s->isShapeFile() ? 1 : 0) | (s->isVertical() ? 4 : 0)) +
                            " height=" + num(s->textSize()) + " width=" + num(s->xScale()) +
                            " oblique=" + deg(s->obliquingAngle()) + " font=" + font + " bigfont=" + big);
        });
    eachRecord<AcDbUCSTable, AcDbUCSTableIterator, AcDbUCSTableRecord>(
        db, [&](AcDbUCSTableRecord* u, const std::string& name) {
            lines.push_back("ucs " + name + " origin=" + pt(u->origin()) + " x=" + pt(u->xAxis()) + " y=" + pt(u->yAxis()));
        });
    eachRecord<AcDbViewTable, AcDbViewTableIterator, AcDbViewTableRecord>(
        db, [&](AcDbViewTableRecord* v, const std::string& name) {
            lines.push_back("view " + name + " height=" + num(v->height()) + " width=" + num(v->width()) +
                            " center=" + num(v->centerPoint().x) + "," + num(v->centerPoint().y) +
                            " target=" + pt(v->target()) + " direction=" + pt(v->viewDirection()) +
                            " lens=" + num(v->lensLength()) + " front=" + num(v->frontClipDistance()) +
                            " back=" + num(v->backClipDistance()) + " twist=" + deg(v->viewTwist()));
        });
    eachRecord<AcDbBlockTable, AcDbBlockTableIterator, AcDbBlockTableRecord>(
        db, [&](AcDbBlockTableRecord* b, const std::string& name) {
            lines.push_back("block " + name + " base=" + pt(b->origin()) + " anonymous=" + std::to_string(b->isAnonymous()));
            AcDbBlockTableRecordIterator* it = nullptr;
            b->newIterator(it);
            int index = 0;
            for (; !it->done(); it->step()) {
                Opened<AcDbEntity> e;
                if (it->getEntity(e.out(), AcDb::kForRead) != Acad::eOk)
                    continue;
                AcRxClass* c = e->isA();
                if (c != AcDbLine::desc() && c != AcDbCircle::desc() && c != AcDbArc::desc() &&
                    c != AcDbPoint::desc() && c != AcDbText::desc())
                    continue;
                lines.push_back(entityLine(e.get(), name, index++));
            }
            delete it;
        });
    Opened<AcDbDictionary> nod;
    if (db->getNamedObjectsDictionary(nod.out(), AcDb::kForRead) == Acad::eOk)
        dictionaryLines(nod.get(), "", lines);
    std::string text;
    std::vector<std::string> sorted;
    for (const std::string& l : lines)
        sorted.push_back(harness::utf8FromGbk(l));
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& l : sorted)
        text += l + "\n";
    return text;
}

std::string readText(const std::string& path)
{
    std::string s = harness::readFile(path);
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

// What the command line shows of a file read with these mends, a line each.
std::string mendLines(const std::string& path, const std::vector<std::string>& mends)
{
    std::string lines;
    for (const std::string& m : mends)
        lines += "\n已修复图形文件 " + path + ": " + m + "。";
    return lines;
}

// An ENTITIES section of one TEXT with the text's bytes, and an EOF.
std::string minimalText(const std::string& text)
{
    return "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  5\n2A\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n  1\n" + text +
           "\n  0\nENDSEC\n  0\nEOF\n";
}

// The text of model space's first entity, a text.
std::string firstText(AcDbDatabase* db)
{
    Opened<AcDbBlockTableRecord> model;
    EXPECT_EQ(openModelSpace(db, model, AcDb::kForRead), Acad::eOk);
    if (!model || model->entityIds().empty())
        return "<none>";
    Opened<AcDbText> text;
    if (acdbOpenObject(text.out(), model->entityIds()[0], AcDb::kForRead) != Acad::eOk)
        return "<no text>";
    char* s = text->textString();
    std::string shown = s;
    acutDelString(s);
    return shown;
}

class DxfFile : public ::testing::Test {
protected:
    void SetUp() override { host::clearAssertions(); }
    void TearDown() override { for (const host::AssertRecord& a : host::assertions())
            ADD_FAILURE() << a.expr << " at " << a.file << ":" << a.line; }
};

class OutsideDrawing : public DxfFile, public ::testing::WithParamInterface<const char*> {};

TEST_P(OutsideDrawing, OpensWithWhatEzdxfWrote)
{
    std::string version = GetParam();
    std::string path = outsidePath("ezdxf_" + version + ".dxf");
    std::string expected = readText(outsidePath("ezdxf_" + version + ".txt"));
    ASSERT_FALSE(expected.empty()) << "ezdxf_check.py make did not run";
    AcDbDatabase db(false, true);
    harness::Transcript t;
    ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
    // The layer an entity names without defining it is made, as other
    // programs make it; ezdxf leaves it out.
    std::string view = outsideView(&db, version != "R12");
    const std::string made = "layer Undefined color=7 off=0 frozen=0 locked=0 linetype=Continuous";
    size_t at = view.find(made);
    ASSERT_NE(at, std::string::npos) << view;
    view.erase(at, view.find('\n', at) + 1 - at);
    EXPECT_EQ(view, expected);
    // Everything the host does not model goes out as it came in; ezdxf
    // compares the two files after this run.
    ASSERT_EQ(db.saveAs(outsidePath("roundtrip_" + version + ".dxf").c_str()), Acad::eOk);
    EXPECT_TRUE(t.text().empty()) << t.text();
}

INSTANTIATE_TEST_SUITE_P(Versions, OutsideDrawing, ::testing::Values("R12", "R2000", "R2018"));

// The drawings of every entity and object kind that ezdxf made
// (ezdxf_kinds.py): each opens, mended where it needs it, and is saved as
// .dxf, and through a .dwg as .dxf again, for ezdxf to compare with what
// it made. Saved once more, a saved file gives the same bytes.
TEST_F(DxfFile, EveryKindOfEntityAndObjectIsKept)
{
    // A plot setting's paper width is a number no computation could take
    // (in a binary file a double, which an ASCII file writes so).
    const char* const huge = "\r\n 44\r\n1.7976931348623158e+307\r\n";
    struct Kind {
        const char* name;
        const char* mend;
        const char* saved;   // what the saved file holds
    } kinds[] = {
        { "R12", "", "" },
        { "R2000", "", huge },
        { "R2018", "", huge },
        { "R12_binary", "", "" },
        { "R2000_binary", "", huge },
        { "R2018_binary", "", huge },
        { "R12_nohandles", "个对象没有句柄, 已分配句柄", "" },
        { "R2000_noeof", "1 处缺少文件结束标记 EOF, 已补上", "" },
        { "R2000_duplicate", "1 个句柄重复, 已重新编号", "" },
        { "R2000_norecord", "1 个块没有块表记录, 已创建", "" },
        { "R2000_owndata", "", "\r\n100\r\nAcDbPlotSettings\r\n  5\r\n*\r\n" },
        { "R2000_noendsec", "1 处段 HEADER 缺少结束标记 ENDSEC, 已补上", "" },
        { "R2000_dimnames", "2 个引用不是句柄, 已按名称找到记录或视为空引用",
          "\r\n100\r\nAcDbDimStyleTableRecord\r\n  2\r\nStandard\r\n 70\r\n0\r\n340\r\n0\r\n" },
    };
    for (const Kind& kind : kinds) {
        std::string name = kind.name;
        SCOPED_TRACE(name);
        std::string path = outsidePath("kinds_" + name + ".dxf");
        AcDbDatabase db(false, true);
        harness::Transcript t;
        ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
        if (*kind.mend)
            EXPECT_NE(t.text().find(kind.mend), std::string::npos) << t.text();
        else
            EXPECT_EQ(t.text(), "");
        size_t entities = 0, proxies = 0;
        eachRecord<AcDbBlockTable, AcDbBlockTableIterator, AcDbBlockTableRecord>(
            &db, [&](AcDbBlockTableRecord* b, const std::string&) {
                for (const AcDbObjectId& id : b->entityIds()) {
                    Opened<AcDbEntity> e;
                    ASSERT_EQ(acdbOpenObject(e.out(), id, AcDb::kForRead), Acad::eOk);
                    ++entities;
                    proxies += AcDbProxyEntity::cast(e.get()) != nullptr;
                }
            });
        EXPECT_GT(proxies, 5u);
        EXPECT_GT(entities, proxies);

        std::string kept = outsidePath("kept_" + name + ".dxf");
        ASSERT_EQ(db.saveAs(kept.c_str()), Acad::eOk);
        EXPECT_NE(harness::readFile(kept).find(kind.saved), std::string::npos) << kind.saved;
        std::string dwg = workPath("kept_" + name + ".dwg");
        ASSERT_EQ(db.saveAs(dwg.c_str()), Acad::eOk);
        AcDbDatabase viaDwg(false, true);
        ASSERT_EQ(viaDwg.readDwgFile(dwg.c_str()), Acad::eOk);
        ASSERT_EQ(viaDwg.saveAs(outsidePath("keptdwg_" + name + ".dxf").c_str()), Acad::eOk);

        AcDbDatabase again(false, true);
        ASSERT_EQ(again.dxfIn(kept.c_str()), Acad::eOk);
        std::string twice = workPath("kept_" + name + "_again.dxf");
        ASSERT_EQ(again.saveAs(twice.c_str()), Acad::eOk);
        EXPECT_EQ(harness::readFile(twice), harness::readFile(kept));
    }
    host::clearTranscript();
}

// The layouts the layout dictionary holds and the kinds kept of model
// space's entities, in the lines ezdxf_shapes.py reads.
std::string layoutsAndKept(AcDbDatabase* db)
{
    std::vector<std::string> lines;
    Opened<AcDbDictionary> nod;
    AcDbObjectId layouts;
    if (db->getNamedObjectsDictionary(nod.out(), AcDb::kForRead) == Acad::eOk &&
        nod->getAt("ACAD_LAYOUT", layouts) == Acad::eOk) {
        Opened<AcDbDictionary> dict;
        if (acdbOpenObject(dict.out(), layouts, AcDb::kForRead) != Acad::eOk) {
            ADD_FAILURE() << "the layouts do not open";
            return "<no layouts>";
        }
        AcDbDictionaryIterator* it = dict->newIterator();
        for (; !it->done(); it->next())
            lines.push_back(harness::utf8FromGbk(std::string("layout ") + it->name()));
        delete it;
    }
    Opened<AcDbBlockTableRecord> model;
    if (openModelSpace(db, model, AcDb::kForRead) != Acad::eOk) {
        ADD_FAILURE() << "model space does not open";
        return "<no model space>";
    }
    for (const AcDbObjectId& id : model->entityIds()) {
        Opened<AcDbEntity> e;
        EXPECT_EQ(acdbOpenObject(e.out(), id, AcDb::kForRead), Acad::eOk);
        if (auto* proxy = AcDbProxyEntity::cast(e.get()))
            lines.push_back(std::string("kept ") + proxy->originalDxfName());
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

// Drawings in the shapes other programs write (ezdxf_shapes.py made them):
// each opens with its mend lines and holds what it should; saved, it opens
// again with nothing to mend and the same content, and ezdxf audits it
// and sees the same (after this run).
TEST_F(DxfFile, DrawingsOfOtherProgramsOpenAndSaveWhole)
{
    struct Case {
        const char* name;
        std::vector<std::string> mends;
        std::vector<std::string> holds;   // lines of what it lists, and of what the saved file says
    } cases[] = {
        // Bytes that GBK cannot read are the DXF default code page's; the
        // characters GBK lacks are kept as the escapes DXF writes.
        { "R12_nocodepage",
          {},
          { "layer \\U+00C4\\U+00DC\\U+00D6 color=3 ", "text=Gr\\U+00F6\\U+00DFe\n",
            "file   2\r\n\\U+00C4\\U+00DC\\U+00D6\r\n", "file   1\r\nGr\\U+00F6\\U+00DFe\r\n" } },
        { "R12_codepage1251", {}, { "layer Стены color=3 ", "text=Стена 1\n" } },
        // A 3DLINE is a LINE; REPEAT and ENDREP are kept as they came.
        { "R12_obsolete",
          {},
          { "entity *Model_Space#0 LINE layer=0 color=256 start=1,2,3 end=4,5,6\n", "kept ENDREP\n", "kept REPEAT\n",
            "file   0\r\nLINE\r\n  5\r\n2D\r\n" } },
        { "R2000_dxflib",
          { "3 个布局不在布局字典中, 已略去" },
          { "layout Layout1\n", "layout Model\n", "layout 第二页\n", "entity *Paper_Space#0 CIRCLE " } },
        { "R2000_deadlinks",
          { "1 处布局与块表记录的链接无效, 已修正" },
          { "layout Layout1\n", "entity *Paper_Space#0 CIRCLE " } },
        { "R2000_straylinks",
          { "2 处布局与块表记录的链接无效, 已修正" },
          { "layout 第二页\n", "entity *Paper_Space0#0 LINE layer=0 color=2 start=1,2,0 end=3,4,0\n",
            "entity Door#0 LINE " } },
        { "R2000_renumbered",
          { "2 处布局与块表记录的链接无效, 已修正" },
          { "layout Layout1\n", "layout Model\n", "entity *Paper_Space#0 CIRCLE ",
            "entity *Model_Space#0 LINE layer=0 color=256 start=0,0,0 end=10,5,0\n" } },
        // The record a layout names is made again for its block.
        { "R2000_norecord",
          { "1 个块没有块表记录, 已创建", "1 处布局与块表记录的链接无效, 已修正" },
          { "layout 第二页\n", "entity *Paper_Space0#0 LINE layer=0 color=2 start=1,2,0 end=3,4,0\n" } },
        { "R2000_noblock", { "1 个布局没有块表记录, 已创建" }, { "layout 第二页\n", "block *Paper_Space0 " } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = outsidePath(std::string("shape_") + c.name + ".dxf");
        AcDbDatabase db(false, true);
        harness::Transcript t;
        ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
        EXPECT_EQ(t.text(), mendLines(path, c.mends));
        std::string view = outsideView(&db) + layoutsAndKept(&db);

        std::string saved = outsidePath(std::string("shaped_") + c.name + ".dxf");
        ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
        ASSERT_TRUE(harness::writeFile(outsidePath(std::string("shaped_") + c.name + ".txt"), view));
        std::string file = harness::readFile(saved);
        for (const std::string& line : c.holds) {
            if (line.rfind("file ", 0) == 0)
                EXPECT_NE(file.find(line.substr(5)), std::string::npos) << line;
            else
                EXPECT_NE(view.find(harness::utf8FromGbk(line)), std::string::npos) << line << "\n" << view;
        }

        AcDbDatabase again(false, true);
        harness::Transcript t2;
        ASSERT_EQ(again.dxfIn(saved.c_str()), Acad::eOk);
        EXPECT_EQ(t2.text(), "");
        EXPECT_EQ(outsideView(&again) + layoutsAndKept(&again), view);
        std::string twice = workPath(std::string("shaped_") + c.name + "_again.dxf");
        ASSERT_EQ(again.saveAs(twice.c_str()), Acad::eOk);
        EXPECT_EQ(harness::readFile(twice), file);
    }
}

// A text's bytes that the file's code page cannot read are no "?": read,
// they are the DXF default code page's characters (with a mend line where
// the file named another code page); saved, bytes the system's code page
// cannot read (as a damaged .dwg may have given them) are written as the
// escapes of those characters, and read back so.
TEST_F(DxfFile, TextsKeepTheirCharacters)
{
    struct Read {
        std::string header, text, read, mend;
    } reads[] = {
        { "", "\xC4\xDC\xD6", "\\U+00C4\\U+00DC\\U+00D6", "" },
        { "", "\x9C\x5C\xBD\x59", "淺結", "" },
        { "ANSI_936", "\xC4\xDC\xD6", "\\U+00C4\\U+00DC\\U+00D6", "1 个文字不能按文件的代码页解读, 已按其他代码页读取" },
        { "ANSI_936", "\xC4\xDC", "能", "" },
        { "ANSI_1251", "\xD1\xF2", "Ст", "" },
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.read);
        std::string header = r.header.empty() ? std::string()
                                              : "  0\nSECTION\n  2\nHEADER\n  9\n$DWGCODEPAGE\n  3\n" + r.header +
                                                    "\n  0\nENDSEC\n";
        std::string path = workPath("codepage.dxf");
        ASSERT_TRUE(harness::writeFile(path, header + minimalText(r.text)));
        AcDbDatabase db(false, true);
        harness::Transcript t;
        ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
        EXPECT_EQ(t.text(), r.mend.empty() ? std::string() : mendLines(path, { r.mend }));
        EXPECT_EQ(firstText(&db), r.read);
    }

    const std::pair<std::string, std::string> writes[] = {
        { "\xC4\xDC\xD6", "能\\U+00D6" },
        { "x\xFFy", "x\\U+00FFy" },
        { "淺結統", "淺結統" },
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.second);
        AcDbDatabase db;
        {
            Opened<AcDbBlockTableRecord> model;
            ASSERT_EQ(openModelSpace(&db, model, AcDb::kForWrite), Acad::eOk);
            auto* text = new AcDbText(AcGePoint3d(0, 0, 0), w.first.c_str());
            ASSERT_EQ(model->appendAcDbEntity(text), Acad::eOk);
            text->close();
        }
        std::string path = workPath("codepage-saved.dxf");
        ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
        EXPECT_NE(harness::readFile(path).find("\r\n  1\r\n" + w.second + "\r\n"), std::string::npos);
        AcDbDatabase read(false, true);
        harness::Transcript t;
        ASSERT_EQ(read.dxfIn(path.c_str()), Acad::eOk);
        EXPECT_EQ(t.text(), "");
        EXPECT_EQ(firstText(&read), w.second);
    }
}

// From AutoCAD 2007 (AC1021) on a file's texts are UTF-8 whatever code
// page it names; before, they are in that code page. Either way a layer
// and a text read back as the names the file gave, with nothing to mend.
TEST_F(DxfFile, TextsAreUtf8FromAutoCad2007On)
{
    const std::string layer = "淺俓結構", text = "結構 統一 俓";
    struct Case {
        const char* version;
        bool utf8;
    } cases[] = {
        { "AC1015", false },
        { "AC1018", false },
        { "AC1021", true },
        { "AC1024", true },
        { "AC1032", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto inFile = [&c](const std::string& gbk) { return c.utf8 ? harness::utf8FromGbk(gbk) : gbk; };
        const std::string bytes =
            "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n" + std::string(c.version) +
            "\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n  0\nENDSEC\n"
            "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n1\n  0\nLAYER\n  5\n10\n330\n2\n"
            "100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n" +
            inFile(layer) +
            "\n 70\n0\n 62\n3\n  6\nContinuous\n  0\nENDTAB\n  0\nENDSEC\n"
            "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  5\n2A\n  8\n" +
            inFile(layer) + "\n 10\n0\n 20\n0\n 40\n1\n  1\n" + inFile(text) + "\n  0\nENDSEC\n  0\nEOF\n";
        // The encoding of the case is the one that tells them apart.
        ASSERT_NE(inFile(layer), c.utf8 ? layer : harness::utf8FromGbk(layer));
        std::string path = workPath("version-texts.dxf");
        ASSERT_TRUE(harness::writeFile(path, bytes));
        AcDbDatabase db(false, true);
        harness::Transcript t;
        ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
        EXPECT_EQ(t.text(), "");
        AcDbObjectId layerId;
        {
            Opened<AcDbLayerTable> layers;
            ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
            EXPECT_EQ(layers->getAt(layer.c_str(), layerId), Acad::eOk);
        }
        EXPECT_EQ(firstText(&db), text);
        Opened<AcDbBlockTableRecord> model;
        ASSERT_EQ(openModelSpace(&db, model, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(model->entityIds().size(), 1u);
        Opened<AcDbText> entity;
        ASSERT_EQ(acdbOpenObject(entity.out(), model->entityIds()[0], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(nameOf(entity->layerId()), layer);
        EXPECT_EQ(entity->layerId(), layerId);
    }
}

// A drawing with every table filled, blocks, entities of each kind in
// model and paper space, and nested dictionaries.
void fillForOutside(AcDbDatabase* db)
{
    fillDrawing(db);
    Opened<AcDbBlockTable> blocks;
    ASSERT_EQ(db->getSymbolTable(blocks.out(), AcDb::kForRead), Acad::eOk);
    Opened<AcDbBlockTableRecord> paper;
    ASSERT_EQ(blocks->getAt(ACDB_PAPER_SPACE, paper.out(), AcDb::kForWrite), Acad::eOk);
    auto* text = new AcDbText(AcGePoint3d(1, 2, 0), "图纸\n第二行^", 5, 1.25);
    ASSERT_EQ(paper->appendAcDbEntity(text), Acad::eOk);
    text->close();
    auto* arc = new AcDbArc(AcGePoint3d(-3, 4, 0), 0.125, 5.5, 0.5);
    ASSERT_EQ(paper->appendAcDbEntity(arc), Acad::eOk);
    arc->close();
}

TEST_F(DxfFile, ASavedDrawingIsWhatEzdxfReads)
{
    AcDbDatabase db;
    fillForOutside(&db);
    std::string path = outsidePath("host_full.dxf");
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    std::string view = outsideView(&db);
    ASSERT_TRUE(harness::writeFile(outsidePath("host_full.txt"), view));
    // The file is AutoCAD 2000 DXF in the system code page.
    std::string file = harness::readFile(path);
    EXPECT_EQ(file.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1015\r\n", 0), 0u);
    EXPECT_NE(file.find("$DWGCODEPAGE\r\n  3\r\nANSI_936\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\n图纸^J第二行^\r\n"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 10), "  0\r\nEOF\r\n");

    // Read back, the drawing holds what was saved.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.dxfIn(path.c_str()), Acad::eOk);
    EXPECT_EQ(outsideView(&read), view);
    Opened<AcDbBlockTable> blocks;
    ASSERT_EQ(read.getSymbolTable(blocks.out(), AcDb::kForRead), Acad::eOk);
    Opened<AcDbBlockTableRecord> paper;
    ASSERT_EQ(blocks->getAt(ACDB_PAPER_SPACE, paper.out(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    paper->newIterator(it);
    Opened<AcDbText> text;
    ASSERT_EQ(acdbOpenObject(text.out(), [&] { AcDbObjectId id; it->getEntityId(id); return id; }(), AcDb::kForRead),
              Acad::eOk);
    delete it;
    char* s = text->textString();
    EXPECT_STREQ(s, "图纸\n第二行^");
    acutDelString(s);
    EXPECT_EQ(text->rotation(), 1.25);
}

// The first save adds the default plot style other programs look for;
// from then on a drawing read and saved again gives the same file.
TEST_F(DxfFile, SavedAgainAReadDrawingGivesTheSameFile)
{
    AcDbDatabase db;
    fillForOutside(&db);
    std::string first = workPath("again1.dxf"), second = workPath("again2.dxf"), third = workPath("again3.dxf");
    ASSERT_EQ(db.saveAs(first.c_str()), Acad::eOk);
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(first.c_str()), Acad::eOk);
    ASSERT_EQ(read.saveAs(second.c_str()), Acad::eOk);
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(second.c_str()), Acad::eOk);
    ASSERT_EQ(again.saveAs(third.c_str()), Acad::eOk);
    EXPECT_EQ(harness::readFile(third), harness::readFile(second));
    EXPECT_EQ(outsideView(&read), outsideView(&db));
    // What the host models of the records comes back exactly.
    std::string before = describe(&db), after = describe(&read);
    for (const char* expected : {
             " \"Walls\" !dependent off:1 frozen:0 vpdflt:1 locked:0 plot:0 color:1 lw:50 lt:",
             " \"墙体|门窗\" dependent off:0 frozen:1 vpdflt:0 locked:1 plot:1 color:254 lw:-3 lt:",
             " \"DASHED\" !dependent comments:Dashed __ __ __ dashes:2 0.5 -0.25 len:0.75",
             " \"Front\" !dependent h:120.5 w:240.25 elev:3 ",
             " persp:1 fc:1 bc:0 eye:0 render:4 target:(1,2,3) dir:(0,-1,0) centre:(60,30) paper:1 ucs:0",
             " render:7 ",
             "ll:(0,0) ur:(0.5,1) base:(5,5) inc:(2.5,5) angle:0.125 follow:1 icon:0 iconOrigin:0 grid:1 snap:1",
             " \"Tilted\" !dependent origin:(1,2,3) x:(0,1,0) y:(-1,0,0)",
             " \"Door\" !dependent comments:门 path: origin:(5,5,0) anon:0 attdefs:1 icon:1/6 42 4D 00 01 02 FF",
             " \"*U1\" dependent comments: path:C:\\图纸\\ref.dwg origin:(0,0,0) anon:1 attdefs:0",
             " color:0 (1,1,0) h3.5 rot0.25 推拉门 A",
             "[Deep]",
             "\"KV_APP\"",
             "\"ISO-25\"",
         }) {
        EXPECT_NE(before.find(expected), std::string::npos) << expected;
        EXPECT_NE(after.find(expected), std::string::npos) << expected;
    }
}

TEST_F(DxfFile, TheFileKindFollowsTheExtension)
{
    AcDbDatabase db;
    for (const char* name : { "kind.dxf", "kind.DXF", "kind.Dxf" }) {
        ASSERT_EQ(db.saveAs(workPath(name).c_str()), Acad::eOk);
        EXPECT_EQ(harness::readFile(workPath(name)).rfind("  0\r\nSECTION", 0), 0u) << name;
        AcDbDatabase read(false, true);
        EXPECT_EQ(read.readDwgFile(workPath(name).c_str()), Acad::eOk) << name;
    }
    for (const char* name : { "kind.dwg", "kind.dxf.dwg", "kind" }) {
        ASSERT_EQ(db.saveAs(workPath(name).c_str()), Acad::eOk);
        EXPECT_EQ(harness::readFile(workPath(name)).rfind("KVDWG", 0), 0u) << name;
    }
    // dxfOut writes DXF whatever the name; dxfIn reads it.
    ASSERT_EQ(db.dxfOut(workPath("plain.txt").c_str()), Acad::eOk);
    AcDbDatabase read(false, true);
    EXPECT_EQ(read.dxfIn(workPath("plain.txt").c_str()), Acad::eOk);
    EXPECT_EQ(outsideView(&read), outsideView(&db));
}

// The body of a KvThing record as the file has it, from its type line to
// the next object.
std::vector<std::string> records(const std::string& file, const std::string& type)
{
    std::vector<std::string> found;
    std::string head = "  0\r\n" + type + "\r\n";
    for (size_t at = file.find(head); at != std::string::npos; at = file.find(head, at + 1)) {
        size_t end = file.find("\r\n  0\r\n", at + head.size());
        found.push_back(file.substr(at, end - at));
    }
    return found;
}

TEST_F(DxfFile, CustomObjectsFileTheirGroupsInOrder)
{
    std::string path = workPath("custom.dxf");
    std::string before;
    {
        KvClasses classes;
        AcDbDatabase db;
        fillDrawing(&db);
        before = describe(&db);
        ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.dxfIn(path.c_str()), Acad::eOk);
        std::string after = describe(&read);
        EXPECT_NE(after.find(" v1 \"零\" -5 ref:null 00 0B 16"), std::string::npos);
        EXPECT_NE(after.find("KvMark "), std::string::npos);
        EXPECT_NE(after.find(" (3,4,5) kind7"), std::string::npos);
    }
    std::string file = harness::readFile(path);
    EXPECT_NE(file.find("  0\r\nCLASS\r\n  1\r\nKVTHING\r\n  2\r\nKvThing\r\n  3\r\nkv_tests\r\n 90\r\n0\r\n280\r\n0\r\n"
                        "281\r\n0\r\n"),
              std::string::npos);
    std::vector<std::string> things = records(file, "KVTHING");
    ASSERT_EQ(things.size(), 3u);
    // Handle and owner, then the class's groups as it wrote them.
    size_t marker = things[1].find("\r\n100\r\nKvThing\r\n 70\r\n1\r\n  1\r\none\r\n 90\r\n999995\r\n310\r\n01");
    EXPECT_NE(marker, std::string::npos) << things[1];
    EXPECT_NE(things[1].find("\r\n340\r\n"), std::string::npos);
    std::vector<std::string> marks = records(file, "KVMARK");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NE(marks[0].find("100\r\nAcDbEntity\r\n  8\r\nWalls\r\n 62\r\n5\r\n100\r\nKvMark\r\n 10\r\n3\r\n 20\r\n4\r\n 30\r\n5\r\n 70\r\n7"),
              std::string::npos)
        << marks[0];
}

TEST_F(DxfFile, UnknownClassesComeBackAsProxiesAndGoOutUnchanged)
{
    std::string path = workPath("proxies.dxf"), back = workPath("proxies-back.dxf");
    {
        KvClasses classes;
        AcDbDatabase db;
        fillDrawing(&db);
        ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    }
    std::string file = harness::readFile(path);
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.dxfIn(path.c_str()), Acad::eOk);
    std::string text = describe(&read);
    EXPECT_NE(text.find("proxy of KvThing/KVTHING/kv_tests flags 0"), std::string::npos);
    EXPECT_NE(text.find("proxy of KvMark/KVMARK/kv_tests flags 1"), std::string::npos);
    ASSERT_EQ(read.saveAs(back.c_str()), Acad::eOk);
    std::string again = harness::readFile(back);
    EXPECT_EQ(records(again, "KVTHING"), records(file, "KVTHING"));
    EXPECT_EQ(records(again, "KVMARK"), records(file, "KVMARK"));
    // The class is written as one that was a proxy.
    EXPECT_NE(again.find("  1\r\nKVTHING\r\n  2\r\nKvThing\r\n  3\r\nkv_tests\r\n 90\r\n0\r\n280\r\n1\r\n"),
              std::string::npos);

    // Through a .dwg and back the proxies keep their groups; with the
    // classes known again they are the objects once more.
    ASSERT_EQ(read.saveAs(workPath("proxies.dwg").c_str()), Acad::eOk);
    AcDbDatabase viaDwg(false, true);
    ASSERT_EQ(viaDwg.readDwgFile(workPath("proxies.dwg").c_str()), Acad::eOk);
    ASSERT_EQ(viaDwg.saveAs(workPath("proxies-dwg.dxf").c_str()), Acad::eOk);
    EXPECT_EQ(records(harness::readFile(workPath("proxies-dwg.dxf")), "KVTHING"), records(file, "KVTHING"));
    KvClasses classes;
    AcDbDatabase revived(false, true);
    ASSERT_EQ(revived.dxfIn(workPath("proxies-dwg.dxf").c_str()), Acad::eOk);
    EXPECT_NE(describe(&revived).find(" v1 \"one\" 999995 ref:"), std::string::npos);
}

TEST_F(DxfFile, ALaterVersionOfAKnownClassIsKeptAsAProxy)
{
    KvClasses classes;
    AcDbDatabase db;
    fillDrawing(&db);
    std::string path = workPath("newer.dxf");
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    std::string file = harness::readFile(path);
    const std::string version1 = "100\r\nKvThing\r\n 70\r\n1\r\n";
    size_t at = file.find(version1);
    ASSERT_NE(at, std::string::npos);
    file.replace(at, version1.size(), "100\r\nKvThing\r\n 70\r\n2\r\n");
    ASSERT_TRUE(harness::writeFile(path, file));
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.dxfIn(path.c_str()), Acad::eOk);
    std::string text = describe(&read);
    EXPECT_NE(text.find("proxy of KvThing/KVTHING/kv_tests"), std::string::npos);
    EXPECT_NE(text.find(" v1 \"one\""), std::string::npos);
}

// A DWG proxy goes into DXF as AutoCAD keeps proxies there, its bytes in
// binary groups.
TEST_F(DxfFile, ADwgProxyIsWrittenWithItsBytes)
{
    {
        KvClasses classes;
        AcDbDatabase db;
        fillDrawing(&db);
        ASSERT_EQ(db.saveAs(workPath("proxy.dwg").c_str()), Acad::eOk);
    }
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(workPath("proxy.dwg").c_str()), Acad::eOk);
    ASSERT_EQ(read.saveAs(workPath("proxy.dxf").c_str()), Acad::eOk);
    std::string file = harness::readFile(workPath("proxy.dxf"));
    std::vector<std::string> objects = records(file, "ACAD_PROXY_OBJECT");
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_NE(objects[0].find("100\r\nAcDbProxyObject\r\n 90\r\n499\r\n 91\r\n50"), std::string::npos) << objects[0];
    EXPECT_EQ(records(file, "ACAD_PROXY_ENTITY").size(), 1u);
    AcDbDatabase again(false, true);
    EXPECT_EQ(again.dxfIn(workPath("proxy.dxf").c_str()), Acad::eOk);
}

// A kept record's reference to what is no object of the drawing (a handle
// nothing has, a block's marker) goes out as none; one to an object stays.
TEST_F(DxfFile, AKeptReferenceToNoObjectIsWrittenAsNone)
{
    std::string path = workPath("dangling.dxf"), saved = workPath("dangling-saved.dxf");
    ASSERT_TRUE(harness::writeFile(path, "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n40\n  2\nB\n  0\nENDBLK\n  5\n41\n"
                                         "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n"
                                         "  0\nKVODD\n  5\n2C\n330\nC\n340\n40\n340\n77\n360\n41\n340\n2C\n"
                                         "  0\nENDSEC\n  0\nEOF\n"));
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk);
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    std::string file = harness::readFile(saved);
    std::vector<std::string> odd = records(file, "KVODD");
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_NE(odd[0].find("\r\n340\r\n0\r\n340\r\n0\r\n360\r\n0\r\n340\r\n2C"), std::string::npos) << odd[0];
    EXPECT_NE(file.find("  0\r\nBLOCK\r\n  5\r\n40\r\n"), std::string::npos);
    expectRoundTrips(&db, "references to no object");
}

// An object whose owner names nothing (here the handle of a table that is
// passed over) has none: saved, it is kept, with the file whole.
TEST_F(DxfFile, AnOwnerThatNamesNothingIsNone)
{
    std::string path = workPath("orphan.dxf"), saved = workPath("orphan-saved.dxf");
    ASSERT_TRUE(harness::writeFile(path, "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  5\nA\n  0\nENDTAB\n  0\nENDSEC\n"
                                         "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n"
                                         "  0\nKVODD\n  5\n2D\n330\nA\n  1\nkept\n  0\nENDSEC\n  0\nEOF\n"));
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk);
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    std::vector<std::string> odd = records(harness::readFile(saved), "KVODD");
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_NE(odd[0].find("\r\n330\r\n0\r\n  1\r\nkept"), std::string::npos) << odd[0];
    expectRoundTrips(&db, "an owner that names nothing");
}

// Group 105 is the handle of the dimension style table's records alone: a
// kept entity of that name has its handle in group 5, as any other.
TEST_F(DxfFile, AnEntityNamedDimstyleKeepsItsHandle)
{
    std::string path = workPath("dimstyle-entity.dxf"), saved = workPath("dimstyle-entity-saved.dxf");
    ASSERT_TRUE(harness::writeFile(path, "  0\nSECTION\n  2\nENTITIES\n  0\nDIMSTYLE\n  5\n2A\n  1\nkept\n"
                                         "  0\nENDSEC\n  0\nEOF\n"));
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk);
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    std::vector<std::string> kept = records(harness::readFile(saved), "DIMSTYLE");
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(kept.back().find("\r\n  5\r\n2A\r\n"), std::string::npos) << kept.back();
    expectRoundTrips(&db, "an entity named DIMSTYLE");
}

// ---- broken files

std::string minimal(const std::string& entities)
{
    return "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

// A binary DXF file of one arc, with a part of this marker holding a group
// the host does not model.
std::string binaryArcWithMarker(const std::string& marker)
{
    std::string file("AutoCAD Binary DXF\r\n\x1a\0", 22);
    auto text = [&file](int code, const std::string& value) { file += (char)code + value + '\0'; };
    auto real = [&file](int code, double value) {
        file += (char)code;
        file.append((const char*)&value, sizeof value);
    };
    text(0, "SECTION");
    text(2, "ENTITIES");
    text(0, "ARC");
    text(5, "2A");
    text(8, "0");
    text(100, "AcDbCircle");
    real(10, 0);
    real(20, 0);
    real(30, 0);
    real(40, 1);
    text(100, "AcDbArc");
    real(50, 0);
    real(51, 90);
    text(100, marker);
    text(1, "kept");
    text(0, "ENDSEC");
    text(0, "EOF");
    return file;
}

class BrokenDxf : public DxfFile {
protected:
    void SetUp() override
    {
        DxfFile::SetUp();
        fillDrawing(&target);
        before = describe(&target);
    }
    void expectRefused(const std::string& bytes, const std::string& reason)
    {
        std::string path = workPath("broken.dxf");
        ASSERT_TRUE(harness::writeFile(path, bytes));
        harness::Transcript t;
        EXPECT_NE(target.readDwgFile(path.c_str()), Acad::eOk) << reason;
        EXPECT_EQ(t.text(), "\n无法读取图形文件 " + path + ": " + reason + "。");
        EXPECT_EQ(describe(&target), before) << reason;
    }
    AcDbDatabase target;
    std::string before;
};

TEST_F(BrokenDxf, IsRefusedWithTheLineAndTheReason)
{
    const std::string line = "  0\nLINE\n  8\n0\n 10\n1\n 20\n2\n 30\n3\n 11\n4\n 21\n5\n 31\n6\n";
    struct Case {
        std::string bytes, reason;
    } cases[] = {
        { minimal(line), "" },
        { "", "缺少文件结束标记 EOF" },
        { minimal("  0\nLINE\n  x\n0\n"), "第 7 行: 组码无效" },
        { minimal("  0\nLINE\n 89\n0\n"), "第 7 行: 组码无效" },
        { minimal("  0\nLINE\n-3\n0\n"), "第 7 行: 组码无效" },
        { minimal("  0\nLINE\n99999\n0\n"), "第 7 行: 组码无效" },
        { "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\n", "第 7 行: 组码后缺少值" },
        { "  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nEOF\n", "第 21 行: 段 ENTITIES 缺少结束标记 ENDSEC" },
        { "  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nEOF\n",
          "第 21 行: 段 ENTITIES 缺少结束标记 ENDSEC" },
        { "  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nENDSEC\n  0\nSECTION\n", "第 24 行: 缺少文件结束标记 EOF" },
        { "  0\nSECTION\n  2\nENTITIES\n" + line, "第 20 行: 缺少文件结束标记 EOF" },
        { minimal("  0\nLINE\n 70\n99999999999999999999\n"), "第 7 行: 组码 70 的值无效" },
        { minimal("  0\nLINE\n 62\n70000\n"), "第 7 行: 组码 62 的值无效" },
        { minimal("  0\nLINE\n 62\n300\n"), "第 7 行: 颜色号 300 无效" },
        { minimal("  0\nLINE\n 10\n1e999\n"), "第 7 行: 组码 10 的值无效" },
        // Numbers so large that their products or their angles in degrees
        // could not be written again.
        { minimal("  0\nLINE\n 10\n-1e301\n"), "第 7 行: 组码 10 的值无效" },
        // A kept group holds any finite number; the host computes nothing with it.
        { minimal("  0\nKVODD\n 40\n1e301\n"), "" },
        { minimal("  0\nKVODD\n 70\nx\n"), "第 7 行: 组码 70 的值无效" },
        { minimal("  0\n\n 70\n1\n"), "第 5 行: 对象类型无效" },
        // A type is a name of DXF: ASCII, alike in every code page.
        { minimal("  0\nKV\xA1\x7F\n  5\n2A\n"), "第 5 行: 对象类型无效" },
        { "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n100\nAcDbSymbolTableRecord\n"
          "100\nAcDbLayerTableRecord\n  2\nL\n370\n310\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n",
          "第 17 行: 线宽 310 无效" },
        { "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVPORT\n  0\nVPORT\n  2\nV\n 40\n1e300\n 41\n1e300\n"
          "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n",
          "第 17 行: 视口的宽度超出范围" },
        // What a record computes with keeps to the host's range.
        { "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n  0\nSTYLE\n100\nAcDbSymbolTableRecord\n"
          "100\nAcDbTextStyleTableRecord\n  2\nS\n 40\n1e301\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n",
          "第 17 行: 组码 40 的值无效" },
        { "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nBLOCK_RECORD\n  0\nBLOCK_RECORD\n 70\n0\n"
          "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n",
          "第 9 行: 块表记录没有名称" },
        { minimal("  0\nLINE\n 10\nnan\n"), "第 7 行: 组码 10 的值无效" },
        { minimal("  0\nLINE\n 10\n1\n 20\nabc\n"), "第 9 行: 组码 20 的值无效" },
        { minimal("  0\nLINE\n  5\nXYZ\n"), "第 7 行: 句柄无效" },
        { minimal("  0\nLINE\n  5\n0\n"), "第 7 行: 句柄无效" },
        // A kept record of two handles: other readers would take either.
        { minimal("  0\nKVODD\n  5\n2A\n  1\nx\n  5\n2B\n"), "第 7 行: 句柄无效" },
        { minimal("  0\nKVODD\n  5\n2A\n105\n2B\n"), "第 7 行: 句柄无效" },
        { minimal("  0\nDIMSTYLE\n105\n2B\n  1\nkept\n"), "第 7 行: 句柄无效" },
        { minimal("  0\nLINE\n  5\n8000000000000000\n"), "" },
        { minimal("  0\nLINE\n  5\nFFFFFFFFFFFFFFFF\n"), "" },
        { minimal("  0\nTEXT\n  1\nab\x01" "c\n"), "第 8 行: 文件含有二进制数据" },
        { minimal(std::string("  0\nTEXT\n  1\nab\0c\n", 17)), "第 8 行: 文件含有二进制数据" },
        { std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x01\x02", 25), "第 2 行: 组码后缺少值" },
        { std::string("AutoCAD Binary DXF\r\n\x1a\0\0SECTION\0\x0a\x01", 33), "第 4 行: 组码后缺少值" },
        { std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0\x59\0", 34), "第 3 行: 组码无效" },
        { std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0", 32), "第 2 行: 缺少文件结束标记 EOF" },
        // A part's marker with a control character could be no name in a .dwg.
        { binaryArcWithMarker(std::string("Kv\x01Part", 7)), "第 6 行: 对象 ARC 的扩展数据或应用组无效" },
        { binaryArcWithMarker("KvPart"), "" },
        // A handle of a binary file is text: hexadecimal digits, no control character.
        { std::string("AutoCAD Binary DXF\r\n\x1a\0\0SECTION\0\x02ENTITIES\0\0LINE\0\x05\x01\0", 50),
          "第 8 行: 句柄无效" },
        { "  0\nSECTION\n  0\nENDSEC\n  0\nEOF\n", "第 1 行: 段缺少名称" },
        { "  0\nLINE\n  0\nEOF\n", "第 1 行: 此处应为 SECTION 或 EOF" },
        { "  0\nSECTION\n  2\nBLOCKS\n" + line + "  0\nENDSEC\n  0\nEOF\n", "第 5 行: 实体 LINE 不在块中" },
        { minimal(line + "  0\nBLOCK\n  5\n4C\n  2\nB\n"), "第 21 行: BLOCK 只能在 BLOCKS 段中" },
        { minimal("  0\nENDBLK\n  5\n4C\n" + line), "第 5 行: ENDBLK 只能在 BLOCKS 段中" },
        { "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n  0\nENDTAB\n  5\n38\n  0\nENDSEC\n  0\nEOF\n",
          "第 9 行: ENDTAB 只能在 TABLES 段中" },
        { "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n" + line + "  0\nENDSEC\n  0\nEOF\n",
          "第 25 行: 块缺少结束标记 ENDBLK" },
        { "  0\nSECTION\n  2\nTABLES\n  0\nLAYER\n  2\nA\n  0\nENDSEC\n  0\nEOF\n", "第 5 行: 记录 LAYER 不在表中" },
        { "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nA\n370\n32760\n"
          "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n",
          "第 13 行: 线宽 32760 无效" },
        { "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLTYPE\n  2\nA\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n",
          "第 9 行: 表 LAYER 中不能有 LTYPE 记录" },
        { "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nA\n  0\nENDSEC\n  0\nEOF\n",
          "第 13 行: 表 LAYER 缺少结束标记 ENDTAB" },
        { "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nA\n  0\nLAYER\n  2\na\n"
          "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n",
          "第 13 行: 表 LAYER 中有重名的记录 a" },
        { "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n",
          "第 7 行: 段 ENTITIES 重复" },
        // An application's braces that nothing closes would take in the owner.
        { "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n102\n{ACAD_REACTORS\n330\n0\n102\n}\n330\n0\n"
          "100\nAcDbDictionary\n  0\nENDSEC\n  0\nEOF\n",
          "" },
        { "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n102\n{ACAD_REACTORS\n330\n0\n"
          "100\nAcDbDictionary\n  0\nENDSEC\n  0\nEOF\n",
          "第 9 行: 对象 DICTIONARY 的扩展数据或应用组无效" },
        { "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n102\n{\n  0\nENDSEC\n  0\nEOF\n",
          "第 9 行: 对象 DICTIONARY 的扩展数据或应用组无效" },
    };
    for (const Case& c : cases) {
        if (c.reason.empty()) {
            std::string path = workPath("good.dxf");
            ASSERT_TRUE(harness::writeFile(path, c.bytes));
            AcDbDatabase db(false, true);
            EXPECT_EQ(db.dxfIn(path.c_str()), Acad::eOk);
            continue;
        }
        expectRefused(c.bytes, c.reason);
    }
}

// What other readers take, the host takes too, mending what needs it with
// one line for each kind of mend.
TEST_F(DxfFile, ToleratedFilesOpenWithALineForEachMend)
{
    const std::string line = "  0\nLINE\n  5\n2F\n  8\n0\n 10\n1\n 20\n2\n 30\n3\n 11\n4\n 21\n5\n 31\n6\n";
    const std::string r2000 = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n";
    const std::string vports = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVPORT\n"
                               "  0\nVPORT\n  5\n30\n  2\n*ACTIVE\n 70\n0\n  0\nVPORT\n  5\n31\n  2\n*Active\n 70\n0\n"
                               "  0\nENDTAB\n  0\nENDSEC\n";
    const std::string insbase = "  9\n$INSBASE\n 10\n1\n 20\n2\n 30\n3\n";
    const std::string blockRecords = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n 70\n0\n"
                                     "  0\nENDTAB\n  0\nBLOCK_RECORD\n  5\n40\n100\nAcDbSymbolTableRecord\n"
                                     "100\nAcDbBlockTableRecord\n  2\nB\n  0\nENDSEC\n";
    struct Case {
        std::string bytes;
        std::vector<std::string> mends;
        size_t entities, viewports;
        std::string holds = "";   // what the saved file holds
    } cases[] = {
        { "  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nENDSEC\n", { "1 处缺少文件结束标记 EOF, 已补上" }, 1, 1 },
        { minimal("  0\nLINE\n  0\nPOINT\n  5\n\n 10\n1\n 20\n1\n"), { "2 个对象没有句柄, 已分配句柄" }, 2, 1 },
        { minimal("  0\nLINE\n  5\n1F\n  0\nPOINT\n  5\n1f\n  0\nPOINT\n  5\n1F\n"), { "2 个句柄重复, 已重新编号" }, 3,
          1 },
        // The last handle of all is the next one to give: nothing to mend.
        { "  0\nSECTION\n  2\nHEADER\n  9\n$HANDSEED\n  5\nFFFFFFFFFFFFFFFF\n  0\nENDSEC\n" +
              minimal("  0\nLINE\n  5\n2A\n"),
          {}, 1, 1 },
        { r2000 + "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n" + line +
              "  0\nENDBLK\n  0\nENDSEC\n  0\nEOF\n",
          { "1 个块没有块表记录, 已创建" }, 0, 1 },
        // A kept entity's reference by a name the host cannot look up names
        // nothing.
        { minimal("  0\nKVODD\n  5\n2A\n340\nStandard\n360\n\n"), { "2 个引用不是句柄, 已按名称找到记录或视为空引用" }, 1,
          1 },
        // A header that the next section or the file's end closes, header
        // variables after the header's end, an ENDSEC without its SECTION,
        // a block record after its table.
        { "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n" + insbase + minimal(line),
          { "1 处段 HEADER 缺少结束标记 ENDSEC, 已补上" }, 1, 1, "$INSBASE\r\n 10\r\n1\r\n 20\r\n2\r\n 30\r\n3\r\n" },
        { "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n" + insbase + "  0\nEOF\n",
          { "1 处段 HEADER 缺少结束标记 ENDSEC, 已补上" }, 0, 1, "$INSBASE\r\n 10\r\n1\r\n 20\r\n2\r\n 30\r\n3\r\n" },
        { "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n" + insbase +
              "  9\n$LUNITS\n 70\n4\n" + minimal(line),
          { "2 个头变量在段 HEADER 的结束标记之后, 已归入 HEADER" }, 1, 1,
          "$INSBASE\r\n 10\r\n1\r\n 20\r\n2\r\n 30\r\n3\r\n  9\r\n$LUNITS\r\n 70\r\n4\r\n" },
        { r2000 + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nENDSEC\n  0\nENDSEC\n  0\nEOF\n",
          { "2 处结束标记 ENDSEC 之前没有 SECTION, 已略去" }, 1, 1 },
        { r2000 + blockRecords + "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n" + line +
              "  0\nENDBLK\n  0\nENDSEC\n  0\nEOF\n",
          { "1 个块表记录不在表中, 已归入块表" }, 0, 1, "  0\r\nBLOCK_RECORD\r\n  5\r\n40\r\n" },
        // What a line keeps aside of its parts holds any finite number, as
        // the file writes it.
        { minimal("  0\nLINE\n  5\n2F\n100\nAcDbEntity\n  8\n0\n 48\n1e301\n100\nAcDbLine\n 10\n1\n 20\n2\n 30\n3\n"
                  " 11\n4\n 21\n5\n 31\n6\n 39\n-1.7976931348623158E+307\n"),
          {}, 1, 1,
          "\r\n 48\r\n1e301\r\n100\r\nAcDbLine\r\n 10\r\n1\r\n 20\r\n2\r\n 30\r\n3\r\n 11\r\n4\r\n 21\r\n5\r\n 31\r\n6\r\n"
          " 39\r\n-1.7976931348623158E+307\r\n" },
        // So does what a table record keeps aside.
        { "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nDIMSTYLE\n  0\nDIMSTYLE\n105\n40\n100\nAcDbSymbolTableRecord\n"
          "100\nAcDbDimStyleTableRecord\n  2\nWIDE\n 70\n0\n 40\n1.7976931348623158e+307\n  0\nENDTAB\n  0\nENDSEC\n" +
              minimal(line),
          {}, 1, 1, "  2\r\nWIDE\r\n 70\r\n0\r\n 40\r\n1.7976931348623158e+307\r\n" },
        // A viewport configuration is several *ACTIVE records: nothing to mend.
        { vports + minimal(line), {}, 1, 2 },
        // A kept entity without markers gets its entity's marker after its
        // handle, where a reader looks for the handle.
        { minimal("  0\nKVODD\n  1\nx\n  5\n2A\n"), {}, 1, 1, "  0\r\nKVODD\r\n  1\r\nx\r\n  5\r\n2A\r\n330\r\n" },
    };
    for (const Case& c : cases) {
        std::string path = workPath("tolerated.dxf");
        ASSERT_TRUE(harness::writeFile(path, c.bytes));
        AcDbDatabase db(false, true);
        harness::Transcript t;
        ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
        EXPECT_EQ(t.text(), mendLines(path, c.mends));
        std::vector<Adesk::UInt64> handles;
        {
            Opened<AcDbBlockTableRecord> model;
            ASSERT_EQ(openModelSpace(&db, model, AcDb::kForRead), Acad::eOk);
            for (const AcDbObjectId& id : model->entityIds())
                handles.push_back(id.handle().value());
        }
        EXPECT_EQ(handles.size(), c.entities) << c.bytes;
        std::sort(handles.begin(), handles.end());
        EXPECT_EQ(std::unique(handles.begin(), handles.end()), handles.end());
        EXPECT_EQ(std::count(handles.begin(), handles.end(), 0), 0);
        size_t viewports = 0;
        eachRecord<AcDbViewportTable, AcDbViewportTableIterator, AcDbViewportTableRecord>(
            &db, [&](AcDbViewportTableRecord*, const std::string&) { ++viewports; });
        EXPECT_EQ(viewports, c.viewports);
        // Saved, the drawing opens again with nothing to mend, and from
        // then on gives the same file.
        std::string saved = workPath("tolerated-saved.dxf"), second = workPath("tolerated-2.dxf"),
                    third = workPath("tolerated-3.dxf");
        ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
        EXPECT_NE(harness::readFile(saved).find(c.holds), std::string::npos) << c.holds;
        AcDbDatabase again(false, true), thrice(false, true);
        harness::Transcript t2;
        ASSERT_EQ(again.dxfIn(saved.c_str()), Acad::eOk);
        EXPECT_EQ(t2.text(), "");
        ASSERT_EQ(again.saveAs(second.c_str()), Acad::eOk);
        ASSERT_EQ(thrice.dxfIn(second.c_str()), Acad::eOk);
        ASSERT_EQ(thrice.saveAs(third.c_str()), Acad::eOk);
        EXPECT_EQ(harness::readFile(third), harness::readFile(second));
    }
}

// Two keys of one dictionary may name one object (setAt allows it): both
// are kept, from a file and from a drawing made so.
TEST_F(DxfFile, TwoKeysOfADictionaryNamingOneObjectAreKept)
{
    auto keysOf = [](AcDbDatabase& db, AcDbObjectId& first, AcDbObjectId& second) {
        Opened<AcDbDictionary> nod;
        ASSERT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(nod->getAt("KV_A", first), Acad::eOk);
        EXPECT_EQ(nod->getAt("KV_B", second), Acad::eOk);
    };
    const std::string path = workPath("two-keys.dxf");
    ASSERT_TRUE(harness::writeFile(path, "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n"
                                         "  3\nKV_A\n350\n40\n  3\nKV_B\n350\n40\n"
                                         "  0\nXRECORD\n  5\n40\n330\nC\n100\nAcDbXrecord\n  1\nkept\n"
                                         "  0\nENDSEC\n  0\nEOF\n"));
    AcDbDatabase read(false, true);
    harness::Transcript t;
    ASSERT_EQ(read.dxfIn(path.c_str()), Acad::eOk) << t.text();
    EXPECT_EQ(t.text(), "");
    AcDbObjectId a, b;
    keysOf(read, a, b);
    EXPECT_EQ(a.handle().value(), 0x40u);
    EXPECT_EQ(b, a);
    expectRoundTrips(&read, "two keys of a file naming one object");

    AcDbDatabase made;
    {
        Opened<AcDbDictionary> nod;
        ASSERT_EQ(made.getNamedObjectsDictionary(nod.out(), AcDb::kForWrite), Acad::eOk);
        auto* x = new AcDbXrecord;
        AcDbObjectId id, again;
        ASSERT_EQ(nod->setAt("KV_A", x, id), Acad::eOk);
        ASSERT_EQ(nod->setAt("KV_B", x, again), Acad::eOk);
        EXPECT_EQ(again, id);
        x->close();
    }
    const std::string saved = workPath("two-keys-saved.dxf");
    ASSERT_EQ(made.saveAs(saved.c_str()), Acad::eOk);
    AcDbDatabase back(false, true);
    ASSERT_EQ(back.dxfIn(saved.c_str()), Acad::eOk);
    keysOf(back, a, b);
    EXPECT_FALSE(a.isNull());
    EXPECT_EQ(b, a);
    expectRoundTrips(&made, "two keys of a drawing naming one object");
}

// A layout that no layout dictionary lists and no block names is passed
// over, and so is the key another dictionary held it under.
TEST_F(DxfFile, ALayoutPassedOverTakesItsKeyAlong)
{
    const std::string path = workPath("stray-layout.dxf");
    ASSERT_TRUE(harness::writeFile(path, "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n"
                                         "  3\nKV_OTHER\n350\nE\n  0\nDICTIONARY\n  5\nE\n330\nC\n100\nAcDbDictionary\n"
                                         "  3\nStray\n350\n50\n  3\nKept\n350\n51\n"
                                         "  0\nLAYOUT\n  5\n50\n330\nE\n100\nAcDbPlotSettings\n100\nAcDbLayout\n  1\n迷失\n"
                                         "  0\nXRECORD\n  5\n51\n330\nE\n100\nAcDbXrecord\n  1\nkept\n"
                                         "  0\nENDSEC\n  0\nEOF\n"));
    AcDbDatabase db(false, true);
    harness::Transcript t;
    ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
    EXPECT_EQ(t.text(), mendLines(path, { "1 个布局不在布局字典中, 已略去" }));
    {
        Opened<AcDbDictionary> nod;
        ASSERT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForRead), Acad::eOk);
        AcDbObject* p = nullptr;
        ASSERT_EQ(nod->getAt("KV_OTHER", p, AcDb::kForRead), Acad::eOk);
        Opened<AcDbObject> other(p);
        auto* dict = AcDbDictionary::cast(p);
        ASSERT_NE(dict, nullptr);
        EXPECT_FALSE(dict->has("Stray"));
        EXPECT_TRUE(dict->has("Kept"));
    }
    expectRoundTrips(&db, "a layout passed over");
}

// A viewport's file gives its width as the ratio of width to height, of
// either sign: read, the width is the height times the ratio.
TEST_F(DxfFile, AViewportsWidthIsItsHeightTimesTheRatio)
{
    struct Case {
        const char *height, *ratio;
        double width;
    } cases[] = {
        { "2", "1.5", 3 },
        { "-2", "-3", 6 },
        { "2", "-3", -6 },
        { "-0.5", "4", -2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " by " + c.ratio);
        const std::string path = workPath("viewport-ratio.dxf");
        ASSERT_TRUE(harness::writeFile(path, "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVPORT\n  5\n8\n 70\n1\n"
                                             "  0\nVPORT\n  5\n30\n330\n8\n100\nAcDbSymbolTableRecord\n"
                                             "100\nAcDbViewportTableRecord\n  2\n*Active\n 70\n0\n 40\n" +
                                                 std::string(c.height) + "\n 41\n" + c.ratio +
                                                 "\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n"));
        AcDbDatabase db(false, true);
        harness::Transcript t;
        ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
        int viewports = 0;
        eachRecord<AcDbViewportTable, AcDbViewportTableIterator, AcDbViewportTableRecord>(
            &db, [&](AcDbViewportTableRecord* v, const std::string&) {
                ++viewports;
                EXPECT_EQ(v->height(), atof(c.height));
                EXPECT_EQ(v->width(), c.width);
            });
        EXPECT_EQ(viewports, 1);
        expectRoundTrips(&db, "a viewport's ratio");
    }
}

// The CLASSES section of a saved file.
std::string classesOf(const std::string& file)
{
    size_t begin = file.find("  2\r\nCLASSES\r\n"), end = file.find("  0\r\nENDSEC\r\n", begin);
    return begin == std::string::npos || end == std::string::npos ? std::string() : file.substr(begin, end - begin);
}

// The drawing of these bytes saved, read back and saved again: the CLASSES
// sections of the two saved files.
void classesSavedTwice(const std::string& name, const std::string& bytes, std::string& first, std::string& second)
{
    const std::string path = workPath(name + ".dxf"), once = workPath(name + "-1.dxf"), twice = workPath(name + "-2.dxf");
    ASSERT_TRUE(harness::writeFile(path, bytes));
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk);
    ASSERT_EQ(db.saveAs(once.c_str()), Acad::eOk);
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.dxfIn(once.c_str()), Acad::eOk);
    ASSERT_EQ(read.saveAs(twice.c_str()), Acad::eOk);
    first = classesOf(harness::readFile(once));
    second = classesOf(harness::readFile(twice));
}

// A reader finds a record's class by its type: the file has one class of a
// DXF name, here the placeholder's the writer adds, though a kept record of
// that name had another; read and saved again, it gives the same classes.
TEST_F(DxfFile, OneClassOfADxfNameIsWritten)
{
    std::string classes, again;
    classesSavedTwice("class-names",
                      "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nACDBPLACEHOLDER\n"
                      "  2\nKvPlaceHolder\n  3\nkv\n 90\n0\n280\n0\n281\n0\n  0\nENDSEC\n"
                      "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n"
                      "  3\nACAD_PLOTSTYLENAME\n350\n20\n  3\nKV\n350\n21\n"
                      "  0\nDICTIONARY\n  5\n20\n330\nC\n100\nAcDbDictionary\n"
                      "  0\nACDBPLACEHOLDER\n  5\n21\n330\nC\n  0\nENDSEC\n  0\nEOF\n",
                      classes, again);
    size_t at = classes.find("  1\r\nACDBPLACEHOLDER\r\n");
    ASSERT_NE(at, std::string::npos) << classes;
    EXPECT_EQ(classes.find("  1\r\nACDBPLACEHOLDER\r\n", at + 1), std::string::npos) << classes;
    EXPECT_EQ(again, classes);
}

// The default plot style the first save adds is read back as a proxy of a
// placeholder; its class stays where the first save put it, ahead of the
// classes of objects before it.
TEST_F(DxfFile, TheAddedPlotStyleKeepsItsClassInPlace)
{
    std::string classes, again;
    classesSavedTwice("plot-style",
                      "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nKVODD\n  2\nKvOdd\n  3\nkv\n"
                      " 90\n0\n280\n0\n281\n0\n  0\nENDSEC\n"
                      "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n"
                      "  3\nACAD_PLOTSTYLENAME\n350\n20\n  3\nKV\n350\n21\n"
                      "  0\nDICTIONARY\n  5\n20\n330\nC\n100\nAcDbDictionary\n"
                      "  0\nKVODD\n  5\n21\n330\nC\n  1\nkept\n  0\nENDSEC\n  0\nEOF\n",
                      classes, again);
    ASSERT_NE(classes.find("KVODD"), std::string::npos) << classes;
    EXPECT_LT(classes.find("ACDBPLACEHOLDER"), classes.find("KVODD")) << classes;
    EXPECT_EQ(again, classes);
}

// A class whose names would break their lines, as a binary file may give
// them, is passed over; its record is kept as a kind the file does not list.
TEST_F(DxfFile, AClassOfNamesWithControlCharactersIsPassedOver)
{
    std::string file("AutoCAD Binary DXF\r\n\x1a\0", 22);
    auto text = [&file](int code, const std::string& value) { file += (char)code + value + '\0'; };
    text(0, "SECTION");
    text(2, "CLASSES");
    text(0, "CLASS");
    text(1, "KVODD");
    text(2, std::string("Kv\x01Odd", 6));
    text(3, "kv");
    text(0, "ENDSEC");
    text(0, "SECTION");
    text(2, "OBJECTS");
    text(0, "DICTIONARY");
    text(5, "C");
    text(0, "KVODD");
    text(5, "2C");
    text(1, "kept");
    text(0, "ENDSEC");
    text(0, "EOF");
    const std::string path = workPath("bad-class.dxf"), saved = workPath("bad-class-saved.dxf");
    ASSERT_TRUE(harness::writeFile(path, file));
    AcDbDatabase db(false, true);
    harness::Transcript t;
    ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    const std::string written = harness::readFile(saved);
    EXPECT_EQ(written.find("Kv"), std::string::npos);
    EXPECT_NE(written.find("  0\r\nKVODD\r\n"), std::string::npos);
    expectRoundTrips(&db, "a class of names with control characters");
}

// What an erased dictionary owns, however far down, goes with it into no
// .dxf, so that every owner the file names is in it.
TEST_F(DxfFile, WhatAnErasedDictionaryOwnsIsNotWritten)
{
    AcDbDatabase db;
    AcDbObjectId outerId, innerId, recordId;
    {
        Opened<AcDbDictionary> nod;
        ASSERT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForWrite), Acad::eOk);
        auto* outer = new AcDbDictionary;
        ASSERT_EQ(nod->setAt("KV_OUTER", outer, outerId), Acad::eOk);
        auto* inner = new AcDbDictionary;
        ASSERT_EQ(outer->setAt("Inner", inner, innerId), Acad::eOk);
        auto* record = new AcDbXrecord;
        ASSERT_EQ(inner->setAt("Deep", record, recordId), Acad::eOk);
        record->close();
        inner->close();
        ASSERT_EQ(outer->erase(), Acad::eOk);
        outer->close();
    }
    const std::string path = workPath("erased-owner.dxf");
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    const std::string file = harness::readFile(path);
    for (AcDbObjectId id : { outerId, innerId, recordId })
        EXPECT_EQ(file.find("\r\n  5\r\n" + handleText(id) + "\r\n"), std::string::npos) << handleText(id);
    EXPECT_EQ(file.find("\r\n330\r\n" + handleText(innerId) + "\r\n"), std::string::npos);
    expectRoundTrips(&db, "what an erased dictionary owns");
}

// A header variable given as a handle (group 5) is passed over: in a DXF
// file that is a record's own, and the header's is the handle seed alone.
TEST_F(DxfFile, AHeaderVariableGivenAsAHandleIsPassedOver)
{
    const std::string path = workPath("header-handle.dxf"), saved = workPath("header-handle-saved.dxf");
    ASSERT_TRUE(harness::writeFile(path, "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"
                                         "  9\n$HANDSEED2\n  5\n3E\n  9\n$INSBASE\n 10\n1\n 20\n2\n 30\n3\n  0\nENDSEC\n" +
                                             minimal("  0\nLINE\n  5\n2A\n")));
    AcDbDatabase db(false, true);
    harness::Transcript t;
    ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
    EXPECT_EQ(t.text(), "");
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    const std::string file = harness::readFile(saved);
    EXPECT_EQ(file.find("$HANDSEED2"), std::string::npos);
    EXPECT_NE(file.find("  9\r\n$INSBASE\r\n 10\r\n1\r\n 20\r\n2\r\n 30\r\n3\r\n"), std::string::npos);
    expectRoundTrips(&db, "a header variable given as a handle");
}

// The handles of a saved .dxf: every record's own (group 5, or 105 of a
// dimension style), before its first subclass marker.
std::vector<std::string> savedHandles(const std::string& file)
{
    std::vector<std::string> handles;
    bool own = false;
    for (size_t at = 0; at < file.size();) {
        size_t codeEnd = file.find("\r\n", at), valueEnd = file.find("\r\n", codeEnd + 2);
        if (codeEnd == std::string::npos || valueEnd == std::string::npos)
            break;
        int code = atoi(file.c_str() + at);
        std::string value = file.substr(codeEnd + 2, valueEnd - codeEnd - 2);
        if (code == 0)
            own = true;
        else if (code == 100)
            own = false;
        else if (own && (code == 5 || code == 105))
            handles.push_back(value);
        at = valueEnd + 2;
    }
    return handles;
}

// Every 64-bit handle but 0 is one. New objects take the handles above the
// highest, and past FFFFFFFFFFFFFFFF the free ones from 1 on: saved as .dxf
// and as .dwg, every handle is one record's.
TEST_F(DxfFile, PastTheLastHandleNewObjectsTakeFreeOnes)
{
    const std::string line = "  0\nLINE\n  5\n%s\n  8\n0\n 10\n1\n 20\n2\n 30\n3\n 11\n4\n 21\n5\n 31\n6\n";
    auto lineWith = [&](const char* handle) {
        char text[200];
        snprintf(text, sizeof text, line.c_str(), handle);
        return std::string(text);
    };
    auto addLines = [](AcDbDatabase* pDb, int count, std::vector<Adesk::UInt64>& added) {
        Opened<AcDbBlockTableRecord> model;
        ASSERT_EQ(openModelSpace(pDb, model, AcDb::kForWrite), Acad::eOk);
        for (int i = 0; i < count; ++i) {
            AcDbObjectId id;
            auto* l = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
            ASSERT_EQ(model->appendAcDbEntity(id, l), Acad::eOk);
            l->close();
            added.push_back(id.handle().value());
        }
    };
    struct Case {
        const char* name;
        std::vector<const char*> handles;
        Adesk::UInt64 low, high;   // where the new objects' handles lie
    } cases[] = {
        { "handles", { "1", "8000000000000000", "D9B071D01A0CB6A7" }, 0xD9B071D01A0CB6A8ull, ~0ull },
        { "wrapped", { "1", "8000000000000000", "FFFFFFFFFFFFFFFF" }, 2, 0x1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string entities;
        for (const char* h : c.handles)
            entities += lineWith(h);
        const std::string path = workPath("top-handles.dxf");
        ASSERT_TRUE(harness::writeFile(path, "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"
                                             "  9\n$HANDSEED\n  5\n5\n  0\nENDSEC\n" +
                                                 minimal(entities)));
        AcDbDatabase db(false, true);
        {
            harness::Transcript t;
            ASSERT_EQ(db.dxfIn(path.c_str()), Acad::eOk) << t.text();
            EXPECT_EQ(t.text(), "");
        }
        std::vector<Adesk::UInt64> added;
        addLines(&db, 3, added);
        ASSERT_EQ(added.size(), 3u);
        for (Adesk::UInt64 h : added) {
            EXPECT_GE(h, c.low);
            EXPECT_LE(h, c.high);
        }
        const std::string saved = outsidePath("host_" + std::string(c.name) + ".dxf");
        ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
        ASSERT_TRUE(harness::writeFile(saved.substr(0, saved.size() - 4) + ".txt", outsideView(&db)));
        std::vector<std::string> handles = savedHandles(harness::readFile(saved));
        EXPECT_GT(handles.size(), 20u);
        for (const char* h : c.handles)
            EXPECT_NE(std::find(handles.begin(), handles.end(), h), handles.end()) << h;
        std::sort(handles.begin(), handles.end());
        EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
        EXPECT_EQ(std::find(handles.begin(), handles.end(), "0"), handles.end());
        // Read back from .dxf and from .dwg, more new objects find free
        // handles too.
        const std::string dwg = workPath("top-handles.dwg");
        ASSERT_EQ(db.saveAs(dwg.c_str()), Acad::eOk);
        for (const std::string& again : { saved, dwg }) {
            AcDbDatabase read(false, true);
            harness::Transcript t;
            ASSERT_EQ(read.readDwgFile(again.c_str()), Acad::eOk) << again;
            EXPECT_EQ(t.text(), "") << again;
            EXPECT_EQ(outsideView(&read), outsideView(&db)) << again;
            std::vector<Adesk::UInt64> more;
            addLines(&read, 3, more);
            const std::string resaved = workPath("top-handles-again.dxf");
            ASSERT_EQ(read.saveAs(resaved.c_str()), Acad::eOk);
            std::vector<std::string> all = savedHandles(harness::readFile(resaved));
            EXPECT_EQ(all.size(), handles.size() + 3) << again;
            std::sort(all.begin(), all.end());
            EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << again;
            EXPECT_EQ(std::find(all.begin(), all.end(), "0"), all.end()) << again;
        }
    }
}

// Every line of a good file cut off, or replaced by a hostile one, gives a
// message or a drawing whose every object opens; never a crash.
TEST_F(BrokenDxf, EveryCutAndEveryHostileLineIsSafe)
{
    KvClasses classes;
    AcDbDatabase source;
    fillForOutside(&source);
    std::string good = workPath("sweep.dxf");
    ASSERT_EQ(source.saveAs(good.c_str()), Acad::eOk);

    // The host's own file, and ezdxf's with every kind the host keeps.
    const std::pair<std::string, size_t> sources[] = { { good, 3 }, { outsidePath("kinds_R2000.dxf"), 17 } };
    std::string path = workPath("hostile.dxf");
    // Saving every accepted drawing takes long: every other one is.
    int tried = 0;
    auto tryRead = [&](const std::string& bytes, const std::string& what) {
        ASSERT_TRUE(harness::writeFile(path, bytes));
        AcDbDatabase db(false, true);
        if (db.dxfIn(path.c_str()) != Acad::eOk)
            return;
        if (++tried % 2)
            expectRoundTrips(&db, what);
        else
            describe(&db);
    };
    for (const auto& source : sources) {
        std::string file = harness::readFile(source.first);
        ASSERT_FALSE(file.empty()) << source.first;
        const int before = tried;
        std::vector<size_t> starts{ 0 };
        for (size_t i = 0; i < file.size(); ++i)
            if (file[i] == '\n')
                starts.push_back(i + 1);
        const size_t step = source.second;
        for (size_t k = 0; k + 1 < starts.size(); k += step)
            tryRead(file.substr(0, starts[k]), source.first + " cut at line " + std::to_string(k + 1));
        for (size_t k = 1; k + 1 < starts.size(); k += step) {
            for (const char* hostile : { "", "-1", "FFFFFFFFFFFFFFFF", "1e308", "0", "EOF" }) {
                std::string bytes = file.substr(0, starts[k]) + hostile + "\r\n" + file.substr(starts[k + 1]);
                tryRead(bytes, source.first + " line " + std::to_string(k + 1) + " made \"" + hostile + "\"");
            }
        }
        // A reader that refused every change would pass the sweep untried:
        // it takes two at least, so that one of them is saved and read back.
        EXPECT_GT(tried, before + 1) << source.first;
    }
    host::clearTranscript();
}

}  // namespace
