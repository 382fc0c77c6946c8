// The document manager.
#include "hostimpl.h"

#include <afxwin.h>

// Keeps a stack of MFC resource handles behind one process-wide document manager, so that nested
// pushes and pops bring back each earlier handle in turn.
ACRX_HOST_MEMBERS(AcApDocManager, AcRxObject)

namespace {

class DocManager : public AcApDocManager {
public:
    void pushResourceHandle(HINSTANCE hNewResourceFile) override
    {
        // The handle in force is saved before it is replaced; the matching pop reinstates it.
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

private:
    std::vector<HINSTANCE> m_resourceStack;
};

DocManager* docManager()
{
    static DocManager* d = new DocManager;
    return d;
}

}  // namespace

AcApDocManager* acDocManagerPtr() { return docManager(); }
void registerDocManager() {}
