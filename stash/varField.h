// The two fields every variable has: a name of at most 19 characters in a
// zero-filled field of 20, and a value of 24 bytes the store never looks into.
#pragma once

#include <stddef.h>
#include <string.h>

const size_t kVarNameSize = 20;
const size_t kVarValueSize = 24;

// Zero-fills the field and copies at most the name's first 19 characters, so
// the field always ends with a zero; a null name leaves it empty.
inline void copyVarName(char (&field)[kVarNameSize], const char* name)
{
    memset(field, 0, sizeof field);
    if (name)
        memcpy(field, name, strnlen(name, kVarNameSize - 1));
}
