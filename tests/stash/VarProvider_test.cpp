// Providers in front of the drawing, through the store's functions as this
// executable links them. Providers stay registered for the life of the
// process, so every test uses names of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "VarDrawing.h"
#include "VarProvider.h"
#include "stash.h"
#include "varDictionary.h"

namespace {

class TestProvider : public VarProvider {
public:
    TestProvider(const char* name, bool answer, const Value& held) : VarProvider(name), m_answer(answer), m_held(held) {}

    bool get(void* value) override
    {
        ++m_gets;
        if (m_answer)
            memcpy(value, m_held.data(), m_held.size());
        return m_answer;
    }

    bool set(const void* value) override
    {
        ++m_sets;
        if (m_answer)
            memcpy(m_held.data(), value, m_held.size());
        return m_answer;
    }

    bool m_answer;
    Value m_held;
    int m_gets = 0, m_sets = 0;
};

// Never freed: the list keeps its providers for the module's life.
TestProvider* provider(const char* name, bool answer, const Value& held)
{
    return new TestProvider(name, answer, held);
}

// A drawing of its own, working in the host, holding variables.
class Providers : public ::testing::Test {
protected:
    VarClass m_class;
    std::unique_ptr<AcDbDatabase> m_db{ new AcDbDatabase };
    WorkingDrawing m_working{ m_db.get() };
};

const Value kFromProvider = filled(0xA1);
const Value kFromDrawing = filled(0xD7);
const Value kUntouched = filled(0x00);

}  // namespace

