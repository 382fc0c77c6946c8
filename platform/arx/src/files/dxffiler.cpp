// The host's DXF filer: group values read from a file's text and written
// as text, numbers through to_chars and from_chars.
#include "dbimpl.h"

#include <ctype.h>
#include <stdint.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <algorithm>
#include <charconv>

// Converts between DXF group codes with their text values and the typed values that objects read
// and write. A table gives the kind of value for a code, and that kind decides how its text is
// parsed, checked, kept or written. For reading, DxfMemFiler walks the groups given to setRange
// and passes texts through DxfCodec; for writing, it appends a code line and a value line to a
// string. Both directions share m_status: once an error is recorded there, readItem and the
// writing methods do nothing more until resetFilerStatus clears it.
ACRX_HOST_MEMBERS(AcDbDxfFiler, AcRxObject)

AcDbDxfFiler::AcDbDxfFiler() = default;

namespace {

// A null format gives an empty text, and a longer message is cut to the 1023 characters the buffer
// holds beside its terminator.
std::string formatted(const char* format, va_list args)
{
    char text[1024] = "";
    if (format)
        vsnprintf(text, sizeof text, format, args);
    return text;
}

}  // namespace

// Hands the status back, so that a caller can record an error and return it in one statement, as
// badValue and refuse do.
Acad::ErrorStatus AcDbDxfFiler::setError(Acad::ErrorStatus es, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    setErrorText(es, formatted(format, args).c_str());
    va_end(args);
    return es;
}

// For callers without a status of their own: the error counts as eInvalidDxfCode.
Acad::ErrorStatus AcDbDxfFiler::setError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    setErrorText(Acad::eInvalidDxfCode, formatted(format, args).c_str());
    va_end(args);
    return Acad::eInvalidDxfCode;
}

