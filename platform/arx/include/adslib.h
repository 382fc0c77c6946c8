// Command-line input and output, system variables and result buffers.
#pragma once

#include "arxdef.h"

typedef double ads_real;
typedef ads_real ads_point[3];
typedef long ads_name[2];

#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDXF0 5020
#define RTNIL 5019
#define RTT 5021
#define RTRESBUF 5023
#define RTMODELESS 5027

#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    char* rstring;
    long rlname[2];
    long rlong;
    int64_t mnInt64;
    struct ads_binary {
        short clen;
        char* buf;
    } rbinary;
    unsigned char ihandle[8];
};

struct resbuf {
    struct resbuf* rbnext;
    short restype;
    union ads_u_val resval;
};

// The longest answer acedGetString gives, without its terminator.
#define ACED_MAX_STRING 132

ARX_API int acutPrintf(const char* format, ...);
// Reads a line from the command line (or the running script): RTNORM, or
// RTCAN when the user presses Escape. With cronly 0 a space ends the answer.
// At most ACED_MAX_STRING characters are kept; the rest are cut.
ARX_API int acedGetString(int cronly, const char* prompt, char* result);
ARX_API int acedGetVar(const char* sym, struct resbuf* result);
ARX_API int acedSetVar(const char* sym, const struct resbuf* val);
ARX_API struct resbuf* acutNewRb(int v);
ARX_API int acutRelRb(struct resbuf* rb);
// Frees a string the host allocated for the caller.
ARX_API void acutDelString(char*& string);
ARX_API char* acutNewString(const char* s);