TEST_F(Providers, AProviderIsFoundUnderItsNameCutTo19CharactersWithCase)
{
    const struct {
        const char* providerName;
        const char* asked;
        bool providerAnswers;
    } cases[] = {
        { "pvCase", "pvCase", true },
        { "pvCaseB", "pvcaseb", false },
        { "pvCaseC", "PVCASEC", false },
        { "pvLong_0123456789abcdefgh", "pvLong_0123456789ab", true },
        { "pvLong2_0123456789abcdefg", "pvLong2_0123456789abcdefg", false },
        { "pvShort", "pvShor", false },
        { "pvShort2", "pvShort2x", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        TestProvider* p = provider(c.providerName, true, kFromProvider);
        addVar(m_db.get(), c.asked, kFromDrawing);
        Value buf = kUntouched;
        EXPECT_TRUE(getGolVar(c.asked, buf.data()));
        EXPECT_EQ(buf, c.providerAnswers ? kFromProvider : kFromDrawing);
        EXPECT_EQ(p->m_gets, c.providerAnswers ? 1 : 0);
        EXPECT_TRUE(setGloVar(c.asked, pattern(5).data()));
        EXPECT_EQ(p->m_sets, c.providerAnswers ? 1 : 0);
        EXPECT_EQ(valueOf(entryId(m_db.get(), c.asked)), c.providerAnswers ? kFromDrawing : pattern(5));
    }
}

TEST_F(Providers, TheNameIsKeptIn19CharactersAndAZero)
{
    TestProvider* p = provider("pvKept_0123456789abcdefghij", false, kFromProvider);
    EXPECT_EQ(std::string(p->m_name, kVarNameSize), std::string("pvKept_0123456789ab\0", kVarNameSize));
    EXPECT_EQ(providerList().back(), p);
}

TEST_F(Providers, OnlyTheFirstOfTwoProvidersOfANameIsAsked)
{
    TestProvider* first = provider("pvTwice", false, kFromProvider);
    TestProvider* second = provider("pvTwice", true, filled(0xB2));
    addVar(m_db.get(), "pvTwice", kFromDrawing);

    Value buf = kUntouched;
    EXPECT_TRUE(getGolVar("pvTwice", buf.data()));
    EXPECT_EQ(buf, kFromDrawing);
    EXPECT_TRUE(setGloVar("pvTwice", pattern(6).data()));
    EXPECT_EQ(valueOf(entryId(m_db.get(), "pvTwice")), pattern(6));
    EXPECT_TRUE(getGolVarEx(m_db.get(), "pvTwice", buf.data()));
    EXPECT_TRUE(setGloVarEx(m_db.get(), "pvTwice", pattern(7).data()));
    EXPECT_EQ(first->m_gets, 2);
    EXPECT_EQ(first->m_sets, 2);
    EXPECT_EQ(second->m_gets, 0);
    EXPECT_EQ(second->m_sets, 0);
}

TEST_F(Providers, AProviderAnsweringTrueHidesTheDrawingWhichIsNotOpened)
{
    TestProvider* p = provider("pvHide", true, kFromProvider);
    addVar(m_db.get(), "pvHide", kFromDrawing);
    // Held open for write, the drawing's variable could be neither read nor written.
    AcDbObject* pHeld = nullptr;
    ASSERT_EQ(acdbOpenObject(pHeld, entryId(m_db.get(), "pvHide"), AcDb::kForWrite), Acad::eOk);
    AcDbDatabase other;

    Value buf = kUntouched;
    EXPECT_TRUE(getGolVar("pvHide", buf.data()));
    EXPECT_EQ(buf, kFromProvider);
    buf = kUntouched;
    EXPECT_TRUE(getGolVarEx(m_db.get(), "pvHide", buf.data()));
    EXPECT_EQ(buf, kFromProvider);
    EXPECT_TRUE(getGolVarEx(&other, "pvHide", buf.data()));
    EXPECT_TRUE(setGloVar("pvHide", pattern(8).data()));
    EXPECT_EQ(p->m_held, pattern(8));
    EXPECT_TRUE(setGloVarEx(&other, "pvHide", pattern(9).data()));
    EXPECT_EQ(p->m_held, pattern(9));
    pHeld->close();
    EXPECT_EQ(valueOf(entryId(m_db.get(), "pvHide")), kFromDrawing);
    EXPECT_FALSE(hasVarDictionary(&other));
}

TEST_F(Providers, ANullDrawingIsRefusedBeforeAnyProvider)
{
    TestProvider* p = provider("pvNullDb", true, kFromProvider);
    Value buf = kUntouched;
    EXPECT_FALSE(getGolVarEx(nullptr, "pvNullDb", buf.data()));
    EXPECT_FALSE(setGloVarEx(nullptr, "pvNullDb", pattern(1).data()));
    EXPECT_EQ(buf, kUntouched);
    EXPECT_EQ(p->m_gets, 0);
    EXPECT_EQ(p->m_sets, 0);
}

TEST_F(Providers, AProviderWithoutANameIsNotRegistered)
{
    size_t before = providerList().size();
    TestProvider* p = provider(nullptr, true, kFromProvider);
    EXPECT_EQ(providerList().size(), before);
    EXPECT_EQ(std::count(providerList().begin(), providerList().end(), p), 0);
}

TEST_F(Providers, ANullNameIsRefusedByAllFourAndAsksNoProvider)
{
    TestProvider* p = provider("", true, kFromProvider);
    Value buf = kUntouched;
    EXPECT_FALSE(getGolVar(nullptr, buf.data()));
    EXPECT_FALSE(setGloVar(nullptr, pattern(1).data()));
    EXPECT_FALSE(getGolVarEx(m_db.get(), nullptr, buf.data()));
    EXPECT_FALSE(setGloVarEx(m_db.get(), nullptr, pattern(1).data()));
    EXPECT_FALSE(getFromProvider(nullptr, buf.data()));
    EXPECT_FALSE(setThroughProvider(nullptr, pattern(1).data()));
    EXPECT_EQ(buf, kUntouched);
    EXPECT_EQ(p->m_gets, 0);
    EXPECT_EQ(p->m_sets, 0);
    // The empty name is a name like any other.
    EXPECT_TRUE(getGolVar("", buf.data()));
    EXPECT_EQ(buf, kFromProvider);
}

TEST_F(Providers, WithoutAWorkingDrawingOnlyAProviderAnswers)
{
    TestProvider* p = provider("pvNoDrawing", true, kFromProvider);
    addVar(m_db.get(), "pvNoDrawingVar", kFromDrawing);
    WorkingDrawing none(nullptr);
    Value buf = kUntouched;
    EXPECT_FALSE(getGolVar("pvNoDrawingVar", buf.data()));
    EXPECT_FALSE(setGloVar("pvNoDrawingVar", pattern(1).data()));
    EXPECT_EQ(buf, kUntouched);
    EXPECT_TRUE(getGolVar("pvNoDrawing", buf.data()));
    EXPECT_EQ(buf, kFromProvider);
    EXPECT_EQ(p->m_gets, 1);
}

TEST_F(Providers, AnExceptionFromAProviderStopsAtTheExport)
{
    class Throwing : public VarProvider {
    public:
        Throwing() : VarProvider("pvThrows") {}
        bool get(void*) override { throw 1; }
        bool set(const void*) override { throw 1; }
    };
    new Throwing;
    Value buf = kUntouched;
    EXPECT_FALSE(getGolVar("pvThrows", buf.data()));
    EXPECT_FALSE(setGloVarEx(m_db.get(), "pvThrows", buf.data()));
}
