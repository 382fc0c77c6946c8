#include "harness.h"

#include <afxwin.h>
#include <imagehlp.h>
#include <stdio.h>
#include <string.h>

#include "accmd.h"
#include "aced.h"

namespace harness {

std::wstring wideFromGbk(const std::string& gbk)
{
    int n = MultiByteToWideChar(CP_ACP, 0, gbk.data(), (int)gbk.size(), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, gbk.data(), (int)gbk.size(), &wide[0], n);
    return wide;
}

std::string utf8FromGbk(const std::string& gbk)
{
    std::wstring wide = wideFromGbk(gbk);
    int len = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
    std::string utf8(len, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &utf8[0], len, nullptr, nullptr);
    return utf8;
}

size_t lastBackslash(const std::string& path)
{
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsDBCSLeadByte((BYTE)path[i]))
            ++i;
        else if (path[i] == '\\')
            last = i;
    }
    return last;
}

std::vector<std::string> pathParts(const std::string& path)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsDBCSLeadByte((BYTE)path[i]) && i + 1 < path.size()) {
            parts.back() += path[i];
            parts.back() += path[++i];
        } else if (path[i] == '\\') {
            parts.emplace_back();
        } else {
            parts.back() += path[i];
        }
    }
    if (parts.back().empty())
        parts.pop_back();
    return parts;
}

std::string testDir()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    return s.substr(0, lastBackslash(s));
}

std::string distDir()
{
    std::string t = testDir();
    return t.substr(0, lastBackslash(t)) + "\\dist";
}

std::string distPath(const std::string& name) { return distDir() + "\\" + name; }
std::string testPath(const std::string& name) { return testDir() + "\\" + name; }

bool pumpUntil(const std::function<bool()>& cond, int boundMs)
{
    DWORD start = GetTickCount();
    while (!cond()) {
        if ((int)(GetTickCount() - start) > boundMs)
            return cond();
        const std::function<bool()>* c = &cond;
        host::pumpUntil([](void* ctx) { return (*static_cast<const std::function<bool()>*>(ctx))(); },
                        (void*)c, 50);
    }
    return true;
}

bool settle(int boundMs)
{
    return pumpUntil([] { return host::isQuiescent(); }, boundMs);
}

namespace {

// Input from SendInput is in the queue once the call returns: the server
// queues it before it answers.
bool queueHoldsWork()
{
    return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0;
}

}  // namespace

bool pumpUntilHandled(int boundMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        int left = boundMs - (int)(GetTickCount() - start);
        if (left <= 0 || !pumpUntil([] { return !queueHoldsWork(); }, left))
            return false;
        // The idle work may post more; the queue is looked at once more
        // after it.
        idle();
        if (!queueHoldsWork())
            return true;
    }
}

void type(const std::string& text)
{
    // The prompt line is a Unicode window: each character is posted whole.
    HWND input = host::commandInput();
    for (wchar_t c : wideFromGbk(text))
        PostMessageW(input, WM_CHAR, c == L'\n' ? L'\r' : c, 1);
}

std::string command(const std::string& text)
{
    Transcript t;
    type(text);
    // The typed characters are all in the queue; once they are handled and
    // the host is idle again, the command has run.
    HWND input = host::commandInput();
    pumpUntil([input] {
        MSG m;
        return !PeekMessageA(&m, input, WM_CHAR, WM_CHAR, PM_NOREMOVE) && host::isQuiescent();
    });
    return t.text();
}

std::string statusText()
{
    // The pane keeps Unicode text: read it whole and give it back as GBK.
    HWND bar = host::statusBar();
    int n = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
    std::wstring wide(n + 1, L'\0');
    SendMessageW(bar, SB_GETTEXTW, 0, (LPARAM)&wide[0]);
    wide.resize(n);
    int len = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string text(len, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), n, &text[0], len, nullptr, nullptr);
    return text;
}

void idle()
{
    // What is queued is handled first; then the host does its idle work, as
    // its loop does when a look finds the queue empty. A predicate that only
    // looks at the queue cannot tell that work from a message that came and
    // was handled between two of its looks, and would return without it.
    pumpUntil([] {
        MSG m;
        return !PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    }, 2000);
    if (CWinApp* app = acedGetAcadWinApp())
        app->OnIdle(0);
}

int commandCount()
{
    int n = 0;
    AcEdCommandIterator* it = acedRegCmds->iterator();
    for (; !it->done(); it->next())
        ++n;
    delete it;
    return n;
}

void* patchImport(HMODULE module, const char* dllName, const char* funcName, void* replacement)
{
    auto* base = (BYTE*)module;
    auto* dos = (IMAGE_DOS_HEADER*)base;
    auto* nt = (IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
    IMAGE_DATA_DIRECTORY dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress)
        return nullptr;
    for (auto* imp = (IMAGE_IMPORT_DESCRIPTOR*)(base + dir.VirtualAddress); imp->Name; ++imp) {
        if (_stricmp((const char*)(base + imp->Name), dllName) != 0)
            continue;
        auto* names = (IMAGE_THUNK_DATA*)(base + (imp->OriginalFirstThunk ? imp->OriginalFirstThunk : imp->FirstThunk));
        auto* addrs = (IMAGE_THUNK_DATA*)(base + imp->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++addrs) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = (IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData);
            if (strcmp((const char*)byName->Name, funcName) != 0)
                continue;
            DWORD old;
            VirtualProtect(&addrs->u1.Function, sizeof(void*), PAGE_READWRITE, &old);
            void* previous = (void*)addrs->u1.Function;
            addrs->u1.Function = (DWORD_PTR)replacement;
            VirtualProtect(&addrs->u1.Function, sizeof(void*), old, &old);
            return previous;
        }
    }
    return nullptr;
}

ImportPatch::ImportPatch(HMODULE module, const char* dllName, const char* funcName, void* replacement)
    : m_module(module), m_dllName(dllName), m_funcName(funcName),
      m_original(patchImport(module, dllName, funcName, replacement))
{
}

ImportPatch::~ImportPatch()
{
    if (m_original)
        patchImport(m_module, m_dllName.c_str(), m_funcName.c_str(), m_original);
}

std::string readFile(const std::string& path)
{
    std::string out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return out;
    char buf[8192];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    fclose(f);
    return out;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

void removeTree(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string full = dir + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

std::string workDir()
{
    std::string dir = "C:\\kvwork";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string freshDir(const std::string& name)
{
    std::string dir = workDir() + "\\" + name;
    removeTree(dir);
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

}  // namespace harness
