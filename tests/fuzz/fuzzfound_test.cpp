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

void checkCorpus(const char* target, DrawingKind kind)
{
    const std::string dir = harness::freshDir(std::string("fuzzfound_") + target) + "\\";
    std::vector<std::string> files = corpusFiles(target);
    ASSERT_FALSE(files.empty()) << "no corpus in " << KV_CORPUS;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        std::string bytes = harness::readFile(path);
        DrawingCheck check = checkDrawingFile((const uint8_t*)bytes.data(), bytes.size(), kind, dir);
        EXPECT_TRUE(check.holds()) << check.what();
    }
}

}  // namespace

TEST(FoundDrawings, EveryDwgOfTheCorpusSurvivesTheRoundTrip) { checkCorpus("dwg", DrawingKind::Dwg); }

TEST(FoundDrawings, EveryDxfOfTheCorpusSurvivesTheRoundTrip) { checkCorpus("dxf", DrawingKind::Dxf); }

TEST(FoundDrawings, EveryBinaryDxfOfTheCorpusSurvivesTheRoundTrip) { checkCorpus("dxfbin", DrawingKind::Dxf); }
