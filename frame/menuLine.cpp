/*
 * openFile leaves the stream at the first byte of text, and readLine then fills the caller's
 * buffer a line at a time. classify, barName, nextField and readField work on that buffer by
 * pointer and leave it unchanged. The stream's position is the only state kept between calls.
 */
#include "menuLine.h"

#include <string.h>

namespace menuLine {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}

FILE* openFile(const char* path)
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return nullptr;
    static const char kBom[3] = { '\xEF', '\xBB', '\xBF' };
    char head[3];
    // A file under three bytes is rewound too; rewind also clears the end-of-file flag, on which
    // readLine would give up at once.
    if (fread(head, 1, sizeof head, file) != sizeof head || memcmp(head, kBom, sizeof head) != 0)
        rewind(file);
    return file;
}

bool readLine(FILE* file, char* line, size_t size, bool& cut)
{
    cut = false;
    if (feof(file) || ferror(file))
        return false;
    size_t len = 0;
    for (;;) {
        int c = fgetc(file);
        if (c == EOF)
            return false;
        if (c == '\n')
            break;
        if (c == '\r') {
            // A carriage return elsewhere stays in the text and the byte after it is put back:
            // "a\rb\n" gives "a\rb".
            int next = fgetc(file);
            if (next == '\n')
                break;
            if (next != EOF)
                ungetc(next, file);
        }
        // One byte is kept for the terminator: with size 4, "abcdef" gives "abc" and sets cut.
        if (len + 1 < size)
            line[len++] = (char)c;
        else
            cut = true;
    }
    line[len] = '\0';
    return true;
}

int classify(const char* line)
{
    while (isBlank(*line))
        ++line;
    switch (line[0]) {
    case '*':
        return line[1] == '*' ? kBarHeader : kOther;
    case '-':
        return line[1] == '>' ? kForward : kOther;
    case '/':
        // The end is tested here so that line[2] is not read past the terminator.
        if (line[1] == '/' || line[1] == '\0')
            return kOther;
        return line[2] == '*' ? kBarHeader : kOther;
    case '<':
        return line[1] == '-' ? kBack : kOther;
    case '[':
        return kItem;
    default:
        return kOther;
    }
}

void readField(const char*& pos, char* dest, size_t size)
{
    size_t n = 0;
    // On a full buffer pos stays inside the field; nextField then skips the rest, up to the next
    // "[".
    while (*pos && *pos != ']' && n + 1 < size)
        dest[n++] = *pos++;
    dest[n] = '\0';
}

const char* nextField(const char* pos)
{
    const char* open = strchr(pos, '[');
    return open ? open + 1 : pos + strlen(pos);
}

const char* barName(const char* line)
{
    const char* pos = strchr(line, '*');
    if (!pos)
        return line + strlen(line);
    for (int i = 0; i < 3 && *pos; ++i)
        ++pos;
    return pos;
}

}  // namespace menuLine
