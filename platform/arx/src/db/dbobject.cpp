// Handles, object ids, database objects and the open and close protocol.
#include "dbimpl.h"

namespace {
// The most opens for read one stub may hold at once: the 256th succeeds, the next gets
// eAtMaxReaders.
const Adesk::UInt16 kMaxReaders = 256;
}

ACRX_HOST_MEMBERS(AcDbObject, AcRxObject)

// ---- AcDbHandle

void AcDbHandle::getIntoAsciiBuffer(char* pBuf, size_t nBufLen) const
{
    // Without room for even the terminator nothing may be written, so the buffer is left as it
    // was.
    if (!pBuf || nBufLen == 0)
        return;
    // A 64-bit value has at most 16 hex digits. The terminator is not kept here but added in pBuf.
    char digits[16];
    size_t n = 0;
    Adesk::UInt64 v = m_value;
    // Runs at least once, so that handle 0 gives "0" rather than an empty string. Digits come out
    // lowest first: 0x2F yields F, then 2, and the copy below turns them round to "2F".
    do {
        digits[n++] = "0123456789ABCDEF"[v & 0xF];
        v >>= 4;
    } while (v);
    // A text that does not fit becomes empty and is never cut short, since part of a handle would
    // name another object. "2F" needs a buffer of 3.
    if (n >= nBufLen) {
        pBuf[0] = '\0';
        return;
    }
    for (size_t i = 0; i < n; ++i)
        pBuf[i] = digits[n - 1 - i];
    pBuf[n] = '\0';
}

// ---- AcDbObjectId

const AcDbObjectId AcDbObjectId::kNull;

// An erased object still counts as valid, since it stays in memory; isErased tells the two apart.
bool AcDbObjectId::isValid() const { return m_stub && m_stub->object; }
bool AcDbObjectId::isErased() const { return m_stub && m_stub->erased; }
AcDbDatabase* AcDbObjectId::database() const { return m_stub ? m_stub->database : nullptr; }
AcDbHandle AcDbObjectId::handle() const { return m_stub ? m_stub->handle : AcDbHandle(); }

// ---- AcDbObject

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject()
{
    // Deleted by its user while the drawing holds it: the id is left
    // pointing at nothing rather than at freed memory.
    if (m_stub)
        m_stub->object = nullptr;
}

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(m_stub); }
AcDbDatabase* AcDbObject::database() const { return m_stub ? m_stub->database : nullptr; }

void AcDbObject::getAcDbHandle(AcDbHandle& handle) const
{
    handle = m_stub ? m_stub->handle : AcDbHandle();
}

Acad::ErrorStatus AcDbObject::close()
{
    if (!m_stub)
        return Acad::eNotInDatabase;
    // acdbOpenObject never lets a writer and readers share a stub, so one close ends either the
    // write or exactly one of the reads.
    if (m_stub->writer) {
        m_stub->writer = false;
        if (m_stub->database)
            m_stub->database->impl()->modified = true;
        // Told last, when the object no longer counts as open for write and the drawing is already
        // marked as modified.
        hostcore::entityWritten(m_stub);
    } else if (m_stub->readers)
        --m_stub->readers;
    else
        return Acad::eNotOpenForRead;
    return Acad::eOk;
}

// Only the stub's flag changes; the object stays where it is, so that erase(false) can bring it
// back. The drawing hears of it when the object is closed.
Acad::ErrorStatus AcDbObject::erase(bool erasing)
{
    if (!m_stub)
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    // Asking for the state the object already has is an error, not a silent success.
    if (erasing == m_stub->erased)
        return erasing ? Acad::eWasErased : Acad::eWasNotErased;
    m_stub->erased = erasing;
    return Acad::eOk;
}

bool AcDbObject::isErased() const { return m_stub && m_stub->erased; }

// An object outside any drawing has no stub, hence nobody to share it with, and may be read
// freely. The filing flag lets an object be filed without being opened.
bool AcDbObject::isReadEnabled() const
{
    return !m_stub || m_stub->readers || m_stub->writer || m_stub->filing;
}

bool AcDbObject::isWriteEnabled() const { return !m_stub || m_stub->writer || m_stub->filing; }

void AcDbObject::assertReadEnabled() const
{
    if (!isReadEnabled())
        host::reportAssert("eNotOpenForRead", __FILE_NAME__, __LINE__);
}