// Only the first element is read. It carries the address of the object's stub, which is how
// readItem fills rlname; a null array gives a null id and eNullObjectId.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const long objName[2])
{
    objId = AcDbObjectId(objName ? (AcDbStub*)objName[0] : nullptr);
    return objId.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

// ---- codes and numbers

namespace {

// Both ends belong to the range, so a single code has low equal to high. A point's range covers
// only the code of its x: 20 and 30 by themselves are reals.
struct CodeRange {
    int low, high;
    hostcore::DxfKind kind;
};

// The code ranges as DXF defines them; codes between them are invalid.
const CodeRange kCodeRanges[] = {
    { 0, 4, hostcore::DxfKind::Text },        { 5, 5, hostcore::DxfKind::Handle },
    { 6, 9, hostcore::DxfKind::Text },        { 10, 18, hostcore::DxfKind::Point },
    { 19, 59, hostcore::DxfKind::Real },      { 60, 79, hostcore::DxfKind::Int16 },
    { 90, 99, hostcore::DxfKind::Int32 },     { 100, 102, hostcore::DxfKind::Text },
    { 105, 105, hostcore::DxfKind::Handle },  { 110, 112, hostcore::DxfKind::Point },
    { 113, 149, hostcore::DxfKind::Real },    { 160, 169, hostcore::DxfKind::Int64 },
    { 170, 179, hostcore::DxfKind::Int16 },   { 210, 210, hostcore::DxfKind::Point },
    { 211, 239, hostcore::DxfKind::Real },    { 270, 289, hostcore::DxfKind::Int16 },
    { 290, 299, hostcore::DxfKind::Bool },    { 300, 309, hostcore::DxfKind::Text },
    { 310, 319, hostcore::DxfKind::Binary },  { 320, 329, hostcore::DxfKind::Handle },
    { 330, 369, hostcore::DxfKind::Id },      { 370, 389, hostcore::DxfKind::Int16 },
    { 390, 399, hostcore::DxfKind::Id },      { 400, 409, hostcore::DxfKind::Int16 },
    { 410, 419, hostcore::DxfKind::Text },    { 420, 429, hostcore::DxfKind::Int32 },
    { 430, 439, hostcore::DxfKind::Text },    { 440, 459, hostcore::DxfKind::Int32 },
    { 460, 469, hostcore::DxfKind::Real },    { 470, 479, hostcore::DxfKind::Text },
    { 480, 481, hostcore::DxfKind::Id },      { 999, 1003, hostcore::DxfKind::Text },
    { 1004, 1004, hostcore::DxfKind::Binary }, { 1005, 1005, hostcore::DxfKind::Handle },
    { 1006, 1009, hostcore::DxfKind::Text },  { 1010, 1013, hostcore::DxfKind::Point },
    { 1014, 1059, hostcore::DxfKind::Real },  { 1060, 1070, hostcore::DxfKind::Int16 },
    { 1071, 1071, hostcore::DxfKind::Int32 },
};

// Must be the highest code in the table above. The lookup vector gets kLastCode + 1 entries and is
// filled without a bounds check, so a range added past this code needs it raised too.
const int kLastCode = 1071;

}  // namespace

// Looked up for every group read and written: one table, made once.
hostcore::DxfKind hostcore::dxfKind(int code)
{
    // Filled at the first call. Codes that no range covers, such as 80 to 89, keep None.
    static const auto kinds = [] {
        std::vector<DxfKind> k(kLastCode + 1, DxfKind::None);
        for (const CodeRange& r : kCodeRanges)
            for (int c = r.low; c <= r.high; ++c)
                k[c] = r.kind;
        return k;
    }();
    // The bounds are tested before the index is used, so negative codes and those past the table
    // are None as well.
    return code >= 0 && code <= kLastCode ? kinds[code] : DxfKind::None;
}

namespace {

// Takes off spaces and tabs only. The result is a view of the same characters, empty if there was
// nothing but blanks.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// The whole text must be a number, apart from blanks around it and a plus sign. Use value only
// after true: for "12x" from_chars stores 12 before the rest makes the result false.
bool hostcore::parseInt(std::string_view text, Adesk::Int64& value)
{
    std::string_view s = trimmed(text);
    // from_chars takes no plus sign, so it is removed here.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    // Nearly every number is a few digits, a group code above all: read
    // here; longer ones, which could overflow, and the rest through
    // from_chars.
    const bool negative = s.front() == '-';
    // Eighteen digits make at most 10^18 - 1, which 64 signed bits hold, so the loop needs no
    // overflow test. A lone "-" has no digits and is left to from_chars, which refuses it.
    if (s.size() - negative >= 1 && s.size() - negative <= 18) {
        Adesk::Int64 n = 0;
        size_t i = negative;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            n = n * 10 + (s[i] - '0');
        // Reached the end on digits alone: "-42" starts at index 1, collects 42 and is negated.
        if (i == s.size()) {
            value = negative ? -n : n;
            return true;
        }
    }
    // The error code catches numbers too large for 64 bits, the end pointer catches characters
    // left over, as in "12.0".
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

namespace {

// Any finite real; both parsers below are this one, inlined, as every real
// of a file passes one of them.
inline bool finiteReal(std::string_view text, double& value)
{
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    // Digits with a point between them or none, whose value is a double
    // exactly (an integer a double holds over a power of two, as 7.0 and
    // 0.25 are): that double, as from_chars gives it, without rounding.
    const bool negative = s.front() == '-';
    // n collects all digits as if there were no point, and decimals counts those behind it. For
    // "0.25" that is n = 25 and decimals = 2.
    size_t i = negative, decimals = 0, digits = 0;
    Adesk::UInt64 n = 0;
    bool point = false, plain = true;
    for (; i < s.size() && plain; ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            n = n * 10 + (Adesk::UInt64)(s[i] - '0');
            // Up to 2^53 every integer is exact as a double. Ending the loop there also keeps n *
            // 10 far from overflowing.
            plain = n <= (1ull << 53);
            ++digits;
            decimals += point;
        } else {
            // One point only, and only behind a digit. Forms such as ".5" or "1e5" end the loop
            // and are left to from_chars.
            plain = s[i] == '.' && !point && digits > 0;
            point = true;
        }
    }
    // With 22 decimals at most, 5^22 fits in 64 bits. A point must have digits behind it to be
    // handled here.
    if (plain && digits > 0 && (!point || decimals > 0) && decimals <= 22) {
        Adesk::UInt64 fives = 1;
        for (size_t k = 0; k < decimals; ++k)
            fives *= 5;
        // n / 10^d equals (n / 5^d) / 2^d, and dividing by a power of two is exact. "0.25" gives
        // 25 / 25 = 1, then 1 / 4; "7.0" gives 70 / 5 = 14, then 14 / 2. "0.1" leaves a remainder
        // of 1 and goes to from_chars, which rounds it properly.
        if (n % fives == 0) {
            double v = (double)(n / fives) / (double)(1ull << decimals);
            value = negative ? -v : v;
            return true;
        }
    }
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && isfinite(value);
}

}  // namespace

// Refuses finite numbers beyond kLargestNumber too. By then value has been set, so it counts only
// when the result is true.
bool hostcore::parseReal(std::string_view text, double& value)
{
    return finiteReal(text, value) && value >= -kLargestNumber && value <= kLargestNumber;
}

// Without the limit of parseReal, for values that are kept rather than computed with.
bool hostcore::parseFiniteReal(std::string_view text, double& value) { return finiteReal(text, value); }

// Hex digits of either case with blanks around them, but no sign and no prefix. Unlike the number
// parsers, it leaves value untouched on failure.
bool hostcore::parseHandle(std::string_view text, Adesk::UInt64& value)
{
    std::string_view s = trimmed(text);
    if (s.empty() || s.size() > 16)
        return false;
    // Sixteen hex digits at most, so no overflow.
    Adesk::UInt64 n = 0;
    for (char c : s) {
        int digit = c >= '0' && c <= '9' ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0)
            return false;
        // Each digit moves the earlier ones up four bits: "2A" gives 2, then 2 << 4 | 10 = 42.
        n = n << 4 | (Adesk::UInt64)digit;
    }
    value = n;
    return true;
}

namespace {

// Digits with a point between them, or none: most of a file's numbers,
// which parseReal takes whole and which lie far inside its range.
bool isPlainDecimal(std::string_view text)
{
    std::string_view s = trimmed(text);
    // Only a minus sign is taken here; a number with a plus is left to the full parser by the
    // caller.
    if (!s.empty() && s.front() == '-')
        s.remove_prefix(1);
    // Sixty-four characters stay far below the largest double, so such a text is known to be
    // finite without being converted. A longer one needs the real parser.
    if (s.empty() || s.size() > 64)
        return false;
    size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i == 0)
        return false;
    if (i < s.size() && s[i] == '.') {
        size_t point = i++;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        // A point with nothing behind it is not plain, just as one with nothing before it is not.
        if (i == point + 1)
            return false;
    }
    return i == s.size();
}

}  // namespace

// A group a proxy may keep from a drawing file: a code DXF has, a value
// its code holds (a real any finite one: the host computes nothing with
// it); group 0 only for what belongs to a complex entity.
bool hostcore::isKeepableGroup(int code, std::string_view text)
{
    Adesk::Int64 n = 0;
    double d = 0;
    Adesk::UInt64 h = 0;
    switch (dxfKind(code)) {
    case DxfKind::None: return false;
    case DxfKind::Text:
        // Group 0 is compared exactly, case and blanks included.
        return code != 0 || text == "VERTEX" || text == "ATTRIB" || text == "SEQEND";
    case DxfKind::Real:
    // The check of form comes first because it is cheaper; the number itself is not needed, so d
    // is dropped.
    case DxfKind::Point: return isPlainDecimal(text) || parseFiniteReal(text, d);
    case DxfKind::Int16:
    // Signed and unsigned 16-bit values both pass, so -1 and 65535 are both good. readItem uses
    // the same bounds here and for the 32-bit codes.
    case DxfKind::Bool: return parseInt(text, n) && n >= -32768 && n <= 65535;
    case DxfKind::Int32: return parseInt(text, n) && n >= INT32_MIN && n <= (Adesk::Int64)UINT32_MAX;
    case DxfKind::Int64: return parseInt(text, n);
    case DxfKind::Handle:
    case DxfKind::Id: return parseHandle(text, h);
    // Two digits make a byte, so an odd count is refused, while an empty value passes.
    case DxfKind::Binary: {
        std::string_view hex = trimmed(text);
        if (hex.size() % 2)
            return false;
        for (char c : hex)
            if (!isxdigit((unsigned char)c))
                return false;
        return true;
    }
    }
    return false;
}

