// Scoped opens: every database object a listing opens is closed, and every
// text the host allocated for it is freed, on whatever path the listing ends.
#pragma once

#include "adslib.h"
#include "dbmain.h"

// Closes the object it holds when it goes.
template <class T>
class Opened {
public:
    Opened() = default;
    ~Opened() { reset(); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    // For an open call to fill; whatever was held is closed first.
    T*& out()
    {
        reset();
        return m_p;
    }
    void reset()
    {
        if (m_p)
            m_p->close();
        m_p = nullptr;
    }
    // Hands the open object to the caller, who closes it.
    T* release()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    void adopt(T* p)
    {
        reset();
        m_p = p;
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }

private:
    T* m_p = nullptr;
};

// A text the host allocated for the caller, freed when it goes.
class HostText {
public:
    HostText() = default;
    explicit HostText(char* p) : m_p(p) {}
    ~HostText() { acutDelString(m_p); }
    HostText(const HostText&) = delete;
    HostText& operator=(const HostText&) = delete;

    char*& out()
    {
        acutDelString(m_p);
        return m_p;
    }
    // The text, or the word when the call failed or gave no or an empty text.
    const char* orWord(const char* word, Acad::ErrorStatus es = Acad::eOk) const
    {
        return es == Acad::eOk && m_p && *m_p ? m_p : word;
    }

private:
    char* m_p = nullptr;
};
