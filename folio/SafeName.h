// Names that become one part of a path: projects, categories, drawings and
// documents. The project file reader and the dialogs that ask for new names
// share these checks, so every project the system writes reads back.
#pragma once

// The reader's rule: no separator or drive colon, and not "." or "..".
bool isPlainName(const char* name);

// A name a new project, drawing or document may take: a plain name that is
// not empty and can be a file name (no * ? " < > |, no control character, no
// double-byte character cut in half, no device name such as CON or "nul.x",
// no dot or space at its end).
bool isSafeName(const char* name);