// Keeps state from group to group, so one object must see one run of groups in file order. Past a
// subclass marker the two handle codes belong to the class's own data and pass with any text. A
// group 0 ends that: for what follows, they must be proper handles again until the next marker.
bool hostcore::KeptGroupCheck::fits(int code, std::string_view text)
{
    if (code == 0)
        m_ownData = false;
    else if (code == AcDb::kDxfSubclass)
        m_ownData = true;
    else if (m_ownData && (code == AcDb::kDxfHandle || code == AcDb::kDxfDimStyleHandle))
        return true;
    return isKeepableGroup(code, text);
}

// Refuses control characters, tabs among them; an empty text passes. The cast keeps bytes from
// 0x80 up, which may be negative as char, from counting as control characters.
bool hostcore::isPlainText(std::string_view text)
{
    for (char c : text)
        if ((unsigned char)c < 0x20)
            return false;
    return true;
}

// Tells whether a text may stand in group 0 as the type of a record. The words that give a DXF
// file its structure are refused in any case of letters, since a record of that name would be read
// as structure.
bool hostcore::isRecordType(std::string_view type)
{
    static const std::string_view kStructure[] = { "SECTION", "ENDSEC", "EOF", "TABLE", "ENDTAB", "BLOCK", "ENDBLK", "CLASS" };
    if (type.empty() || !isPlainText(type) || type.find_first_not_of(' ') == std::string_view::npos)
        return false;
    // A name of DXF, as a class's DXF name is too: ASCII, which reads alike
    // in every code page.
    for (char c : type)
        if ((unsigned char)c >= 0x80)
            return false;
    // The sizes are compared first, as _strnicmp looks at no more than the given length: without
    // that, "EOFX" would match "EOF".
    for (std::string_view word : kStructure)
        if (type.size() == word.size() && _strnicmp(type.data(), word.data(), word.size()) == 0)
            return false;
    return true;
}

// The buffer must already hold a point, as its restype is not looked at. For a point read without
// y or z, readItem has set these to 0.
AcGePoint3d hostcore::point3d(const resbuf& rb)
{
    return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

// ---- text conversion

namespace {

// Callers must test for -1 before they combine digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "\U+XXXX" at p (n bytes left): the character, or -1.
int unicodeEscape(const char* p, size_t n)
{
    // The length is tested first, so that none of the seven bytes read here lies past the end.
    if (n < 7 || p[0] != '\\' || (p[1] != 'U' && p[1] != 'u') || p[2] != '+')
        return -1;
    int c = 0;
    for (int i = 3; i < 7; ++i) {
        int d = hexDigit(p[i]);
        if (d < 0)
            return -1;
        // "\U+20AC" goes 2, 32, 522, 8364, which is 0x20AC.
        c = c * 16 + d;
    }
    return c;
}

}  // namespace

// Appends the bytes' characters to m_wide: in the file's code page, else
// in the fallback where that decodes them, else in the fallback as it can.
void hostcore::DxfCodec::decode(const char* text, size_t size) const
{
    // The system's code page is turned into its number, so that the comparison below does not take
    // the same page under two names for a fallback.
    const UINT source = m_source == CP_ACP ? GetACP() : m_source;
    // With MB_ERR_INVALID_CHARS the conversion fails on bytes the code page cannot decode, which
    // moves on to the next try. The last try has no such flag and accepts substitutes.
    std::pair<UINT, DWORD> tries[] = { { source, MB_ERR_INVALID_CHARS }, { m_fallback, MB_ERR_INVALID_CHARS },
                                       { m_fallback, 0 } };
    for (auto& t : tries) {
        // The fallback is rarely needed: the system's code page is asked
        // for only then.
        if (t.first == CP_ACP)
            t.first = GetACP();
        // The first call only counts the characters, so that m_wide can be grown to fit.
        int n = MultiByteToWideChar(t.first, t.second, text, (int)size, nullptr, 0);
        if (n <= 0)
            continue;
        // Earlier runs of the same text are already in m_wide, so this one goes behind them.
        size_t w = m_wide.size();
        m_wide.resize(w + n);
        MultiByteToWideChar(t.first, t.second, text, (int)size, &m_wide[w], n);
        // Stays set once any run of the text needed another code page; toHost clears it for each
        // text.
        m_fellBack = m_fellBack || t.first != source;
        return;
    }
}

// Tells whether the code page can decode every text group strictly. Texts of plain ASCII are
// passed over without asking the system, and groups of other kinds are not looked at.
bool hostcore::decodesAll(const std::vector<DxfGroup>& groups, UINT codePage)
{
    for (const DxfGroup& g : groups) {
        if (dxfKind(g.code) != DxfKind::Text)
            continue;
        bool high = false;
        for (Adesk::UInt32 i = 0; i < g.size && !high; ++i)
            high = (unsigned char)g.text[i] >= 0x80;
        if (high && MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, g.text, (int)g.size, nullptr, 0) <= 0)
            return false;
    }
    return true;
}

