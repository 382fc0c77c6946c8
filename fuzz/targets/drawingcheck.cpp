#include "drawingcheck.h"

#include <stdio.h>
#include <stdlib.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "dbmain.h"

namespace {

bool writeBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

bool readBytes(const std::string& path, std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    fclose(f);
    return true;
}

bool holdsHandle(int code)
{
    return code == 5 || code == 105 || (code >= 320 && code <= 369) || (code >= 390 && code <= 399) ||
           code == 480 || code == 481 || code == 1005;
}

// A group code line as the host writes it: blanks, then digits (a minus
// sign before them at most), then CR.
bool isCodeLine(const std::string& text, size_t at, size_t end)
{
    while (at < end && text[at] == ' ')
        ++at;
    if (at < end && text[at] == '-')
        ++at;
    size_t digits = at;
    while (at < end && text[at] >= '0' && text[at] <= '9')
        ++at;
    return at > digits && at + 1 == end && text[at] == '\r';
}

// The drawing as its .dxf file gives it: every object, table and header
// value the host keeps. The handles the writer makes up for what is no
// object of the drawing (block begin and end markers, a default plot style)
// a .dwg file does not keep, so they are compared by their order alone, and
// so is the handle seed. Empty when it cannot be saved, or when what was
// written is not whole (a value that breaks its line, a record with two
// handles, a handle that names nothing). With firstDxf, what the first
// .dxf may change (sameAfterFirstDxf) is set aside: the classes of .dwg
// proxies are those the proxies of this file give the numbers of, which go
// to proxyClasses, or, where that file was read back, those proxyClasses
// names.
std::string contentOf(AcDbDatabase& db, const std::string& path, bool firstDxf = false,
                      std::set<std::string>* proxyClasses = nullptr, bool readBack = false)
{
    std::string text;
    if (db.dxfOut(path.c_str()) != Acad::eOk || !readBytes(path, text))
        return std::string();
    std::vector<std::pair<int, std::string>> groups;
    for (size_t at = 0; at < text.size();) {
        size_t codeEnd = text.find('\n', at);
        if (codeEnd == std::string::npos || !isCodeLine(text, at, codeEnd))
            return std::string();
        size_t valueEnd = text.find('\n', codeEnd + 1);
        if (valueEnd == std::string::npos)
            valueEnd = text.size();
        groups.emplace_back(atoi(text.c_str() + at), text.substr(codeEnd + 1, valueEnd - codeEnd - 1));
        at = valueEnd + 1;
    }
    auto isObject = [&db](const std::string& handle) {
        AcDbObjectId id;
        return db.getAcDbObjectId(id, false, AcDbHandle(strtoull(handle.c_str(), nullptr, 16))) == Acad::eOk;
    };
    std::map<std::string, std::string> madeUp;
    std::map<std::string, std::string> recordOf;   // what each handle of the file is given to
    std::string type, plotStyle;
    int handles = 0;
    bool marked = false;
    std::vector<bool> own(groups.size());   // the groups that are records' own handles
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        if (g.first == 0) {
            type = g.second;
            handles = 0;
            marked = false;
        }
        marked = marked || g.first == 100;
        if (firstDxf && type == "ACDBDICTIONARYWDFLT\r" && g.first == 340)
            plotStyle = g.second;
        // A record's own handle comes ahead of its first marker; a class's
        // data may hold a group 5 of its own.
        if ((g.first == 5 || g.first == 105) && !marked) {
            own[i] = true;
            // One record, one handle.
            if (++handles > 1)
                return std::string();
            recordOf.emplace(g.second, type);
            bool seed = i > 0 && groups[i - 1].first == 9 && groups[i - 1].second == "$HANDSEED\r";
            if (seed || !isObject(g.second))
                madeUp.emplace(g.second, "~" + std::to_string(madeUp.size()) + "\r");
        }
    }
    if (!plotStyle.empty()) {
        // Numbered without it, so that the others keep their numbers.
        madeUp.clear();
        for (size_t i = 0; i < groups.size(); ++i) {
            const auto& g = groups[i];
            bool seed = i > 0 && groups[i - 1].first == 9 && groups[i - 1].second == "$HANDSEED\r";
            if (own[i] && g.second != plotStyle && (seed || !isObject(g.second)))
                madeUp.emplace(g.second, "~" + std::to_string(madeUp.size()) + "\r");
        }
        madeUp[plotStyle] = "~default plot style\r";
    }
    // A file is whole only when every handle it refers to names an object,
    // or a record the writer adds of its own (not a block's markers).
    for (const auto& g : groups) {
        if (!holdsHandle(g.first) || g.first == 5 || g.first == 105 || strtoull(g.second.c_str(), nullptr, 16) == 0 ||
            isObject(g.second))
            continue;
        auto found = recordOf.find(g.second);
        if (found == recordOf.end() || found->second == "BLOCK\r" || found->second == "ENDBLK\r")
            return std::string();
    }
    // The classes of proxies of .dwg records: by the numbers they give in
    // the file that wrote them, by name after.
    std::set<std::string> numbers, ownClasses;
    std::set<std::string>& names = proxyClasses ? *proxyClasses : ownClasses;
    const bool byNumber = !readBack;
    bool inProxy = false;
    for (const auto& g : groups) {
        if (g.first == 0)
            inProxy = g.second == "ACAD_PROXY_OBJECT\r" || g.second == "ACAD_PROXY_ENTITY\r";
        else if (inProxy && g.first == 91)
            numbers.insert(g.second);
    }
    int classes = 0;
    // Whether the record from this group on is set aside.
    auto setAside = [&](size_t at) {
        size_t end = at + 1;
        while (end < groups.size() && groups[end].first != 0)
            ++end;
        const std::string& kind = groups[at].second;
        if (kind == "CLASS\r") {
            std::string name;
            for (size_t i = at + 1; i < end; ++i)
                if (groups[i].first == 2)
                    name = groups[i].second;
            if (byNumber && numbers.count(std::to_string(500 + classes++) + "\r"))
                names.insert(name);
            return names.count(name) > 0;
        }
        for (size_t i = at + 1; i < end; ++i) {
            const auto& g = groups[i];
            if (kind == "ACDBPLACEHOLDER\r" && g.first == 5 && g.second == plotStyle)
                return true;
        }
        return false;
    };
    // Whether the entry of a dictionary from this group (its key) on names an
    // object the file does not hold.
    auto unwritten = [&](size_t at) {
        if (groups[at].first != 3 || at + 1 >= groups.size())
            return false;
        const auto& id = groups[at + 1];
        return (id.first == 350 || id.first == 360) && strtoull(id.second.c_str(), nullptr, 16) != 0 &&
               !recordOf.count(id.second);
    };
    std::string content;
    bool aside = false, proxy = false, dictionary = false;
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        if (g.first == 0) {
            aside = firstDxf && setAside(i);
            proxy = g.second == "ACAD_PROXY_OBJECT\r" || g.second == "ACAD_PROXY_ENTITY\r";
            dictionary = g.second == "DICTIONARY\r" || g.second == "ACDBDICTIONARYWDFLT\r";
        }
        if (aside || (firstDxf && proxy && g.first == 91))
            continue;
        if (firstDxf && dictionary && unwritten(i)) {
            ++i;
            continue;
        }
        // A group 5 of a class's data is no handle.
        const bool handle = holdsHandle(g.first) && (own[i] || (g.first != 5 && g.first != 105));
        auto found = handle ? madeUp.find(g.second) : madeUp.end();
        content += std::to_string(g.first) + "\n" + (found == madeUp.end() ? g.second : found->second) + "\n";
    }
    return content;
}

