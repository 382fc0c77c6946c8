#include "dictionaries.h"

#include <memory>

#include "accmd.h"
#include "dbdict.h"
#include "inspect.h"
#include "opened.h"

namespace {

const char* const kCancelText = "...用户取消或输入不正确";
const char* const kNotADictionary = "\n名字为 %s 的实体不是字典";

// Entries numbered from 0 in key order; one that does not open leaves a gap.
void walkDictionary(const AcDbDictionary* pDict)
{
    std::unique_ptr<AcDbDictionaryIterator> iterator(pDict->newIterator(AcRx::kDictSorted));
    if (!iterator)
        return;
    for (int n = 0; !iterator->done(); iterator->next(), ++n) {
        Opened<AcDbObject> entry;
        if (iterator->getObject(entry.out(), AcDb::kForRead) != Acad::eOk)
            continue;
        const char* name = iterator->name();
        acutPrintf("\n--%d 字典条目名:%s", n, name ? name : "noDicEntriName");
        printDictionaryEntry(entry.get());
    }
}

// Opens the named objects dictionary of the working drawing; false when
// there is no drawing or, after its message, when it does not open.
bool openNamedObjects(Opened<AcDbDictionary>& nod)
{
    AcDbDatabase* pDb = workingDatabase();
    if (!pDb)
        return false;
    if (pDb->getNamedObjectsDictionary(nod.out(), AcDb::kForRead) != Acad::eOk) {
        acutPrintf("\n无法打开根命名字典");
        return false;
    }
    return true;
}

// Opens the dictionary under the name in the open parent and closes the
// parent once it is open. False, after the message that says why, when
// there is no such entry, it does not open or it is no dictionary.
bool openSubDictionary(Opened<AcDbDictionary>& parent, const char* name, const char* missing,
                       const char* notOpened, Opened<AcDbDictionary>& sub)
{
    if (!parent->has(name)) {
        acutPrintf(missing, name);
        return false;
    }
    Opened<AcDbObject> entry;
    if (parent->getAt(name, entry.out(), AcDb::kForRead) != Acad::eOk) {
        acutPrintf(notOpened, name);
        return false;
    }
    parent.reset();
    if (!AcDbDictionary::cast(entry.get())) {
        acutPrintf(kNotADictionary, name);
        return false;
    }
    sub.adopt(AcDbDictionary::cast(entry.release()));
    return true;
}

}  // namespace

void listDictionary()
{
    Opened<AcDbDictionary> nod;
    if (openNamedObjects(nod))
        walkDictionary(nod.get());
}

void listSubDictionary()
{
    AnswerBuffer name;
    if (!askName("\n请输入字典名:", kCancelText, name))
        return;
    Opened<AcDbDictionary> nod, sub;
    if (openNamedObjects(nod) &&
        openSubDictionary(nod, name, "\n名字为 %s 的字典不存在", "\n无法打开名字为 %s 命名字典", sub))
        walkDictionary(sub.get());
}

// Both names are asked before the drawing is looked at.
void listSub2Dictionary()
{
    AnswerBuffer first, second;
    if (!askName("\n请输入第一层字典名:", kCancelText, first) || !askName("\n请输入第二层字典名:", kCancelText, second))
        return;
    Opened<AcDbDictionary> nod, outer, inner;
    if (openNamedObjects(nod) &&
        openSubDictionary(nod, first, "\n名字为 %s 的第一层字典不存在", "\n无法打开名字为 %s 第一层命名字典", outer) &&
        openSubDictionary(outer, second, "\n名字为 %s 的第二层字典不存在", "\n无法打开名字为 %s 第二层命名字典", inner))
        walkDictionary(inner.get());
}

void listRxDictionary()
{
    AcRxDictionary* pRegistry = acrxSysRegistry();
    if (!pRegistry)
        return;
    std::unique_ptr<AcRxDictionaryIterator> iterator(pRegistry->newIterator(AcRx::kDictSorted));
    if (!iterator)
        return;
    for (int n = 0; !iterator->done(); iterator->next(), ++n) {
        const char* key = iterator->key();
        acutPrintf("\n-%d %s RxObjectAddr:%p", n, key ? key : "noRxKey", (void*)iterator->object());
    }
}

void listCommandStack()
{
    AcRxDictionary* pRegistry = acrxSysRegistry();
    AcEdCommandStack* pStack =
        pRegistry ? AcEdCommandStack::cast(pRegistry->at("ACAD_REGISTERED_COMMANDS")) : nullptr;
    if (!pStack)
        return;
    std::unique_ptr<AcEdCommandIterator> iterator(pStack->iterator());
    if (!iterator)
        return;
    for (int n = 0; !iterator->done(); iterator->next(), ++n) {
        const AcEdCommand* pCmd = iterator->command();
        if (!pCmd)
            continue;
        const char* group = iterator->commandGroup();
        acutPrintf("\n--%d groupName:%s", n, group ? group : "noGroupName");
        printCommand(pCmd);
    }
}

void printDictionaryEntry(const AcDbObject* pObj)
{
    printEntity(pObj);
    if (const AcDbDictionary* pDict = AcDbDictionary::cast(pObj))
        acutPrintf("\nthis dict has %d Entries", (int)pDict->numEntries());
}

void printCommand(const AcEdCommand* pCmd)
{
    const char* global = pCmd->globalName();
    const char* local = pCmd->localName();
    acutPrintf("\nCmdFlags:%d globa:%s local:%s", pCmd->commandFlags(), global ? global : "noGlobalName",
               local ? local : "noLocalName");
    acutPrintf("\nfucAddr:%p resHandle:%p uiContextAddr:%p", reinterpret_cast<void*>(pCmd->functionAddr()),
               (void*)pCmd->resourceHandle(), (void*)pCmd->UIContext());
}
