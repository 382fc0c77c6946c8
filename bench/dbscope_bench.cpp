// LISTBLOCKTABLERECORD over a block of 100,000 entities, against printing
// the same lines with acutPrintf alone, in the same run.
#include <stdio.h>
#include <windows.h>

#include <algorithm>

#include "dbents.h"
#include "dbsymtb.h"
#include "harness.h"
#include "rxregsvc.h"

namespace {

const int kEntities = 100000;
const int kRounds = 5;

double now()
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

bool fillBlock(AcDbDatabase* db, const char* name)
{
    AcDbBlockTable* pTable = nullptr;
    if (db->getSymbolTable(pTable, AcDb::kForWrite) != Acad::eOk)
        return false;
    auto* pBlock = new AcDbBlockTableRecord;
    pBlock->setName(name);
    bool ok = pTable->add(pBlock) == Acad::eOk;
    pTable->close();
    for (int i = 0; ok && i < kEntities; ++i) {
        auto* pLine = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
        ok = pBlock->appendAcDbEntity(pLine) == Acad::eOk;
        pLine->close();
    }
    pBlock->close();
    return ok;
}

double listingMs()
{
    host::clearTranscript();
    double start = now();
    harness::type("LISTBLOCKTABLERECORD\nBENCH\n");
    harness::settle(600000);
    return now() - start;
}

// The lines the listing prints for each entity, with values of the same kinds.
double printingMs()
{
    host::clearTranscript();
    double start = now();
    for (int i = 0; i < kEntities; ++i) {
        acutPrintf("\n---%d", i);
        acutPrintf("\nclsname:%s dxfName:%s appName:%s", "AcDbLine", "LINE", "noappName");
        acutPrintf("  PARENAME:%s", "AcDbCurve");
        acutPrintf("\n stat:%s stub:%p handle:%s", "!erased", (void*)&start, "1A2B3");
    }
    return now() - start;
}

}  // namespace

int main()
{
    if (GetACP() != 936) {
        fprintf(stderr, "the ANSI code page is %u, not 936: run under LC_ALL=zh_CN.UTF-8\n", GetACP());
        return 3;
    }
    host::Options options;
    options.echoToStdout = false;
    if (!host::startup(options))
        return 2;
    int code = 1;
    AcDbDatabase* db = new AcDbDatabase;
    host::setWorkingDatabase(db);
    if (acrxLoadModule(harness::distPath("dbscope.arx").c_str(), false) && fillBlock(db, "BENCH")) {
        double listing = 1e300, printing = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            listing = std::min(listing, listingMs());
            printing = std::min(printing, printingMs());
        }
        printf("LISTBLOCKTABLERECORD over %d entities: %.1f ms; the same lines by acutPrintf alone: %.1f ms\n",
               kEntities, listing, printing);
        printf("ratio %.2f (goal: at most 1.5)\n", listing / printing);
        code = 0;
    } else {
        fprintf(stderr, "dbscope.arx or the drawing could not be made ready\n");
    }
    host::clearTranscript();
    host::setWorkingDatabase(nullptr);
    delete db;
    host::shutdown();
    return code;
}
