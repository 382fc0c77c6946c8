// A project in memory: its file part and the folder that holds the file.
#pragma once

#include <string>

#include "ProjectFile.h"

// The path absolute, "." and ".." resolved, forward slashes turned, short
// names made long where the file exists.
std::string longPathOf(const char* path);

class CProject : public CProjectFile {
public:
    // The project's directory: the project file's full path cut at its last
    // backslash. Every entry path is built from it.
    char m_prjPath[256] = "";

    // Asks for a name and a folder, makes the project's folder there and a
    // new project file in it, with the default categories, written once.
    // False when the user cancels or nothing could be made.
    bool create();
    // Opens the existing project file and reads it; the file stays open,
    // for reading and writing, as long as the project does.
    bool open(const char* fullName);
    // Rewrites the whole project file.
    bool save() { return writeFile(); }
    const char* getPrjPath() const { return m_prjPath; }
    // Whether path names this project's file: the same volume and file
    // index as the file it holds open, or else the same full long path, so
    // that a short name, another case, forward slashes, "." and ".."
    // segments and a link all name the one project.
    bool isFile(const char* path) const;
};
