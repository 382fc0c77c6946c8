// What the host tests share: a fixture with one fresh drawing and recording
// reactors, and a way to act while a command waits for input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acdocman.h"
#include "aced.h"
#include "harness.h"

// Document and editor events, one line each, in the order they came.
class EventLog {
public:
    void add(const std::string& line) { m_lines.push_back(line); }
    const std::vector<std::string>& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

class DocRecorder : public AcApDocManagerReactor {
public:
    explicit DocRecorder(EventLog& log) : m_log(log) { acDocManager->addReactor(this); }
    ~DocRecorder() override { acDocManager->removeReactor(this); }
    void documentCreated(AcApDocument* pDoc) override;
    void documentToBeDestroyed(AcApDocument* pDoc) override;
    void documentDestroyed(const char* fileName) override;

private:
    EventLog& m_log;
};

class EditorRecorder : public AcEditorReactor {
public:
    explicit EditorRecorder(EventLog& log) : m_log(log) { acedEditor->addReactor(this); }
    ~EditorRecorder() override { acedEditor->removeReactor(this); }
    void commandWillStart(const char* cmdStr) override { m_log.add(std::string("willStart ") + cmdStr); }
    void commandEnded(const char* cmdStr) override { m_log.add(std::string("ended ") + cmdStr); }
    void commandCancelled(const char* cmdStr) override { m_log.add(std::string("cancelled ") + cmdStr); }
    void commandFailed(const char* cmdStr) override { m_log.add(std::string("failed ") + cmdStr); }
    void saveComplete(AcDbDatabase* pDwg, const char* pActualName) override;

private:
    EventLog& m_log;
};

// Starts every test with exactly one new drawing open and the recorders
// attached to an empty log.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::vector<std::string>& events() const { return m_log.lines(); }

    EventLog m_log;
    DocRecorder* m_docRecorder = nullptr;
    EditorRecorder* m_editorRecorder = nullptr;
};

std::vector<AcApDocument*> openDocuments();
std::string cmdNames();
// The child window of the main frame that shows the document.
HWND documentWindow(const char* fileName);
// Runs the action from the message loop once the queued messages are done:
// with a command waiting for input, while it waits.
void whenIdle(std::function<void()> action);
// Runs the host's queued input until it is idle again.
void settle();

// For its life the main frame sits off the screen: other programs on the
// same screen move the pointer and click where their own windows are, and
// only the input a test posts reaches the host's windows.
class FrameOffScreen {
public:
    FrameOffScreen();
    ~FrameOffScreen();
    FrameOffScreen(const FrameOffScreen&) = delete;
    FrameOffScreen& operator=(const FrameOffScreen&) = delete;

private:
    RECT m_rect{};
};

// A command of the tests' own, registered for the life of the object.
class TestCommand {
public:
    TestCommand(const char* name, void (*fn)());
    ~TestCommand();

private:
    std::string m_name;
};

// What the command KVWHERE saw when it last ran.
struct WhereRecord {
    int runs = 0;
    AcApDocument* current = nullptr;
    bool quiescent = true;
    std::string cmdNames;
};
extern WhereRecord g_where;
void whereCommand();

class AcDbDatabase;
class AcDbEntity;

// The classes of the live entities of the drawing's model space, oldest
// first ("AcDbLine", "AcDbCircle").
std::vector<std::string> modelSpace(AcDbDatabase* pDb);
// Writes a drawing holding the given number of lines to the path.
void writeDrawingFile(const std::string& path, int lines);
// Writes a drawing holding the entities, which it closes, to the path.
void writeDrawingFile(const std::string& path, const std::vector<AcDbEntity*>& entities);
// True when the two files hold the same bytes.
bool sameFile(const std::string& a, const std::string& b);
