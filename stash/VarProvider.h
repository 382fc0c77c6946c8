// Named value providers: objects that serve a variable themselves and are
// asked before the drawing.
#pragma once

#include <vector>

#include "varField.h"

class VarProvider {
public:
    // Registers the provider at the end of providerList under the name's
    // first 19 characters; a null name registers nothing. Nothing removes a
    // provider, so it must live as long as the module.
    explicit VarProvider(const char* name);

    // True when the provider filled the caller's 24-byte buffer.
    virtual bool get(void* value) = 0;
    // True when the provider took the caller's 24 bytes.
    virtual bool set(const void* value) = 0;

    char m_name[kVarNameSize];

protected:
    // The list never deletes its providers.
    ~VarProvider() = default;
};

// The providers in order of registration. Built at first use, so a provider
// constructed by any static initialiser finds it.
std::vector<VarProvider*>& providerList();

// Asks the first provider of that name (compared with case), and only that
// one; false when there is none or the name is null.
bool getFromProvider(const char* name, void* value);
bool setThroughProvider(const char* name, const void* value);