std::string g_dir;

// A text without its escapes of characters (\U+XXXX) and without the bytes
// of other characters than ASCII.
std::string asciiOf(const std::string& text)
{
    std::string ascii;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\\U+") == 0 && i + 7 <= text.size()) {
            i += 6;
            continue;
        }
        if ((unsigned char)text[i] < 0x80)
            ascii += text[i];
    }
    return ascii;
}

// What the first .dxf saved of a drawing may change, and nothing else:
// - The default plot style other programs look for, which the writer adds
//   where the drawing's plot style names lack one: a handle it makes up in
//   the drawing, an object of its own in the drawing read back, written
//   where its handle falls. It is left out, and named so wherever referred
//   to (contentOf).
// - The classes of proxies of .dwg records. Such a proxy goes into DXF as
//   AutoCAD keeps one (ACAD_PROXY_OBJECT or ACAD_PROXY_ENTITY, its class's
//   number and its bytes), and the reader keeps that record as it came,
//   without giving it its class back: the classes the proxies give the
//   numbers of are left out, and so are those numbers (contentOf).
// - The entries of dictionaries that hold what DXF keeps elsewhere or not
//   at all (an entity: DXF files entities in their blocks alone). The file
//   has the key and no record of its object, and the reader leaves such a
//   key out: so does the check (contentOf).
// - Texts with bytes the system's code page cannot read, as only a damaged
//   .dwg gives them: the writer gives those bytes as the escapes of what
//   they are in the DXF default code page, and the reader turns an escape
//   into the system's character where it has one. Such a text (one written
//   with an escape) need only keep its ASCII characters.
// The drawing read back must give what the drawing gave, but for those.
bool sameAfterFirstDxf(AcDbDatabase& db, AcDbDatabase& back, const std::string& dump, std::string& before,
                       std::string& after)
{
    std::set<std::string> proxyClasses;
    before = contentOf(db, dump, true, &proxyClasses);
    after = contentOf(back, dump, true, &proxyClasses, true);
    if (before.empty() || after.empty())
        return false;
    if (before == after)
        return true;
    for (size_t a = 0, b = 0; a < before.size() || b < after.size();) {
        size_t aEnd = before.find('\n', a), bEnd = after.find('\n', b);
        if (aEnd == std::string::npos || bEnd == std::string::npos)
            return false;
        const std::string x = before.substr(a, aEnd - a), y = after.substr(b, bEnd - b);
        if (x != y && (x.find("\\U+") == std::string::npos || asciiOf(x) != asciiOf(y)))
            return false;
        a = aEnd + 1;
        b = bEnd + 1;
    }
    return true;
}