// Returns either the text itself or a view of scratch, so the result lasts only as long as both
// stay unchanged. Although const, it works in the codec's shared m_wide and m_fellBack, so two
// conversions must not overlap.
std::string_view hostcore::DxfCodec::toHost(std::string_view text, std::string& scratch) const
{
    // ASCII without a backslash or a caret needs no conversion and is returned without a copy.
    bool plain = true;
    for (char c : text)
        if ((unsigned char)c >= 0x80 || c == '\\' || c == '^') {
            plain = false;
            break;
        }
    if (plain)
        return text;

    // Into UTF-16 first: the file's characters, its escapes decoded.
    std::wstring& wide = m_wide;
    wide.clear();
    size_t at = 0;
    m_fellBack = false;
    // Ordinary bytes are decoded a whole run at a time, not byte by byte, as one character may
    // take several bytes. An empty run is skipped, since MultiByteToWideChar fails on a size of 0.
    auto flush = [&](size_t from, size_t to) {
        if (to > from)
            decode(text.data() + from, to - from);
    };
    size_t run = 0;
    while (at < text.size()) {
        char c = text[at];
        int u = c == '\\' ? unicodeEscape(text.data() + at, text.size() - at) : -1;
        // An escape ends the run before it, adds its own character and starts a new run behind its
        // seven bytes.
        if (u >= 0) {
            flush(run, at);
            wide += (wchar_t)u;
            at += 7;
            run = at;
        } else if (c == '^' && at + 1 < text.size() && text[at + 1] >= '@' && text[at + 1] <= '_') {
            // "^J" stands for 'J' - '@' = 74 - 64 = 10, a line feed.
            flush(run, at);
            wide += (wchar_t)(text[at + 1] - '@');
            at += 2;
            run = at;
        } else if (c == '^' && at + 1 < text.size() && text[at + 1] == ' ') {
            // "^ " stands for the caret itself: the run is flushed with the caret in it and the
            // blank is dropped, so "a^ b" becomes "a^b".
            flush(run, at + 1);
            at += 2;
            run = at;
        } else {
            ++at;
        }
    }
    flush(run, at);
    // A text is counted once, however often it is read.
    if (m_fellBack)
        m_misread.insert(text.data());

    // Then into the host's code page; what it lacks stays an escape.
    scratch.clear();
    // The whole text is tried in one call first. WC_NO_BEST_FIT_CHARS stops the system from
    // putting in a similar character unnoticed, so lostAny shows whether anything would be lost.
    BOOL lostAny = FALSE;
    int whole = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), nullptr, 0, nullptr,
                                    &lostAny);
    if (whole > 0 && !lostAny) {
        scratch.resize(whole);
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), &scratch[0], whole, nullptr,
                            nullptr);
        return scratch;
    }
    // Some character is lacking, so each is converted alone and only the lacking ones become
    // escapes. An empty text also gets here and stays empty.
    for (wchar_t w : wide) {
        char mb[8];
        BOOL lost = FALSE;
        int n = w < 0x80 ? (mb[0] = (char)w, 1)
                         : WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &w, 1, mb, sizeof mb, nullptr, &lost);
        if (n > 0 && !lost) {
            scratch.append(mb, n);
        } else {
            // A backslash, "U+" and four hex digits with the terminator fill the eight bytes
            // exactly; a wchar_t of 16 bits never needs more digits.
            char esc[8];
            snprintf(esc, sizeof esc, "\\U+%04X", (unsigned)w);
            scratch += esc;
        }
    }
    return scratch;
}

// ---- the filer

DxfMemFiler::DxfMemFiler(AcDbDatabase::Impl* db, const hostcore::DxfCodec* codec) : m_db(db), m_codec(codec) {}

// A filer made this way writes: the other methods tell writing from reading by whether m_out is
// set. The string is not owned and must outlive the filer's use.
DxfMemFiler::DxfMemFiler(AcDbDatabase::Impl* db, std::string* out) : m_db(db), m_out(out) {}

// Only pointers are kept, so the groups must stay in place while they are read; end lies one past
// the last. The marker is cleared so that the class of the previous object is not applied to this
// one. An earlier error is not cleared.
void DxfMemFiler::setRange(const DxfGroup* begin, const DxfGroup* end, Adesk::UInt32 line)
{
    m_at = begin;
    m_end = end;
    m_last = begin;
    m_endLine = line;
    m_marker = std::string_view();
}

void DxfMemFiler::resetFilerStatus()
{
    m_status = Acad::eOk;
    m_message.clear();
}

void DxfMemFiler::setErrorText(Acad::ErrorStatus es, const char* text)
{
    m_status = es;
    m_message = text ? text : "";
}

// The line of the item read last, so that a message points at the group it is about. With the
// range used up it is the line given to setRange.
Adesk::UInt32 DxfMemFiler::line() const { return m_last && m_last < m_end ? m_last->line : m_endLine; }

// m_last is moved to the bad group because in a point that may be the y or z, while m_last still
// stands at the x.
Acad::ErrorStatus DxfMemFiler::badValue(const DxfGroup& g)
{
    m_last = &g;
    return setError(Acad::eInvalidDxfCode, "组码 %d 的值无效", (int)g.code);
}

// A real beyond the normal limit is accepted only where the m_kept callback allows it for the
// current subclass marker and code. For y and z the caller passes the code of the point's x, so
// all three are judged alike.
bool DxfMemFiler::real(const DxfGroup& g, int code, double& value) const
{
    if (hostcore::parseReal(g.view(), value))
        return true;
    return m_kept && !m_marker.empty() && m_kept(m_keptContext, m_marker, code) && hostcore::parseFiniteReal(g.view(), value);
}