void AcDbObject::assertWriteEnabled(bool, bool)
{
    if (!isWriteEnabled())
        host::reportAssert("eNotOpenForWrite", __FILE_NAME__, __LINE__);
}

AcGsNode* AcDbObject::gsNode() const { return nullptr; }

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* pFiler)
{
    assertWriteEnabled();
    if (!pFiler)
        return Acad::eNoInputFiler;
    // The owner is the one field filed at this level. dwgOutFields writes it at the same place,
    // and the two must stay in step, as a derived class's fields follow it directly.
    pFiler->readHardPointerId(&m_ownerId);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* pFiler) const
{
    assertReadEnabled();
    if (!pFiler)
        return Acad::eInvalidInput;
    pFiler->writeHardPointerId(m_ownerId);
    return pFiler->filerStatus();
}

// Derived classes call these first, as they do in DWG filing: the handle
// (which the file reader has already placed the object under) and the
// owner; groups in braces (reactors, extension dictionary) are passed over.
Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* pFiler)
{
    assertWriteEnabled();
    if (!pFiler)
        return Acad::eNoInputFiler;
    resbuf rb;
    int braces = 0;
    while (pFiler->readItem(&rb) == Acad::eOk) {
        if (rb.restype == AcDb::kDxfSubclass) {
            // This marker opens the derived class's part; it is put back so that the next reader
            // finds it.
            pFiler->pushBackItem();
            break;
        }
        // A string starting with '{' goes one level deeper and any other comes back up, but never
        // below zero, so a stray "}" does not hide the owner after it. A pointer inside braces is
        // a reactor's or the like and must not be taken for the owner.
        if (rb.restype == AcDb::kDxfControlString)
            braces += rb.resval.rstring[0] == '{' ? 1 : braces > 0 ? -1 : 0;
        else if (rb.restype == AcDb::kDxfSoftPointerId && braces == 0)
            acdbGetObjectId(m_ownerId, rb.resval.rlname);
    }
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    assertReadEnabled();
    if (!pFiler)
        return Acad::eInvalidInput;
    AcDbHandle handle;
    getAcDbHandle(handle);
    // Dimension styles carry their handle under a code of their own.
    pFiler->writeItem(isKindOf(AcDbDimStyleTableRecord::desc()) ? AcDb::kDxfDimStyleHandle : AcDb::kDxfHandle, handle);
    if (const AppGroups* kept = hostcore::appGroupsOf(this))
        hostcore::writeRawGroups(pFiler, kept->braces);
    pFiler->writeItem(AcDb::kDxfSoftPointerId, m_ownerId);
    return pFiler->filerStatus();
}

// ---- opening

Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    // Cleared first, so that each failure below leaves the caller with null.
    pObj = nullptr;
    AcDbStub* stub = id;
    if (!stub)
        return Acad::eNullObjectId;
    if (!stub->object)
        return Acad::ePermanentlyErased;
    if (stub->erased && !openErased)
        return Acad::eWasErased;
    // One writer shuts out all others; without a writer, any number of readers up to the limit may
    // share the object.
    if (stub->writer)
        return Acad::eWasOpenedForWrite;
    if (mode == AcDb::kForRead) {
        if (stub->readers >= kMaxReaders)
            return Acad::eAtMaxReaders;
        ++stub->readers;
    } else if (mode == AcDb::kForWrite) {
        if (stub->readers)
            return Acad::eWasOpenedForRead;
        stub->writer = true;
    } else {
        // Any other mode is refused before the stub has been touched.
        return Acad::eInvalidOpenState;
    }
    pObj = stub->object;
    return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    pEnt = nullptr;
    AcDbStub* stub = id;
    // The class is checked before opening, so a refusal leaves no open to undo. A null id or a
    // vanished object passes through here and gets its own status from acdbOpenObject.
    if (stub && stub->object && !AcDbEntity::cast(stub->object))
        return Acad::eNotAnEntity;
    AcDbObject* pObj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(pObj, id, mode, openErased);
    // Known to be an entity by now: the class is not looked up twice on
    // this path, which every cursor move may take.
    if (es == Acad::eOk)
        pEnt = static_cast<AcDbEntity*>(pObj);
    return es;
}
