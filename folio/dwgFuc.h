// folio's two plain functions for drawings in the host.
#pragma once

// True when the host cannot take a drawing operation now: no drawing is
// open, or a command, script or program runs in the current one (said in
// a message).
bool isAcadBusy();

// Opens the drawing through the host's automation interface, not read-only;
// true when a document came back. An error the interface raises is shown.
bool openDwgByAutomation(const char* path);
