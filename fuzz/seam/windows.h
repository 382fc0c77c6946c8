// The few Win32 types and calls the file readers use, for their native
// build (clang, sanitizers, libFuzzer) on Linux. The product is built
// against the real headers by mingw; this build exists only to fuzz.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <strings.h>

#define WINAPI
#define CALLBACK
#define __declspec(x)

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
// UTF-16 code units, one to a wchar_t (which is wider here than on Windows).
typedef wchar_t WCHAR;
typedef void* HANDLE;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;
typedef struct HKEY__* HKEY;
typedef struct HBITMAP__* HBITMAP;
typedef void* HGDIOBJ;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef DWORD REGSAM;

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260

struct POINT {
    LONG x, y;
};
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
union LARGE_INTEGER {
    int64_t QuadPart;
};

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 1
#define OPEN_EXISTING 3
#define CREATE_ALWAYS 2
#define FILE_ATTRIBUTE_NORMAL 0x80
#define MOVEFILE_REPLACE_EXISTING 1
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5

#define CP_ACP 0
#define CP_UTF8 65001
#define WC_NO_BEST_FIT_CHARS 0x400
#define MB_ERR_INVALID_CHARS 0x8

HANDLE CreateFileA(const char* name, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                   HANDLE templ);
BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* got, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void* overlapped);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
BOOL CloseHandle(HANDLE h);
BOOL MoveFileExA(const char* from, const char* to, DWORD flags);
BOOL DeleteFileA(const char* name);
DWORD GetLastError();
DWORD GetModuleFileNameA(HMODULE module, char* path, DWORD size);

// The system code page is 936 (GBK), as under the product's locale.
UINT GetACP();
BOOL IsValidCodePage(UINT codePage);
BOOL IsDBCSLeadByte(BYTE c);
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int size, WCHAR* wide, int wideSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wide, int size, char* text, int textSize,
                        const char* defaultChar, BOOL* usedDefault);

// No window and no bitmap is ever made here.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
BOOL DeleteObject(HGDIOBJ object);

inline int _stricmp(const char* a, const char* b) { return strcasecmp(a, b); }
inline int _strnicmp(const char* a, const char* b, size_t n) { return strncasecmp(a, b, n); }
char* _itoa(int value, char* text, int radix);
