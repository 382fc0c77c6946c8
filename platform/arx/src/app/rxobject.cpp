// Run-time objects, the class tree, run-time dictionaries and the system registry.
#include "rxregsvc.h"
#include "hostimpl.h"

#include <string.h>
#include <algorithm>

// ---- dictionaries

namespace {

// Keeps the run-time class tree and the string-keyed dictionaries through which classes are found.
// The system registry is built on first use and holds the class dictionary, where newAcRxClass
// files a class under its name and deleteAcRxClass takes it out again. A class points to its
// parent, so a parent has to be registered before its children. Objects answer isKindOf by walking
// that chain up from their own class.
class RxDictionary;

class RxDictionaryIterator : public AcRxDictionaryIterator {
public:
    explicit RxDictionaryIterator(const std::vector<std::pair<std::string, AcRxObject*>>& entries)
        : m_entries(entries) {}
    bool done() const override { return m_at >= m_entries.size(); }
    bool next() override { ++m_at; return !done(); }
    AcRxObject* object() const override { return done() ? nullptr : m_entries[m_at].second; }
    const char* key() const override { return done() ? nullptr : m_entries[m_at].first.c_str(); }
    void sortByKey()
    {
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }

private:
    // A copy, so entries put or removed while iterating do not disturb it.
    std::vector<std::pair<std::string, AcRxObject*>> m_entries;
    size_t m_at = 0;
};

// Entries stay in the order they were first put, and keys compare byte for byte, so "abc" and
// "ABC" are two entries. The objects are only pointed at: removing an entry does not delete its
// object.
class RxDictionary : public AcRxDictionary {
public:
    AcRxObject* at(const char* key) const override
    {
        int i = find(key);
        return i < 0 ? nullptr : m_entries[i].second;
    }
    // Putting an existing key keeps its place and hands back the object it displaced, which is
    // then the caller's to deal with. Null comes back for a new key, for a null key, and also when
    // the displaced pointer was null.
    AcRxObject* atPut(const char* key, AcRxObject* pObject) override
    {
        if (!key)
            return nullptr;
        int i = find(key);
        if (i >= 0) {
            AcRxObject* old = m_entries[i].second;
            m_entries[i].second = pObject;
            return old;
        }
        m_entries.emplace_back(key, pObject);
        return nullptr;
    }
    AcRxObject* remove(const char* key) override
    {
        int i = find(key);
        if (i < 0)
            return nullptr;
        AcRxObject* old = m_entries[i].second;
        m_entries.erase(m_entries.begin() + i);
        return old;
    }
    bool has(const char* key) const override { return find(key) >= 0; }
    uint32_t numEntries() const override { return (uint32_t)m_entries.size(); }
    // The caller owns the iterator. Types other than kDictSorted walk in insertion order.
    AcRxDictionaryIterator* newIterator(AcRx::DictIterType type) const override
    {
        auto* it = new RxDictionaryIterator(m_entries);
        if (type == AcRx::kDictSorted)
            it->sortByKey();
        return it;
    }

private:
    int find(const char* key) const
    {
        if (!key)
            return -1;
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].first == key)
                return (int)i;
        return -1;
    }
    std::vector<std::pair<std::string, AcRxObject*>> m_entries;
};

}  // namespace

AcRxDictionary* acrxNewDictionary() { return new RxDictionary; }

AcRxDictionary* acrxSysRegistry()
{
    // Never deleted, so destructors of static objects can still look classes up. The class
    // dictionary goes in before the pointer is handed out, which lets acrxClassDictionaryGet use
    // the result without a test.
    static AcRxDictionary* registry = [] {
        AcRxDictionary* d = new RxDictionary;
        d->atPut("ClassDictionary", new RxDictionary);
        return d;
    }();
    return registry;
}

AcRxDictionary* acrxClassDictionaryGet()
{
    return static_cast<AcRxDictionary*>(acrxSysRegistry()->at("ClassDictionary"));
}

// ---- classes

struct AcRxClass::Impl {
    std::string name, dxfName, appName;
    AcRxClass* parent = nullptr;
    int dwgVer = 0, maintVer = 0, proxyFlags = 0;
    AcRxPseudoConstructor cons = nullptr;
};

