#include "inspect.h"

#include <string.h>

#include "dbsymtb.h"
#include "opened.h"

namespace {

// Each object's lines go out in one print: a listing of many objects costs
// little more than printing its lines.
#define STAT_LINE "\n stat:%s stub:%p handle:%s"
#define CLASS_LINE "\nclsname:%s dxfName:%s appName:%s"

const char* textOr(const char* text, const char* word) { return text && *text ? text : word; }

// The values of the stat line.
struct StatValues {
    explicit StatValues(const AcDbObject* pObj)
        : stat(pObj->isErased() ? "erased" : "!erased"), stub(static_cast<AcDbStub*>(pObj->objectId()))
    {
        AcDbHandle handle;
        pObj->getAcDbHandle(handle);
        if (handle.low() != 0 || handle.high() != 0)
            handle.getIntoAsciiBuffer(text, sizeof text);
    }
    const char* handleText() const { return textOr(text, "noHandle"); }

    const char* stat;
    void* stub;
    char text[17] = "";
};

}  // namespace

bool askName(const char* prompt, const char* cancelText, AnswerBuffer& answer)
{
    memset(answer, 0, sizeof answer);
    acutPrintf("%s", prompt);
    // A longer name is refused rather than cut: a cut name could list
    // another record than the one typed.
    if (acedGetString(1, nullptr, answer) != RTNORM || strlen(answer) > kMaxNameLength) {
        acutPrintf("%s", cancelText);
        return false;
    }
    return answer[0] != '\0';
}

AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* pServices = acdbHostApplicationServices();
    return pServices ? pServices->workingDatabase() : nullptr;
}

void printRecordHeader(const AcDbSymbolTableRecord* pRecord)
{
    StatValues values(pRecord);
    HostText name;
    Acad::ErrorStatus es = pRecord->getName(name.out());
    acutPrintf(STAT_LINE " name:%s  ,%s", values.stat, values.stub, values.handleText(), name.orWord("noName", es),
               pRecord->isDependent() ? "dependent" : "!dependent");
}

void printEntity(const AcDbObject* pObj)
{
    StatValues values(pObj);
    AcRxClass* pClass = pObj->isA();
    if (!pClass) {
        acutPrintf("\n can not get entity's rx class" STAT_LINE, values.stat, values.stub, values.handleText());
        return;
    }
    const char* name = textOr(pClass->name(), "noName");
    const char* dxfName = textOr(pClass->dxfName(), "nodxfName");
    const char* appName = textOr(pClass->appName(), "noappName");
    if (AcRxClass* pParent = pClass->myParent())
        acutPrintf(CLASS_LINE "  PARENAME:%s" STAT_LINE, name, dxfName, appName,
                   pParent->name() ? pParent->name() : "noName", values.stat, values.stub, values.handleText());
    else
        acutPrintf(CLASS_LINE "\n can not get entity parents's rx class" STAT_LINE, name, dxfName, appName,
                   values.stat, values.stub, values.handleText());
}
