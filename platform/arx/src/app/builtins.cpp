// The host's own commands: drawings (NEW, OPEN, CLOSE, QSAVE, SAVE, SAVEAS),
// drawing by typed coordinates and erasing by typed selection (LINE, CIRCLE,
// ERASE), modules (ARX), QUIT.
// Every answer comes from the command line, so scripts and strings sent for
// execution drive them as typing does.
#include "document.h"

#include "dbents.h"
#include "dbsymtb.h"
#include <stdlib.h>
#include <string.h>

namespace {

enum class Answer { kOk, kNone, kCancelled };

// A prompt answered by a whole line (file names may hold spaces and be
// longer than acedGetString keeps); the quotes a user puts around such a
// name are dropped.
Answer askLine(const char* prompt, std::string& out)
{
    if (!hostcore::getAnswer(false, prompt, out))
        return Answer::kCancelled;
    size_t first = out.find_first_not_of(' ');
    size_t last = out.find_last_not_of(' ');
    out = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
    if (out.size() >= 2 && out.front() == '"' && out.back() == '"')
        out = out.substr(1, out.size() - 2);
    return out.empty() ? Answer::kNone : Answer::kOk;
}

// A prompt answered by one word; a space ends it as Enter does.
Answer askWord(const char* prompt, std::string& out)
{
    if (!hostcore::getAnswer(true, prompt, out))
        return Answer::kCancelled;
    return out.empty() ? Answer::kNone : Answer::kOk;
}

bool parseReal(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// "x,y" or "x,y,z".
bool parsePoint(const std::string& text, AcGePoint3d& pt)
{
    double v[3] = { 0, 0, 0 };
    size_t from = 0;
    int n = 0;
    for (; n < 3; ++n) {
        size_t comma = text.find(',', from);
        std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!parseReal(part, v[n]))
            return false;
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (n < 1 || n > 2)
        return false;
    pt = AcGePoint3d(v[0], v[1], v[2]);
    return true;
}

// Bad input ends the command as failed, with the reason on the command line.
void fail(const char* format, const char* text = "")
{
    acutPrintf(format, text);
    hostcore::failCommand();
}

// kNone for Enter; a point that does not read fails the command. While it
// waits, the view builds input points and a click answers; last is the
// command's point before this one.
Answer askPoint(const char* prompt, AcGePoint3d& pt, bool& bad, const AcGePoint3d* last = nullptr)
{
    std::string text;
    Answer a;
    {
        hostcore::PointPrompt asking(hostcore::currentDocument(), last);
        a = askWord(prompt, text);
    }
    bad = a == Answer::kOk && !parsePoint(text, pt);
    if (bad)
        fail("\n点无效:“%s”。需要以 x,y 或 x,y,z 输入的点。", text.c_str());
    return a;
}

Document* needDocument()
{
    Document* doc = hostcore::currentDocument();
    if (!doc)
        fail("\n没有打开的图形。");
    return doc;
}

// The drawing a command draws in: the current one when it starts, which
// cannot close while the command runs.
AcDbDatabase* needDrawing()
{
    Document* doc = needDocument();
    return doc ? doc->database() : nullptr;
}

// The drawing takes the new entity into its model space, or it is deleted.
bool addToModelSpace(AcDbDatabase* db, AcDbEntity* pEnt)
{
    AcDbBlockTable* pTable = nullptr;
    AcDbBlockTableRecord* pSpace = nullptr;
    Acad::ErrorStatus es = db->getSymbolTable(pTable, AcDb::kForRead);
    if (es == Acad::eOk) {
        es = pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForWrite);
        pTable->close();
    }
    if (es == Acad::eOk) {
        es = pSpace->appendAcDbEntity(pEnt);
        pSpace->close();
    }
    if (es != Acad::eOk) {
        delete pEnt;
        fail("\n无法把对象加入图形 (错误 %s)。", std::to_string((int)es).c_str());
        return false;
    }
    pEnt->close();
    return true;
}

// The live entities of model space, oldest first.
std::vector<AcDbObjectId> modelSpaceEntities(AcDbDatabase* db)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* pTable = nullptr;
    if (db->getSymbolTable(pTable, AcDb::kForRead) != Acad::eOk)
        return ids;
    AcDbBlockTableRecord* pSpace = nullptr;
    Acad::ErrorStatus es = pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForRead);
    pTable->close();
    if (es != Acad::eOk)
        return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (pSpace->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk)
                ids.push_back(id);
        }
        delete it;
    }
    pSpace->close();
    return ids;
}

void newCommand() { hostcore::newDocument(true); }

