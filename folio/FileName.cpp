#include "FileName.h"

#include <shellapi.h>
#include <stdlib.h>
#include <string.h>

CFileName::CFileName(const char* path) : m_path(path) { split(); }

CFileName::~CFileName() = default;

void CFileName::setPath(const char* path)
{
    m_path = path;
    split();
}

// _splitpath_s cuts nothing silently: a part too long for its buffer leaves
// every part empty rather than writing past it.
void CFileName::split()
{
    if (_splitpath_s(m_path, m_drive, sizeof m_drive, m_dir, sizeof m_dir, m_fname, sizeof m_fname, m_ext,
                     sizeof m_ext) != 0)
        m_drive[0] = m_dir[0] = m_fname[0] = m_ext[0] = 0;
}

CString CFileName::getFileName() { return CString(m_fname) + m_ext; }

CString CFileName::getFolder() { return CString(m_drive) + m_dir; }

CString CFileName::getTitle() { return CString(m_fname); }

CString CFileName::getTypeName()
{
    SHFILEINFOA info{};
    SHGetFileInfoA(m_path, 0, &info, sizeof info, SHGFI_TYPENAME);
    return CString(info.szTypeName);
}

bool CFileName::exists()
{
    CString path = m_path;
    int n = path.GetLength();
    // A trail byte of a double-byte character may be 0x5C.
    if (n > 0 && path[n - 1] == '\\' && CharPrevA(path, (const char*)path + n) == (const char*)path + n - 1)
        path = path.Left(n - 1);
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(path, &data);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FindClose(h);
    return true;
}
