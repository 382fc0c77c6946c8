// Objects, run-time classes, assertions, the resource chain and CString.
#include "afxwin.h"

#include <stdio.h>
#include <string.h>
#include <algorithm>
#include <vector>

// ---- assertions

static AFX_ASSERT_HANDLER s_assertHandler = nullptr;

extern "C" void AfxAssertFailed(const char* expr, const char* file, int line)
{
    if (s_assertHandler)
        s_assertHandler(expr, file, line);
    else
        OutputDebugStringA(expr);
}

extern "C" AFX_ASSERT_HANDLER AfxSetAssertHandler(AFX_ASSERT_HANDLER handler)
{
    AFX_ASSERT_HANDLER old = s_assertHandler;
    s_assertHandler = handler;
    return old;
}

// ---- run-time classes

CRuntimeClass CObject::classCObject = { "CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr };

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p; p = p->BaseClass())
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// ---- resource chain

static HINSTANCE s_hResource = nullptr;
static CDynLinkLibrary* s_pFirstDLL = nullptr;

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    for (CDynLinkLibrary* p = s_pFirstDLL; p;) {
        CDynLinkLibrary* next = p->m_pNextDLL;
        if (p->m_hModule == state.hModule)
            delete p;
        p = next;
    }
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource)
{
    CDynLinkLibrary** pp = &s_pFirstDLL;
    while (*pp)
        pp = &(*pp)->m_pNextDLL;
    *pp = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    for (CDynLinkLibrary** pp = &s_pFirstDLL; *pp; pp = &(*pp)->m_pNextDLL) {
        if (*pp == this) {
            *pp = m_pNextDLL;
            break;
        }
    }
}

CDynLinkLibrary* AfxGetFirstDynLinkLibrary() { return s_pFirstDLL; }

HINSTANCE AfxGetResourceHandle()
{
    return s_hResource ? s_hResource : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { s_hResource = hInstResource; }

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleA(nullptr); }

HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType)
{
    HINSTANCE hCurrent = AfxGetResourceHandle();
    if (FindResourceA(hCurrent, lpszName, lpszType))
        return hCurrent;
    for (CDynLinkLibrary* p = s_pFirstDLL; p; p = p->m_pNextDLL)
        if (p->m_hResource && FindResourceA(p->m_hResource, lpszName, lpszType))
            return p->m_hResource;
    return hCurrent;
}

HINSTANCE AfxFindStringResourceHandle(UINT nID)
{
    // Strings live in blocks of sixteen.
    return AfxFindResourceHandle(MAKEINTRESOURCEA((nID >> 4) + 1), (LPCSTR)RT_STRING);
}

// ---- CString

CString::CString(const char* psz) : m_s(psz ? psz : "") {}
CString::CString(const char* pch, int nLength) : m_s(pch ? std::string(pch, nLength > 0 ? nLength : 0) : std::string()) {}
CString::CString(char ch, int nRepeat) : m_s(nRepeat > 0 ? nRepeat : 0, ch) {}

CString& CString::operator=(const char* psz)
{
    m_s = psz ? psz : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_s.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    if (psz)
        m_s += psz;
    return *this;
}

// The system code page's lead bytes, read once: the string walkers below
// step over a double-byte character whole, as the framework's double-byte
// build does, so a trail byte that equals '\\', '|' or a letter is never
// found, replaced or folded on its own.
namespace {

struct LeadBytes {
    bool lead[256] = {};
    LeadBytes()
    {
        CPINFO info{};
        if (!GetCPInfo(CP_ACP, &info))
            return;
        for (int i = 0; i + 1 < MAX_LEADBYTES && (info.LeadByte[i] || info.LeadByte[i + 1]); i += 2)
            for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
                lead[b] = true;
    }
};

inline bool isLead(char c)
{
    static const LeadBytes s_lead;
    return s_lead.lead[(unsigned char)c];
}

// The length in bytes of the character at p (a lead byte before the
// terminator counts alone).
inline size_t charLen(const char* p) { return isLead(*p) && p[1] ? 2 : 1; }

inline char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

// Where sub starts in s at a character boundary from byte at, or npos.
size_t findAtChar(const std::string& s, const char* sub, size_t at)
{
    size_t n = strlen(sub);
    const char* p = s.c_str();
    for (size_t i = at; i + n <= s.size(); i += charLen(p + i))
        if (memcmp(p + i, sub, n) == 0)
            return i;
    return std::string::npos;
}

}  // namespace

int CString::Compare(const char* psz) const { return strcmp(m_s.c_str(), psz ? psz : ""); }

