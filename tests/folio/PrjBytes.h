// Project files made byte by byte, apart from the writer under test, and a
// fixture that keeps them in a fresh folder and answers the boxes they cause.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dialog.h"
#include "harness.h"

// The header a new project gets: signature, magic number, version 67, date.
inline std::string defaultHead()
{
    std::string head(64, '\0');
    memcpy(&head[0], "prj", 3);
    memcpy(&head[8], "\x1E\xB8\x98\xD5", 4);
    memcpy(&head[12], "\x43\x00\x00\x00", 4);
    memcpy(&head[16], "\xDC\x7F\x31\x01", 4);
    return head;
}

class PrjBytes {
public:
    explicit PrjBytes(const std::string& head = defaultHead()) : m_bytes(head) {}

    PrjBytes& raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    PrjBytes& i16(int16_t v) { return raw(std::string(reinterpret_cast<const char*>(&v), sizeof v)); }
    PrjBytes& i32(int32_t v) { return raw(std::string(reinterpret_cast<const char*>(&v), sizeof v)); }
    // Length and bytes; null is the length -1 alone.
    PrjBytes& str(const char* text) { return text ? i16((int16_t)strlen(text)).raw(text) : i16(-1); }
    PrjBytes& folder(int kind, const char* name, std::initializer_list<const char*> entries = {})
    {
        i32(kind).str(name).i32((int32_t)entries.size());
        for (const char* e : entries)
            str(e);
        return *this;
    }
    PrjBytes& folder(int kind, const char* name, const std::vector<std::string>& entries)
    {
        i32(kind).str(name).i32((int32_t)entries.size());
        for (const std::string& e : entries)
            str(e.c_str());
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

class PrjFiles : public ::testing::Test {
protected:
    PrjFiles() : m_dir(harness::freshDir("folio")) { m_driver->answerRest(IDOK); }
    void SetUp() override { host::clearAssertions(); }

    std::string write(const std::string& name, const std::string& bytes)
    {
        std::string path = m_dir + "\\" + name;
        EXPECT_TRUE(harness::writeFile(path, bytes));
        return path;
    }
    // The boxes shown so far: each one's caption and text.
    size_t boxes() const { return m_driver->closed().size(); }
    std::string lastBoxCaption() const { return boxes() ? m_driver->closed().back().caption : ""; }
    std::string lastBoxText() const { return boxes() ? m_driver->closed().back().texts.at(102) : ""; }
    // The system icon the last box showed, or null.
    HICON lastBoxIcon() const
    {
        if (!boxes())
            return nullptr;
        const std::map<int, HICON>& icons = m_driver->closed().back().icons;
        auto it = icons.find(101);
        return it == icons.end() ? nullptr : it->second;
    }
    bool asserted(const char* expr) const
    {
        for (const host::AssertRecord& a : host::assertions())
            if (a.expr == expr)
                return true;
        return false;
    }

    std::string m_dir;
    std::unique_ptr<harness::DialogDriver> m_driver = std::make_unique<harness::DialogDriver>();
};

// The text of the refusal of a file that is not a project file.
inline std::string formatRefusal(const std::string& path)
{
    return "项目文件:\n" + path + "  无法打开" + "\n原因:文件格式不正确";
}
