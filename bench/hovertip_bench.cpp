// The tip monitor at the cursor: input points built over a line with
// hovertip's monitor registered, against the same points with a monitor
// that does nothing, for a snapped point and for an information tip; and
// the heap allocations of its calls.
#include <stdio.h>
#include <windows.h>

#include <string.h>

#include <algorithm>
#include <vector>

#include "acdocman.h"
#include "acedinpt.h"
#include "adslib.h"
#include "rxregsvc.h"
#include "alloccount.h"
#include "benchhost.h"
#include "cursortime.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "EntityTipRegister.h"
#include "harness.h"

namespace {

class EmptyMonitor : public AcEdInputPointMonitor {
public:
    Acad::ErrorStatus monitorInputPoint(bool&, char*&, AcApDocument*, CWnd*, bool, int, const AcGePoint3d&,
                                        const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, double,
                                        AcDb::OsnapMask, AcDb::OsnapMask, int, const AcArray<AcDbObjectId>&,
                                        const AcArray<AcDbObjectId>&, const AcArray<int>&,
                                        const AcArray<AcDbObjectId>&, const AcArray<AcGePoint3d>&, int,
                                        const AcArray<AcDbObjectId>&, AcDbObjectId, const AcGePoint3d&,
                                        const char*) override
    {
        return Acad::eOk;
    }
};

void lineTip(AcDbEntity*, const AcGePoint3d&, const char*& text) { text = "\n直线"; }

void setOsmode(short value)
{
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    acedSetVar("OSMODE", &rb);
}

}  // namespace

int main()
{
    if (int code = startBenchHost())
        return code;
    AcApDocument* doc = acDocManager->curDocument();
    std::vector<AcEdInputPointMonitor*> before = host::pointMonitors(doc);
    if (!acrxLoadModule(harness::distPath("hovertip.arx").c_str(), false) ||
        host::pointMonitors(doc).size() != before.size() + 1) {
        fprintf(stderr, "hovertip.arx could not be loaded\n");
        host::shutdown();
        return 1;
    }
    AcEdInputPointMonitor* tips = host::pointMonitors(doc).back();
    EntityTipRegister::registerEntInforTip(AcDbLine::desc(), lineTip);

    AcDbBlockTable* pTable = nullptr;
    doc->database()->getSymbolTable(pTable, AcDb::kForRead);
    AcDbBlockTableRecord* pSpace = nullptr;
    pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForWrite);
    pTable->close();
    auto* pLine = new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(5, 1, 0));
    pSpace->appendAcDbEntity(pLine);
    pLine->close();
    pSpace->close();

    POINT nearEnd = host::viewPoint(doc, AcGePoint3d(5, 1, 0));
    nearEnd.x += 3;
    POINT onLine = host::viewPoint(doc, AcGePoint3d(3, 1, 0));
    onLine.y += 2;
    EmptyMonitor empty;
    AcEdInputPointManager* manager = doc->inputPointManager();

    struct Case {
        const char* name;
        short osmode;
        POINT at;
        const char* tip;
    };
    const Case cases[] = { { "snapped point (end)", 1, nearEnd, "端点\nOsnap:\n  end" },
                           { "information tip", 0, onLine, "\n直线" } };
    for (const Case& c : cases) {
        setOsmode(c.osmode);
        if (strcmp(host::trackCursor(doc, c.at.x, c.at.y), c.tip) != 0)
            printf("(%s: the tooltip is \"%s\", not what was meant)\n", c.name, host::trackCursor(doc, c.at.x, c.at.y));
        // Two pixels side by side, so that each point is built afresh.
        const POINT places[] = { c.at, { c.at.x + 1, c.at.y } };
        // Rounds of the two take turns, so that a busy machine weighs on both alike.
        double withTips = 1e300, withEmpty = 1e300;
        for (int round = 0; round < 9; ++round) {
            withTips = std::min(withTips, secondsPerInputPoint(doc, places, 2, 20000, 1));
            manager->removePointMonitor(tips);
            manager->addPointMonitor(&empty);
            withEmpty = std::min(withEmpty, secondsPerInputPoint(doc, places, 2, 20000, 1));
            manager->removePointMonitor(&empty);
            manager->addPointMonitor(tips);
        }
        long allocations = 0;
        {
            AllocationCounter counter({ "hostcore.dll", "hovertip.arx" });
            for (int i = 0; i < 1000; ++i)
                host::trackCursor(doc, c.at.x + (i & 1), c.at.y);
            allocations = counter.count();
        }
        printf("%s: %.3f us an input point with hovertip's monitor, %.3f us with an empty one\n", c.name,
               withTips * 1e6, withEmpty * 1e6);
        printf("  ratio %.3f (goal: at most 1.1); heap allocations in 1000 points: %ld (goal: 0)\n",
               withTips / withEmpty, allocations);
    }
    // The monitor's own call, without the host around it: its cost in time,
    // for the record beside the ratios above.
    {
        AcArray<AcDbObjectId> none, one;
        AcArray<int> markers;
        AcArray<AcGePoint3d> grips;
        one.append(pLine->objectId());
        AcGePoint3d p(3, 1, 0);
        for (AcEdInputPointMonitor* m : { tips, (AcEdInputPointMonitor*)&empty }) {
            double start = now();
            for (int i = 0; i < 200000; ++i) {
                bool append = false;
                char* text = nullptr;
                m->monitorInputPoint(append, text, doc, nullptr, true, 0, p, p, p, p, 0.02, (AcDb::OsnapMask)0,
                                     (AcDb::OsnapMask)0, 10, none, one, markers, none, grips, 5, none, AcDbObjectId(), p,
                                     "");
            }
            printf("  %s: %.1f ns a call\n", m == tips ? "hovertip's monitor, information tip" : "empty monitor",
                   (now() - start) / 200000 * 1e9);
        }
    }
    EntityTipRegister::unregisterEntInforTip(AcDbLine::desc());
    host::shutdown();
    return 0;
}
