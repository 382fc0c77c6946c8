#include "shots.h"

#include "input.h"

#include <stdio.h>
#include <stdlib.h>

#include <gtest/gtest.h>

namespace harness {

namespace {

// The PNG is written here, not by an outside converter: Wine does not wait
// for a Unix program it starts, so the picture would be read before it was
// complete, or after it was gone.
unsigned long crc32(const unsigned char* p, size_t n, unsigned long crc = 0)
{
    static unsigned long table[256];
    if (!table[1])
        for (unsigned long i = 0; i < 256; ++i) {
            unsigned long c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320UL ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    crc ^= 0xFFFFFFFFUL;
    while (n--)
        crc = table[(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFUL;
}

void put32(std::string& out, unsigned long v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += (char)((v >> shift) & 0xFF);
}

void chunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, (unsigned long)data.size());
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, crc32((const unsigned char*)body.data(), body.size()));
}

// 32-bit top-down BGRX pixels to an RGB PNG, deflated in stored blocks.
bool writePng(const std::string& path, int w, int h, const unsigned char* bgrx)
{
    std::string raw;
    raw.reserve((size_t)h * (1 + 3 * w));
    for (int y = 0; y < h; ++y) {
        raw += '\0';
        const unsigned char* row = bgrx + (size_t)y * w * 4;
        for (int x = 0; x < w; ++x) {
            raw += (char)row[4 * x + 2];
            raw += (char)row[4 * x + 1];
            raw += (char)row[4 * x];
        }
    }
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size(); at += 65535) {
        size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        z += (char)(at + n >= raw.size() ? 1 : 0);
        z += (char)(n & 0xFF);
        z += (char)(n >> 8);
        z += (char)(~n & 0xFF);
        z += (char)((~n >> 8) & 0xFF);
        z.append(raw, at, n);
    }
    unsigned long a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    std::string header;
    put32(header, (unsigned long)w);
    put32(header, (unsigned long)h);
    header += std::string("\x08\x02\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
    return fclose(f) == 0 && ok;
}

// KV_SHOTS is a Unix path: Wine's drive Z: is the Unix root. Each folder of
// the way is made when it is not there yet.
std::string shotsFolder(const char* unixDir)
{
    std::string dir = unixDir[0] == '/' ? std::string("Z:") + unixDir : unixDir;
    for (size_t i = 0; i < dir.size(); ++i) {
        if (IsDBCSLeadByte((BYTE)dir[i]))
            ++i;
        else if (dir[i] == '/')
            dir[i] = '\\';
    }
    for (size_t i = 3; i < dir.size(); ++i) {
        if (IsDBCSLeadByte((BYTE)dir[i]))
            ++i;
        else if (dir[i] == '\\')
            CreateDirectoryA(dir.substr(0, i).c_str(), nullptr);
    }
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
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
    HDC src = GetWindowDC(window);
    std::vector<DWORD> pixels = grabPixels(src, 0, 0, w, h);
    ReleaseDC(window, src);
    const std::string path = shotsFolder(dir) + "\\" + name + ".png";
    bool ok = !pixels.empty() && writePng(path, w, h, (const unsigned char*)pixels.data());
    // Pictures were asked for: a missing one is said, not passed over.
    if (!ok)
        ADD_FAILURE() << "KV_SHOTS: " << name << " could not be saved as " << path;
    return ok;
}

}  // namespace harness
