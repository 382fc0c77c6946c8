// The document manager: the open drawings, which one is current, their
// reactors, and the strings sent to a document for execution.
#pragma once

#include "rxobject.h"

class AcDbDatabase;
class AcEdInputPointManager;

// One open drawing. A drawing never saved has a bare name ("Drawing1.dwg");
// one opened or saved has its full path.
class ARX_API AcApDocument : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcApDocument)
    virtual const char* fileName() const = 0;
    virtual AcDbDatabase* database() const = 0;
    // False while a command runs in the document or input (a script, a sent
    // string) is waiting to run there.
    virtual bool isQuiescent() const = 0;
    virtual AcEdInputPointManager* inputPointManager() = 0;
};

// Visits every document open when the iterator was made, in the order they
// were opened; a document closed meanwhile is passed over.
class ARX_API AcApDocumentIterator : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcApDocumentIterator)
    virtual bool done() const = 0;
    virtual void step() = 0;
    virtual AcApDocument* document() = 0;
};

// Document events, in their life order: created (the document is open and
// current), to be destroyed (it still is open), destroyed (it is gone and
// the count no longer holds it). Every callback does nothing unless overridden.
class ARX_API AcApDocManagerReactor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcApDocManagerReactor)
    virtual void documentCreated(AcApDocument* pDocCreating);
    virtual void documentToBeDestroyed(AcApDocument* pDocToDestroy);
    virtual void documentDestroyed(const char* fileName);
};

class ARX_API AcApDocManager : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcApDocManager)
    // None when no drawing is open.
    virtual AcApDocument* curDocument() const = 0;
    virtual int documentCount() const = 0;
    // Owned by the caller.
    virtual AcApDocumentIterator* newAcApDocumentIterator() = 0;
    // Makes the document current; with bPassScript the input still waiting
    // in the document left behind goes on in this one.
    virtual Acad::ErrorStatus activateDocument(AcApDocument* pAcTargetDocument, bool bPassScript = false) = 0;
    // Refused while a command runs in the document.
    virtual Acad::ErrorStatus closeDocument(AcApDocument* pAcTargetDocument) = 0;
    // Queues the string as the document's command-line input: it runs when
    // the document is current and no command is in progress, or is read by
    // the command that runs there; character 27 cancels as Escape does.
    // bActivate makes the document current first, and bWrapUpInactiveDoc
    // then cancels what runs in the document left behind. A null target
    // stands for the command line when no drawing is open.
    virtual Acad::ErrorStatus sendStringToExecute(AcApDocument* pAcTargetDocument, const char* pszExecute,
                                                  bool bActivate = true, bool bWrapUpInactiveDoc = false,
                                                  bool bEchoString = true) = 0;
    virtual void addReactor(AcApDocManagerReactor* pReactor) = 0;
    virtual void removeReactor(AcApDocManagerReactor* pReactor) = 0;
    // Makes a module's resources current, keeping what was current before.
    virtual void pushResourceHandle(HINSTANCE hNewResourceFile) = 0;
    virtual void popResourceHandle() = 0;
};

ARX_API AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
