// Scoped owners of what the shell hands out: interface references and item-id
// lists from its task allocator, each released once on every path.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

// One reference to a COM interface; out() is for the call that fills it.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() { reset(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    T** out()
    {
        reset();
        return &m_p;
    }
    void** outVoid() { return reinterpret_cast<void**>(out()); }
    void reset()
    {
        if (m_p)
            m_p->Release();
        m_p = nullptr;
    }

private:
    T* m_p = nullptr;
};

// Memory of the shell's task allocator goes back to it.
inline void freeTaskMem(void* p)
{
    IMalloc* malloc = nullptr;
    if (p && SUCCEEDED(SHGetMalloc(&malloc)) && malloc) {
        malloc->Free(p);
        malloc->Release();
    }
}

template <typename T>
class TaskMem {
public:
    TaskMem() = default;
    explicit TaskMem(T* p) : m_p(p) {}
    ~TaskMem() { freeTaskMem(m_p); }
    TaskMem(const TaskMem&) = delete;
    TaskMem& operator=(const TaskMem&) = delete;

    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    T** out()
    {
        reset();
        return &m_p;
    }
    void reset(T* p = nullptr)
    {
        freeTaskMem(m_p);
        m_p = p;
    }
    T* release()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }

private:
    T* m_p = nullptr;
};

using PidlMem = TaskMem<ITEMIDLIST>;
