// The seam's Win32 calls over POSIX files and glibc's iconv.
#include "windows.h"

#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Set by a failed CreateFileA alone and not cleared by success, so it has meaning only right after
// such a failure.
thread_local DWORD t_lastError = 0;

DWORD errorOf(int e)
{
    switch (e) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

// The shift by one keeps descriptor 0 from becoming a null handle: 0 travels as 1.
// INVALID_HANDLE_VALUE turns back into -2, which is no descriptor, so calls on it fail.
HANDLE toHandle(int fd) { return (HANDLE)(intptr_t)(fd + 1); }
int toFd(HANDLE h) { return (int)(intptr_t)h - 1; }

// The iconv name of a Windows code page; 0 is the system's, 936.
std::string charsetOf(UINT codePage)
{
    if (codePage == CP_ACP)
        codePage = 936;
    if (codePage == CP_UTF8)
        return "UTF-8";
    if (codePage == 936)
        return "GBK";
    // Page 1252 becomes "CP1252"; a name iconv does not know makes iconv_open fail, which callers
    // report as 0 or FALSE.
    return "CP" + std::to_string(codePage);
}

// Converts whole, one unconvertible unit at a time replaced: Windows does
// the same (U+FFFD, or the code page's default character).
bool convert(const std::string& from, const std::string& to, const char* in, size_t inSize, size_t unit,
             std::string& out, const char* replacement, size_t replacementSize, BOOL* replaced)
{
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == (iconv_t)-1)
        return false;
    out.clear();
    char buffer[4096];
    char* src = const_cast<char*>(in);
    size_t left = inSize;
    while (left > 0) {
        char* dst = buffer;
        size_t room = sizeof buffer;
        size_t r = iconv(cd, &src, &left, &dst, &room);
        // iconv moves src, left and dst past what it converted even when it stops with an error,
        // so this output is kept in every case. E2BIG only means the buffer is full, and the loop
        // goes on with it emptied.
        out.append(buffer, dst - buffer);
        if (r == (size_t)-1 && errno != E2BIG) {
            // The minimum keeps left from wrapping below zero when the input ends inside a unit.
            size_t skip = std::min(unit, left);
            src += skip;
            left -= skip;
            out.append(replacement, replacementSize);
            if (replaced)
                *replaced = TRUE;
            // Puts the descriptor back in its initial state before going on after the skipped
            // unit.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return true;
}

}  // namespace

HANDLE CreateFileA(const char* name, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE)
{
    int flags = (access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
    // Any other disposition opens only a file that exists.
    if (disposition == CREATE_ALWAYS)
        flags |= O_CREAT | O_TRUNC;
    int fd = open(name, flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        t_lastError = errorOf(errno);
        return INVALID_HANDLE_VALUE;
    }
    return toHandle(fd);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* got, void*)
{
    // At the end of the file read gives 0: the call succeeds with a count of 0, and only an error
    // returns FALSE.
    ssize_t n = read(toFd(file), buffer, size);
    *got = n > 0 ? (DWORD)n : 0;
    return n >= 0;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void*)
{
    // A short write still counts as success, so the caller has to compare the count written.
    ssize_t n = write(toFd(file), buffer, size);
    *written = n > 0 ? (DWORD)n : 0;
    return n >= 0;
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size)
{
    struct stat st;
    if (fstat(toFd(file), &st) != 0)
        return FALSE;
    size->QuadPart = st.st_size;
    return TRUE;
}

BOOL CloseHandle(HANDLE h) { return close(toFd(h)) == 0; }
// rename replaces an existing target whatever the flags say.
BOOL MoveFileExA(const char* from, const char* to, DWORD) { return rename(from, to) == 0; }
BOOL DeleteFileA(const char* name) { return unlink(name) == 0; }
DWORD GetLastError() { return t_lastError; }

UINT GetACP() { return 936; }

BOOL IsValidCodePage(UINT codePage)
{
    // A page is valid when iconv can convert from it to UTF-16LE.
    iconv_t cd = iconv_open("UTF-16LE", charsetOf(codePage).c_str());
    if (cd == (iconv_t)-1)
        return FALSE;
    iconv_close(cd);
    return TRUE;
}

// GBK's lead bytes.
BOOL IsDBCSLeadByte(BYTE c) { return c >= 0x81 && c <= 0xFE; }

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int size, WCHAR* wide, int wideSize)
{
    // A negative size means terminated text, and the terminator is converted and counted too: "ab"
    // gives 3.
    if (size < 0)
        size = (int)strlen(text) + 1;
    std::string units;
    // U+FFFD with its low byte first, as UTF-16LE has it.
    const char fffd[2] = { '\xFD', '\xFF' };
    BOOL invalid = FALSE;
    if (!convert(charsetOf(codePage), "UTF-16LE", text, size, 1, units, fffd, 2, &invalid))
        return 0;
    // With the flag one bad byte fails the whole call; without it the byte becomes U+FFFD.
    if (invalid && (flags & MB_ERR_INVALID_CHARS))
        return 0;
    int n = (int)(units.size() / 2);
    // A size of 0 asks for the length needed, and nothing is written.
    if (wideSize == 0)
        return n;
    if (n > wideSize)
        return 0;
    // Each pair of bytes is joined low byte first: 2D 4E becomes 0x4E2D.
    for (int i = 0; i < n; ++i)
        wide[i] = (WCHAR)((unsigned char)units[2 * i] | (unsigned char)units[2 * i + 1] << 8);
    return n;
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* wide, int size, char* text, int textSize,
                        const char* defaultChar, BOOL* usedDefault)
{
    if (size < 0) {
        size = 0;
        while (wide[size])
            ++size;
        ++size;
    }
    std::string units;
    // WCHAR is wider than 16 bits here, so only its low two bytes go into the UTF-16LE text.
    for (int i = 0; i < size; ++i) {
        units += (char)(wide[i] & 0xFF);
        units += (char)((wide[i] >> 8) & 0xFF);
    }
    if (usedDefault)
        *usedDefault = FALSE;
    std::string out;
    const char* replacement = defaultChar ? defaultChar : "?";
    // Only the first byte of the replacement is used. A surrogate pair the page lacks is skipped
    // one half at a time, so it gives two replacements.
    if (!convert("UTF-16LE", charsetOf(codePage), units.data(), units.size(), 2, out, replacement, 1, usedDefault))
        return 0;
    if (textSize == 0)
        return (int)out.size();
    // Text that does not fit is not cut: nothing is written and 0 is returned.
    if ((int)out.size() > textSize)
        return 0;
    memcpy(text, out.data(), out.size());
    return (int)out.size();
}

char* _itoa(int value, char* text, int radix)
{
    // Twelve bytes hold the longest value, -2147483648, with its terminator.
    snprintf(text, 12, "%d", value);
    return text;
}

// The folder of the module is the seam's scratch folder: set by the target.
static std::string g_modulePath = "/tmp/kvfuzz\\module.arx";
void seamSetModulePath(const std::string& path) { g_modulePath = path; }

DWORD GetModuleFileNameA(HMODULE, char* path, DWORD size)
{
    if (size == 0)
        return 0;
    size_t n = std::min<size_t>(g_modulePath.size(), size - 1);
    memcpy(path, g_modulePath.data(), n);
    path[n] = '\0';
    // A path that was cut returns size, and a whole one its length, which is always less; that is
    // how a caller tells them apart.
    return n == g_modulePath.size() ? (DWORD)n : size;
}

int MessageBoxA(HWND, const char*, const char*, UINT) { return 1; }
BOOL DeleteObject(HGDIOBJ) { return TRUE; }
