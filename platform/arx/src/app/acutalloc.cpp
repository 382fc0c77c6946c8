// The SDK's strings and result buffers, allocated with the C run-time's
// malloc so that callers free them with the SDK's own calls.
#include "adslib.h"

#include <stdlib.h>
#include <string.h>

char* acutNewString(const char* s)
{
    if (!s)
        return nullptr;
    size_t n = strlen(s) + 1;
    char* p = (char*)malloc(n);
    if (p)
        memcpy(p, s, n);
    return p;
}

void acutDelString(char*& string)
{
    free(string);
    string = nullptr;
}

resbuf* acutNewRb(int v)
{
    resbuf* rb = (resbuf*)calloc(1, sizeof(resbuf));
    if (rb)
        rb->restype = (short)v;
    return rb;
}

int acutRelRb(resbuf* rb)
{
    while (rb) {
        resbuf* next = rb->rbnext;
        if (rb->restype == RTSTR || (rb->restype >= 0 && rb->restype < 10) || (rb->restype >= 1000 && rb->restype <= 1009))
            free(rb->resval.rstring);
        free(rb);
        rb = next;
    }
    return RTNORM;
}
