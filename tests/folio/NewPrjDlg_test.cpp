// The new-project dialog with its shell folder tree over Wine's real shell
// namespace, used as a user would: typed names, clicks in the tree, right
// clicks, Enter and Escape.
#include <gtest/gtest.h>

#include "FolioModule.h"
#include "MallocSpy.h"
#include "NewPrjDlg.h"
#include "ShellTreeUser.h"
#include "dialog.h"
#include "input.h"
#include "menu.h"
#include "shots.h"
#include "typing.h"

using harness::Dialog;
using harness::DialogDriver;

namespace {

// Control ids inside the dialog. The 204 given to readTemplate further down is the number of the
// dialog template, a separate numbering from kPath.
enum { kName = 203, kPath = 204, kTree = 208 };

HWND treeOf(const Dialog& d) { return d.item(kTree); }

// Each test gets its own module and folder. Tests either queue steps on a DialogDriver themselves
// or go through browse, and copy what they see into locals that are checked after DoModal returns.
class NewPrjDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test opens the dialog
        // without its module.
        ASSERT_TRUE(m_folio.module());
        host::clearAssertions();
    }
    // Takes a path relative to m_dir and returns the full one. CreateDirectoryA makes a single
    // level, so a parent has to be made before its child, as with "甲" and then "甲\\a".
    std::string mkdir(const std::string& rel, DWORD attributes = 0)
    {
        std::string path = m_dir + "\\" + rel;
        CreateDirectoryA(path.c_str(), nullptr);
        // Zero means leave the attributes the folder was created with.
        if (attributes)
            SetFileAttributesA(path.c_str(), attributes);
        return path;
    }

    // Shows the dialog, opens the tree at the test's folder and hands both
    // to `look`; Escape then closes it.
    void browse(CNewPrjDlg& dlg, const std::function<void(const Dialog&, HWND, HTREEITEM)>& look)
    {
        // The step is queued before DoModal, because DoModal does not return until the dialog is
        // closed and the step has to run inside it.
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            // Set up ahead of the first assertion: a failing ASSERT returns from this lambda
            // alone, skipping the Escape at its end, while DoModal would still be waiting.
            tree::EscapeOnFatal closing(d);
            HWND t = treeOf(d);
            HTREEITEM dir = tree::walkTo(t, m_dir);
            ASSERT_TRUE(dir);
            // The handles passed to `look` are good only while the dialog is open, so callers keep
            // strings, numbers and flags from them.
            look(d, t, dir);
            // An ASSERT that fails inside `look` returns to this point and not out of the test, so
            // the failure has to be asked for here.
            if (!HasFatalFailure())
                d.key(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // A step that never ran would leave the caller's locals at their starting values. Zero
        // steps left shows that they were really filled.
        EXPECT_EQ(driver.stepsLeft(), 0u);
    }

    FolioModule m_folio;
    // Holds no trailing backslash; mkdir and the expected paths add their own.
    std::string m_dir = harness::freshDir("新工程");
};

bool contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

