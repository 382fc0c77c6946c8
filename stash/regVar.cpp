#include "regVar.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <cmath>
#include <string>

namespace {

const char kStoreKey[] = "Software\\qel\\morvo\\stash";
const size_t kPathSize = 64;
const DWORD kDataSize = 64;
const size_t kNumberSize = 64;
const char* const kAxes[3] = { "X", "Y", "Z" };

// The key of a variable: the store key, or a point's subkey under it. False
// when the path does not fit.
bool keyPath(char (&path)[kPathSize], const char* pointName)
{
    memset(path, 0, sizeof path);
    size_t used = sizeof kStoreKey - 1;
    memcpy(path, kStoreKey, used);
    if (!pointName)
        return true;
    size_t n = strlen(pointName);
    if (used + 1 + n > kPathSize - 1)
        return false;
    path[used] = '\\';
    memcpy(path + used + 1, pointName, n);
    return true;
}

// An open key of the store, closed once on every path.
class StoreKey {
public:
    StoreKey() = default;
    ~StoreKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    StoreKey(const StoreKey&) = delete;
    StoreKey& operator=(const StoreKey&) = delete;

    bool open(const char* pointName, REGSAM access)
    {
        char path[kPathSize];
        HKEY key = nullptr;
        if (!keyPath(path, pointName) || RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, &key) != ERROR_SUCCESS)
            return false;
        m_key = key;
        return true;
    }

    bool create()
    {
        char path[kPathSize];
        HKEY key = nullptr;
        if (!keyPath(path, nullptr) || RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                       KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return false;
        m_key = key;
        return true;
    }

    // The value's data taken as text whatever its type, up to its first NUL
    // or its 64th byte; the extra byte keeps the text terminated.
    bool query(const char* valueName, char (&text)[kDataSize + 1])
    {
        memset(text, 0, sizeof text);
        DWORD size = kDataSize;
        return RegQueryValueExA(m_key, valueName, nullptr, nullptr, (BYTE*)text, &size) == ERROR_SUCCESS;
    }

    // REG_SZ data of the text's length, without the terminating NUL. Win32
    // counts a NUL that directly follows the given data into a string value,
    // so the text is passed from a copy that a non-zero byte follows.
    bool set(const char* valueName, const char* text)
    {
        std::string data(text);
        DWORD size = (DWORD)data.size();
        data += '\x01';
        return RegSetValueExA(m_key, valueName, 0, REG_SZ, (const BYTE*)data.data(), size) == ERROR_SUCCESS;
    }

    bool setEmpty(const char* valueName)
    {
        return RegSetValueExA(m_key, valueName, 0, REG_SZ, nullptr, 0) == ERROR_SUCCESS;
    }

private:
    HKEY m_key = nullptr;
};

bool realText(double value, char (&text)[kNumberSize])
{
    int n = snprintf(text, sizeof text, "%.5f", value);
    return n >= 0 && n < (int)sizeof text;
}

// Reads one value of the store key as text.
bool readText(const char* name, char (&text)[kDataSize + 1])
{
    StoreKey key;
    return name && key.open(nullptr, KEY_QUERY_VALUE) && key.query(name, text);
}

// Writes one value of the store key as text.
bool writeText(const char* name, const char* text)
{
    StoreKey key;
    return name && text && key.open(nullptr, KEY_SET_VALUE) && key.set(name, text);
}

// Numbers are read as atoi and atof read them (leading blanks, what follows
// the number ignored, no number at all is 0), but a number that its type
// cannot hold is refused rather than taken as whatever the conversion makes
// of it.
bool toInt(const char* text, int& value)
{
    errno = 0;
    long n = strtol(text, nullptr, 10);
    if (errno == ERANGE || n < INT_MIN || n > INT_MAX)
        return false;
    value = (int)n;
    return true;
}

bool toReal(const char* text, double& value)
{
    double d = strtod(text, nullptr);
    if (!std::isfinite(d))
        return false;
    value = d;
    return true;
}

// The caller's number changes only once its text has been read and holds a
// number in range.
template <class T> bool readNumber(const char* name, T& value, bool (*convert)(const char*, T&))
{
    char text[kDataSize + 1];
    return readText(name, text) && convert(text, value);
}

}  // namespace

bool createRegVar(const char* name)
{
    StoreKey key;
    return name && key.create() && key.setEmpty(name);
}

bool getRegInt(const char* name, int& value) { return readNumber(name, value, toInt); }

bool setRegInt(const char* name, int value)
{
    char text[kNumberSize];
    _itoa(value, text, 10);
    return writeText(name, text);
}

bool getRegReal(const char* name, double& value) { return readNumber(name, value, toReal); }

bool setRegReal(const char* name, double value)
{
    char text[kNumberSize];
    return realText(value, text) && writeText(name, text);
}

bool getRegString(const char* name, char* value)
{
    char text[kDataSize + 1];
    if (!value || !readText(name, text))
        return false;
    memcpy(value, text, strlen(text) + 1);
    return true;
}

bool setRegString(const char* name, const char* value) { return writeText(name, value); }

bool getRegPoint(const char* name, ads_point value)
{
    StoreKey key;
    if (!name || !key.open(name, KEY_QUERY_VALUE))
        return false;
    for (int i = 0; i < 3; ++i) {
        char text[kDataSize + 1];
        if (!key.query(kAxes[i], text) || !toReal(text, value[i]))
            return false;
    }
    return true;
}

bool setRegPoint(const char* name, const ads_point value)
{
    // All three texts are made first, so a point that cannot be written as
    // text leaves the registry as it was.
    char texts[3][kNumberSize];
    for (int i = 0; i < 3; ++i)
        if (!realText(value[i], texts[i]))
            return false;
    StoreKey key;
    if (!name || !key.open(name, KEY_SET_VALUE))
        return false;
    for (int i = 0; i < 3; ++i)
        if (!key.set(kAxes[i], texts[i]))
            return false;
    return true;
}
