// Dictionaries of the drawing: objects owned under keys, which are matched
// without regard to case. Erased entries are neither found nor walked.
#pragma once

#include "dbmain.h"
#include "rxregsvc.h"

#include <map>
#include <string>
#include <vector>

class AcDbDictionaryIterator;

class ARX_API AcDbDictionary : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDictionary)
    AcDbDictionary();

    Acad::ErrorStatus getAt(const char* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getAt(const char* entryName, AcDbObjectId& entryId) const;
    bool has(const char* entryName) const;
    bool has(AcDbObjectId objId) const;
    Adesk::UInt32 numEntries() const;

    // Needs the dictionary open for write and in a drawing. A new object is
    // added to the drawing and stays open for write; the object the key held
    // before is erased. An object another container owns, a table or the
    // named objects dictionary is refused (eIllegalReplacement), changing
    // nothing.
    Acad::ErrorStatus setAt(const char* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId);
    // Takes the entry out; its object stays in the drawing, without owner.
    Acad::ErrorStatus remove(const char* key);
    Acad::ErrorStatus remove(const char* key, AcDbObjectId& returnId);

    // Sorted: by key; collated: in the order the entries were set.
    AcDbDictionaryIterator* newIterator(AcRx::DictIterType type = AcRx::kDictSorted) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    struct Entry {
        std::string key;
        AcDbObjectId id;
        Adesk::UInt32 order;
    };

private:
    friend struct AcDbHostAccess;
    // Under the key folded to upper case.
    std::map<std::string, Entry> m_entries;
    Adesk::UInt32 m_nextOrder = 0;
    // The entries are owned hard, as a file may say.
    bool m_hardOwner = false;
};

// Walks the live entries the dictionary held when the iterator was made.
class ARX_API AcDbDictionaryIterator {
public:
    virtual ~AcDbDictionaryIterator();
    const char* name() const;
    AcDbObjectId objectId() const;
    Acad::ErrorStatus getObject(AcDbObject*& pObject, AcDb::OpenMode mode) const;
    bool done() const;
    bool next();

private:
    friend class AcDbDictionary;
    AcDbDictionaryIterator() = default;
    std::vector<AcDbDictionary::Entry> m_entries;
    size_t m_at = 0;
};
