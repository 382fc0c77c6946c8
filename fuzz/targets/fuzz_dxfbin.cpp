// The host's binary .dxf reader: every input is read as a binary DXF file
// (the sentinel is put before one that lacks it), must survive the round
// trip when accepted and leave the drawing as it was when refused.
#include "fuzzdir.h"
#include "drawingcheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string kSentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
    std::string file((const char*)data, size);
    if (file.compare(0, kSentinel.size(), kSentinel) != 0)
        file = kSentinel + file;
    DrawingCheck check =
        checkDrawingFile((const uint8_t*)file.data(), file.size(), DrawingKind::Dxf, scratchDir());
    if (check.fails(strictDrawings()))
        reportBreak(check.what());
    return 0;
}
