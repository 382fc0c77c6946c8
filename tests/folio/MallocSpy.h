// The shell's task allocator with a count of what folio's code took from it
// and gave back; SHGetMalloc of the test executable is turned to it.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <set>

#include "harness.h"

class MallocSpy : public IMalloc {
public:
    MallocSpy() : m_patch(GetModuleHandleA(nullptr), "shell32.dll", "SHGetMalloc", (void*)getMalloc)
    {
        s_spy = this;
        CoGetMalloc(1, &m_real);
    }
    ~MallocSpy()
    {
        s_spy = nullptr;
        m_real->Release();
    }
    bool patched() const { return m_patch.original() != nullptr; }
    size_t live() const { return m_live.size(); }
    size_t allocations() const { return m_allocations; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IMalloc) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void* STDMETHODCALLTYPE Alloc(SIZE_T size) override
    {
        void* p = m_real->Alloc(size);
        if (p) {
            m_live.insert(p);
            ++m_allocations;
        }
        return p;
    }
    void* STDMETHODCALLTYPE Realloc(void* p, SIZE_T size) override
    {
        void* q = m_real->Realloc(p, size);
        if (q && m_live.erase(p))
            m_live.insert(q);
        return q;
    }
    // Blocks the shell made itself (enumerated ids, names) come back too.
    void STDMETHODCALLTYPE Free(void* p) override
    {
        m_live.erase(p);
        m_real->Free(p);
    }
    SIZE_T STDMETHODCALLTYPE GetSize(void* p) override { return m_real->GetSize(p); }
    int STDMETHODCALLTYPE DidAlloc(void* p) override { return m_real->DidAlloc(p); }
    void STDMETHODCALLTYPE HeapMinimize() override { m_real->HeapMinimize(); }

private:
    static HRESULT WINAPI getMalloc(IMalloc** out)
    {
        *out = s_spy;
        return S_OK;
    }

    static inline MallocSpy* s_spy = nullptr;
    harness::ImportPatch m_patch;
    IMalloc* m_real = nullptr;
    std::set<void*> m_live;
    size_t m_allocations = 0;
};
