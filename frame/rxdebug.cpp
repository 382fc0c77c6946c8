/*
 * Sends formatted text to the debugger, keeping at most 511 characters.
 */
#include "frame.h"

#include <afxwin.h>
#include <stdio.h>

void debugPrintf(const char* format, ...)
{
    char buf[512];
    va_list args;
    va_start(args, format);
    int nBuf = _vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    ASSERT(nBuf >= 0);
    // _vsnprintf writes no terminator when the text fills the buffer.
    buf[sizeof buf - 1] = '\0';
    OutputDebugStringA(buf);
}
