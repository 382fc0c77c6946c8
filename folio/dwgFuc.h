// The host seen from the project manager: whether it can take a drawing
// now, and opening one through its automation interface.
#pragma once

// True when no drawing is open in the host, or when a command, script or
// program runs in the current one (the user is told so).
bool isAcadBusy();

// Opens the drawing through the host's automation Documents.Open(path,
// read-only false); true when a document came back. The host's own
// exception is shown to the user with its description.
bool openDwgByAutomation(const char* path);
