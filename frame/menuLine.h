// The line grammar of the menu file, which the module list shares: how a
// line is read, what kind it is, and where its bracketed fields lie. Every
// copy is bounded by the destination's size.
#pragma once

#include <stddef.h>
#include <stdio.h>

namespace menuLine {

enum Kind { kOther = 0, kBarHeader = 1, kForward = 2, kBack = 3, kItem = 4 };

// Opens the file for reading: in binary, so that a Ctrl-Z byte does not end
// it as the C run-time's text mode would, and past a UTF-8 byte-order mark
// that an editor may have put first. Null when it cannot be opened.
FILE* openFile(const char* path);

// Reads one line into line[size] without its line feed; a carriage return
// just before the line feed is dropped, as text mode drops it. A line is
// handed on only once its line feed is read: the end of the file and a read
// error both end reading, and what was gathered since the last line feed
// counts for nothing. A longer line keeps its start, the rest is dropped,
// and cut is set.
bool readLine(FILE* file, char* line, size_t size, bool& cut);

// The line's kind, from its first characters after leading spaces and tabs.
int classify(const char* line);

// Copies from pos up to "]" or the line's end, at most size - 1 bytes; pos
// is left where copying stopped.
void readField(const char*& pos, char* dest, size_t size);

// Where the next field starts: just after the next "[" from pos, or the
// line's end when none is left.
const char* nextField(const char* pos);

// Where a header's bar name starts: three characters on from the first
// asterisk, but never past the line's end.
const char* barName(const char* line);

}  // namespace menuLine