TEST_F(NewPrjDialog, ShowsItsTemplateWithTheFocusOnTheFirstButton)
{
    // The controls in template order: id, class, text, position, size and style. The order matters
    // because the path's row is also reached by its index, 7. Its text here is that of the running
    // dialog, not of the template.
    const std::vector<TemplateControl> kControls = {
        { IDOK, "Button", "确认", 119, 126, 50, 14, 0x50010001 },
        { IDCANCEL, "Button", "取消", 171, 126, 50, 14, 0x50010000 },
        { -1, "Button", "", 2, 20, 219, 105, 0x50000007 },
        { -1, "Button", "", 2, 0, 219, 23, 0x50000007 },
        { -1, "Static", "工程名称:", 6, 8, 35, 8, 0x50020000 },
        { kName, "Edit", "", 49, 6, 165, 13, 0x50810080 },
        { -1, "Static", "工程路径:", 7, 28, 34, 8, 0x50020000 },
        { kPath, "Edit", "Z:\\", 49, 25, 165, 13, 0x50810880 },
        { kTree, "SysTreeView32", "Tree1", 7, 39, 207, 84, 0x5081140F },
    };
    DialogTemplate t = readTemplate(m_folio.module(), 204);
    expectHeader(t, { 0x80C000C0, 0, 0, 224, 142, "创建新工程", 10, "System", {} });

    std::string caption;
    DWORD style = 0;
    int focus = 0;
    CNewPrjDlg dlg;
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
        caption = d.caption();
        style = (DWORD)GetWindowLongA(d.hwnd(), GWL_STYLE);
        focus = d.focusId();
        // The path's text is empty in template 204; the tree's first
        // folder has filled it by now.
        EXPECT_EQ(t.controls[7].text, "");
        // A copy is changed so that `t` keeps the template as it was read.
        DialogTemplate filled = t;
        filled.controls[7].text = "Z:\\";
        expectTemplate(d.hwnd(), filled, kControls);
        harness::saveWindowPng(d.hwnd(), "NewPrjDlg");
        d.key(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Fatal, since the caption, style and focus checked below are set only by the step.
    ASSERT_EQ(driver.stepsLeft(), 0u);
    EXPECT_EQ(caption, "创建新工程");
    // Without WS_SYSMENU the caption has no close box.
    EXPECT_EQ(style & WS_SYSMENU, 0u);
    EXPECT_EQ(focus, IDOK);
}

// Wine's desktop lists its root folder "/" first; it opens expanded and
// selected, and only it is listed below the top level.
TEST_F(NewPrjDialog, OpensWithTheFirstFolderListedAndSelected)
{
    std::vector<std::string> top, below, computer;
    bool selectedFirst = false, expanded = false;
    int computerMark = 0;
    std::string path;
    CNewPrjDlg dlg;
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
        HWND t = treeOf(d);
        HTREEITEM first = tree::root(t);
        top = tree::children(t, nullptr);
        // Read without any click or expansion, so whatever is found here was listed while the
        // dialog opened.
        below = tree::children(t, first);
        selectedFirst = tree::selected(t) == first;
        expanded = (tree::state(t, first, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        HTREEITEM pc = tree::child(t, nullptr, "我的电脑");
        // Also read before the item is opened. An empty list together with a mark of 1 shows that
        // the item offers a button although its children have not been fetched yet.
        computer = tree::children(t, pc);
        computerMark = tree::childrenMark(t, pc);
        path = d.itemText(kPath);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Fatal, because top[0] must not be read from an empty vector.
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top[0], "/");
    EXPECT_TRUE(contains(top, "我的电脑"));
    EXPECT_TRUE(selectedFirst);
    EXPECT_TRUE(expanded);
    EXPECT_TRUE(contains(below, "work"));
    EXPECT_TRUE(computer.empty()) << "listed before it was opened";
    EXPECT_EQ(computerMark, 1);
    // A drive's root, backslash included.
    EXPECT_EQ(path, "Z:\\");
}

// Each item shows the system's small icon of its folder, the open one while
// selected, from the system's own image list.
TEST_F(NewPrjDialog, ItemsShowTheShellsIconsAndTheOpenOneWhenSelected)
{
    mkdir("甲");
    // What the tree reports for an item next to what the shell reports for the same folder. The
    // two pairs start from different values, I_IMAGECALLBACK (-1) and -2, so a pair that was never
    // filled cannot compare equal.
    struct Seen {
        std::string label;
        int image = I_IMAGECALLBACK, selected = I_IMAGECALLBACK;
        int shellImage = -2, shellOpen = -2;
    };
    std::vector<Seen> seen;
    HIMAGELIST treeList = nullptr, systemList = nullptr;
    CNewPrjDlg dlg;
    browse(dlg, [&](const Dialog&, HWND t, HTREEITEM dir) {
        treeList = (HIMAGELIST)SendMessageA(t, TVM_GETIMAGELIST, TVSIL_NORMAL, 0);
        SHFILEINFOA info{};
        // With SHGFI_SYSICONINDEX the return value is the system image list itself, and
        // SHGFI_SMALLICON picks the small one. The path serves just to make the call.
        systemList = (HIMAGELIST)SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        UpdateWindow(t);
        // The order is relied on by index below: seen[0] is the root folder, seen[1] the virtual
        // folder, seen[3] the plain folder "甲".
        for (HTREEITEM h : { tree::root(t), tree::child(t, nullptr, "我的电脑"), dir, tree::child(t, dir, "甲") }) {
            ASSERT_TRUE(h);
            Seen s;
            s.label = tree::label(t, h);
            TVITEMA item{};
            // For an item stored with I_IMAGECALLBACK the control asks its parent for the index
            // during TVM_GETITEM, so the answer should be a real index, zero or more.
            item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
            item.hItem = h;
            SendMessageA(t, TVM_GETITEMA, 0, (LPARAM)&item);
            s.image = item.iImage;
            s.selected = item.iSelectedImage;
            LPCITEMIDLIST pidl = dlg.m_pTree->getItemPidl(h);
            ASSERT_TRUE(pidl);
            SHFILEINFOA icon{};
            // SHGFI_PIDL makes the first argument an item id list despite its string type. That
            // lets "我的电脑" be asked about in the same way as a folder on disk.
            SHGetFileInfoA((LPCSTR)pidl, 0, &icon, sizeof icon, SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON);
            s.shellImage = icon.iIcon;
            // The same structure is filled again, which is why the closed icon's index was copied
            // out first.
            SHGetFileInfoA((LPCSTR)pidl, 0, &icon, sizeof icon,
                           SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_OPENICON);
            s.shellOpen = icon.iIcon;
            seen.push_back(s);
        }
    });
    EXPECT_TRUE(systemList);
    EXPECT_EQ(treeList, systemList);
    // Guards the fixed indexes used below, and shows that the loop did not stop early on a missing
    // item.
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) {
        EXPECT_GE(s.image, 0) << s.label;
        EXPECT_EQ(s.image, s.shellImage) << s.label;
        EXPECT_EQ(s.selected, s.shellOpen) << s.label;
    }
    // A plain folder opens when selected; a drive and a virtual folder differ
    // from it.
    EXPECT_NE(seen[3].image, seen[3].selected);
    EXPECT_NE(seen[0].image, seen[3].image);
    EXPECT_NE(seen[1].image, seen[3].image);
}

// The tree lets a label be edited, but nothing takes the new text: it goes
// back to the folder's name, and the folder keeps it.
TEST_F(NewPrjDialog, AnEditedLabelRevertsAndTheFolderKeepsItsName)
{
    mkdir("甲");
    // Starts as "?" so that a label never read back cannot pass for the folder's name.
    std::string label = "?", path, typed;
    bool editing = false;
    CNewPrjDlg dlg;
    browse(dlg, [&](const Dialog& d, HWND t, HTREEITEM dir) {
        HTREEITEM folder = tree::child(t, dir, "甲");
        ASSERT_TRUE(folder);
        // Selecting the folder puts its path in the path field, which is compared after the edit.
        tree::click(t, folder);
        HWND edit = (HWND)SendMessageA(t, TVM_EDITLABELA, 0, (LPARAM)folder);
        ASSERT_TRUE(edit);
        editing = IsWindowVisible(edit) != FALSE;
        harness::typeInto(edit, "改名");
        char text[32] = "";
        GetWindowTextA(edit, text, sizeof text);
        // Kept to prove that the new text really stood in the edit box. Otherwise an unchanged
        // label would say nothing about reverting.
        typed = text;
        // Posted rather than sent, so the keys pass through the message loop as real ones do. The
        // key-up value is a repeat count of 1 with the previous-state and transition bits set.
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
        // The edit window is destroyed when editing ends, so the label is read only after it has
        // gone or the wait has run out.
        harness::pumpUntil([&] { return !IsWindow(edit); }, 3000);
        label = tree::label(t, folder);
        path = d.itemText(kPath);
    });
    EXPECT_TRUE(editing);
    EXPECT_EQ(typed, "改名");
    EXPECT_EQ(label, "甲");
    EXPECT_EQ(path, m_dir + "\\甲");
    EXPECT_EQ(GetFileAttributesA((m_dir + "\\改名").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(NewPrjDialog, AFolderPickedFillsThePathAndAVirtualOneKeepsIt)
{
    std::string picked, afterComputer, afterPanel;
    CNewPrjDlg dlg;
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
        tree::EscapeOnFatal closing(d);
        HWND t = treeOf(d);
        // Walking to the folder also selects it, which gives the path a known value for the two
        // virtual folders to leave alone.
        ASSERT_TRUE(tree::walkTo(t, m_dir));
        picked = d.itemText(kPath);
        HTREEITEM pc = tree::child(t, nullptr, "我的电脑");
        // The click lists the children as well as selecting the item: "控制面板" is looked up beneath
        // it straight afterwards.
        tree::click(t, pc);
        afterComputer = d.itemText(kPath);
        HTREEITEM panel = tree::child(t, pc, "控制面板");
        ASSERT_TRUE(panel);
        tree::click(t, panel);
        afterPanel = d.itemText(kPath);
        harness::typeInto(d.item(kName), "住宅楼");
        d.key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.stepsLeft(), 0u);
    EXPECT_EQ(picked, m_dir);
    EXPECT_EQ(afterComputer, m_dir);
    EXPECT_EQ(afterPanel, m_dir);
    // The members are read after the dialog has closed, so the path kept through both virtual
    // folders is also the one handed to the caller.
    EXPECT_STREQ(dlg.m_path, m_dir.c_str());
    EXPECT_STREQ(dlg.m_name, "住宅楼");
}

// Folders whose names hold a double-byte character with the trail byte of
// a backslash (淺 9C 5C, 俓 82 5C) or a letter (結 BD 59) are clicked down
// to like any other, and the path shows them whole.
TEST_F(NewPrjDialog, FoldersOfDoubleByteNamesArePickedWhole)
{
    // Each entry is the parent of the next, so making them in this order needs one new level at a
    // time.
    const char* kNested[] = { "淺灰", "淺灰\\俓", "淺灰\\俓\\總結" };
    for (const char* rel : kNested)
        mkdir(rel);
    // Counted inside the step, so a walk that fails is missed in the total as well as reported on
    // its own.
    int walked = 0;
    for (const char* rel : kNested) {
        std::string want = m_dir + "\\" + rel, picked, label;
        CNewPrjDlg dlg;
        browse(dlg, [&](const Dialog& d, HWND t, HTREEITEM) {
            HTREEITEM item = tree::walkTo(t, want);
            ASSERT_TRUE(item) << want;
            ++walked;
            picked = d.itemText(kPath);
            label = tree::label(t, tree::selected(t));
        });
        EXPECT_EQ(picked, want);
        // The label is the last part of the path alone, "總結" for the third folder.
        EXPECT_EQ(label, harness::pathParts(want).back());
    }
    EXPECT_EQ(walked, 3);
}

TEST_F(NewPrjDialog, OkNeedsAFolderAndASafeName)
{
    // `clearPath` empties the path field before OK, and `focus` is the control that should hold
    // the focus after the refusal.
    struct Case {
        const char* name;
        bool clearPath;
        int focus;
    } cases[] = {
        { "", false, kName },
        { "a/b", false, kName },
        { "..", false, kName },
        { "楼|1", false, kName },
        // Names Windows keeps for devices, or would cut at the end.
        { "NUL", false, kName },
        { "CON", false, kName },
        { "nul.x", false, kName },
        { "prn.prj", false, kName },
        { "Com1", false, kName },
        { "lpt9", false, kName },
        { "abc ", false, kName },
        { "abc.", false, kName },
        { "...", false, kName },
        { " ", false, kName },
        { ". .", false, kName },
        // As when the first folder has no path and nothing was picked yet.
        { "工程", true, kTree },
    };
    for (const Case& c : cases) {
        bool open = false;
        int focus = 0;
        DWORD sel = 0;
        int length = -1;
        CNewPrjDlg dlg;
        DialogDriver driver;
        // Two steps for one dialog: the first presses OK, and the second can find the same dialog
        // only if OK was refused. Had the name been accepted, DoModal would return IDOK with a
        // step left over.
        driver
            .then([&](const Dialog& d) {
                if (c.clearPath)
                    SetWindowTextA(d.item(kPath), "");
                harness::typeInto(d.item(kName), c.name);
                d.click(IDOK);
            })
            .then([&](const Dialog& d) {
                // The caption tells the dialog still being open from a message box having come up
                // in its place.
                open = d.caption() == "创建新工程";
                focus = d.focusId();
                // With null pointers EM_GETSEL returns the start in the low word and the end in
                // the high word.
                sel = (DWORD)SendMessageA(d.item(kName), EM_GETSEL, 0, 0);
                // Counted in wide characters to match the selection: "楼|1" is three characters, so
                // a full selection runs from 0 to 3, although the name takes four bytes.
                length = GetWindowTextLengthW(d.item(kName));
                d.key(VK_ESCAPE);
            });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.name;
        EXPECT_EQ(driver.stepsLeft(), 0u);
        EXPECT_TRUE(open) << c.name;
        EXPECT_EQ(focus, c.focus) << c.name;
        // A refused name comes back wholly selected, ready to be typed over. For the empty name
        // both ends are 0, which equals its length.
        if (c.focus == kName) {
            EXPECT_EQ(LOWORD(sel), 0) << c.name;
            EXPECT_EQ(HIWORD(sel), length) << c.name;
        }
    }
}

TEST_F(NewPrjDialog, AFolderIsListedOnceWithItsVisibleFoldersOnly)
{
    // Hidden folders and plain files are placed at two levels, beside "甲" and inside it, so the
    // filter is checked on both listings.
    mkdir("甲");
    mkdir("甲\\a");
    mkdir("甲\\b");
    mkdir("甲\\隐藏", FILE_ATTRIBUTE_HIDDEN);
    harness::writeFile(m_dir + "\\甲\\图.dwg", "x");
    mkdir("乙");
    mkdir("隐藏", FILE_ATTRIBUTE_HIDDEN);
    harness::writeFile(m_dir + "\\说明.txt", "x");
    std::vector<std::string> top, first, again;
    int markFull = -1, markEmpty = -1, markBin = -1;
    bool expanded = false, collapsed = false;
    CNewPrjDlg dlg;
    browse(dlg, [&](const Dialog& d, HWND t, HTREEITEM dir) {
        top = tree::children(t, dir);
        HTREEITEM full = tree::child(t, dir, "甲"), empty = tree::child(t, dir, "乙");
        ASSERT_TRUE(full && empty);
        markFull = tree::childrenMark(t, full);
        markBin = tree::childrenMark(t, tree::child(t, nullptr, "回收站"));
        // Wine reports sub-folders for every folder of the disk: the button
        // goes once the folder is listed and found empty.
        tree::click(t, empty);
        markEmpty = tree::childrenMark(t, empty);
        // The first press lists and opens the folder, the one after it closes it, and the third
        // opens it again. If that last press listed the folder afresh, "c" would show up in
        // `again`.
        ASSERT_TRUE(tree::clickButton(t, full));
        expanded = (tree::state(t, full, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        first = tree::children(t, full);
        // Made meanwhile: the tree does not watch the disk.
        mkdir("甲\\c");
        ASSERT_TRUE(tree::clickButton(t, full));
        collapsed = !(tree::state(t, full, TVIS_EXPANDED) & TVIS_EXPANDED);
        ASSERT_TRUE(tree::clickButton(t, full));
        again = tree::children(t, full);
        harness::saveWindowPng(d.hwnd(), "NewPrjDlg-folders");
    });
    EXPECT_EQ(top, (std::vector<std::string>{ "甲", "乙" }));
    EXPECT_EQ(markFull, 1);
    EXPECT_EQ(markEmpty, 0);
    EXPECT_EQ(markBin, 0);
    EXPECT_TRUE(expanded);
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(first, (std::vector<std::string>{ "a", "b" }));
    EXPECT_EQ(again, first);
}

// The expansions the dialog hears of from its tree, by item.
void noteExpanding(UINT m, WPARAM, LPARAM l, std::vector<HTREEITEM>& seen)
{
    // NMHDR is the first member of NMTREEVIEWA, so the code can be checked before the larger type
    // is used. The notification is sent for collapsing too; the action is not looked at.
    if (m == WM_NOTIFY && ((NMHDR*)l)->code == TVN_ITEMEXPANDINGA)
        seen.push_back(((NMTREEVIEWA*)l)->itemNew.hItem);
}
using ExpandRecord = harness::MessageRecord<HTREEITEM, noteExpanding>;

// An empty folder opened by its button, never selected, loses the button
// once its listing finds nothing.
TEST_F(NewPrjDialog, AnEmptyFolderOpenedByItsButtonLosesTheButton)
{
    mkdir("丙");
    int before = -1, after = -1;
    bool heard = false, selected = true;
    CNewPrjDlg dlg;
    browse(dlg, [&](const Dialog& d, HWND t, HTREEITEM dir) {
        HTREEITEM empty = tree::child(t, dir, "丙");
        ASSERT_TRUE(empty);
        before = tree::childrenMark(t, empty);
        // Made after browse has walked to the test's folder, so the expansions of that walk are
        // not in the record. It watches the dialog, since a tree view notifies its parent.
        ExpandRecord record(d.hwnd());
        ASSERT_TRUE(tree::clickButton(t, empty));
        heard = harness::pumpUntil([&] { return !ExpandRecord::seen().empty(); }, 3000);
        after = tree::childrenMark(t, empty);
        // The caret item should still be the test's folder, which shows that the button alone,
        // without a selection, caused the listing.
        selected = (HTREEITEM)SendMessageA(t, TVM_GETNEXTITEM, TVGN_CARET, 0) == empty;
        // Exactly one notification is expected, and for this item.
        EXPECT_EQ(ExpandRecord::seen(), std::vector<HTREEITEM>{ empty });
    });
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(heard);
    EXPECT_FALSE(selected);
    EXPECT_EQ(after, 0);
}

TEST_F(NewPrjDialog, RightClicksSelectWhatTheyHitAndOnlyAnItemShowsItsMenu)
{
    // One record for each place clicked: below the last item, on a label, and in an item's row
    // beyond its label.
    struct Seen {
        bool menu = false;
        bool selected = false;
        std::vector<std::string> items;
    };
    Seen empty, item, row;
    std::string pathAfter;
    CNewPrjDlg dlg;
    browse(dlg, [&](const Dialog& d, HWND t, HTREEITEM) {
        // Only the top level shows once "/" is closed: room below it.
        HTREEITEM first = tree::root(t);
        // Selecting the root moves the path to "Z:\\". The click on "我的电脑" then leaves that path
        // alone but moves the selection, so the later right click on the root has a change to
        // make.
        tree::click(t, first);
        ASSERT_TRUE(tree::clickButton(t, first));
        tree::click(t, tree::child(t, nullptr, "我的电脑"));
        RECT client;
        GetClientRect(t, &client);
        {
            // Each menu driver lives in its own block, so it is gone before the next right click.
            harness::MenuDriver menus(0);
            tree::rightClickAt(t, { 10, client.bottom - 4 });
            empty.menu = menus.shown();
            empty.selected = tree::selected(t) != nullptr;
        }
        // Taken before the next right click selects the root, whose own path is "Z:\\" too and
        // would hide a lost one.
        pathAfter = d.itemText(kPath);
        HTREEITEM pc = tree::child(t, nullptr, "我的电脑");
        {
            harness::MenuDriver menus(0);
            tree::rightClick(t, first);
            harness::pumpUntil([&] { return menus.shown(); }, 3000);
            item.menu = menus.shown();
            item.items = menus.texts();
            item.selected = tree::selected(t) == first;
        }
        {
            POINT p = tree::labelPoint(t, pc);
            RECT label = tree::labelRect(t, pc);
            harness::MenuDriver menus(0);
            // Level with the label but 30 pixels past its right edge: the row is hit, so the item
            // is selected, but no menu comes.
            tree::rightClickAt(t, { label.right + 30, p.y });
            row.menu = menus.shown();
            row.selected = tree::selected(t) == pc;
        }
    });
    EXPECT_FALSE(empty.menu);
    EXPECT_FALSE(empty.selected);
    EXPECT_EQ(pathAfter, "Z:\\") << "a cleared selection keeps the path";
    EXPECT_TRUE(item.menu);
    EXPECT_FALSE(item.items.empty());
    EXPECT_TRUE(item.selected);
    EXPECT_FALSE(row.menu);
    EXPECT_TRUE(row.selected);
}

// Every item's record (its folder reference and both lists) goes back to
// the shell's allocator as the tree goes with the dialog.
TEST_F(NewPrjDialog, EveryItemsRecordIsReleasedWithTheDialog)
{
    mkdir("甲");
    mkdir("甲\\a");
    // Put in place after the folders are made and before the dialog exists, so the dialog's whole
    // life falls under the count.
    MallocSpy spy;
    ASSERT_TRUE(spy.patched());
    size_t liveOpen = 0;
    {
        // The inner block destroys the dialog object before the final count is read.
        CNewPrjDlg dlg;
        browse(dlg, [&](const Dialog&, HWND t, HTREEITEM dir) {
            // Opening more folders adds items, and so records that have to be given back.
            tree::clickButton(t, tree::child(t, dir, "甲"));
            tree::click(t, tree::child(t, nullptr, "我的电脑"));
            liveOpen = spy.live();
        });
    }
    // Shows that the spy was really counting while the tree was open; without this, the zero below
    // could mean that nothing was tracked.
    EXPECT_GT(liveOpen, 30u);
    EXPECT_EQ(spy.live(), 0u);
}
