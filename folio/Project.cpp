#include "Project.h"

#include <afxwin.h>
#include <direct.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "AutoCloseMsgDlg.h"
#include "NewPrjDlg.h"
#include "prjTree.h"

namespace {

// A trail byte of a double-byte character may be 0x5C; it is no separator.
const char* lastBackslash(const char* path)
{
    const char* last = nullptr;
    for (const char* p = path; *p; ++p) {
        if (IsDBCSLeadByte((BYTE)*p)) {
            if (!p[1])
                break;
            ++p;
        } else if (*p == '\\') {
            last = p;
        }
    }
    return last;
}

bool endsWithBackslash(const char* path)
{
    const char* last = lastBackslash(path);
    return last && !last[1];
}

void refuseCreate(const char* reason)
{
    CString text = CString("无法创建新工程\n   原因：") + reason;
    autoCloseMsgBox("提示:", text, MB_OK, MB_ICONHAND, 2, true);
}

// Made only when no file of that name is there: an existing project is not
// overwritten.
FILE* createNew(const char* path, bool& existed)
{
    int fd = _open(path, _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    existed = fd == -1 && errno == EEXIST;
    if (fd == -1)
        return nullptr;
    FILE* file = _fdopen(fd, "w+b");
    if (!file)
        _close(fd);
    return file;
}

}  // namespace

bool CProject::open(const char* fullName)
{
    ASSERT(fullName);
    if (!fullName)
        return false;
    // The directory must fit m_prjPath whole, so a longer path is refused
    // rather than cut; a path without a folder names no directory at all.
    const char* slash = lastBackslash(fullName);
    if (strlen(fullName) >= sizeof m_prjPath || !slash) {
        ASSERT(0);
        return false;
    }
    m_file.reset(fopen(fullName, "r+b"));
    if (!m_file) {
        ASSERT(0);
        return false;
    }
    // Set first: a file that fails the format check is named in the refusal.
    m_fullName = copyString(fullName);
    if (!readFile()) {
        ASSERT(0);
        m_fullName.reset();
        return false;
    }
    size_t n = slash - fullName;
    memcpy(m_prjPath, fullName, n);
    m_prjPath[n] = 0;
    return true;
}

bool CProject::create()
{
    CString name, path;
    {
        CNewPrjDlg dlg;
        if (dlg.DoModal() != IDOK)
            return false;
        name = dlg.m_name;
        path = dlg.m_path;
    }
    CString dir = path;
    if (!endsWithBackslash(dir))
        dir += '\\';
    dir += name;
    CString fullName = dir + "\\" + name + ".prj";
    // The directory buffer holds the project file's folder, and open takes
    // back no longer path.
    if (fullName.GetLength() >= (int)sizeof m_prjPath) {
        refuseCreate("工程路径太长");
        return false;
    }
    // Only a folder made here is taken away again when the project cannot
    // be written.
    const bool madeDir = _access(dir, 0) != 0 && _mkdir(dir) == 0;
    bool existed = false;
    m_file.reset(createNew(fullName, existed));
    if (existed) {
        refuseCreate("工程文件已存在");
        return false;
    }
    if (!m_file) {
        refuseCreate("无法创建工程文件");
        ASSERT(0);
        return false;
    }
    m_prjName = copyString(name);
    m_fullName = copyString(fullName);
    initDefault();
    // A project file that was not written whole (a full disk) is no
    // project: open would refuse it and a retry would find it in the way.
    if (!writeFile()) {
        m_file.reset();
        remove(fullName);
        if (madeDir)
            _rmdir(dir);
        m_prjName.reset();
        m_fullName.reset();
        refuseCreate("无法写入工程文件");
        return false;
    }
    const char* pTemp = lastBackslash(m_fullName.get());
    ASSERT(pTemp);
    size_t n = pTemp ? pTemp - m_fullName.get() : 0;
    memcpy(m_prjPath, m_fullName.get(), n);
    m_prjPath[n] = 0;
    return true;
}

namespace {

struct FileId {
    DWORD volume = 0, high = 0, low = 0;
    bool operator==(const FileId& o) const { return volume == o.volume && high == o.high && low == o.low; }
};

// A file system that keeps no index answers 0 for every file; that is no
// identity.
bool idOf(HANDLE h, FileId& id)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (h == INVALID_HANDLE_VALUE || !h || !GetFileInformationByHandle(h, &info))
        return false;
    id = { info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow };
    return id.high || id.low;
}

bool idOfPath(const char* path, FileId& id)
{
    HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = idOf(h, id);
    CloseHandle(h);
    return ok;
}

}  // namespace

std::string longPathOf(const char* path)
{
    char full[MAX_PATH * 2];
    DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full)
        return path;
    char longer[MAX_PATH * 2];
    n = GetLongPathNameA(full, longer, sizeof longer);
    return n > 0 && n < sizeof longer ? longer : full;
}

bool CProject::isFile(const char* path) const
{
    if (!path || !*path)
        return false;
    FileId held, named;
    if (m_file && idOf((HANDLE)_get_osfhandle(_fileno(m_file.get())), held) && idOfPath(path, named) && held == named)
        return true;
    return m_fullName && prjtree::sameName(longPathOf(m_fullName.get()).c_str(), longPathOf(path).c_str());
}
