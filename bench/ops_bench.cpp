// The project manager's two costs that grow with a project:
// - adding one entry to a project of 10,000 entries, which rewrites the
//   whole project file, against one raw fwrite of the same bytes;
// - the closing pass of the open-state synchronisation over a project of
//   10,000 entries with 100 drawings open in the host, against a bare walk
//   of the same tree items reading their data.
// Both in the same run, interleaved, the best of each.
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FolioDlg.h"
#include "Project.h"
#include "acdocman.h"
#include "benchclock.h"
#include "benchhost.h"
#include "dbmain.h"
#include "dwgFuc.h"

namespace {

const int kCategories = 8;
const int kEntries = 10000;
const int kOpen = 100;
const int kRounds = 7;

class CBenchPanel : public CFolioDlg {
public:
    using CFolioDlg::showPrjOnTree;
};

std::string entryName(int n)
{
    char name[32];
    snprintf(name, sizeof name, "图%05d", n);
    return name;
}

void fillProject(CProject& prj)
{
    prj.initDefault();
    int n = 0;
    for (auto& folder : prj.m_folders)
        for (int i = 0; i < kEntries / kCategories; ++i)
            folder->m_files.push_back(copyString(entryName(n++).c_str()));
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One entry added as the panel adds it, then taken out again so that every
// round writes the same file.
double addOne(CProject& prj)
{
    CPrjFolder* folder = prj.m_folders[2].get();
    double t0 = now();
    folder->m_files.push_back(copyString("新加的图"));
    prj.save();
    double t = now() - t0;
    folder->m_files.pop_back();
    return t;
}

double rawWrite(FILE* f, const std::string& bytes)
{
    double t0 = now();
    fseek(f, 0, SEEK_SET);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fflush(f);
    return now() - t0;
}

double bareWalk(const CTreeCtrl& tree, long& sum)
{
    double t0 = now();
    for (HTREEITEM p = tree.GetRootItem(); p; p = tree.GetNextSiblingItem(p))
        for (HTREEITEM c = tree.GetChildItem(p); c; c = tree.GetNextSiblingItem(c))
            for (HTREEITEM e = tree.GetChildItem(c); e; e = tree.GetNextSiblingItem(e))
                sum += (long)tree.GetItemData(e);
    return now() - t0;
}

}  // namespace

int main()
{
    if (int code = startBenchHost())
        return code;

    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string dir = std::string(temp) + "kvopsbench";
    CreateDirectoryA(dir.c_str(), nullptr);
    std::string prjDir = dir + "\\基准";
    CreateDirectoryA(prjDir.c_str(), nullptr);
    std::string prjFile = prjDir + "\\基准.prj";

    // The project written once, then opened as the panel opens it.
    {
        CProject made;
        made.m_prjName = copyString("基准");
        fillProject(made);
        made.m_file.reset(fopen(prjFile.c_str(), "w+b"));
        made.writeFile();
    }
    CProject prj;
    if (!prj.open(prjFile.c_str())) {
        fprintf(stderr, "the project could not be opened\n");
        return 1;
    }

    // Adding one entry.
    prj.m_folders[2]->m_files.push_back(copyString("新加的图"));
    prj.save();
    std::string bytes = readAll(prjFile);
    prj.m_folders[2]->m_files.pop_back();
    FILE* raw = fopen((dir + "\\raw.bin").c_str(), "w+b");
    double add = 1e300, write = 1e300;
    for (int r = 0; r < kRounds; ++r) {
        write = std::min(write, rawWrite(raw, bytes));
        add = std::min(add, addOne(prj));
    }
    fclose(raw);
    printf("one entry added to a project of %d entries (%zu bytes rewritten): %.2f ms, raw fwrite %.2f ms\n",
           kEntries, bytes.size(), add * 1e3, write * 1e3);
    printf("ratio %.3f (goal: at most 1.5)\n", add / write);

    // The closing pass, with 100 of the project's drawings open in the host.
    CWnd frame;
    frame.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 300, 600, host::mainFrame(), nullptr);
    auto* panel = new CBenchPanel;
    if (!panel->Create(&frame)) {
        fprintf(stderr, "the panel could not be made\n");
        return 1;
    }
    auto* shown = new CProject;
    shown->open(prjFile.c_str());
    panel->m_prjSet.insert(shown);
    panel->showPrjOnTree(shown);
    std::string category = shown->m_folders[2]->m_folderName.get();
    CreateDirectoryA((prjDir + "\\" + category).c_str(), nullptr);
    const int perCategory = kEntries / kCategories;
    for (int i = 0; i < kOpen; ++i) {
        std::string path = prjDir + "\\" + category + "\\" + entryName(2 * perCategory + i) + ".dwg";
        {
            AcDbDatabase db;
            db.saveAs(path.c_str());
        }
        openDwgByAutomation(path.c_str());
    }
    int marked = 0;
    CTreeCtrl& tree = panel->m_prjTree;
    for (HTREEITEM c = tree.GetChildItem(tree.GetRootItem()); c; c = tree.GetNextSiblingItem(c))
        for (HTREEITEM e = tree.GetChildItem(c); e; e = tree.GetNextSiblingItem(e))
            marked += (long)tree.GetItemData(e) > 0;
    // Every drawing stays open, so each round finds the same marks.
    double pass = 1e300, walk = 1e300;
    long sum = 0;
    for (int r = 0; r < kRounds; ++r) {
        walk = std::min(walk, bareWalk(tree, sum));
        double t0 = now();
        panel->synchronFileStatus_acadDwg2ProjectDwg();
        pass = std::min(pass, now() - t0);
    }
    printf("closing pass over %d entries, %d marked open, %d documents: %.2f ms, bare walk %.2f ms\n", kEntries,
           marked, acDocManager->documentCount(), pass * 1e3, walk * 1e3);
    printf("ratio %.3f (goal: at most 2)\n", pass / walk);

    panel->DestroyWindow();
    delete panel;
    frame.DestroyWindow();
    host::shutdown();
    return sum == 42 ? 1 : 0;
}
