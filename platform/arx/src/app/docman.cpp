// The document manager: open documents in their opening order, the current
// one, reactors, activation, closing and strings sent for execution.
#include "document.h"

#include "dbmain.h"
#include <afxwin.h>
#include <stdio.h>
#include <algorithm>
#include <memory>

// Owns the open documents and decides which one is current, moving the working database, the
// visible window and the frame title along with it. Opening and activating go through
// makeCurrent(), as does closing the current document when another is left. Reactors are called in
// the middle of adding and closing and may themselves open or close documents, so add() looks its
// document up again after them. Input that belongs to no document waits in a session queue until
// one becomes current.
ACRX_HOST_MEMBERS(AcApDocument, AcRxObject)
ACRX_HOST_MEMBERS(AcApDocumentIterator, AcRxObject)
ACRX_HOST_MEMBERS(AcApDocManagerReactor, AcRxObject)
ACRX_HOST_MEMBERS(AcApDocManager, AcRxObject)

void AcApDocManagerReactor::documentCreated(AcApDocument*) {}
void AcApDocManagerReactor::documentToBeDestroyed(AcApDocument*) {}
void AcApDocManagerReactor::documentDestroyed(const char*) {}

namespace {
unsigned g_documentsMade = 0;
}

Document::Document(const std::string& fileName, std::unique_ptr<AcDbDatabase> db, bool readOnly)
    : m_serial(++g_documentsMade), m_fileName(fileName), m_db(std::move(db)), m_readOnly(readOnly), m_inputPoints(this),
      m_window(this)
{
}

Document::~Document() = default;

// Text typed halfway, such as "LIN" with no space or Enter behind it, does not count as pending; a
// finished answer or an Escape in the queue does.
bool Document::isQuiescent() const
{
    return hostcore::commandsRunningIn(this) == 0 && !m_input.holdsAnswer();
}

AcEdInputPointManager* Document::inputPointManager() { return &m_inputPoints; }

void Document::setFileName(const std::string& fileName)
{
    m_fileName = fileName;
    if (m_window.m_hWnd)
        m_window.SetWindowText(fileName.c_str());
}

namespace {

// A document is known by its serial as well as its address, which a later
// document may be given.
struct DocumentRef {
    Document* doc;
    unsigned serial;
};

class DocumentIterator : public AcApDocumentIterator {
public:
    explicit DocumentIterator(std::vector<DocumentRef> docs) : m_docs(std::move(docs)) {}
    bool done() const override
    {
        // Even asking done() may move the position forward past closed documents, which is why
        // m_at is mutable.
        skipClosed();
        return m_at >= m_docs.size();
    }
    void step() override
    {
        skipClosed();
        if (m_at < m_docs.size())
            ++m_at;
    }
    AcApDocument* document() override { return done() ? nullptr : m_docs[m_at].doc; }

private:
    void skipClosed() const
    {
        while (m_at < m_docs.size()) {
            // openDocument compares addresses without reading through the pointer, so one to a
            // closed document may be passed. The serial then tells apart a later document at the
            // same address: a stored 3 against a live 5 means the listed one is gone.
            Document* open = hostcore::openDocument(m_docs[m_at].doc);
            if (open && open->serial() == m_docs[m_at].serial)
                break;
            ++m_at;
        }
    }
    std::vector<DocumentRef> m_docs;
    mutable size_t m_at = 0;
};

class DocManager : public AcApDocManager {
public:
    AcApDocument* curDocument() const override { return m_current; }
    // While the reactors hear that a document is destroyed, the count still
    // holds it: the end of the last document is told with a count of 1.
    int documentCount() const override { return (int)m_docs.size() + m_telling; }

    AcApDocumentIterator* newAcApDocumentIterator() override
    {
        std::vector<DocumentRef> docs;
        for (auto& d : m_docs)
            docs.push_back({ d.get(), d->serial() });
        return new DocumentIterator(std::move(docs));
    }

