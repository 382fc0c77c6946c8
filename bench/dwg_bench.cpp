// Writing and reading a .dwg of 100,000 entities, against writing and
// reading the same number of bytes raw, in the same run:
//   scripts/bench.sh dwg_bench
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "benchclock.h"
#include "dbents.h"
#include "dbsymtb.h"

namespace {

const int kEntities = 100000;
const int kRounds = 5;

void fill(AcDbDatabase& db)
{
    AcDbBlockTable* blocks = nullptr;
    db.getSymbolTable(blocks, AcDb::kForRead);
    AcDbBlockTableRecord* model = nullptr;
    blocks->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite);
    blocks->close();
    for (int i = 0; i < kEntities; ++i) {
        double x = i % 1000, y = i / 1000;
        AcDbEntity* ent;
        switch (i % 5) {
        case 0: ent = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 1, y + 1, 0)); break;
        case 1: ent = new AcDbCircle(AcGePoint3d(x, y, 0), 0.5); break;
        case 2: ent = new AcDbArc(AcGePoint3d(x, y, 0), 0.5, 0, 3); break;
        case 3: ent = new AcDbPoint(AcGePoint3d(x, y, 0)); break;
        default: ent = new AcDbText(AcGePoint3d(x, y, 0), "标注 text", 2.5); break;
        }
        model->appendAcDbEntity(ent);
        ent->close();
    }
    model->close();
}

bool rawWriteRead(const char* path, const std::string& bytes, std::string& back)
{
    HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD n = 0;
    bool ok = WriteFile(f, bytes.data(), (DWORD)bytes.size(), &n, nullptr) && n == bytes.size();
    CloseHandle(f);
    f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!ok || f == INVALID_HANDLE_VALUE)
        return false;
    back.resize(bytes.size());
    ok = ReadFile(f, &back[0], (DWORD)back.size(), &n, nullptr) && n == back.size();
    CloseHandle(f);
    return ok;
}

}  // namespace

int main()
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    std::string dwg = std::string(dir) + "kv_bench.dwg", raw = std::string(dir) + "kv_bench.raw";

    AcDbDatabase db;
    fill(db);
    std::vector<double> dwgTimes, rawTimes;
    size_t size = 0;
    for (int round = 0; round < kRounds; ++round) {
        double t0 = now();
        AcDbDatabase read(false, true);
        if (db.saveAs(dwg.c_str()) != Acad::eOk || read.readDwgFile(dwg.c_str()) != Acad::eOk) {
            fprintf(stderr, "dwg write or read failed\n");
            return 1;
        }
        dwgTimes.push_back(now() - t0);

        WIN32_FILE_ATTRIBUTE_DATA attr;
        GetFileAttributesExA(dwg.c_str(), GetFileExInfoStandard, &attr);
        size = attr.nFileSizeLow;
        std::string bytes(size, 'k'), back;
        double t1 = now();
        if (!rawWriteRead(raw.c_str(), bytes, back)) {
            fprintf(stderr, "raw write or read failed\n");
            return 1;
        }
        rawTimes.push_back(now() - t1);
    }
    DeleteFileA(dwg.c_str());
    DeleteFileA(raw.c_str());
    double best = *std::min_element(dwgTimes.begin(), dwgTimes.end());
    double rawBest = *std::min_element(rawTimes.begin(), rawTimes.end());
    printf("dwg write+read, %d entities, %u bytes: %.1f ms\n", kEntities, (unsigned)size, best * 1000);
    printf("raw write+read of the same bytes: %.1f ms\n", rawBest * 1000);
    printf("ratio: %.1f\n", best / rawBest);
    return 0;
}
