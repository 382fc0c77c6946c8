#include "opsTest.h"

#include <shellapi.h>

#include "dbmain.h"
#include "menu.h"
#include "typing.h"

namespace {

std::vector<ShellCall>* g_shellCalls = nullptr;

HINSTANCE WINAPI recordShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                    INT show)
{
    if (g_shellCalls)
        g_shellCalls->push_back({ owner, verb ? verb : "", file ? file : "", parameters != nullptr,
                                  directory != nullptr, show });
    return (HINSTANCE)42;
}

const int kNameCombo = 0x47c;
const int kTypeCombo = 0x470;

HWND nameEdit(const harness::Dialog& d)
{
    HWND combo = d.item(kNameCombo);
    HWND inner = FindWindowExA(combo, nullptr, "ComboBox", nullptr);
    return FindWindowExA(inner ? inner : combo, nullptr, "Edit", nullptr);
}

}  // namespace

void writeDrawing(const std::string& path)
{
    AcDbDatabase db;
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk) << path;
}

OpsTest::OpsTest()
{
    g_shellCalls = &m_shellCalls;
    m_shellPatch = std::make_unique<harness::ImportPatch>(GetModuleHandleA("folio.arx"), "shell32.dll",
                                                          "ShellExecuteA", (void*)recordShellExecute);
}

OpsTest::~OpsTest()
{
    m_shellPatch.reset();
    g_shellCalls = nullptr;
}

void OpsTest::SetUp()
{
    PanelTest::SetUp();
    ASSERT_NE(m_shellPatch->original(), nullptr);
    closeAllDocuments();
    harness::command("NEW\n");
    ASSERT_EQ(acDocManager->documentCount(), 1);
}

void OpsTest::answer(std::vector<harness::DialogDriver::Step> steps)
{
    m_driver.reset();
    m_driver = std::make_unique<harness::DialogDriver>();
    for (auto& step : steps)
        m_driver->then(std::move(step));
    m_driver->answerRest(IDOK);
}

harness::DialogDriver::Step OpsTest::chooseFile(const std::string& path)
{
    return [this, path](const harness::Dialog& d) {
        FileDialogSeen seen;
        seen.caption = d.caption();
        seen.owner = GetWindow(d.hwnd(), GW_OWNER);
        seen.types = d.comboTexts(kTypeCombo);
        m_fileDialogs.push_back(seen);
        harness::typeInto(nameEdit(d), path);
        d.click(IDOK);
    };
}

harness::DialogDriver::Step OpsTest::typeName(const std::string& name)
{
    return [name](const harness::Dialog& d) {
        harness::typeInto(d.item(201), name);
        d.click(IDOK);
    };
}

harness::DialogDriver::Step OpsTest::keepCount()
{
    return [this](const harness::Dialog& d) {
        m_countsShown.push_back(d.itemText(103));
        d.click(IDOK);
    };
}

// A dialog just closed hands the activation back while its messages are
// still coming; a click before they are done lands in the middle of them.
void OpsTest::frontAndIdle()
{
    harness::bringToFront(host::mainFrame());
    harness::pumpUntil([] { return GetForegroundWindow() == host::mainFrame(); }, 2000);
    harness::settle();
    settle();
}

void OpsTest::press(UINT id)
{
    CToolBarCtrl& tb = m_panel->m_toolBar;
    CRect r;
    tb.GetItemRect(tb.CommandToIndex(id), &r);
    front();
    at(harness::click, bar(), r.CenterPoint());
    settle();
    harness::settle();
}

void OpsTest::choose(HTREEITEM item, UINT command)
{
    ASSERT_NE(item, nullptr);
    m_panel->m_prjTree.EnsureVisible(item);
    front();
    // The pointer rests on the item first: a move inside the tree's own
    // right-button tracking would make the click a drag.
    at(harness::mouseMove, tree(), centreOf(item));
    settle();
    harness::MenuDriver menu(command);
    at(harness::rightClick, tree(), centreOf(item));
    ASSERT_TRUE(harness::pumpUntil([&] { return menu.shown(); }));
    bool listed = false;
    for (const harness::MenuItem& i : menu.items())
        listed = listed || i.id == command;
    EXPECT_TRUE(listed) << command;
    settle();
    harness::settle();
}

