// The tip monitor: the snap line, the grip tip or the information tip.
#include "EntityTipMonitor.h"

#include "EntityTipRegister.h"
#include "acdocman.h"

#include <afxwin.h>
#include <string.h>

char tipTextBuffer[kTipTextCapacity];

namespace {

struct OsnapLine {
    int mask;
    const char* text;
};

// Single modes only: a mask of two modes, or of none, has no line.
const OsnapLine kOsnapLines[] = {
    { AcDb::kOsMaskEnd, "\nOsnap:\n  end" },
    { AcDb::kOsMaskMid, "\nOsnap:\n  mid" },
    { AcDb::kOsMaskCen, "\nOsnap:\n  center" },
    { AcDb::kOsMaskNode, "\nOsnap:\n  node" },
    { AcDb::kOsMaskQuad, "\nOsnap:\n  quadrant" },
    { AcDb::kOsMaskInt, "\nOsnap:\n  intersection" },
    { AcDb::kOsMaskIns, "\nOsnap:\n  insert" },
    { AcDb::kOsMaskPerp, "\nOsnap:\n  perpendicular" },
    { AcDb::kOsMaskTan, "\nOsnap:\n  tangent" },
    { AcDb::kOsMaskNear, "\nOsnap:\n  near" },
    { AcDb::kOsMaskQuick, "\nOsnap:\n  quick" },
    { AcDb::kOsMaskApint, "\nOsnap:\n  apint" },
    { AcDb::kOsMaskImmediate, "\nOsnap:\n  immediate" },
    { AcDb::kOsMaskAllowTan, "\nOsnap:\n  allowTan" },
    { AcDb::kOsMaskDisablePerp, "\nOsnap:\n  DisablePerp" },
    { AcDb::kOsMaskRelCartesian, "\nOsnap:\n  RelCartesian" },
    { AcDb::kOsMaskRelPolar, "\nOsnap:\n  RelPolar" },
};

size_t g_tipLength = 0;   // of the text in tipTextBuffer

// Appends what fits of the text, never past the buffer nor through the
// middle of a double-byte character. One pass, no library call: this runs
// at every cursor move.
void appendTip(const char* text)
{
    size_t at = g_tipLength;
    for (const char* p = text; *p;) {
        // A text that ends in a lone lead byte shows without it.
        bool lead = (unsigned char)*p >= 0x81 && (unsigned char)*p <= 0xFE;
        if (lead && !p[1])
            break;
        if (at + (lead ? 2 : 1) >= kTipTextCapacity)
            break;
        tipTextBuffer[at++] = *p++;
        if (lead)
            tipTextBuffer[at++] = *p++;
    }
    tipTextBuffer[at] = '\0';
    g_tipLength = at;
}

// An entity open for read, closed however the scope ends.
class ReadEntity {
public:
    explicit ReadEntity(AcDbObjectId id) : m_es(acdbOpenAcDbEntity(m_pEnt, id, AcDb::kForRead)) {}
    ~ReadEntity()
    {
        if (m_es == Acad::eOk && m_pEnt)
            m_pEnt->close();
    }
    ReadEntity(const ReadEntity&) = delete;
    ReadEntity& operator=(const ReadEntity&) = delete;
    AcDbEntity* get() const { return m_es == Acad::eOk ? m_pEnt : nullptr; }

private:
    AcDbEntity* m_pEnt = nullptr;
    Acad::ErrorStatus m_es;
};

// The tip of the one entity in the aperture, if its exact class has one.
void entityTip(EntityTipFunc (*lookup)(const AcRxClass*), const AcArray<AcDbObjectId>& apertureEntities,
               const AcGePoint3d& point)
{
    if (apertureEntities.length() != 1)
        return;
    ReadEntity entity(apertureEntities[0]);
    if (!entity.get())
        return;
    if (EntityTipFunc pFunc = lookup(entity.get()->isA())) {
        const char* text = nullptr;
        pFunc(entity.get(), point, text);
        if (text)
            appendTip(text);
    }
}

}  // namespace

EntityTipMonitor::EntityTipMonitor(AcApDocument* pDoc) : m_pDoc(pDoc)
{
    ASSERT(pDoc);
    if (pDoc)
        pDoc->inputPointManager()->addPointMonitor(this);
}

EntityTipMonitor::~EntityTipMonitor()
{
    if (m_pDoc) {
        m_pDoc->inputPointManager()->removePointMonitor(this);
        m_pDoc = nullptr;
    }
}

bool EntityTipMonitor::excludeFromOsnapCalculation(const AcArray<AcDbObjectId>&, int) { return false; }

Acad::ErrorStatus EntityTipMonitor::monitorInputPoint(
    bool& appendToTooltipStr, char*& additionalTooltipString, AcApDocument*, CWnd*, bool pointComputed, int history,
    const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d& grippedPoint, const AcGePoint3d&, double,
    AcDb::OsnapMask osnapMask, AcDb::OsnapMask, int, const AcArray<AcDbObjectId>&,
    const AcArray<AcDbObjectId>& apertureEntities, const AcArray<int>&, const AcArray<AcDbObjectId>&,
    const AcArray<AcGePoint3d>&, int, const AcArray<AcDbObjectId>&, AcDbObjectId, const AcGePoint3d& computedPoint,
    const char*)
{
    tipTextBuffer[0] = '\0';
    g_tipLength = 0;
    // A tip function of another module must not take the host's callback down.
    try {
        if (pointComputed) {
            if (history & Acad::eOsnapped) {
                for (const OsnapLine& line : kOsnapLines)
                    if (osnapMask == line.mask)
                        appendTip(line.text);
            } else if (history & Acad::eGripped) {
                entityTip(EntityTipRegister::getEntGripFuc, apertureEntities, grippedPoint);
            } else {
                entityTip(EntityTipRegister::getEntInforFuc, apertureEntities, computedPoint);
            }
        }
    } catch (...) {
    }
    if (tipTextBuffer[0]) {
        appendToTooltipStr = true;
        additionalTooltipString = tipTextBuffer;
    }
    return Acad::eOk;
}
