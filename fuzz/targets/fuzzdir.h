// What every fuzz target shares: a scratch folder of its own process, and
// the report of a broken property as a finding.
#pragma once

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

inline const std::string& scratchDir()
{
    static const std::string dir = [] {
        const char* base = getenv("KV_FUZZ_SCRATCH");
        std::string d = std::string(base && *base ? base : "/tmp") + "/kvfuzz-" + std::to_string(getpid()) + "/";
        if (mkdir(d.c_str(), 0700) != 0 && errno != EEXIST)
            abort();
        return d;
    }();
    return dir;
}

// A broken property ends the run as a crash does, so libFuzzer keeps the input.
inline void reportBreak(const std::string& what)
{
    if (what.empty())
        return;
    fprintf(stderr, "property broken: %s\n", what.c_str());
    abort();
}

// KV_FUZZ_STRICT set (every bounded run sets it): a drawing the reader
// accepts and that then cannot be saved or read back is a finding too.
inline bool strictDrawings()
{
    static const bool strict = getenv("KV_FUZZ_STRICT") != nullptr;
    return strict;
}