// Letters fold, double-byte characters compare as they are.
int CString::CompareNoCase(const char* psz) const
{
    const unsigned char* a = (const unsigned char*)m_s.c_str();
    const unsigned char* b = (const unsigned char*)(psz ? psz : "");
    for (;;) {
        if (isLead((char)*a) && a[1] && isLead((char)*b) && b[1]) {
            if (a[0] != b[0] || a[1] != b[1])
                return a[0] != b[0] ? a[0] - b[0] : a[1] - b[1];
            a += 2;
            b += 2;
            continue;
        }
        int ca = (unsigned char)foldAscii((char)*a), cb = (unsigned char)foldAscii((char)*b);
        if (ca != cb || !ca)
            return ca - cb;
        ++a;
        ++b;
    }
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = std::max(nFirst, 0);
    nCount = std::max(nCount, 0);
    if (nFirst >= GetLength())
        return CString();
    return CString(m_s.c_str() + nFirst, std::min(nCount, GetLength() - nFirst));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    nCount = std::min(std::max(nCount, 0), GetLength());
    return CString(m_s.c_str() + GetLength() - nCount, nCount);
}

// Lead bytes of double-byte characters are stepped over, so a trail byte
// that happens to be a letter is left alone.
void CString::MakeUpper()
{
    for (size_t i = 0; i < m_s.size(); ++i) {
        if (isLead(m_s[i])) { ++i; continue; }
        m_s[i] = (char)toupper((unsigned char)m_s[i]);
    }
}

void CString::MakeLower()
{
    for (size_t i = 0; i < m_s.size(); ++i) {
        if (isLead(m_s[i])) { ++i; continue; }
        m_s[i] = (char)tolower((unsigned char)m_s[i]);
    }
}

static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_s.size() && isBlank(m_s[n]))
        ++n;
    m_s.erase(0, n);
}

void CString::TrimRight()
{
    while (!m_s.empty() && isBlank(m_s.back()))
        m_s.pop_back();
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const char* p = m_s.c_str();
    for (size_t i = nStart; i < m_s.size(); i += charLen(p + i))
        if (p[i] == ch)
            return (int)i;
    return -1;
}

int CString::Find(const char* psz, int nStart) const
{
    if (!psz || nStart < 0 || nStart > GetLength())
        return -1;
    size_t at = findAtChar(m_s, psz, nStart);
    return at == std::string::npos ? -1 : (int)at;
}

int CString::ReverseFind(char ch) const
{
    int last = -1;
    const char* p = m_s.c_str();
    for (size_t i = 0; i < m_s.size(); i += charLen(p + i))
        if (p[i] == ch)
            last = (int)i;
    return last;
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (size_t i = 0; i < m_s.size(); i += charLen(m_s.c_str() + i))
        if (m_s[i] == chOld) {
            m_s[i] = chNew;
            ++n;
        }
    return n;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    std::string with = pszNew ? pszNew : "";
    size_t oldLen = strlen(pszOld);
    int n = 0;
    for (size_t at = findAtChar(m_s, pszOld, 0); at != std::string::npos;
         at = findAtChar(m_s, pszOld, at + with.size())) {
        m_s.replace(at, oldLen, with);
        ++n;
    }
    return n;
}

int CString::Insert(int nIndex, const char* psz)
{
    nIndex = std::min(std::max(nIndex, 0), GetLength());
    if (psz)
        m_s.insert(nIndex, psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex >= 0 && nIndex < GetLength() && nCount > 0)
        m_s.erase(nIndex, nCount);
    return GetLength();
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

// The C run-time's own formatting, as the host and its modules use it.
void CString::FormatV(const char* pszFormat, va_list args)
{
    std::vector<char> buf(256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        int n = _vsnprintf(buf.data(), buf.size() - 1, pszFormat, copy);
        va_end(copy);
        if (n >= 0 && (size_t)n < buf.size() - 1) {
            m_s.assign(buf.data(), n);
            return;
        }
        buf.resize(buf.size() * 2);
    }
}

BOOL CString::LoadString(UINT nID)
{
    char buf[1024];
    int n = ::LoadStringA(AfxFindStringResourceHandle(nID), nID, buf, sizeof buf);
    if (n <= 0)
        return FALSE;
    m_s.assign(buf, n);
    return TRUE;
}

char* CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > GetLength())
        m_s.resize(nMinBufLength);
    return &m_s[0];
}

char* CString::GetBufferSetLength(int nNewLength)
{
    m_s.resize(std::max(nNewLength, 0));
    return &m_s[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = (int)strlen(m_s.c_str());
    m_s.resize(std::min<size_t>(nNewLength, m_s.size()));
}

CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