// The first line where two texts part, for the report; both are kept in
// the scratch folder to be compared whole.
std::string firstDifference(const std::string& a, const std::string& b)
{
    writeBytes(g_dir + "expected.txt", a);
    writeBytes(g_dir + "found.txt", b);
    size_t at = 0, line = 1;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        if (a[at] == '\n')
            ++line;
        ++at;
    }
    auto lineAt = [](const std::string& s, size_t at) {
        size_t begin = s.rfind('\n', at ? at - 1 : 0);
        begin = begin == std::string::npos || at == 0 ? 0 : begin + 1;
        size_t end = s.find('\n', at);
        return s.substr(begin, (end == std::string::npos ? s.size() : end) - begin);
    };
    return "line " + std::to_string(line) + ": \"" + lineAt(a, at) + "\" against \"" + lineAt(b, at) + "\"";
}

// Saves the drawing to the path and reads it back (into a drawing of its own
// unless into is given); content is what it reads back to.
DrawingCheck roundTrip(AcDbDatabase& db, const std::string& path, const std::string& dump, std::string& content,
                       AcDbDatabase* into = nullptr)
{
    const std::string kind = path.substr(path.size() - 4);
    if (db.saveAs(path.c_str()) != Acad::eOk)
        return DrawingCheck::unsaved("the drawing cannot be saved as " + kind);
    AcDbDatabase own(false, true);
    AcDbDatabase& back = into ? *into : own;
    if (back.readDwgFile(path.c_str()) != Acad::eOk)
        return DrawingCheck::unsaved("the saved " + kind + " cannot be read back");
    content = contentOf(back, dump);
    if (content.empty())
        return DrawingCheck::unsaved("the " + kind + " read back cannot be saved as a whole .dxf");
    return DrawingCheck();
}

DrawingCheck differs(const std::string& what, const std::string& expected, const std::string& found)
{
    return DrawingCheck::broken(what + " reads back otherwise: " + firstDifference(expected, found));
}

}  // namespace

DrawingCheck checkDrawingFile(const uint8_t* data, size_t size, DrawingKind kind, const std::string& dir)
{
    const std::string input = dir + (kind == DrawingKind::Dwg ? "input.dwg" : "input.dxf");
    const std::string asDwg = dir + "saved.dwg", asDxf = dir + "saved.dxf", dump = dir + "content.dxf";
    g_dir = dir;
    if (!writeBytes(input, std::string((const char*)data, size)))
        return DrawingCheck::broken("cannot write " + input);

    AcDbDatabase db(true, true);
    const std::string before = contentOf(db, dump);
    if (before.empty())
        return DrawingCheck::broken("a new drawing cannot be saved");
    if (db.readDwgFile(input.c_str()) != Acad::eOk) {
        std::string after = contentOf(db, dump);
        return after == before ? DrawingCheck() : differs("after a failed read the drawing", before, after);
    }

    const std::string read = contentOf(db, dump);
    if (read.empty())
        return DrawingCheck::unsaved("the drawing read cannot be saved as a whole .dxf");
    std::string again;
    DrawingCheck result = roundTrip(db, asDwg, dump, again);
    if (!result.holds())
        return result;
    if (again != read)
        return differs("the saved .dwg", read, again);
    AcDbDatabase back(false, true);
    result = roundTrip(db, asDxf, dump, again, &back);
    if (!result.holds() || again == read)
        return result;
    // The first .dxf the host writes of a drawing may change what
    // sameAfterFirstDxf allows, and nothing else; from then on the drawing
    // must stay as it is, through either file.
    std::string readAside, againAside;
    if (!sameAfterFirstDxf(db, back, dump, readAside, againAside))
        return differs("the saved .dxf", readAside.empty() ? read : readAside, againAside.empty() ? again : againAside);
    const std::string settled = again;
    for (const std::string* saved : { &asDwg, &asDxf }) {
        result = roundTrip(back, *saved, dump, again);
        if (!result.holds())
            return result;
        if (again != settled)
            return differs("once saved as .dxf, the saved " + saved->substr(saved->size() - 4), settled, again);
    }
    return DrawingCheck();
}
