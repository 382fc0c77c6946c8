// The host's .dxf reader: a file it accepts survives the round trip, one it
// refuses leaves the drawing as it was.
#include "fuzzdir.h"
#include "drawingcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrawingCheck check = checkDrawingFile(data, size, DrawingKind::Dxf, scratchDir());
    if (check.fails(strictDrawings()))
        reportBreak(check.what());
    return 0;
}
