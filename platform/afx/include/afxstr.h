// CString: a narrow string in the system code page.
#pragma once

#include "afxdef.h"
#include <string>

// Holds text in a single std::string and offers searching, editing, formatting and resource
// loading on top of it. Copies are independent, and the string frees its own memory. The
// conversion to const char* lets it go straight to narrow Win32 calls, but that pointer lasts only
// until the string is changed or destroyed.
class AFX_API CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const char* psz);
    CString(const char* pch, int nLength);
    CString(char ch, int nRepeat = 1);
    ~CString() = default;

    // Counts bytes, not characters: in a double-byte code page such as GBK, one Chinese character
    // counts as 2.
    int GetLength() const { return static_cast<int>(m_s.size()); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // No range check: an index equal to the length reads the terminating NUL, and anything beyond
    // it is undefined.
    char GetAt(int nIndex) const { return m_s[nIndex]; }
    char operator[](int nIndex) const { return m_s[nIndex]; }
    void SetAt(int nIndex, char ch) { m_s[nIndex] = ch; }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* psz);
    CString& operator=(char ch);
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* psz);
    CString& operator+=(char ch) { m_s += ch; return *this; }

    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    void MakeUpper();
    void MakeLower();
    void TrimLeft();
    void TrimRight();

    int Find(char ch, int nStart = 0) const;
    int Find(const char* psz, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);

    // Arguments after the format are not converted, so pass GetString() of a CString for %s, not
    // the object itself.
    void Format(const char* pszFormat, ...);
    void FormatV(const char* pszFormat, va_list args);
    // Looks the string up in the current resource module, then along the
    // chain of extension modules.
    BOOL LoadString(UINT nID);

    char* GetBuffer(int nMinBufLength);
    char* GetBufferSetLength(int nNewLength);
    // Needed after writing through GetBuffer's pointer, since m_s keeps its own length and cannot
    // notice such writes.
    void ReleaseBuffer(int nNewLength = -1);

    friend AFX_API CString operator+(const CString& a, const CString& b);
    friend AFX_API CString operator+(const CString& a, const char* b);
    friend AFX_API CString operator+(const char* a, const CString& b);
    friend AFX_API CString operator+(const CString& a, char b);

private:
    std::string m_s;
};

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
// The const char* overloads are needed: without them a comparison with a literal would be
// ambiguous between converting the literal to CString and the CString to a pointer.
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
// Lets CString serve as a key in ordered containers such as std::map.
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
