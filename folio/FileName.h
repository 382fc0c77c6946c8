// A path and its parts, split by _splitpath.
#pragma once

#include <afxwin.h>

class CFileName {
public:
    explicit CFileName(const char* path = "");
    virtual ~CFileName();

    void setPath(const char* path);
    CString getFileName();   // file name with extension
    CString getFolder();     // drive and directory
    CString getTitle();      // file name alone
    CString getTypeName();   // the shell's name of the file's type
    // One trailing backslash is ignored; then true when the path is found.
    bool exists();

private:
    void split();

    CString m_path;
    char m_drive[3];
    char m_dir[256];
    char m_fname[256];
    char m_ext[256];
};