    Acad::ErrorStatus activateDocument(AcApDocument* pTarget, bool bPassScript) override
    {
        Document* doc = find(pTarget);
        if (!doc)
            return Acad::eInvalidInput;
        makeCurrent(doc, bPassScript);
        return Acad::eOk;
    }

    Acad::ErrorStatus closeDocument(AcApDocument* pTarget) override
    {
        return close(find(pTarget), false);
    }

    Acad::ErrorStatus sendStringToExecute(AcApDocument* pTarget, const char* pszExecute, bool bActivate,
                                          bool bWrapUpInactiveDoc, bool bEchoString) override
    {
        if (!pszExecute)
            return Acad::eInvalidInput;
        Document* doc = find(pTarget);
        // A null target is accepted only while no document is open; its text then goes to the
        // session queue through inputOf(). A target that is given has to be an open document.
        if (pTarget ? !doc : !m_docs.empty())
            return Acad::eInvalidInput;
        if (doc && bActivate && doc != m_current) {
            // The Escape goes ahead of all that waits in the document being left, so the command
            // running there reads it first. makeCurrent gets false, so input typed ahead stays
            // with that document.
            if (bWrapUpInactiveDoc && m_current && hostcore::commandsRunningIn(m_current))
                m_current->input().cancelFirst();
            makeCurrent(doc, false);
        }
        hostcore::inputOf(doc).append(pszExecute, bEchoString);
        hostcore::wakeInput();
        return Acad::eOk;
    }

    void addReactor(AcApDocManagerReactor* r) override { m_reactors.add(r); }
    void removeReactor(AcApDocManagerReactor* r) override { m_reactors.remove(r); }

    void pushResourceHandle(HINSTANCE hNewResourceFile) override
    {
        m_resourceStack.push_back(AfxGetResourceHandle());
        AfxSetResourceHandle(hNewResourceFile);
    }
    void popResourceHandle() override
    {
        if (m_resourceStack.empty())
            return;
        AfxSetResourceHandle(m_resourceStack.back());
        m_resourceStack.pop_back();
    }

    // What the host itself uses.

    Document* current() const { return m_current; }

    // Also the test for whether a pointer still stands for an open document: p is only compared,
    // never read through, and null gives null.
    Document* find(const AcApDocument* p) const
    {
        for (auto& d : m_docs)
            if (d.get() == p)
                return d.get();
        return nullptr;
    }

    const std::vector<std::unique_ptr<Document>>& documents() const { return m_docs; }

    Document* add(std::unique_ptr<Document> owned, bool passInput)
    {
        Document* doc = owned.get();
        // Listed before the reactors hear of it, since the find() checks below would otherwise
        // fail. The window comes before makeCurrent, which puts it in place.
        m_docs.push_back(std::move(owned));
        if (CWnd* frame = acedGetAcadFrame())
            doc->window().CreateIn(frame, doc->fileName());
        makeCurrent(doc, passInput);
        // A reactor may close the document before the others hear of it.
        notify([&](AcApDocManagerReactor* r) {
            if (find(doc))
                r->documentCreated(doc);
        });
        // What the host and the modules set up as the drawing came is not
        // the user's change.
        if (find(doc))
            hostcore::setDrawingModified(doc->database(), false);
        // Null when a reactor has closed the document meanwhile, so callers must not go on with
        // the pointer they expected.
        return find(doc);
    }

