// The host services the drawing database calls, for the native build: no
// command line, and a broken assertion is a finding.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "adslib.h"
#include "hostcore.h"

int acutPrintf(const char* format, ...)
{
    char buf[4096];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    // What the command line would show, when asked for while looking into a finding.
    static const bool verbose = getenv("KV_FUZZ_VERBOSE") != nullptr;
    if (verbose)
        fprintf(stderr, "%s\n", buf);
    return n;
}

void host::reportAssert(const char* expr, const char* file, int line)
{
    fprintf(stderr, "assertion failed: %s at %s:%d\n", expr, file, line);
    abort();
}
