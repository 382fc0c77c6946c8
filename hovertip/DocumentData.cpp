// The document records and their reactor.
#include "DocumentData.h"

#include "EntityTipMonitor.h"

#include <afxwin.h>

DocumentDataManager* g_pDocDataManager = nullptr;

// A record without a monitor, so its destructor has nothing to delete.
DocumentData::DocumentData() : m_pApDoc(nullptr), m_pMonitor(nullptr) {}

DocumentData::DocumentData(AcApDocument* pApDoc) : m_pApDoc(pApDoc), m_pMonitor(nullptr)
{
    ASSERT(pApDoc);
    // The monitor's constructor registers it with the document's input point manager and its
    // destructor takes it off again, so a record must be deleted while its document still exists.
    m_pMonitor = new EntityTipMonitor(pApDoc);
}

DocumentData::~DocumentData()
{
    if (m_pMonitor) {
        delete m_pMonitor;
        m_pMonitor = nullptr;
    }
}

DocumentDataManager::DocumentDataManager()
{
    // The reactor hears only of documents created from now on; the walk that follows records those
    // already open.
    acDocManagerPtr()->addReactor(this);
    attachOpenDocuments();
}

DocumentDataManager::~DocumentDataManager()
{
    // Taken off first, so that no notification reaches the map while its records are being
    // deleted.
    acDocManagerPtr()->removeReactor(this);
    detachOpenDocuments();
    m_docDataMap.clear();
}

void DocumentDataManager::attachOpenDocuments()
{
    AcApDocumentIterator* pIter = acDocManagerPtr()->newAcApDocumentIterator();
    while (!pIter->done()) {
        AcApDocument* pDoc = pIter->document();
        m_docDataMap[pDoc] = new DocumentData(pDoc);
        pIter->step();
    }
    delete pIter;
}

void DocumentDataManager::detachOpenDocuments()
{
    AcApDocumentIterator* pIter = acDocManagerPtr()->newAcApDocumentIterator();
    while (!pIter->done()) {
        auto it = m_docDataMap.find(pIter->document());
        if (it != m_docDataMap.end()) {
            delete it->second;
            // The entry stays, holding null, until the destructor clears the map.
            it->second = nullptr;
        }
        pIter->step();
    }
    delete pIter;
}

void DocumentDataManager::documentCreated(AcApDocument* pDocCreating)
{
    // A repeated notice keeps the first record; overwriting the pointer would lose it with its
    // monitor still registered.
    if (m_docDataMap.find(pDocCreating) == m_docDataMap.end())
        m_docDataMap[pDocCreating] = new DocumentData(pDocCreating);
}

void DocumentDataManager::documentToBeDestroyed(AcApDocument* pDocToDestroy)
{
    auto it = m_docDataMap.find(pDocToDestroy);
    if (it == m_docDataMap.end())
        return;
    delete it->second;
    // The key is an address, which a later document may get again: a stale entry would make
    // documentCreated() pass that document over.
    m_docDataMap.erase(it);
}

void createDocDataManager() { g_pDocDataManager = new DocumentDataManager; }

void destroyDocDataManager()
{
    if (g_pDocDataManager) {
        delete g_pDocDataManager;
        g_pDocDataManager = nullptr;
    }
}
