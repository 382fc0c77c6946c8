// CArray: a growable array whose elements are built in place, so that
// elements that cannot be copied (windows, buttons) can be held by value.
#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "afxdef.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    ~CArray() { RemoveAll(); }
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    bool IsEmpty() const { return m_nSize == 0; }

    // New elements are default-built in place; elements beyond the new size
    // are destroyed. Growing an array whose elements cannot move is allowed
    // only while it is empty.
    void SetSize(int nNewSize)
    {
        ASSERT(nNewSize >= 0);
        if (nNewSize < 0)
            return;
        if (nNewSize > m_nMaxSize && !grow(nNewSize))
            return;
        for (int i = m_nSize; i < nNewSize; ++i)
            new (&m_pData[i]) TYPE();
        for (int i = m_nSize; i-- > nNewSize;)
            m_pData[i].~TYPE();
        m_nSize = nNewSize;
    }

    void RemoveAll()
    {
        SetSize(0);
        ::operator delete(static_cast<void*>(m_pData));
        m_pData = nullptr;
        m_nMaxSize = 0;
    }

    TYPE& ElementAt(int nIndex) { ASSERT(nIndex >= 0 && nIndex < m_nSize); return m_pData[nIndex]; }
    const TYPE& GetAt(int nIndex) const { ASSERT(nIndex >= 0 && nIndex < m_nSize); return m_pData[nIndex]; }
    void SetAt(int nIndex, ARG_TYPE newElement) { ElementAt(nIndex) = newElement; }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE* GetData() { return m_pData; }

    int Add(ARG_TYPE newElement)
    {
        int n = m_nSize;
        if (n + 1 > m_nMaxSize && !grow(n < 4 ? 4 : n * 2))
            return -1;
        new (&m_pData[n]) TYPE(newElement);
        m_nSize = n + 1;
        return n;
    }

private:
    bool grow(int nMax)
    {
        if constexpr (!std::is_move_constructible<TYPE>::value) {
            // Elements that cannot move stay where they were built.
            ASSERT(m_nSize == 0);
            if (m_nSize != 0)
                return false;
        }
        TYPE* p = static_cast<TYPE*>(::operator new(sizeof(TYPE) * (size_t)nMax));
        if constexpr (std::is_move_constructible<TYPE>::value) {
            for (int i = 0; i < m_nSize; ++i) {
                new (&p[i]) TYPE(std::move(m_pData[i]));
                m_pData[i].~TYPE();
            }
        }
        ::operator delete(static_cast<void*>(m_pData));
        m_pData = p;
        m_nMaxSize = nMax;
        return true;
    }

    TYPE* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
};
