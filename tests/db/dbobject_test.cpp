// Handles, object ids and the open and close protocol.
#include "dbtest.h"

#include "hostcore.h"

namespace {

struct HandleCase {
    Adesk::UInt64 value;
    const char* text;
};

class HandleText : public ::testing::TestWithParam<HandleCase> {};

TEST_P(HandleText, IsUpperCaseHexWithoutLeadingZeros)
{
    // 16 hex digits and the closing zero make 17, enough for the largest 64-bit value. The junk
    // shows that even a zero handle overwrites the buffer.
    char buf[17] = "junk";
    AcDbHandle(GetParam().value).getIntoAsciiBuffer(buf);
    EXPECT_STREQ(buf, GetParam().text);
}

// Zero keeps its single digit. 0x100000000 is the first value that needs more than 32 bits, and
// the last one fills all 16 digits.
INSTANTIATE_TEST_SUITE_P(Values, HandleText,
                         ::testing::Values(HandleCase{ 0, "0" }, HandleCase{ 1, "1" }, HandleCase{ 0x1F, "1F" },
                                           HandleCase{ 0xABCDEF, "ABCDEF" }, HandleCase{ 0x100000000ull, "100000000" },
                                           HandleCase{ 0xFFFFFFFFFFFFFFFFull, "FFFFFFFFFFFFFFFF" }));

TEST(Handle, HalvesAndSmallBuffers)
{
    // The low half comes first: 0x9A moved up 32 bits plus 0x12345678 gives 0x9A12345678.
    AcDbHandle h(0x12345678u, 0x9Au);
    EXPECT_EQ(h.value(), 0x9A12345678ull);
    EXPECT_EQ(h.low(), 0x12345678u);
    EXPECT_EQ(h.high(), 0x9Au);
    EXPECT_TRUE(AcDbHandle().isNull());
    // Ten digits do not fit in four bytes. The result is an empty string and not the first three
    // digits, which would read as a different handle.
    char small[4] = "xyz";
    h.getIntoAsciiBuffer(small, sizeof small);
    EXPECT_STREQ(small, "");
    // Two digits and the closing zero fill the three bytes exactly.
    char fits[3] = "xy";
    AcDbHandle(0xAB).getIntoAsciiBuffer(fits, sizeof fits);
    EXPECT_STREQ(fits, "AB");
}

// A drawing with one layer to open, closed again by each test.
class OpenProtocol : public ::testing::Test {
protected:
    // The layer table is opened only to learn the id of layer "0" and is closed again on return,
    // so each test starts with the layer itself not open.
    void SetUp() override
    {
        Opened<AcDbLayerTable> layers;
        ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(layers->getAt("0", layer), Acad::eOk);
        // The assertion list is shared by the whole program; emptying it lets a test count from
        // zero.
        host::clearAssertions();
    }
    AcDbDatabase db;
    AcDbObjectId layer;
};

// The status expected from the second open while the first still lasts.
struct OpenCase {
    AcDb::OpenMode first, second;
    Acad::ErrorStatus expected;
};

class SecondOpen : public OpenProtocol, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SecondOpen, ReadsShareAndAWriterIsAlone)
{
    AcDbObject *a = nullptr, *b = nullptr;
    ASSERT_EQ(acdbOpenObject(a, layer, GetParam().first), Acad::eOk);
    EXPECT_EQ(acdbOpenObject(b, layer, GetParam().second), GetParam().expected);
    // A refused open leaves the pointer null, so b shows whether there is anything to close.
    EXPECT_EQ(b != nullptr, GetParam().expected == Acad::eOk);
    if (b) {
        EXPECT_EQ(b->close(), Acad::eOk);
    }
    EXPECT_EQ(a->close(), Acad::eOk);
    // Everything closed: a writer gets in.
    ASSERT_EQ(acdbOpenObject(a, layer, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(a->close(), Acad::eOk);
}

// The refusal names the mode the object is already open in, not the one asked for: a read followed
// by a write gives eWasOpenedForRead.
INSTANTIATE_TEST_SUITE_P(Modes, SecondOpen,
                         ::testing::Values(OpenCase{ AcDb::kForRead, AcDb::kForRead, Acad::eOk },
                                           OpenCase{ AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenedForRead },
                                           OpenCase{ AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenedForWrite },
                                           OpenCase{ AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenedForWrite }));

// Opens are counted on the object and not per pointer. Two reads need two closes, and a writer has
// to wait for the second.
TEST_F(OpenProtocol, EachReadIsClosedOnceAndAnExtraCloseIsRefused)
{
    AcDbObject *a = nullptr, *b = nullptr;
    ASSERT_EQ(acdbOpenObject(a, layer, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(b, layer, AcDb::kForRead), Acad::eOk);
    // Both reads give the same object, so a close through either pointer ends one of them.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->close(), Acad::eOk);
    AcDbObject* w = nullptr;
    EXPECT_EQ(acdbOpenObject(w, layer, AcDb::kForWrite), Acad::eWasOpenedForRead);
    EXPECT_EQ(b->close(), Acad::eOk);
    // Closing does not delete the object, so the pointer can still be used to show that the extra
    // close is refused.
    EXPECT_EQ(b->close(), Acad::eNotOpenForRead);
    ASSERT_EQ(acdbOpenObject(w, layer, AcDb::kForWrite), Acad::eOk);
    EXPECT_TRUE(w->isWriteEnabled());
    EXPECT_EQ(w->close(), Acad::eOk);
    EXPECT_FALSE(w->isReadEnabled());
}

TEST_F(OpenProtocol, ReadersAreBoundedAndOtherModesRefused)
{
    AcDbObject *first = nullptr, *p = nullptr;
    ASSERT_EQ(acdbOpenObject(first, layer, AcDb::kForRead), Acad::eOk);
    // Starts at 1 for the open held by first; 255 more succeed in the loop and the next is
    // refused. The limit of 1000 ends the loop if no refusal comes.
    int opened = 1;
    while (acdbOpenObject(p, layer, AcDb::kForRead) == Acad::eOk && opened < 1000)
        ++opened;
    EXPECT_EQ(opened, 256);
    // The failed open has reset p, which pointed at the layer after the opens before it.
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(acdbOpenObject(p, layer, AcDb::kForRead), Acad::eAtMaxReaders);
    // All the readers share one object, so each open can be closed through first.
    for (int i = 0; i < opened; ++i)
        EXPECT_EQ(first->close(), Acad::eOk);
    // Nothing is open any more, so this refusal is about the mode itself and not about other
    // opens.
    EXPECT_EQ(acdbOpenObject(p, layer, AcDb::kForNotify), Acad::eInvalidOpenState);
    EXPECT_EQ(acdbOpenObject(p, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
    EXPECT_EQ(p, nullptr);
}

// Takes the layer through erasing and back. Erasing needs an open for write, and repeating either
// direction is reported and not passed over.
TEST_F(OpenProtocol, ErasedObjectsOpenOnlyWhenAsked)
{
    AcDbObject* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, layer, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(p->erase(), Acad::eNotOpenForWrite);
    p->close();
    ASSERT_EQ(acdbOpenObject(p, layer, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(p->erase(), Acad::eOk);
    EXPECT_EQ(p->erase(), Acad::eWasErased);
    EXPECT_TRUE(p->isErased());
    p->close();
    // The id reports the erased state without an open.
    EXPECT_TRUE(layer.isErased());
    EXPECT_EQ(acdbOpenObject(p, layer, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(p, nullptr);
    // The last argument asks for erased objects too; without it the layer could not be opened to
    // bring it back.
    ASSERT_EQ(acdbOpenObject(p, layer, AcDb::kForWrite, true), Acad::eOk);
    // Passing false undoes the erasing, after which an ordinary open works again.
    EXPECT_EQ(p->erase(false), Acad::eOk);
    EXPECT_EQ(p->erase(false), Acad::eWasNotErased);
    p->close();
    ASSERT_EQ(acdbOpenObject(p, layer, AcDb::kForRead), Acad::eOk);
    p->close();
}

TEST_F(OpenProtocol, TypedOpensCheckTheClassAndLeaveNothingOpen)
{
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(ent, layer, AcDb::kForRead), Acad::eNotAnEntity);
    EXPECT_EQ(ent, nullptr);
    AcDbDictionary* dict = nullptr;
    EXPECT_EQ(acdbOpenObject(dict, layer, AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(dict, nullptr);
    // Open for write succeeds only if the two refused opens above left no reader behind.
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForWrite), Acad::eOk);
    rec->close();
}

TEST_F(OpenProtocol, ObjectsKnowTheirIdHandleOwnerAndDrawing)
{
    Opened<AcDbLayerTableRecord> rec;
    ASSERT_EQ(acdbOpenObject(rec.out(), layer, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(rec->objectId(), layer);
    EXPECT_EQ(rec->database(), &db);
    EXPECT_EQ(layer.database(), &db);
    AcDbHandle h;
    rec->getAcDbHandle(h);
    EXPECT_FALSE(h.isNull());
    EXPECT_EQ(h, layer.handle());
    // Each object has its own open state, so the table can be read while one of its records is
    // open.
    Opened<AcDbLayerTable> layers;
    ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(rec->ownerId(), layers->objectId());
    EXPECT_EQ(rec->gsNode(), nullptr);
    EXPECT_TRUE(layer.isValid());
    EXPECT_FALSE(AcDbObjectId::kNull.isValid());
    EXPECT_EQ((AcDbStub*)AcDbObjectId(), nullptr);
}

// The pointer is used after close on purpose. The call still returns, and the host's list gains
// one entry naming the status that an open would have given.
TEST_F(OpenProtocol, AccessWithoutAnOpenIsReportedNotFatal)
{
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForRead), Acad::eOk);
    rec->close();
    EXPECT_TRUE(host::assertions().empty());
    rec->isOff();
    ASSERT_EQ(host::assertions().size(), 1u);
    EXPECT_EQ(host::assertions()[0].expr, "eNotOpenForRead");
    ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForRead), Acad::eOk);
    // Reading is allowed here but changing is not, so the second entry names the missing write
    // open.
    rec->setIsOff(true);
    rec->close();
    ASSERT_EQ(host::assertions().size(), 2u);
    EXPECT_EQ(host::assertions()[1].expr, "eNotOpenForWrite");
    // Entries left behind would be counted by whatever looks at the list next.
    host::clearAssertions();
}

// A new object counts as open for write although no one opened it. With no drawing behind it there
// is nothing to close or erase it from, so both calls are refused.
TEST(NewObject, IsOpenForWriteUntilClosedAndOutsideADrawing)
{
    AcDbLine line;
    EXPECT_TRUE(line.isWriteEnabled());
    EXPECT_FALSE(line.isDatabaseResident());
    EXPECT_TRUE(line.objectId().isNull());
    EXPECT_EQ(line.database(), nullptr);
    EXPECT_EQ(line.close(), Acad::eNotInDatabase);
    EXPECT_EQ(line.erase(), Acad::eNotInDatabase);
}

TEST(DeletedObject, LeavesItsIdPointingAtNothing)
{
    AcDbDatabase db;
    Opened<AcDbBlockTable> blocks;
    ASSERT_EQ(db.getSymbolTable(blocks.out(), AcDb::kForRead), Acad::eOk);
    Opened<AcDbBlockTableRecord> model;
    ASSERT_EQ(blocks->getAt(ACDB_MODEL_SPACE, model.out(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine;
    AcDbObjectId id;
    ASSERT_EQ(model->appendAcDbEntity(id, line), Acad::eOk);
    // Deleting goes further than erasing: the id outlives the object but is no longer valid, and
    // opening it gives ePermanentlyErased where an erased object gives eWasErased.
    delete line;
    EXPECT_FALSE(id.isValid());
    AcDbObject* p = nullptr;
    EXPECT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::ePermanentlyErased);
}

}  // namespace