// Reads one item, which is one group or, for a point, up to three. Texts and binary data point
// into the filer's own buffers: the caller must not free them and must copy what it needs beyond
// the next read. A bad value is recorded in the status, so later calls return that error too.
Acad::ErrorStatus DxfMemFiler::readItem(resbuf* pItem)
{
    using hostcore::DxfKind;
    if (!pItem)
        return Acad::eInvalidInput;
    // Set before any return below, so that a caller finds an end marker rather than old contents
    // after a failure.
    pItem->rbnext = nullptr;
    pItem->restype = AcDb::kDxfEnd;
    if (m_status != Acad::eOk)
        return m_status;
    // Remembered for pushBackItem, which puts back the whole item, all three groups of a point
    // included.
    m_last = m_at;
    // The end is returned but not recorded as an error, so the filer can still be used.
    if (m_at >= m_end)
        return Acad::eEndOfObject;
    const DxfGroup& g = *m_at++;
    pItem->restype = g.code;
    Adesk::Int64 n = 0;
    switch (hostcore::dxfKind(g.code)) {
    case DxfKind::Text:
    case DxfKind::Handle: {
        // Kept as the file has it, for the question that real puts to m_kept.
        if (g.code == AcDb::kDxfSubclass)
            m_marker = g.view();
        // The view need not end in a zero and may lie in the file's own text. The copy in m_text
        // gives the caller a terminated string.
        std::string_view v = m_codec ? m_codec->toHost(g.view(), m_scratch) : g.view();
        m_text.assign(v.data(), v.size());
        pItem->resval.rstring = &m_text[0];
        return Acad::eOk;
    }
    case DxfKind::Real:
        if (!real(g, g.code, pItem->resval.rreal))
            return badValue(g);
        return Acad::eOk;
    case DxfKind::Point: {
        double* p = pItem->resval.rpoint;
        p[1] = p[2] = 0;
        if (!real(g, g.code, p[0]))
            return badValue(g);
        // y and z count only if they follow directly: 10, 20, 30 make one point, while 10, 20, 11
        // give z = 0 and leave 11 for the next read.
        for (int k = 1; k <= 2 && m_at < m_end && m_at->code == g.code + 10 * k; ++k)
            if (!real(*m_at, g.code, p[k]))
                return badValue(*m_at);
            else
                ++m_at;
        return Acad::eOk;
    }
    case DxfKind::Int16:
        if (!hostcore::parseInt(g.view(), n) || n < -32768 || n > 65535)
            return badValue(g);
        // The upper half of the unsigned range wraps to negative: 65535 becomes -1.
        pItem->resval.rint = (short)n;
        return Acad::eOk;
    case DxfKind::Bool:
        if (!hostcore::parseInt(g.view(), n) || n < -32768 || n > 65535)
            return badValue(g);
        pItem->resval.rint = n != 0;
        return Acad::eOk;
    case DxfKind::Int32:
        if (!hostcore::parseInt(g.view(), n) || n < INT32_MIN || n > (Adesk::Int64)UINT32_MAX)
            return badValue(g);
        // Goes through 32 bits, so 4294967295 becomes -1 whatever the size of long.
        pItem->resval.rlong = (long)(Adesk::Int32)(Adesk::UInt32)n;
        return Acad::eOk;
    case DxfKind::Int64:
        if (!hostcore::parseInt(g.view(), n))
            return badValue(g);
        pItem->resval.mnInt64 = n;
        return Acad::eOk;
    case DxfKind::Id: {
        Adesk::UInt64 h = 0;
        if (!hostcore::parseHandle(g.view(), h)) {
            // A handle that cannot be read is an error unless a callback is there to supply one in
            // its place.
            if (!m_mend)
                return badValue(g);
            h = m_mend(m_mendContext, g);
        }
        // Owners repeat from object to object: the last one is kept at hand.
        if (h != m_lastHandle) {
            // Handle 0 is not looked up, and without a database every reference reads as null.
            m_lastHandle = h;
            m_lastStub = h && m_db ? m_db->find(h) : nullptr;
        }
        AcDbStub* stub = m_lastStub;
        // The stub's address travels in the first element, where acdbGetObjectId takes it up
        // again.
        pItem->resval.rlname[0] = (long)stub;
        pItem->resval.rlname[1] = 0;
        return Acad::eOk;
    }
    case DxfKind::Binary: {
        std::string_view hex = trimmed(g.view());
        // The length goes into a short, hence no more than 32767 bytes.
        if (hex.size() % 2 || hex.size() / 2 > 32767)
            return badValue(g);
        // The extra byte keeps the buffer from being empty, so buf has an address even for a value
        // of no bytes.
        m_binary.resize(hex.size() / 2 + 1);
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0)
                return badValue(g);
            // "4F" gives 4 * 16 + 15 = 79.
            m_binary[i / 2] = (char)(hi * 16 + lo);
        }
        pItem->resval.rbinary.clen = (short)(hex.size() / 2);
        pItem->resval.rbinary.buf = m_binary.data();
        return Acad::eOk;
    }
    case DxfKind::None:
        break;
    }
    return badValue(g);
}

// Goes back one item only; a second call without a read in between changes nothing.
Acad::ErrorStatus DxfMemFiler::pushBackItem()
{
    m_at = m_last;
    return Acad::eOk;
}

// Steps over the marker only if it is the one asked for; otherwise the position stays, so a caller
// can try another name. The marker is compared as the file has it, case included. It counts as the
// last item read, so pushBackItem can return to it.
bool DxfMemFiler::atSubclassData(const char* subClassName)
{
    if (m_status != Acad::eOk || m_at >= m_end || m_at->code != AcDb::kDxfSubclass || !subClassName)
        return false;
    if (m_at->view() != subClassName)
        return false;
    m_marker = m_at->view();
    m_last = m_at++;
    return true;
}

// Each group must be one the drawing can keep and write again.
void DxfMemFiler::takeRest(std::vector<DxfRawGroup>& groups)
{
    // On a bad group the list keeps those before it and the error is in the filer's status, so the
    // caller must check that.
    groups.clear();
    groups.reserve(m_end - m_at);
    hostcore::KeptGroupCheck check;
    for (; m_at < m_end; ++m_at) {
        hostcore::DxfKind kind = hostcore::dxfKind(m_at->code);
        std::string_view v = m_at->view();
        if (!check.fits(m_at->code, v)) {
            Adesk::UInt64 h = 0;
            // Only references to other objects may be mended. The object's own handle is its
            // identity, and a bad one is an error.
            bool reference = (kind == hostcore::DxfKind::Id || kind == hostcore::DxfKind::Handle) &&
                             m_at->code != AcDb::kDxfHandle && m_at->code != AcDb::kDxfDimStyleHandle;
            if (!reference || !m_mend || hostcore::parseHandle(v, h)) {
                badValue(*m_at);
                return;
            }
            char hex[20];
            // to_chars writes hex digits in lower case; the loop brings them to the upper case
            // used for handles when writing.
            char* hexEnd = std::to_chars(hex, hex + sizeof hex, m_mend(m_mendContext, *m_at), 16).ptr;
            for (char* p = hex; p < hexEnd; ++p)
                if (*p >= 'a')
                    *p = (char)(*p - 'a' + 'A');
            groups.push_back(DxfRawGroup{ m_at->code, std::string(hex, hexEnd - hex) });
            continue;
        }
        // Texts are kept in the host's code page, numbers and binary data as the very characters
        // of the file.
        if (kind == hostcore::DxfKind::Text || kind == hostcore::DxfKind::Handle)
            v = m_codec ? m_codec->toHost(v, m_scratch) : v;
        groups.push_back(DxfRawGroup{ m_at->code, std::string(v) });
    }
}