AcRxClass::AcRxClass(Impl* impl) : m_impl(impl) {}
AcRxClass::~AcRxClass() { delete m_impl; }
const char* AcRxClass::name() const { return m_impl->name.c_str(); }
const char* AcRxClass::dxfName() const { return m_impl->dxfName.empty() ? nullptr : m_impl->dxfName.c_str(); }
const char* AcRxClass::appName() const { return m_impl->appName.empty() ? nullptr : m_impl->appName.c_str(); }
AcRxClass* AcRxClass::myParent() const { return m_impl->parent; }
int AcRxClass::getClassVersion(int& maintVer) const { maintVer = m_impl->maintVer; return m_impl->dwgVer; }
int AcRxClass::proxyFlags() const { return m_impl->proxyFlags; }
AcRxPseudoConstructor AcRxClass::constructor() const { return m_impl->cons; }
// Null for a class registered without a constructor.
AcRxObject* AcRxClass::create() const { return m_impl->cons ? m_impl->cons() : nullptr; }

// A class counts as derived from itself, and a null other gives false. For AcDbLine against
// AcDbEntity the walk compares AcDbLine, AcDbCurve, then AcDbEntity and stops.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const
{
    for (const AcRxClass* c = this; c; c = c->myParent())
        if (c == other)
            return true;
    return false;
}


AcRxClass* newAcRxClass(const char* className, const char* parentClassName, int dwgVer, int maintVer,
                        int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const char* dxfName,
                        const char* appName)
{
    if (!className)
        return nullptr;
    // The parent is checked before the name, so an unknown parent gives null even for a class
    // already registered.
    AcRxClass* parent = parentClassName ? static_cast<AcRxClass*>(acrxClassDictionary->at(parentClassName)) : nullptr;
    if (parentClassName && !parent)
        return nullptr;
    // A name registered twice yields the first class unchanged; the new constructor, versions and
    // names are ignored.
    if (AcRxObject* existing = acrxClassDictionary->at(className))
        return static_cast<AcRxClass*>(existing);
    auto* impl = new AcRxClass::Impl;
    impl->name = className;
    impl->parent = parent;
    impl->cons = pseudoConstructor;
    impl->dxfName = dxfName ? dxfName : "";
    impl->appName = appName ? appName : "";
    impl->dwgVer = dwgVer;
    impl->maintVer = maintVer;
    impl->proxyFlags = proxyFlags;
    AcRxClass* c = new AcRxClass(impl);
    acrxClassDictionary->atPut(className, c);
    return c;
}

void deleteAcRxClass(AcRxClass* pClassObj)
{
    if (!pClassObj)
        return;
    hostcore::classLeaving(pClassObj);
    // Another class object may hold this name, and its entry must stay. The name belongs to the
    // class, so this has to come before the delete.
    if (acrxClassDictionary->at(pClassObj->name()) == pClassObj)
        acrxClassDictionary->remove(pClassObj->name());
    delete pClassObj;
}

AcRxClass* hostClass(const char* name, AcRxClass* parent, AcRxPseudoConstructor cons, const char* dxfName)
{
    if (AcRxObject* c = acrxClassDictionary->at(name))
        return static_cast<AcRxClass*>(c);
    return newAcRxClass(name, parent ? parent->name() : nullptr, 0, 0, 0, cons, dxfName, nullptr);
}

// ---- AcRxObject

AcRxObject::AcRxObject() = default;
AcRxObject::~AcRxObject() = default;
AcRxClass* AcRxObject::desc()
{
    // Looked up once and kept, so this class object must not be deleted while the program still
    // asks for it.
    static AcRxClass* c = hostClass("AcRxObject", nullptr);
    return c;
}
AcRxClass* AcRxObject::isA() const { return desc(); }
AcRxObject* AcRxObject::clone() const { return nullptr; }
Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) { return Acad::eNotApplicable; }

bool AcRxObject::isKindOf(const AcRxClass* aClass) const
{
    // isA is virtual, so a derived object starts the walk from its own class.
    const AcRxClass* mine = isA();
    return mine && mine->isDerivedFrom(aClass);
}

ACRX_HOST_MEMBERS(AcRxClass, AcRxObject)
ACRX_HOST_MEMBERS(AcRxDictionary, AcRxObject)
ACRX_HOST_MEMBERS(AcRxDictionaryIterator, AcRxObject)
