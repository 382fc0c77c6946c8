// Building one input point over a drawing of 100,000 entities against one
// over 100 entities, with the same entities around the cursor, in the same
// run; and the heap allocations of building one.
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "acdocman.h"
#include "alloccount.h"
#include "benchhost.h"
#include "cursortime.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "harness.h"

namespace {

const int kNear = 100;          // entities around the cursor, in both drawings
const int kFar = 100000 - kNear;

bool addLines(AcDbDatabase* db, int count, double x0, double y0, double step)
{
    AcDbBlockTable* pTable = nullptr;
    if (db->getSymbolTable(pTable, AcDb::kForRead) != Acad::eOk)
        return false;
    AcDbBlockTableRecord* pSpace = nullptr;
    Acad::ErrorStatus es = pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForWrite);
    pTable->close();
    if (es != Acad::eOk)
        return false;
    int side = 1;
    while (side * side < count)
        ++side;
    for (int i = 0; i < count; ++i) {
        double x = x0 + (i % side) * step, y = y0 + (i / side) * step;
        auto* pLine = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + step * 0.6, y + step * 0.3, 0));
        if (pSpace->appendAcDbEntity(pLine) != Acad::eOk) {
            delete pLine;
            pSpace->close();
            return false;
        }
        pLine->close();
    }
    pSpace->close();
    return true;
}

// A new drawing (its empty view fits the default limits) with the lines
// around the cursor, and far away as many more as asked.
AcApDocument* drawing(int farLines)
{
    harness::command("NEW\n");
    AcApDocument* doc = acDocManager->curDocument();
    AcDbDatabase* db = doc->database();
    if (!addLines(db, kNear, 1, 1, 1) || !addLines(db, farLines, 100, 100, 10))
        return nullptr;
    return doc;
}

}  // namespace

int main()
{
    if (int code = startBenchHost())
        return code;
    AcApDocument* small = drawing(0);
    AcApDocument* large = drawing(kFar);
    if (!small || !large) {
        fprintf(stderr, "the drawings could not be made\n");
        host::shutdown();
        return 1;
    }
    // Line ends, middles and the space between them.
    const AcGePoint3d at[] = { AcGePoint3d(3, 3, 0), AcGePoint3d(3.6, 3.3, 0), AcGePoint3d(5.3, 4.15, 0),
                               AcGePoint3d(4.5, 6.5, 0) };
    POINT places[4];
    for (int i = 0; i < 4; ++i)
        places[i] = host::viewPoint(large, at[i]);
    // Rounds of the two take turns, so that a busy machine weighs on both alike.
    double tSmall = 1e300, tLarge = 1e300;
    for (int round = 0; round < 9; ++round) {
        tSmall = std::min(tSmall, secondsPerInputPoint(small, places, 4, 20000, 1));
        tLarge = std::min(tLarge, secondsPerInputPoint(large, places, 4, 20000, 1));
    }
    long allocations = 0;
    {
        AllocationCounter counter({ "hostcore.dll" });
        for (int i = 0; i < 1000; ++i)
            host::trackCursor(large, places[i % 4].x, places[i % 4].y);
        allocations = counter.count();
        // The counter itself sees what it should: ten allocations of ours.
        for (int i = 0; i < 10; ++i) {
            std::vector<int> v;
            v.reserve(100 + i);
        }
        if (counter.count() - allocations != 10)
            printf("(the allocation counter saw %ld of 10 test allocations: its count is not to be trusted)\n",
                   counter.count() - allocations);
    }
    printf("one input point: %.2f us over %d entities, %.2f us over %d\n", tLarge * 1e6, kNear + kFar,
           tSmall * 1e6, kNear);
    printf("ratio %.2f (goal: at most 3; a scan of every entity gives about 1000)\n", tLarge / tSmall);
    printf("heap allocations in 1000 input points: %ld (goal: 0)\n", allocations);
    host::shutdown();
    return 0;
}