// Reading looks up a layer or linetype for nearly every object: through an
// index of each table's names, extended as the reader adds records.
DxfMemFiler::NameIndex* DxfMemFiler::indexOf(TableKind kind, size_t upTo)
{
    auto* table = m_db ? hostcore::peekObject<AcDbSymbolTable>(m_db->tables[kind]) : nullptr;
    if (!table)
        return nullptr;
    NameIndex& index = m_index[kind];
    // Another table now stands in this place, so the ids gathered from the old one are dropped.
    if (index.table != table) {
        index = NameIndex();
        index.table = table;
    }
    const std::vector<AcDbObjectId>& records = AcDbHostAccess::records(table);
    // Callers pass SIZE_MAX for all records and 0 for none, which only sets the index up.
    upTo = std::min(upTo, records.size());
    if (index.indexed < upTo)
        index.ids.reserve(records.size());
    // indexed is a position in the records, not a count of names: erased or missing records are
    // passed over but still counted, so they are not visited again.
    for (; index.indexed < upTo; ++index.indexed) {
        AcDbObjectId id = records[index.indexed];
        auto* record = hostcore::peekObject<AcDbSymbolTableRecord>(id);
        const char* recordName = nullptr;
        if (!record || hostcore::isGone(id))
            continue;
        record->getName(recordName);
        // emplace keeps an entry that is already there, so of two records with one name the first
        // is found.
        index.ids.emplace(hostcore::foldName(recordName), id);
    }
    return &index;
}

// Brings the index up to date first, so records added since the last call are found. A null name,
// a missing table and an unknown name all give a null id.
AcDbObjectId DxfMemFiler::recordNamed(TableKind kind, const char* name)
{
    NameIndex* index = name ? indexOf(kind, SIZE_MAX) : nullptr;
    if (!index)
        return AcDbObjectId();
    hostcore::foldName(name).swap(m_folded);
    auto it = index->ids.find(m_folded);
    return it == index->ids.end() ? AcDbObjectId() : it->second;
}

// Indexes the newest record and tells whether its name is new: with records A, B, A the result is
// false and the name still leads to the first A. Call it right after adding the record. A lookup
// by name in between would index the record itself, and its name would then seem taken.
bool DxfMemFiler::indexLast(TableKind kind)
{
    auto* table = m_db ? hostcore::peekObject<AcDbSymbolTable>(m_db->tables[kind]) : nullptr;
    if (!table || AcDbHostAccess::records(table).empty())
        return true;
    const std::vector<AcDbObjectId>& records = AcDbHostAccess::records(table);
    // All records but the last, so that the emplace below tests its name against the earlier ones
    // only.
    NameIndex* index = indexOf(kind, records.size() - 1);
    auto* record = hostcore::peekObject<AcDbSymbolTableRecord>(records.back());
    const char* name = nullptr;
    if (record)
        record->getName(name);
    bool fresh = !name || index->ids.emplace(hostcore::foldName(name), records.back()).second;
    index->indexed = records.size();
    return fresh;
}

// Makes room for a known number of names before they come in, which saves growing the index step
// by step; no record is indexed here.
void DxfMemFiler::reserveIndex(TableKind kind, size_t count)
{
    if (NameIndex* index = indexOf(kind, 0))
        index->ids.reserve(count);
}

// Remembers one name and its id for the caller. A name not found is not remembered, so a record
// added later is still found.
AcDbObjectId DxfMemFiler::named(TableKind kind, const char* name, std::string& lastName, AcDbObjectId& lastId)
{
    if (!lastId.isNull() && lastName == name)
        return lastId;
    AcDbObjectId id = recordNamed(kind, name);
    if (!id.isNull()) {
        lastName = name;
        lastId = id;
    }
    return id;
}

// A layer the file names without defining it is made, as other programs
// do, so that no entity loses its layer.
AcDbObjectId DxfMemFiler::layerNamed(const char* name)
{
    AcDbObjectId id = named(kLayerTable, name, m_layerName, m_layer);
    if (!id.isNull() || !m_db || !name || !*name)
        return id;
    auto* table = hostcore::peekObject<AcDbLayerTable>(m_db->tables[kLayerTable]);
    if (!table)
        return id;
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    // The id stays null if the drawing has no such linetype.
    layer->setLinetypeObjectId(recordNamed(kLinetypeTable, "Continuous"));
    id = hostcore::addObject(m_db, layer, table->objectId());
    // The index needs no change here: the next lookup finds one more record and takes it in, so
    // the same name does not make a second layer.
    AcDbHostAccess::records(table).push_back(id);
    AcDbStub* stub = id;
    stub->writer = false;
    return id;
}

AcDbObjectId DxfMemFiler::linetypeNamed(const char* name)
{
    return named(kLinetypeTable, name, m_linetypeName, m_linetype);
}

// 0 stands for a class without a number, as well as for a filer that was given no numbers.
int DxfMemFiler::classNumber(const std::string& className) const
{
    if (!m_classNumbers)
        return 0;
    auto it = m_classNumbers->find(className);
    return it == m_classNumbers->end() ? 0 : it->second;
}

// ---- writing

void DxfMemFiler::putCode(int code)
{
    // Codes are set right in three columns: "  0", " 62", "100". Four-digit codes just take one
    // more.
    char buf[16];
    char* p = buf;
    if (code >= 0 && code < 10) {
        *p++ = ' ';
        *p++ = ' ';
    } else if (code >= 0 && code < 100) {
        *p++ = ' ';
    }
    p = std::to_chars(p, buf + sizeof buf, code).ptr;
    m_out->append(buf, p - buf);
    m_out->append("\r\n", 2);
}

