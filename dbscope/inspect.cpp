#include "inspect.h"

#include <string.h>

#include "dbsymtb.h"
#include "opened.h"

namespace {

const char* textOr(const char* text, const char* word) { return text && *text ? text : word; }

void printStatLine(const AcDbObject* pObj)
{
    AcDbHandle handle;
    pObj->getAcDbHandle(handle);
    char text[17] = "";
    if (handle.low() != 0 || handle.high() != 0)
        handle.getIntoAsciiBuffer(text, sizeof text);
    acutPrintf("\n stat:%s stub:%p handle:%s", pObj->isErased() ? "erased" : "!erased",
               (void*)static_cast<AcDbStub*>(pObj->objectId()), textOr(text, "noHandle"));
}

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
    printStatLine(pRecord);
    HostText name;
    Acad::ErrorStatus es = pRecord->getName(name.out());
    acutPrintf(" name:%s  ,%s", name.orWord("noName", es), pRecord->isDependent() ? "dependent" : "!dependent");
}

void printEntity(const AcDbObject* pObj)
{
    if (AcRxClass* pClass = pObj->isA()) {
        acutPrintf("\nclsname:%s dxfName:%s appName:%s", textOr(pClass->name(), "noName"),
                   textOr(pClass->dxfName(), "nodxfName"), textOr(pClass->appName(), "noappName"));
        if (AcRxClass* pParent = pClass->myParent())
            acutPrintf("  PARENAME:%s", pParent->name() ? pParent->name() : "noName");
        else
            acutPrintf("\n can not get entity parents's rx class");
    } else {
        acutPrintf("\n can not get entity's rx class");
    }
    printStatLine(pObj);
}
