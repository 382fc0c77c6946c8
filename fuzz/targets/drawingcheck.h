// The round trip every drawing file must survive: what the reader accepts
// saves as .dwg and as .dxf, and each saved file reads back to the same
// drawing; what it refuses leaves the drawing as it was. Shared by the fuzz
// targets and the regression tests of the Wine suite.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

enum class DrawingKind { Dwg, Dxf };

// What became of a file: its round trip held; or it broke; or the reader
// accepted a drawing that then could not be saved or read back, which a
// long campaign may pass over (KV_FUZZ_STRICT unset) to look for crashes.
class DrawingCheck {
public:
    enum Outcome { kHolds, kBroken, kUnsaved };
    DrawingCheck() = default;
    static DrawingCheck broken(const std::string& what) { return DrawingCheck(kBroken, what); }
    static DrawingCheck unsaved(const std::string& what) { return DrawingCheck(kUnsaved, what); }

    bool holds() const { return m_outcome == kHolds; }
    // A finding: broken, or unsaved where strict.
    bool fails(bool strict) const { return m_outcome == kBroken || (strict && m_outcome == kUnsaved); }
    Outcome outcome() const { return m_outcome; }
    const std::string& what() const { return m_what; }

private:
    DrawingCheck(Outcome outcome, const std::string& what) : m_outcome(outcome), m_what(what) {}
    Outcome m_outcome = kHolds;
    std::string m_what;
};

// Runs the check on the file's bytes, with scratch files in dir (ending in
// its separator).
DrawingCheck checkDrawingFile(const uint8_t* data, size_t size, DrawingKind kind, const std::string& dir);
