// A document of the host and the document manager's host side.
#pragma once

#include "docwindow.h"
#include "hostimpl.h"
#include "inputpoints.h"

#include <memory>

class Document : public AcApDocument {
public:
    // The document owns the drawing.
    Document(const std::string& fileName, std::unique_ptr<AcDbDatabase> db, bool readOnly);
    ~Document() override;

    const char* fileName() const override { return m_fileName.c_str(); }
    AcDbDatabase* database() const override { return m_db.get(); }
    bool isQuiescent() const override;
    AcEdInputPointManager* inputPointManager() override;

    // Unique among the documents of the session.
    unsigned serial() const { return m_serial; }
    void setFileName(const std::string& fileName);
    // Saved or opened at least once: the name is a full path.
    bool hasPath() const { return m_fileName.find('\\') != std::string::npos; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    InputQueue& input() { return m_input; }
    CDocWindow& window() { return m_window; }
    InputPointManager& inputPoints() { return m_inputPoints; }

private:
    // Members go last first: the window before the drawing it shows.
    unsigned m_serial;
    std::string m_fileName;
    std::unique_ptr<AcDbDatabase> m_db;
    bool m_readOnly;
    InputQueue m_input;
    InputPointManager m_inputPoints;
    CDocWindow m_window;
};

namespace hostcore {

Document* currentDocument();
// Null when the document is not open.
Document* openDocument(const AcApDocument* doc);
// A new document around a new default drawing, made current.
Document* newDocument(bool passInput);
// Opens a drawing file as a new document and makes it current; a file that
// is already open makes its document current instead. Null, with the reason
// in why, when the file cannot be read; every open document stays as it was.
Document* openDrawing(const char* path, bool readOnly, bool passInput, std::string& why);
// byItsCommand: the close comes from the command that runs in the document.
Acad::ErrorStatus closeDocument(Document* doc, bool byItsCommand);
// Writes the document's drawing; with rename the document takes the new
// name. saveComplete follows a good write.
bool saveDocument(Document* doc, const std::string& path, bool rename, std::string& why);
// The open documents, oldest first.
std::vector<Document*> openDocuments();
// Some open document holds changes that were not saved.
bool anyDocumentModified();
// The main frame closes, with every document, without asking again: the
// user has answered for each drawing's changes (hostapp.cpp).
void closeFrame();
// The frame's close box: QUIT runs at the command line, after whatever
// command runs now is cancelled, and asks there about unsaved changes.
void quitAtCommandLine();
// Puts the current document's window over the frame's drawing area.
void placeDocumentWindows();
CRect drawingArea();
void notifySaveComplete(AcDbDatabase* pDb, const char* actualName);

// Drawing files (drawingfile.cpp), the one place that tells their kinds
// apart. The full path of a typed name; false, with the reason, when it
// does not make one that fits MAX_PATH.
bool fullPath(const std::string& name, std::string& path, std::string& why);
// A path whose file name has no extension gets ".dwg".
std::string withDrawingExtension(const std::string& path);
std::unique_ptr<AcDbDatabase> newDrawing();
// Null, with the reason in why, when the file cannot be read.
std::unique_ptr<AcDbDatabase> readDrawing(const std::string& path, std::string& why);
bool writeDrawing(AcDbDatabase* pDb, const std::string& path, std::string& why);

// The automation interface of the application object (automation.cpp).
IDispatch* newApplicationDispatch();

}  // namespace hostcore