void openCommand()
{
    std::string path;
    if (askLine("\n输入要打开的图形文件名: ", path) != Answer::kOk)
        return;
    std::string why;
    if (!hostcore::openDrawing(path.c_str(), false, true, why))
        fail("\n%s", why.c_str());
}

// Asks for the name to save under, the document's own as the default; a
// name without an extension gets ".dwg". False when nothing is to be saved.
bool askSaveName(Document* doc, std::string& path)
{
    char prompt[MAX_PATH + 64];
    snprintf(prompt, sizeof prompt, "\n将图形另存为 <%s>: ", doc->fileName());
    std::string name;
    Answer a = askLine(prompt, name);
    if (a == Answer::kCancelled)
        return false;
    if (a == Answer::kNone)
        name = doc->fileName();
    std::string why;
    if (!hostcore::fullPath(name, path, why)) {
        fail("\n%s", why.c_str());
        return false;
    }
    path = hostcore::withDrawingExtension(path);
    if (CString(path.c_str()).CompareNoCase(doc->fileName()) == 0 || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    char question[MAX_PATH + 64];
    snprintf(question, sizeof question, "\n“%s”已存在。是否替换? [是(Y)/否(N)] <否>: ", path.c_str());
    std::string yes;
    if (askWord(question, yes) == Answer::kOk && (_stricmp(yes.c_str(), "Y") == 0 || _stricmp(yes.c_str(), "YES") == 0))
        return true;
    acutPrintf("\n图形未保存。");
    return false;
}

bool isWord(const std::string& answer, const char* letter, const char* word, const char* chinese)
{
    return _stricmp(answer.c_str(), letter) == 0 || _stricmp(answer.c_str(), word) == 0 || answer == chinese;
}

// Saves the document's changes to its own file; a drawing never saved, or
// opened read-only, asks for a name first. False when nothing was saved.
bool saveChanges(Document* doc)
{
    std::string path = doc->fileName(), why;
    bool rename = !doc->hasPath() || doc->readOnly();
    if (rename) {
        if (doc->readOnly())
            acutPrintf("\n图形“%s”以只读方式打开，请以其他名称保存。", doc->fileName());
        if (!askSaveName(doc, path))
            return false;
        if (doc->readOnly() && _stricmp(path.c_str(), doc->fileName()) == 0) {
            fail("\n图形“%s”以只读方式打开，不能保存到原文件。", doc->fileName());
            return false;
        }
    }
    if (!hostcore::saveDocument(doc, path, rename, why)) {
        fail("\n%s", why.c_str());
        return false;
    }
    return true;
}

// A drawing with unsaved changes goes only as the user answers: yes (the
// default) saves them, no gives them up, Escape keeps the drawing open, as
// does a save that fails. True when the drawing may go.
bool answerForChanges(Document* doc)
{
    if (!hostcore::drawingModified(doc->database()))
        return true;
    char question[MAX_PATH + 64];
    snprintf(question, sizeof question, "\n是否将改动保存到“%s”? [是(Y)/否(N)] <是>: ", doc->fileName());
    for (;;) {
        std::string word;
        Answer a = askWord(question, word);
        if (a == Answer::kCancelled)
            return false;
        if (a == Answer::kNone || isWord(word, "Y", "YES", "是"))
            return saveChanges(doc);
        if (isWord(word, "N", "NO", "否"))
            return true;
        acutPrintf("\n选项无效:“%s”。需要 是(Y) 或 否(N)。", word.c_str());
    }
}

void closeCommand()
{
    Document* doc = needDocument();
    if (doc && answerForChanges(doc))
        hostcore::closeDocument(doc, true);
}

// Asks about every drawing with unsaved changes, newest first, as closing
// them one by one would; an Escape or a failed save ends the QUIT with
// every drawing still open.
void quitCommand()
{
    std::vector<Document*> docs = hostcore::openDocuments();
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
        if (hostcore::openDocument(*it) && !answerForChanges(*it))
            return;
    hostcore::closeFrame();
}

void saveUnderNewName()
{
    Document* doc = needDocument();
    std::string path, why;
    if (!doc || !askSaveName(doc, path))
        return;
    if (!hostcore::saveDocument(doc, path, true, why))
        fail("\n%s", why.c_str());
}

void qsaveCommand()
{
    Document* doc = needDocument();
    if (!doc)
        return;
    // A drawing never saved has no file to go to yet.
    if (!doc->hasPath()) {
        saveUnderNewName();
        return;
    }
    if (doc->readOnly()) {
        fail("\n图形“%s”以只读方式打开，请用 SAVEAS 以其他名称保存。", doc->fileName());
        return;
    }
    std::string why;
    if (!hostcore::saveDocument(doc, doc->fileName(), false, why))
        fail("\n%s", why.c_str());
}

void lineCommand()
{
    AcDbDatabase* db = needDrawing();
    if (!db)
        return;
    AcGePoint3d from, to;
    bool bad = false;
    if (askPoint("\n指定第一点: ", from, bad) != Answer::kOk || bad)
        return;
    // Each segment goes into the drawing as soon as its end is given, so an
    // Escape later keeps what was drawn.
    while (askPoint("\n指定下一点: ", to, bad, &from) == Answer::kOk && !bad) {
        if (!addToModelSpace(db, new AcDbLine(from, to)))
            return;
        from = to;
    }
}

void circleCommand()
{
    AcDbDatabase* db = needDrawing();
    if (!db)
        return;
    AcGePoint3d center;
    bool bad = false;
    if (askPoint("\n指定圆的圆心: ", center, bad) != Answer::kOk || bad)
        return;
    std::string text;
    if (askWord("\n指定圆的半径: ", text) != Answer::kOk)
        return;
    double radius = 0;
    if (!parseReal(text, radius) || !(radius > 0) || radius > 1e300) {
        fail("\n半径无效:“%s”。需要正数。", text.c_str());
        return;
    }
    addToModelSpace(db, new AcDbCircle(center, radius));
}

// Objects are chosen by typed words: L (the last one drawn) or ALL.
void eraseCommand()
{
    AcDbDatabase* db = needDrawing();
    if (!db)
        return;
    std::vector<AcDbObjectId> chosen;
    std::string word;
    for (;;) {
        Answer a = askWord("\n选择对象: ", word);
        if (a == Answer::kCancelled)
            return;
        if (a == Answer::kNone)
            break;
        std::vector<AcDbObjectId> live = modelSpaceEntities(db);
        std::vector<AcDbObjectId> found;
        if (_stricmp(word.c_str(), "L") == 0 || _stricmp(word.c_str(), "LAST") == 0) {
            if (!live.empty())
                found.push_back(live.back());
        } else if (_stricmp(word.c_str(), "ALL") == 0) {
            found = live;
        } else {
            fail("\n*无效选择*:“%s”。需要 L (最后一个) 或 ALL (全部)。", word.c_str());
            return;
        }
        int added = 0;
        for (const AcDbObjectId& id : found) {
            if (std::find(chosen.begin(), chosen.end(), id) == chosen.end()) {
                chosen.push_back(id);
                ++added;
            }
        }
        acutPrintf("\n找到 %d 个", added);
    }
    int refused = 0;
    for (const AcDbObjectId& id : chosen) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForWrite) != Acad::eOk) {
            ++refused;
            continue;
        }
        if (pEnt->erase() != Acad::eOk)
            ++refused;
        pEnt->close();
    }
    if (refused > 0)
        acutPrintf("\n%d 个对象正被使用，未删除。", refused);
}

