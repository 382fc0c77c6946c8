// The tip registry: register, a second register, unregister and lookups,
// one table of steps over the line and curve classes.
#include "hovertiptest.h"

#include "EntityTipRegister.h"

namespace {

// Two distinct functions, so that the pointer a lookup returns tells which registration is in
// force. The table compares only addresses and never runs either body.
void tipA(AcDbEntity*, const AcGePoint3d&, const char*& text) { text = "A"; }
void tipB(AcDbEntity*, const AcGePoint3d&, const char*& text) { text = "B"; }

enum Op { kRegGrip, kRegInfor, kUnregGrip, kUnregInfor, kGetGrip, kGetInfor };

// A register reads cls, fn and result; an unregister ignores fn, and a lookup ignores result, so
// the false in lookup rows means nothing.
struct Step {
    Op op;
    const AcRxClass* cls;
    EntityTipFunc fn;   // given to a register; expected from a lookup
    bool result;        // of a register or unregister
};

}  // namespace

TEST(EntityTipRegister, RegisterKeepsTheFirstUnregisterRemovesLookupsAreExact)
{
    const AcRxClass* line = AcDbLine::desc();
    const AcRxClass* curve = AcDbCurve::desc();
    // The steps share one registry and must run in this order. A second register returns true yet
    // changes nothing: step 3 offers tipB, and step 4 still finds tipA. Grip and infor tips are
    // kept apart, a null function or null class is refused with false, and a tip on AcDbCurve is
    // not found through AcDbLine, although the line class derives from it. The closing unregisters
    // take out what the table put in, so later tests do not meet it.
    const Step steps[] = {
        { kRegGrip, line, tipA, true },     { kGetGrip, line, tipA, false },    { kGetInfor, line, nullptr, false },
        { kRegGrip, line, tipB, true },     { kGetGrip, line, tipA, false },    // the first stays
        { kUnregGrip, line, nullptr, true }, { kGetGrip, line, nullptr, false }, { kUnregGrip, line, nullptr, false },
        { kRegGrip, line, tipB, true },     { kGetGrip, line, tipB, false },    // replaced by unregistering first
        { kUnregInfor, line, nullptr, false }, { kGetGrip, line, tipB, false }, // the grip tip stays
        { kRegInfor, line, nullptr, false }, { kGetInfor, line, nullptr, false },
        { kRegInfor, nullptr, tipA, false }, { kRegGrip, nullptr, tipA, false },
        { kRegInfor, curve, tipA, true },   { kGetInfor, curve, tipA, false },  { kGetInfor, line, nullptr, false },
        { kGetGrip, curve, nullptr, false }, { kRegInfor, line, tipB, true },   { kGetInfor, line, tipB, false },
        { kGetInfor, curve, tipA, false },  { kUnregInfor, curve, nullptr, true }, { kUnregInfor, line, nullptr, true },
        { kUnregGrip, line, nullptr, true }, { kGetGrip, line, nullptr, false }, { kGetInfor, line, nullptr, false },
    };
    host::clearAssertions();
    int i = 0;
    for (const Step& s : steps) {
        // The index counts from 0 across the entries, not the source rows: the first row holds
        // steps 0 to 2, the second steps 3 and 4.
        SCOPED_TRACE("step " + std::to_string(i++));
        switch (s.op) {
        case kRegGrip: EXPECT_EQ(EntityTipRegister::registerEntGripTip(s.cls, s.fn), s.result); break;
        case kRegInfor: EXPECT_EQ(EntityTipRegister::registerEntInforTip(s.cls, s.fn), s.result); break;
        case kUnregGrip: EXPECT_EQ(EntityTipRegister::unregisterEntGripTip(s.cls), s.result); break;
        case kUnregInfor: EXPECT_EQ(EntityTipRegister::unregisterEntInforTip(s.cls), s.result); break;
        case kGetGrip: EXPECT_EQ(EntityTipRegister::getEntGripFuc(s.cls), s.fn); break;
        case kGetInfor: EXPECT_EQ(EntityTipRegister::getEntInforFuc(s.cls), s.fn); break;
        }
    }
    EXPECT_TRUE(host::assertions().empty()) << "a null class given to a register is no programming error";
}

TEST(EntityTipRegister, ANullClassIsAssertedWhereItIsAProgrammingError)
{
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain pointer. The getters compare their result
        // with nullptr, so that all four calls answer false for a null class.
        bool (*call)();
        bool asserts;
    };
    const Case cases[] = {
        { "unregisterEntGripTip", [] { return EntityTipRegister::unregisterEntGripTip(nullptr); }, true },
        { "getEntGripFuc", [] { return EntityTipRegister::getEntGripFuc(nullptr) != nullptr; }, true },
        { "getEntInforFuc", [] { return EntityTipRegister::getEntInforFuc(nullptr) != nullptr; }, true },
        { "unregisterEntInforTip", [] { return EntityTipRegister::unregisterEntInforTip(nullptr); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::clearAssertions();
        EXPECT_FALSE(c.call());
        std::vector<host::AssertRecord> records = host::assertions();
        // Stops the test on a wrong count, so records[0] is read only when it exists.
        ASSERT_EQ(records.size(), c.asserts ? 1u : 0u);
        if (c.asserts) {
            EXPECT_EQ(records[0].expr, "pRxClass");
            EXPECT_EQ(records[0].file, "EntityTipRegister.cpp");
            EXPECT_GT(records[0].line, 0);
        }
    }
    // The last case leaves no record here, but a failed ASSERT above would return before this
    // line.
    host::clearAssertions();
}

// Modules built against the class import its copy assignment by name; it
// touches none of the registrations.
TEST(EntityTipRegister, CopyAssignmentIsExportedAndCopiesNothing)
{
    // Finds the module only if it is already loaded; it neither loads it nor adds a reference.
    HMODULE hovertip = GetModuleHandleA("hovertip.arx");
    ASSERT_NE(hovertip, nullptr);
    EXPECT_NE(GetProcAddress(hovertip, "_ZN17EntityTipRegisteraSERKS_"), nullptr);

    // Tips on different classes and of different kinds, so that the lookups after the assignment
    // would show one lost or moved.
    ASSERT_TRUE(EntityTipRegister::registerEntGripTip(AcDbLine::desc(), tipA));
    ASSERT_TRUE(EntityTipRegister::registerEntInforTip(AcDbCircle::desc(), tipB));
    EntityTipRegister a, b;
    a = b;
    EXPECT_EQ(EntityTipRegister::getEntGripFuc(AcDbLine::desc()), tipA);
    EXPECT_EQ(EntityTipRegister::getEntInforFuc(AcDbCircle::desc()), tipB);
    EXPECT_EQ(EntityTipRegister::getEntInforFuc(AcDbLine::desc()), nullptr);
    // The registrations outlive a and b, so they are removed by hand.
    EXPECT_TRUE(EntityTipRegister::unregisterEntGripTip(AcDbLine::desc()));
    EXPECT_TRUE(EntityTipRegister::unregisterEntInforTip(AcDbCircle::desc()));
}
