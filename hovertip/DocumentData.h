// One tip monitor per open document, kept by a document-manager reactor.
#pragma once

#include "acdocman.h"

#include <map>

class EntityTipMonitor;

// A document and its monitor, which the record owns.
class DocumentData {
public:
    DocumentData();
    explicit DocumentData(AcApDocument* pApDoc);
    ~DocumentData();
    DocumentData(const DocumentData&) = delete;
    DocumentData& operator=(const DocumentData&) = delete;

    AcApDocument* m_pApDoc;
    EntityTipMonitor* m_pMonitor;
};

// Gives every open document its record (those open at once, later ones as
// they are created) and deletes a document's record before it goes.
class DocumentDataManager : public AcApDocManagerReactor {
public:
    DocumentDataManager();
    ~DocumentDataManager() override;
    void documentCreated(AcApDocument* pDocCreating) override;
    void documentToBeDestroyed(AcApDocument* pDocToDestroy) override;

private:
    void attachOpenDocuments();
    void detachOpenDocuments();

    std::map<AcApDocument*, DocumentData*> m_docDataMap;
};

extern DocumentDataManager* g_pDocDataManager;

void createDocDataManager();
void destroyDocDataManager();