void arxCommand()
{
    std::string option;
    if (askWord("\n输入选项 [加载(L)/卸载(U)]: ", option) != Answer::kOk)
        return;
    bool load = _stricmp(option.c_str(), "L") == 0 || _stricmp(option.c_str(), "LOAD") == 0;
    bool unload = _stricmp(option.c_str(), "U") == 0 || _stricmp(option.c_str(), "UNLOAD") == 0;
    if (!load && !unload) {
        fail("\n选项无效:“%s”。", option.c_str());
        return;
    }
    std::string path;
    if (askLine(load ? "\n输入要加载的 ARX 文件名: " : "\n输入要卸载的 ARX 文件名: ", path) != Answer::kOk)
        return;
    if (load) {
        if (!acrxDynamicLinker->loadModule(path.c_str(), true, true))
            hostcore::failCommand();
    } else if (!acrxDynamicLinker->isLoaded(path.c_str())) {
        fail("\n%s 未加载。", path.c_str());
    } else if (!acrxDynamicLinker->unloadModule(path.c_str(), true, true)) {
        hostcore::failCommand();
    }
}

struct BuiltIn {
    const char* name;
    hostcore::BuiltInFn fn;
};

const BuiltIn kBuiltIns[] = {
    { "ARX", arxCommand },
    { "CIRCLE", circleCommand },
    { "CLOSE", closeCommand },
    { "ERASE", eraseCommand },
    { "LINE", lineCommand },
    { "NEW", newCommand },
    { "OPEN", openCommand },
    { "QSAVE", qsaveCommand },
    { "QUIT", quitCommand },
    { "SAVE", saveUnderNewName },
    { "SAVEAS", saveUnderNewName },
};

}  // namespace

hostcore::BuiltInFn hostcore::findBuiltIn(const char* name)
{
    for (const BuiltIn& b : kBuiltIns)
        if (name && _stricmp(b.name, name) == 0)
            return b.fn;
    return nullptr;
}
