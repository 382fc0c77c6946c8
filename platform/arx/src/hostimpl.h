// hostcore internals shared by its source files.
#pragma once

#include "aced.h"
#include "acdocman.h"
#include "hostcore.h"

#include <string>
#include <vector>

// A class of the host itself, made on first use under its parent.
AcRxClass* hostClass(const char* name, AcRxClass* parent, AcRxPseudoConstructor cons = nullptr,
                     const char* dxfName = nullptr);

// Run-time members of the host's own classes.
#define ACRX_HOST_CLASS_MEMBERS(CLASS_NAME, PARENT_CLASS, CONS, DXF_NAME) \
    AcRxClass* CLASS_NAME::gpDesc = nullptr; \
    AcRxClass* CLASS_NAME::desc() { \
        if (!gpDesc) gpDesc = hostClass(#CLASS_NAME, PARENT_CLASS::desc(), CONS, DXF_NAME); \
        return gpDesc; \
    } \
    AcRxClass* CLASS_NAME::isA() const { return desc(); } \
    void CLASS_NAME::rxInit() { desc(); }
#define ACRX_HOST_MEMBERS(CLASS_NAME, PARENT_CLASS) ACRX_HOST_CLASS_MEMBERS(CLASS_NAME, PARENT_CLASS, nullptr, nullptr)
// For a class the host makes objects of by name, as a file reader does.
#define ACRX_HOST_CONS_MEMBERS(CLASS_NAME, PARENT_CLASS, DXF_NAME) \
    ACRX_HOST_CLASS_MEMBERS(CLASS_NAME, PARENT_CLASS, ([]() -> AcRxObject* { return new CLASS_NAME; }), DXF_NAME)

namespace hostcore {

// The command line: output, input and the running of commands.
void print(const char* text);
void echoLine(const char* text);
bool inCommand();
std::string activeCommandNames();
// Runs the queued input at the command prompt as long as there is any and
// no command is running.
void processInput();
void registerSystemObjects();
void runStartupScript(const std::string& path);
void unloadAllModules();
void installAssertHandler();
// Before a class leaves the host, the drawings' objects of it (and of the
// classes derived from it) become proxies, so no object outlives its code.
void classLeaving(AcRxClass* pClass);

}  // namespace hostcore
