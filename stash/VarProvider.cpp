#include "VarProvider.h"

namespace {

VarProvider* findProvider(const char* name)
{
    if (!name)
        return nullptr;
    for (VarProvider* provider : providerList())
        if (strcmp(provider->m_name, name) == 0)
            return provider;
    return nullptr;
}

}  // namespace

VarProvider::VarProvider(const char* name)
{
    copyVarName(m_name, name);
    if (name)
        providerList().push_back(this);
}

std::vector<VarProvider*>& providerList()
{
    static std::vector<VarProvider*> list;
    return list;
}

bool getFromProvider(const char* name, void* value)
{
    VarProvider* provider = findProvider(name);
    return provider && provider->get(value);
}

bool setThroughProvider(const char* name, const void* value)
{
    VarProvider* provider = findProvider(name);
    return provider && provider->set(value);
}
