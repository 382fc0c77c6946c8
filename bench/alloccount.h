// Counts the heap allocations of the C++ runtime (every operator new of
// every module goes through its malloc) and of the modules named, for
// benchmarks that check a hot path allocates nothing.
#pragma once

#include <stdlib.h>
#include <windows.h>

#include <initializer_list>
#include <vector>

#include "harness.h"

class AllocationCounter {
public:
    // The C++ runtime and each module named count from now on.
    explicit AllocationCounter(std::initializer_list<const char*> modules)
    {
        s_self = this;
        patch(GetModuleHandleA("libstdc++-6.dll"));
        for (const char* m : modules)
            patch(GetModuleHandleA(m));
        // The patches' own bookkeeping is not what is counted.
        m_count = 0;
    }
    ~AllocationCounter()
    {
        s_self = nullptr;
        for (harness::ImportPatch* p : m_patches)
            delete p;
    }
    long count() const { return m_count; }

private:
    void patch(HMODULE module)
    {
        if (module)
            m_patches.push_back(new harness::ImportPatch(module, "msvcrt.dll", "malloc", (void*)&counted));
    }
    static void* __cdecl counted(size_t n)
    {
        if (s_self)
            ++s_self->m_count;
        return malloc(n);
    }

    static AllocationCounter* s_self;
    long m_count = 0;
    std::vector<harness::ImportPatch*> m_patches;
};

inline AllocationCounter* AllocationCounter::s_self = nullptr;
