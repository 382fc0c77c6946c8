#include "shots.h"

#include <stdio.h>
#include <stdlib.h>

namespace harness {

namespace {

// Starts a program of the machine; Wine starts Unix programs too, though
// their process handle does not wait for them, so the program cleans up
// after itself.
bool startProgram(const std::string& commandLine)
{
    std::string command = commandLine;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

bool writeBitmap(const std::string& path, int w, int h, const void* bits)
{
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = w;
    info.biHeight = -h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    DWORD size = (((DWORD)w * 3 + 3) & ~3u) * h;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + size;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(&file, sizeof file, 1, f) == 1 && fwrite(&info, sizeof info, 1, f) == 1
        && fwrite(bits, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

}  // namespace

bool saveWindowPng(HWND window, const std::string& name)
{
    const char* dir = getenv("KV_SHOTS");
    if (!dir || !*dir)
        return false;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    // 24 bits: a fourth byte would be read as alpha, and GDI leaves it 0.
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC src = GetWindowDC(window);
    HDC mem = CreateCompatibleDC(src);
    HBITMAP dib = CreateDIBSection(src, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BOOL copied = BitBlt(mem, 0, 0, w, h, src, 0, 0, SRCCOPY);
    GdiFlush();
    const std::string base = std::string(dir) + "/" + name;
    bool ok = copied && writeBitmap(base + ".bmp", w, h, bits);
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(window, src);
    return ok && startProgram("/bin/sh -c \"convert '" + base + ".bmp' '" + base + ".png' && rm '" + base + ".bmp'\"");
}

}  // namespace harness