void OpsTest::doubleClick(HTREEITEM item)
{
    ASSERT_NE(item, nullptr);
    m_panel->m_prjTree.EnsureVisible(item);
    front();
    at(harness::mouseMove, tree(), centreOf(item));
    settle();
    at(harness::doubleClick, tree(), centreOf(item));
    settle();
    harness::settle();
}

std::string OpsTest::projectDir(const std::string& name, const std::vector<std::string>& folders)
{
    std::string dir = m_dir + "\\" + name;
    CreateDirectoryA(dir.c_str(), nullptr);
    for (const std::string& f : folders)
        CreateDirectoryA((dir + "\\" + f).c_str(), nullptr);
    return dir;
}

CProject* OpsTest::showIn(const std::string& dir, const std::string& name, const std::string& bytes)
{
    std::string path = dir + "\\" + name + ".prj";
    EXPECT_TRUE(harness::writeFile(path, bytes));
    auto* prj = new CProject;
    EXPECT_TRUE(prj->open(path.c_str())) << path;
    m_panel->m_prjSet.insert(prj);
    m_panel->showPrjOnTree(prj);
    for (HTREEITEM h = m_panel->m_prjTree.GetChildItem(m_panel->m_prjTree.GetRootItem()); h;
         h = m_panel->m_prjTree.GetNextSiblingItem(h))
        m_panel->m_prjTree.Expand(h, TVE_EXPAND);
    return prj;
}

OpsTest::Shown OpsTest::showProject(const std::string& name, const std::string& bytes,
                                    const std::vector<std::string>& drawings)
{
    Shown shown;
    shown.dir = projectDir(name);
    for (const std::string& inside : drawings) {
        // By characters: a name's second byte may be 0x5C.
        for (const char* p = inside.c_str(); *p; p = CharNextA(p))
            if (*p == '\\')
                CreateDirectoryA(shown.path(inside.substr(0, p - inside.c_str())).c_str(), nullptr);
        writeDrawing(shown.path(inside));
    }
    shown.prj = showIn(shown.dir, name, bytes);
    shown.file = shown.prj->m_fullName ? shown.prj->m_fullName.get() : "";
    return shown;
}

std::vector<std::string> OpsTest::documents() const
{
    std::vector<std::string> names;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done(); it->step())
        names.push_back(it->document()->fileName());
    delete it;
    return names;
}

void OpsTest::closeAllDocuments()
{
    std::vector<AcApDocument*> docs;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done(); it->step())
        docs.push_back(it->document());
    delete it;
    for (AcApDocument* doc : docs)
        EXPECT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
}

void OpsTest::openInHost(const std::string& path) { harness::command("OPEN\n" + path + "\n"); }

void OpsTest::closeInHost(const std::string& path)
{
    AcApDocument* found = nullptr;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done() && !found; it->step())
        if (path == it->document()->fileName())
            found = it->document();
    delete it;
    ASSERT_NE(found, nullptr) << path;
    EXPECT_EQ(acDocManager->closeDocument(found), Acad::eOk);
    harness::settle();
}

int OpsTest::itemImage(const char* text) const
{
    int image = -1, selected = -1;
    m_panel->m_prjTree.GetItemImage(find(text), image, selected);
    return image == selected ? image : -100;
}

std::vector<std::string> OpsTest::entriesOnDisk(const std::string& prjFile) const
{
    std::vector<std::string> out;
    CProject prj;
    if (!prj.open(prjFile.c_str()))
        return { "unreadable" };
    for (const auto& folder : prj.m_folders)
        for (const auto& file : folder->m_files)
            out.push_back(std::string(folder->m_folderName.get()) + "/" + file.get());
    return out;
}
