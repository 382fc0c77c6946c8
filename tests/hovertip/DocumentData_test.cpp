// One tip monitor per open document: made at load and as documents come,
// removed before a document goes and at unload.
#include "hovertiptest.h"

#include "DocumentData.h"
#include "EntityTipMonitor.h"

namespace {

class DocumentData_ : public HovertipTest {};

// Heard after hovertip's reactor: what is left of a document's monitors as
// the document is about to go.
class GoingWatcher : public AcApDocManagerReactor {
public:
    GoingWatcher() { acDocManager->addReactor(this); }
    ~GoingWatcher() override { acDocManager->removeReactor(this); }
    void documentToBeDestroyed(AcApDocument* pDoc) override { left.push_back(tipMonitors(pDoc)); }
    std::vector<int> left;
};

}  // namespace

TEST_F(DocumentData_, EveryDocumentHasOneMonitorFromLoadToUnload)
{
    ASSERT_TRUE(unloadHovertip());
    AcApDocument* first = doc();
    EXPECT_EQ(tipMonitors(first), 0);
    harness::command("NEW\n");
    AcApDocument* second = doc();
    ASSERT_TRUE(loadHovertip());
    EXPECT_EQ(tipMonitors(first), 1);
    EXPECT_EQ(tipMonitors(second), 1);

    harness::command("NEW\n");
    AcApDocument* third = doc();
    EXPECT_EQ(tipMonitors(third), 1) << "a drawing opened later";

    {
        GoingWatcher watcher;
        harness::command("CLOSE\n");
        EXPECT_EQ(watcher.left, std::vector<int>{ 0 }) << "removed while the document is still there";
    }

    ASSERT_TRUE(unloadHovertip());
    EXPECT_EQ(tipMonitors(first), 0);
    EXPECT_EQ(tipMonitors(second), 0);
    harness::command("NEW\n");
    EXPECT_EQ(tipMonitors(doc()), 0) << "no reactor left to make one";
    EXPECT_TRUE(host::pointMonitors(doc()).empty());
    ASSERT_TRUE(loadHovertip());
}

// The records' code compiled into this test: a manager of its own beside
// hovertip's.
TEST_F(DocumentData_, ARepeatedCreatedNotificationChangesNothing)
{
    size_t before = host::pointMonitors(doc()).size();
    auto* manager = new DocumentDataManager;
    EXPECT_EQ(host::pointMonitors(doc()).size(), before + 1);
    manager->documentCreated(doc());
    manager->documentCreated(doc());
    EXPECT_EQ(host::pointMonitors(doc()).size(), before + 1);
    manager->documentToBeDestroyed(doc());
    EXPECT_EQ(host::pointMonitors(doc()).size(), before);
    manager->documentToBeDestroyed(doc());   // no record: nothing happens
    manager->documentCreated(doc());
    EXPECT_EQ(host::pointMonitors(doc()).size(), before + 1);
    delete manager;
    EXPECT_EQ(host::pointMonitors(doc()).size(), before);
    EXPECT_TRUE(host::assertions().empty());
}

TEST_F(DocumentData_, ANullDocumentIsAssertedAndRegistersNothing)
{
    size_t before = host::pointMonitors(doc()).size();
    auto* record = new DocumentData(nullptr);
    std::vector<host::AssertRecord> records = host::assertions();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].expr, "pApDoc");
    EXPECT_EQ(records[0].file, "DocumentData.cpp");
    EXPECT_EQ(records[1].expr, "pDoc");
    EXPECT_EQ(records[1].file, "EntityTipMonitor.cpp");
    EXPECT_EQ(record->m_pApDoc, nullptr);
    EXPECT_EQ(record->m_pMonitor->m_pDoc, nullptr);
    delete record;
    EXPECT_EQ(host::pointMonitors(doc()).size(), before);

    DocumentData empty;
    EXPECT_EQ(empty.m_pApDoc, nullptr);
    EXPECT_EQ(empty.m_pMonitor, nullptr);
    host::clearAssertions();
}