// Adds the text as it is, so it must hold no line break; putText sees to that for free text.
void DxfMemFiler::putLine(std::string_view text)
{
    m_out->append(text.data(), text.size());
    m_out->append("\r\n", 2);
}

// Neither checks the code nor escapes the value, so the caller answers for both. On a reading
// filer or after an error it does nothing and reports nothing.
void DxfMemFiler::writeRaw(int code, std::string_view text)
{
    if (!m_out || m_status != Acad::eOk)
        return;
    putCode(code);
    putLine(text);
}

// Records the error as well as returning it, so the items written after it are held back too. A
// filer without an output string reports that it is reading.
Acad::ErrorStatus DxfMemFiler::refuse(int code)
{
    if (!m_out)
        return setError(Acad::eIsReading, "");
    return setError(Acad::eInvalidDxfCode, "组码 %d 不能写入这种值", code);
}

// The kind of restype decides which member of the union is read, so the caller must have filled
// the one that belongs to the code.
Acad::ErrorStatus DxfMemFiler::writeItem(const resbuf& item)
{
    using hostcore::DxfKind;
    AcDb::DxfCode code = (AcDb::DxfCode)item.restype;
    switch (hostcore::dxfKind(item.restype)) {
    case DxfKind::Text:
    case DxfKind::Handle:
        return writeItem(code, (const char*)item.resval.rstring);
    case DxfKind::Real:
        return writeReal(code, item.resval.rreal);
    case DxfKind::Point:
        return writePoint(code, item.resval.rpoint[0], item.resval.rpoint[1], &item.resval.rpoint[2]);
    case DxfKind::Int16:
    case DxfKind::Bool:
        return writeInt(code, item.resval.rint);
    case DxfKind::Int32:
        return writeInt(code, (Adesk::Int32)item.resval.rlong);
    case DxfKind::Int64:
        return writeInt(code, item.resval.mnInt64);
    case DxfKind::Id: {
        AcDbObjectId id;
        acdbGetObjectId(id, item.resval.rlname);
        return writeItem(code, id);
    }
    case DxfKind::Binary:
        // A negative length counts as no data.
        return writeItem(code, item.resval.rbinary.buf,
                         item.resval.rbinary.clen > 0 ? (Adesk::UInt32)item.resval.rbinary.clen : 0);
    case DxfKind::None:
        break;
    }
    return refuse(code);
}

namespace {

// The text in bytes the saved file's code page (the system's) reads: a byte
// that is no character of it (as a damaged file may have given a name) is
// written as the escape of its ANSI_1252 character.
std::string_view readableText(std::string_view text, std::string& scratch)
{
    // Returned without a copy if it is all ASCII or decodes as a whole; only a text with a bad
    // byte is taken apart below.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; }) ||
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), (int)text.size(), nullptr, 0) > 0)
        return text;
    scratch.clear();
    for (size_t i = 0; i < text.size();) {
        if ((unsigned char)text[i] < 0x80) {
            scratch += text[i++];
            continue;
        }
        size_t n = 0;
        // Tries one byte, then two, and takes the first length that makes exactly one character.
        // If neither does, n stays 0 and this byte alone becomes an escape.
        for (size_t k = 1; k <= 2 && !n && i + k <= text.size(); ++k)
            if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data() + i, (int)k, nullptr, 0) == 1)
                n = k;
        if (n) {
            scratch.append(text.data() + i, n);
            i += n;
            continue;
        }
        WCHAR w = 0;
        // The byte 0xE9, for one, is written as "\U+00E9".
        MultiByteToWideChar(1252, 0, text.data() + i, 1, &w, 1);
        char esc[8];
        snprintf(esc, sizeof esc, "\\U+%04X", (unsigned)w);
        scratch += esc;
        ++i;
    }
    return scratch;
}

}  // namespace

// Line breaks and other control characters would end the value's line:
// they are written as DXF writes them, "^J" for a line feed, and a caret
// that would read as such is written "^ ".
void DxfMemFiler::putText(std::string_view text)
{
    text = readableText(text, m_readable);
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A tab gives '\t' + '@' = 9 + 64 = 73, so "a<tab>b" is written "a^Ib". The text "^J" is
        // written "^ J", which toHost turns back into "^J".
        bool control = (unsigned char)c < 0x20;
        bool caret = c == '^' && i + 1 < text.size() && text[i + 1] >= '@' && text[i + 1] <= '_';
        if (!control && !caret)
            continue;
        m_out->append(text.data() + run, i - run);
        *m_out += '^';
        *m_out += control ? (char)(c + '@') : ' ';
        // The run restarts behind the character just replaced; what follows the last one is
        // written by putLine, along with the line's end.
        run = i + 1;
    }
    putLine(text.substr(run));
}

// Only codes of texts and handles take a string, so a number cannot slip in unchecked this way.
// Null is written as an empty value.
Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, const char* value)
{
    hostcore::DxfKind kind = hostcore::dxfKind(code);
    if (kind != hostcore::DxfKind::Text && kind != hostcore::DxfKind::Handle)
        return refuse(code);
    return writeGroup(code, value ? std::string_view(value) : std::string_view());
}

// Texts escaped; any other value as the file had it, once it has been
// found to be one its code holds.
Acad::ErrorStatus DxfMemFiler::writeGroup(int code, std::string_view value)
{
    hostcore::DxfKind kind = hostcore::dxfKind(code);
    if (!m_out || kind == hostcore::DxfKind::None)
        return refuse(code);
    if (m_status != Acad::eOk)
        return m_status;
    // A new marker closes the part before it, so that part's kept groups must go out before the
    // marker does.
    if (code == AcDb::kDxfSubclass && m_parts) {
        endPart();
        int nth = 0;
        auto seen = std::find_if(m_markersSeen.begin(), m_markersSeen.end(),
                                 [&](const std::pair<std::string, int>& m) { return m.first == value; });
        if (seen == m_markersSeen.end())
            m_markersSeen.emplace_back(std::string(value), 1);
        else
            nth = seen->second++;
        // Parts are told apart by marker and by how often it came before: the first time nth is 0,
        // the second time 1. The part found here is written when endPart is next called.
        for (const AppGroups::Part& part : *m_parts)
            if (part.marker == value && part.nth == nth)
                m_partOpen = &part;
    }
    putCode(code);
    if (kind == hostcore::DxfKind::Text)
        putText(value);
    else
        putLine(value);
    return Acad::eOk;
}