    Acad::ErrorStatus close(Document* doc, bool byItsCommand)
    {
        // m_closing stops a reactor from closing the same document again while it is on its way
        // out. In the next test a command that closes its own document counts as 1, and 1 > 1 is
        // false, so it goes through, while a second command nested there makes 2 and is refused.
        if (!doc || std::find(m_closing.begin(), m_closing.end(), doc) != m_closing.end())
            return Acad::eInvalidInput;
        // A document never goes from under a command that is still using it.
        if (hostcore::commandsRunningIn(doc) > (byItsCommand ? 1 : 0))
            return Acad::eInvalidContext;
        m_closing.push_back(doc);
        notify([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
        // Copied now, because documentDestroyed is told the name after the document is gone.
        std::string name = doc->fileName();
        hostcore::forgetDocument(doc);
        // Searched only after the reactors ran, since they may have opened or closed other
        // documents and shifted the list.
        auto it = std::find_if(m_docs.begin(), m_docs.end(), [doc](auto& d) { return d.get() == doc; });
        // Taken out of the list but kept alive, because its queued input is still to be moved
        // below.
        std::unique_ptr<Document> owned = std::move(*it);
        m_docs.erase(it);
        m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), doc), m_recent.end());
        if (doc == m_current) {
            // What was typed ahead goes on in the document that comes up next.
            Document* next = m_recent.empty() ? nullptr : m_recent.back();
            // With no document left, inputOf(nullptr) is the session queue, and makeCurrent hands
            // that on to the next document opened.
            doc->input().moveTo(hostcore::inputOf(next));
            m_current = nullptr;
            if (next) {
                makeCurrent(next, false);
            } else {
                host::setWorkingDatabase(nullptr);
                showCurrent();
            }
        }
        owned.reset();
        // The last entry is this document: a close nested in a reactor call adds and drops its own
        // entry before it returns.
        m_closing.pop_back();
        // A count and not a flag, as a reactor told of one document's end may close another.
        ++m_telling;
        notify([&](AcApDocManagerReactor* r) { r->documentDestroyed(name.c_str()); });
        --m_telling;
        return Acad::eOk;
    }

    void makeCurrent(Document* doc, bool passInput)
    {
        Document* old = m_current;
        // Typed-ahead input follows only if the caller asks for it; otherwise it stays in the old
        // document's queue. The session queue is handed over whenever nothing was current.
        if (old && old != doc && passInput)
            old->input().moveTo(doc->input());
        if (!old)
            m_session.moveTo(doc->input());
        m_current = doc;
        host::setWorkingDatabase(doc->database());
        // Taking the document out first keeps one entry for each: with A, B, C in the list,
        // activating A gives B, C, A, and closing A then brings up C.
        m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), doc), m_recent.end());
        m_recent.push_back(doc);
        showCurrent();
        hostcore::wakeInput();
    }

    void showCurrent()
    {
        for (auto& d : m_docs)
            if (d.get() != m_current && d->window().m_hWnd)
                d->window().ShowWindow(SW_HIDE);
        placeWindows();
        if (CWnd* frame = acedGetAcadFrame()) {
            std::string title = "CAD";
            if (m_current)
                title += std::string(" - [") + m_current->fileName() + "]";
            frame->SetWindowText(title.c_str());
        }
    }

    void placeWindows()
    {
        if (!m_current || !m_current->window().m_hWnd)
            return;
        CRect area = hostcore::drawingArea();
        // SWP_SHOWWINDOW undoes the hiding done by showCurrent, and SWP_NOACTIVATE keeps the
        // window from being activated. The null window argument is ignored because of
        // SWP_NOZORDER.
        m_current->window().SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }

    InputQueue& session() { return m_session; }

    int nextDrawingNumber() { return ++m_drawingsMade; }

private:
    template <class F> void notify(F f) { m_reactors.notify(f); }

    std::vector<std::unique_ptr<Document>> m_docs;   // in opening order
    std::vector<Document*> m_recent;                 // last made current at the back
    Document* m_current = nullptr;
    std::vector<Document*> m_closing;                // between to-be-destroyed and destroyed
    int m_telling = 0;                               // destroyed documents being told of
    InputQueue m_session;                            // the command line's while no document is open
    ReactorList<AcApDocManagerReactor> m_reactors;
    std::vector<HINSTANCE> m_resourceStack;
    int m_drawingsMade = 0;
};

DocManager* docManager()
{
    static DocManager* d = new DocManager;
    return d;
}

}  // namespace

