// The panel's operations met as a user meets them: toolbar buttons, context
// menus, double-clicks, the file and new-drawing dialogs answered inside
// their own loops, the host's documents opened and closed on its command
// line, and the shell's open replaced by a recorder so no program starts.
// One fixture serves every operation test: projects, drawings and documents
// are made on disk by each test, as its table needs them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "acdocman.h"
#include "panelTest.h"

// What the shell was asked to open.
struct ShellCall {
    HWND owner;
    std::string verb, file;
    bool parameters, directory;
    int show;
};

class OpsTest : public PanelTest {
protected:
    OpsTest();
    ~OpsTest() override;
    void SetUp() override;

    // Each step answers the next dialog that shows; every later one is
    // answered with OK.
    void answer(std::vector<harness::DialogDriver::Step> steps);
    // A step that types the path into the file dialog and opens it, keeping
    // what the dialog showed.
    harness::DialogDriver::Step chooseFile(const std::string& path);
    // A step that types the name into the new-drawing dialog and presses OK.
    harness::DialogDriver::Step typeName(const std::string& name);
    // A step that keeps the count a message box shows, then presses OK.
    // It runs at the driver's first look at the box, a few milliseconds
    // after the box shows; the box counts down once a second, so the count
    // kept is the one it came up with unless that look is held back by a
    // whole second.
    harness::DialogDriver::Step keepCount();

    void frontAndIdle();
    // Brings the panel's window to the front before input reaches it: the
    // host's frame unless a test floats the panel.
    virtual void front() { frontAndIdle(); }
    void press(UINT id);                         // a toolbar button
    void choose(HTREEITEM item, UINT command);   // from the item's context menu
    void doubleClick(HTREEITEM item);

    // A project folder dir\name holding name.prj with these bytes and the
    // category folders that are named; the project shown as the panel shows
    // an opened one.
    std::string projectDir(const std::string& name, const std::vector<std::string>& folders = {});
    CProject* showIn(const std::string& dir, const std::string& name, const std::string& bytes);
    // The project folder m_dir\name with name.prj of these bytes and a
    // drawing of the host at each path given inside it ("平面图\\首层.dwg"),
    // category folders made as needed, shown as an opened project is.
    struct Shown {
        std::string dir, file;
        CProject* prj = nullptr;
        std::string path(const std::string& inside) const { return dir + "\\" + inside; }
    };
    Shown showProject(const std::string& name, const std::string& bytes, const std::vector<std::string>& drawings = {});

    std::vector<std::string> documents() const;   // file names of the host's documents
    void closeAllDocuments();
    void openInHost(const std::string& path);     // OPEN typed on the command line
    void closeInHost(const std::string& path);    // the host's document of that path closed
    int itemData(const char* text) const { return (int)m_panel->m_prjTree.GetItemData(find(text)); }
    int itemImage(const char* text) const;
    // The project file read back: its entries, one "category/entry" each.
    std::vector<std::string> entriesOnDisk(const std::string& prjFile) const;

    // What the file dialogs showed: caption, owner, filter texts.
    struct FileDialogSeen {
        std::string caption;
        HWND owner = nullptr;
        std::vector<std::string> types;
    };
    std::vector<FileDialogSeen> m_fileDialogs;
    std::vector<std::string> m_countsShown;   // by keepCount, in order
    std::vector<ShellCall> m_shellCalls;

private:
    std::unique_ptr<harness::ImportPatch> m_shellPatch;
};

// Writes a drawing of the host to the path.
void writeDrawing(const std::string& path);

// Names whose characters end in a byte that is also a path separator or a
// letter: 淺 (9C 5C) and 俓 (82 5C) end in '\\', 墊 (89 7C) in '|', 結
// (BD 59) in 'Y'. Each must stay one character wherever a path is split,
// searched or compared.
inline const std::vector<std::string>& doubleByteNames()
{
    static const std::vector<std::string> names = { "淺灰", "俓", "墊层", "總結", "a淺b" };
    return names;
}
