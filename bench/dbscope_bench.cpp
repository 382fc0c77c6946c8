// LISTBLOCKTABLERECORD over a block of 100,000 entities, against printing
// the same lines with acutPrintf alone, in the same run.
#include <stdio.h>
#include <windows.h>

#include <algorithm>

#include "aced.h"
#include "benchhost.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "harness.h"
#include "rxregsvc.h"

namespace {

const int kEntities = 100000;
const int kRounds = 3;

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

// The command's own run, from the host's start event to its end event.
class CommandTimer : public AcEditorReactor {
public:
    void commandWillStart(const char*) override { m_start = now(); }
    void commandEnded(const char*) override { m_end = now(); }
    double ms() const { return m_end - m_start; }

private:
    double m_start = 0, m_end = 0;
};

double listingMs()
{
    host::clearTranscript();
    CommandTimer timer;
    acedEditor->addReactor(&timer);
    harness::type("LISTBLOCKTABLERECORD\nBENCH\n");
    // Done once the typed characters are handled and the host is idle again.
    HWND input = host::commandInput();
    harness::pumpUntil(
        [input] {
            MSG m;
            return !PeekMessageA(&m, input, WM_CHAR, WM_CHAR, PM_NOREMOVE) && host::isQuiescent();
        },
        600000);
    acedEditor->removeReactor(&timer);
    return timer.ms();
}

// The lines the listing prints for each entity, one print a line, with
// values of the same kinds.
double printingMs()
{
    host::clearTranscript();
    double start = now();
    for (int i = 0; i < kEntities; ++i) {
        acutPrintf("\n---%d", i);
        acutPrintf("\nclsname:%s dxfName:%s appName:%s  PARENAME:%s", "AcDbLine", "LINE", "noappName", "AcDbCurve");
        acutPrintf("\n stat:%s stub:%p handle:%s", "!erased", (void*)&start, "1A2B3");
    }
    return now() - start;
}

}  // namespace

int main()
{
    if (int code = startBenchHost())
        return code;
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
