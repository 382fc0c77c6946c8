// The host reactors that enable and disable the bar as commands run and
// documents come and go.
#pragma once

#include "acdocman.h"
#include "aced.h"

class barDocReactor : public AcApDocManagerReactor {
public:
    barDocReactor();    // adds itself to the document manager
    ~barDocReactor() override;
    void documentCreated(AcApDocument* pDocCreating) override;
    void documentDestroyed(const char* fileName) override;
};

class barEditorReactor : public AcEditorReactor {
public:
    barEditorReactor();   // adds itself to the editor
    ~barEditorReactor() override;
    void commandWillStart(const char* cmdStr) override;
    void commandEnded(const char* cmdStr) override;
    void commandCancelled(const char* cmdStr) override;
    void commandFailed(const char* cmdStr) override;
};
