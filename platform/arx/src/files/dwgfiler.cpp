// The host's DWG filer over memory: little-endian values, strings as a
// 32-bit length and their bytes, references as handles.
#include "dbimpl.h"

#include <string.h>
#include <algorithm>

// Reads and writes drawing data through one cursor class that works either over a fixed byte range
// or by appending to a string, depending on the constructor used. Reads take values in the order
// they were written, since nothing in the data marks a value's type. The first failure stays in
// m_status and makes later reads fail too, so a caller may read several values and check once. The
// hostcore helpers build text and blobs on any AcDbDwgFiler.
ACRX_HOST_MEMBERS(AcDbDwgFiler, AcRxObject)

AcDbDwgFiler::AcDbDwgFiler() = default;

DwgMemFiler::DwgMemFiler(AcDbDatabase::Impl* db, const Adesk::UInt8* data, size_t size)
    : m_db(db), m_at(data), m_end(data + size)
{
}

DwgMemFiler::DwgMemFiler(AcDbDatabase::Impl* db, std::string* out) : m_db(db), m_out(out), m_len(out->size()) {}

Acad::ErrorStatus DwgMemFiler::fail()
{
    // Only the first error is kept; later failures return that same status.
    if (m_status == Acad::eOk)
        m_status = m_out ? Acad::eIsWriting : Acad::eEndOfFile;
    return m_status;
}

bool DwgMemFiler::skip(size_t n)
{
    if (m_status != Acad::eOk || remaining() < n) {
        fail();
        return false;
    }
    m_at += n;
    return true;
}

Acad::ErrorStatus DwgMemFiler::readBool(bool* pVal)
{
    Adesk::UInt8 b = 0;
    get(&b);
    *pVal = b != 0;
    return m_status;
}

Acad::ErrorStatus DwgMemFiler::readString(char** pVal)
{
    *pVal = nullptr;
    Adesk::UInt32 len = 0;
    if (get(&len) != Acad::eOk)
        return m_status;
    // The length comes from the data, so it is checked before allocating: 5000 with 12 bytes left
    // fails and leaves *pVal null.
    if (remaining() < len)
        return fail();
    char* s = (char*)malloc((size_t)len + 1);
    if (!s)
        return m_status = Acad::eOutOfMemory;
    memcpy(s, m_at, len);
    s[len] = '\0';
    m_at += len;
    *pVal = s;
    return Acad::eOk;
}

Acad::ErrorStatus DwgMemFiler::writeString(const char* pVal)
{
    // Null is written as length 0, so it reads back as an empty string.
    Adesk::UInt32 len = pVal ? (Adesk::UInt32)strlen(pVal) : 0;
    put(len);
    return writeBytes(pVal, len);
}

Acad::ErrorStatus DwgMemFiler::readBytes(void* pDest, Adesk::UInt32 len)
{
    if (m_status != Acad::eOk || remaining() < len)
        return fail();
    memcpy(pDest, m_at, len);
    m_at += len;
    return Acad::eOk;
}

Acad::ErrorStatus DwgMemFiler::writeBytes(const void* pSrc, Adesk::UInt32 len)
{
    if (!m_out)
        return fail();
    // With length 0, pSrc may be null, as writeString passes it.
    if (len) {
        room(len);
        memcpy(&(*m_out)[m_len], pSrc, len);
        m_len += len;
    }
    return m_status;
}

Acad::ErrorStatus DwgMemFiler::readAcDbHandle(AcDbHandle* pVal)
{
    Adesk::UInt64 v = 0;
    get(&v);
    *pVal = AcDbHandle(v);
    return m_status;
}

Acad::ErrorStatus DwgMemFiler::readHardPointerId(AcDbObjectId* pVal)
{
    Adesk::UInt64 v = 0;
    get(&v);
    // An unknown handle gives a null id without setting an error.
    AcDbStub* stub = v && m_db ? m_db->find(v) : nullptr;
    *pVal = AcDbObjectId(stub);
    return m_status;
}

// A reference the file could not resolve (an object of another drawing,
// or one deleted) is written as none.
Acad::ErrorStatus DwgMemFiler::writeHardPointerId(const AcDbObjectId& val)
{
    AcDbStub* stub = val;
    // Handles are unique only within one drawing, so a foreign one could name an unrelated object
    // here.
    bool ours = stub && stub->object && m_db && stub->database == m_db->self;
    return put(ours ? stub->handle.value() : (Adesk::UInt64)0);
}

void hostcore::readText(AcDbDwgFiler* pFiler, std::string& text)
{
    char* s = nullptr;
    pFiler->readString(&s);
    text = s ? s : "";
    acutDelString(s);
}

void hostcore::readBlob(AcDbDwgFiler* pFiler, std::vector<Adesk::UInt8>& blob)
{
    // Growing by chunks keeps a wrong size from allocating far beyond the data. A size of 150000
    // is read as 65536, 65536 and 18928.
    const Adesk::UInt32 kChunk = 65536;
    blob.clear();
    Adesk::UInt32 size = 0;
    pFiler->readUInt32(&size);
    while (size && pFiler->filerStatus() == Acad::eOk) {
        Adesk::UInt32 n = std::min(size, kChunk);
        size_t at = blob.size();
        blob.resize(at + n);
        pFiler->readBytes(&blob[at], n);
        size -= n;
    }
    // A blob cut short is emptied, never returned in part.
    if (pFiler->filerStatus() != Acad::eOk)
        blob.clear();
}

void hostcore::writeBlob(AcDbDwgFiler* pFiler, const std::vector<Adesk::UInt8>& blob)
{
    pFiler->writeUInt32((Adesk::UInt32)blob.size());
    pFiler->writeBytes(blob.data(), (Adesk::UInt32)blob.size());
}
