// The host's .dwg reader: a file it accepts survives the round trip, one it
// refuses leaves the drawing as it was. Every input is given its own size
// and checksum first: the file's CRC would otherwise refuse nearly every
// mutation before its records are read (the check itself is tested in the
// Wine suite with files whose seal is wrong).
#include "fuzzdir.h"
#include "drawingcheck.h"

#include <string.h>

#include <string>

namespace {

std::string resealed(std::string bytes)
{
    const size_t kSizeAt = 12, kCrcSize = 4, kAfterMagic = 8;
    if (bytes.size() < kSizeAt + 8 + kCrcSize)
        return bytes;
    uint64_t size = bytes.size();
    memcpy(&bytes[kSizeAt], &size, sizeof size);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = kAfterMagic; i + kCrcSize < bytes.size(); ++i) {
        crc ^= (unsigned char)bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    memcpy(&bytes[bytes.size() - kCrcSize], &crc, sizeof crc);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = resealed(std::string((const char*)data, size));
    DrawingCheck check =
        checkDrawingFile((const uint8_t*)file.data(), file.size(), DrawingKind::Dwg, scratchDir());
    if (check.fails(strictDrawings()))
        reportBreak(check.what());
    return 0;
}