// The list is not copied and must stay in place until this is called again. A part still open from
// the last list is written first. The part behind an object's last marker needs endPart or another
// call of this method, since no further marker closes it.
void DxfMemFiler::keepParts(const std::vector<AppGroups::Part>* parts)
{
    endPart();
    m_parts = parts && !parts->empty() ? parts : nullptr;
    m_markersSeen.clear();
}

// The open part is cleared before its groups are written, so that a marker among them cannot start
// the same part again.
void DxfMemFiler::endPart()
{
    const AppGroups::Part* part = m_partOpen;
    m_partOpen = nullptr;
    if (part)
        hostcore::writeRawGroups(this, part->groups);
}

Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, bool value) { return writeInt(code, value ? 1 : 0); }

// Values out of range are refused, not cut down. Signed and unsigned forms both pass for 16 and 32
// bits, a Bool code takes just 0 or 1, and a code for reals gets the number as a double.
Acad::ErrorStatus DxfMemFiler::writeInt(int code, Adesk::Int64 value)
{
    using hostcore::DxfKind;
    DxfKind kind = hostcore::dxfKind(code);
    if (!m_out)
        return refuse(code);
    if (kind == DxfKind::Real)
        return writeReal(code, (double)value);
    bool fits = (kind == DxfKind::Int16 && value >= -32768 && value <= 65535) ||
                (kind == DxfKind::Bool && value >= 0 && value <= 1) ||
                (kind == DxfKind::Int32 && value >= INT32_MIN && value <= (Adesk::Int64)UINT32_MAX) ||
                kind == DxfKind::Int64;
    return fits ? putNumber(code, value) : refuse(code);
}

// The caller has checked code and value. Without a given precision, to_chars writes the shortest
// text that reads back as the same double, so 0.1 is "0.1" and 7.0 is "7", with a point in every
// locale.
template <class T> Acad::ErrorStatus DxfMemFiler::putNumber(int code, T value)
{
    if (m_status != Acad::eOk)
        return m_status;
    char buf[32];
    char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    putCode(code);
    putLine(std::string_view(buf, end - buf));
    return Acad::eOk;
}

// Takes Point codes too, as writePoint sends its x through here under one; its y and z come with
// codes for reals. Infinity and NaN are refused, as no reader here accepts them.
Acad::ErrorStatus DxfMemFiler::writeReal(int code, double value)
{
    hostcore::DxfKind kind = hostcore::dxfKind(code);
    if (!m_out || (kind != hostcore::DxfKind::Real && kind != hostcore::DxfKind::Point) || !isfinite(value))
        return refuse(code);
    return putNumber(code, value);
}

Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, double value) { return writeReal(code, value); }

// Code 10 gives groups 10, 20 and 30, or just the first two if z is null. The first code must be
// that of a point, which writeReal alone would not insist on. If a coordinate is refused, the
// status holds back those after it, but any before it are already written.
Acad::ErrorStatus DxfMemFiler::writePoint(int code, double x, double y, const double* z)
{
    if (hostcore::dxfKind(code) != hostcore::DxfKind::Point)
        return refuse(code);
    writeReal(code, x);
    writeReal(code + 10, y);
    if (z)
        writeReal(code + 20, *z);
    return m_status;
}

Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, const AcGePoint2d& value)
{
    return writePoint(code, value.x, value.y, nullptr);
}

Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, const AcGePoint3d& value)
{
    return writePoint(code, value.x, value.y, &value.z);
}

Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, const AcGeVector2d& value)
{
    return writePoint(code, value.x, value.y, nullptr);
}

Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, const AcGeVector3d& value)
{
    return writePoint(code, value.x, value.y, &value.z);
}

// Written in upper case without leading zeros, so 42 is "2A" and no handle is "0". Sixteen digits
// at most fit the buffer.
Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, const AcDbHandle& value)
{
    hostcore::DxfKind kind = hostcore::dxfKind(code);
    if (!m_out || (kind != hostcore::DxfKind::Handle && kind != hostcore::DxfKind::Id))
        return refuse(code);
    if (m_status != Acad::eOk)
        return m_status;
    char buf[20];
    char* end = std::to_chars(buf, buf + sizeof buf, value.value(), 16).ptr;
    for (char* p = buf; p < end; ++p)
        if (*p >= 'a')
            *p = (char)(*p - 'a' + 'A');
    putCode(code);
    putLine(std::string_view(buf, end - buf));
    return Acad::eOk;
}

// A reference the file cannot resolve (an object of another drawing, or
// one deleted) is written as none.
Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, const AcDbObjectId& value)
{
    AcDbStub* stub = value;
    // The stub must still have its object and belong to this filer's database; a filer without a
    // database writes every reference as none.
    bool ours = stub && stub->object && m_db && stub->database == m_db->self;
    return writeItem(code, ours ? stub->handle : AcDbHandle());
}

// At most 127 bytes, whose 254 digits fit the buffer. More is refused rather than split, so the
// caller must write long data as several groups. Null data is accepted only with size 0, which
// gives an empty value.
Acad::ErrorStatus DxfMemFiler::writeItem(AcDb::DxfCode code, const void* data, Adesk::UInt32 size)
{
    if (!m_out || hostcore::dxfKind(code) != hostcore::DxfKind::Binary || size > 127 || (size && !data))
        return refuse(code);
    if (m_status != Acad::eOk)
        return m_status;
    char hex[256];
    const Adesk::UInt8* p = (const Adesk::UInt8*)data;
    for (Adesk::UInt32 i = 0; i < size; ++i) {
        // The high half of the byte comes first, as readItem expects: 79 is written "4F".
        hex[2 * i] = "0123456789ABCDEF"[p[i] >> 4];
        hex[2 * i + 1] = "0123456789ABCDEF"[p[i] & 15];
    }
    putCode(code);
    putLine(std::string_view(hex, 2 * size));
    return Acad::eOk;
}