AcApDocManager* acDocManagerPtr() { return docManager(); }
void registerDocManager() {}

Document* hostcore::currentDocument() { return docManager()->current(); }
Document* hostcore::openDocument(const AcApDocument* doc) { return docManager()->find(doc); }

InputQueue& hostcore::inputOf(AcApDocument* doc)
{
    Document* d = docManager()->find(doc);
    return d ? d->input() : docManager()->session();
}

Document* hostcore::newDocument(bool passInput)
{
    char name[32];
    snprintf(name, sizeof name, "Drawing%d.dwg", docManager()->nextDrawingNumber());
    return docManager()->add(std::make_unique<Document>(name, newDrawing(), false), passInput);
}

Document* hostcore::openDrawing(const char* path, bool readOnly, bool passInput, std::string& why)
{
    std::string full;
    if (!path || !fullPath(path, full, why))
        return nullptr;
    // A name typed without an extension stands for a ".dwg", unless a file
    // of exactly that name exists.
    if (GetFileAttributesA(full.c_str()) == INVALID_FILE_ATTRIBUTES)
        full = withDrawingExtension(full);
    DWORD attributes = GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        why = "无法打开图形“" + full + "”: " +
              (attributes == INVALID_FILE_ATTRIBUTES ? "文件不存在。" : "这是文件夹，不是图形文件。");
        return nullptr;
    }
    for (auto& d : docManager()->documents()) {
        // By characters: 總結 and 總統 differ in a trail byte 'Y' against 'y'.
        if (CString(d->fileName()).CompareNoCase(full.c_str()) == 0) {
            acutPrintf("\n图形“%s”已经打开。", full.c_str());
            docManager()->makeCurrent(d.get(), passInput);
            return d.get();
        }
    }
    std::unique_ptr<AcDbDatabase> db = readDrawing(full, why);
    if (!db)
        return nullptr;
    Document* doc = docManager()->add(std::make_unique<Document>(full, std::move(db), readOnly), passInput);
    if (!doc)
        why = "图形“" + full + "”打开后即被关闭。";
    return doc;
}

bool hostcore::saveDocument(Document* doc, const std::string& path, bool rename, std::string& why)
{
    if (!doc || !writeDrawing(doc->database(), path, why))
        return false;
    hostcore::setDrawingModified(doc->database(), false);
    // setFileName changes the document and its window; the frame title shows the name too and is
    // renewed by showCurrent.
    if (rename) {
        doc->setFileName(path);
        doc->setReadOnly(false);
        docManager()->showCurrent();
    }
    notifySaveComplete(doc->database(), path.c_str());
    return true;
}

Acad::ErrorStatus hostcore::closeDocument(Document* doc, bool byItsCommand)
{
    return docManager()->close(doc, byItsCommand);
}

std::vector<Document*> hostcore::openDocuments()
{
    std::vector<Document*> docs;
    for (auto& d : docManager()->documents())
        docs.push_back(d.get());
    return docs;
}

bool hostcore::anyDocumentModified()
{
    for (auto& d : docManager()->documents())
        if (drawingModified(d->database()))
            return true;
    return false;
}

void hostcore::quitAtCommandLine()
{
    // The Escape goes to the front of the queue the innermost command reads, while QUIT goes
    // behind what already waits in the current document. With a command running, wakeInput posts
    // nothing and QUIT waits its turn in the queue.
    if (inCommand())
        commandLineInput().cancelFirst();
    inputOf(currentDocument()).append("QUIT\n", true);
    wakeInput();
}

void hostcore::closeAllDocuments()
{
    // Newest first, as a user closing them one by one would; a document a
    // command still uses stays.
    std::vector<Document*> docs;
    // Copied first, because close() takes entries out of the list being walked.
    for (auto& d : docManager()->documents())
        docs.push_back(d.get());
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
        docManager()->close(*it, false);
}

void hostcore::placeDocumentWindows() { docManager()->placeWindows(); }
