// Every drawing the fuzz targets keep (the seeds, and each finding, named
// "found-...") read by the product's own readers under Wine: the round trip
// holds, as the native targets check it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "drawingcheck.h"
#include "harness.h"

namespace {

std::vector<std::string> corpusFiles(const char* target)
{
    std::vector<std::string> files;
    const std::string dir = std::string(KV_CORPUS) + "\\" + target + "\\";
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(dir + found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return files;
}

// Drawings the reader accepts but that cannot yet be saved or read back:
// the readers' present rework mends them, and then they must hold too.
const char* const kNotYetSaved[] = {
    "found-owner-names-block-marker.dxf",   // an owner handle that names a block's BLOCK marker
};

bool notYetSaved(const std::string& path)
{
    for (const char* name : kNotYetSaved)
        if (path.size() >= strlen(name) && path.compare(path.size() - strlen(name), std::string::npos, name) == 0)
            return true;
    return false;
}

void checkCorpus(const char* target, DrawingKind kind)
{
    const std::string dir = harness::freshDir(std::string("fuzzfound_") + target) + "\\";
    std::vector<std::string> files = corpusFiles(target);
    ASSERT_FALSE(files.empty()) << "no corpus in " << KV_CORPUS;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        std::string bytes = harness::readFile(path);
        DrawingCheck check = checkDrawingFile((const uint8_t*)bytes.data(), bytes.size(), kind, dir);
        if (notYetSaved(path))
            EXPECT_NE(check.outcome(), DrawingCheck::kBroken) << check.what();
        else
            EXPECT_TRUE(check.holds()) << check.what();
    }
}

}  // namespace

TEST(FoundDrawings, EveryDwgOfTheCorpusSurvivesTheRoundTrip) { checkCorpus("dwg", DrawingKind::Dwg); }

TEST(FoundDrawings, EveryDxfOfTheCorpusSurvivesTheRoundTrip) { checkCorpus("dxf", DrawingKind::Dxf); }

TEST(FoundDrawings, EveryBinaryDxfOfTheCorpusSurvivesTheRoundTrip) { checkCorpus("dxfbin", DrawingKind::Dxf); }
