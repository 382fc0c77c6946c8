// Registry variables: integers, reals, texts and points kept per user as
// texts under HKEY_CURRENT_USER\Software\qel\morvo\stash. Integers, reals and
// texts are values of that key named after the variable; a point is a subkey
// named after it with the values "X", "Y" and "Z". A value is read whole or
// not at all, and its data may be at most 64 bytes.
#pragma once

#include "adslib.h"

// Creates the store key when missing and sets the variable to the empty
// text, replacing what it held.
bool createRegVar(const char* name);

// The set functions never create a key: a variable is set once its key
// exists. A failed get leaves the caller's variable as it was (a point keeps
// the coordinates read before the failure). A number is read as atoi and
// atof read it, but one out of its type's range is not read at all.
bool getRegInt(const char* name, int& value);
bool setRegInt(const char* name, int value);
// Written as "%.5f"; a real whose text would not fit in 63 characters
// (magnitudes from about 10^56 on) is refused and nothing is written.
bool getRegReal(const char* name, double& value);
bool setRegReal(const char* name, double value);
// The buffer holds at least 65 bytes.
bool getRegString(const char* name, char* value);
bool setRegString(const char* name, const char* value);
// The subkey's path, the store key's and the name with a backslash, must fit
// in 63 characters.
bool getRegPoint(const char* name, ads_point value);
bool setRegPoint(const char* name, const ads_point value);
