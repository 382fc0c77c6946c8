// The host a benchmark runs in, started in the system code page the Chinese
// texts are written in.
#pragma once

#include <stdio.h>
#include <windows.h>

#include "hostcore.h"

// 0 when the host runs, else the benchmark's exit code.
inline int startBenchHost()
{
    if (GetACP() != 936) {
        fprintf(stderr, "the ANSI code page is %u, not 936: run under LC_ALL=zh_CN.UTF-8\n", GetACP());
        return 3;
    }
    host::Options options;
    options.echoToStdout = false;
    return host::startup(options) ? 0 : 2;
}
