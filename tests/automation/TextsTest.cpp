/*
 * These tests drive the string functions of the automation interface directly: allocation,
 * copying, reallocation, release and validity. Each one records the live counts before it
 * allocates and compares them again once its references are freed, so a leaked reference fails the
 * test that leaked it. A BSTR here is a plain number owned by the test, which has to free it by
 * hand before that comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Helpers.h"

using namespace automation::test;

extern "C" uint32_t AutomationFromC(void);

TEST(Texts, AllocGivesLengthAndTerminatedCharacters) {
    LiveCounts before;
    struct Case {
        BSTR ref;
        std::u16string expected;
    } cases[] = {
        {SysAllocString(u"Gobo"), u"Gobo"},
        {SysAllocStringLen(u"Gobo Wheel", 4), u"Gobo"},
        {SysAllocStringLen(nullptr, 3), std::u16string(3, u'\0')},
        {SysAllocStringLen(u"x", 0), u""},
        {SysAllocString(u"a\u00e9\u4e2d"), u"a\u00e9\u4e2d"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.ref, 0u) << "a zero-length text is still a reference";
        EXPECT_EQ(SysStringLen(c.ref), c.expected.size());
        EXPECT_EQ(TextOf(c.ref), c.expected);
        EXPECT_EQ(SysStringData(c.ref)[c.expected.size()], u'\0');
        EXPECT_EQ(SysStringIsValid(c.ref), 1);
    }
    // One reference per case, the zero-length text included.
    EXPECT_EQ(AutomationLiveStrings(), before.strings + 5);
    for (const Case& c : cases) SysFreeString(c.ref);
    EXPECT_TRUE(before.Same());

    // A null text gives the reference 0, and 0 then works as a valid empty string: it has length 0
    // and no characters, and it can be freed or copied without effect.
    EXPECT_EQ(SysAllocString(nullptr), 0u);
    EXPECT_EQ(SysStringLen(0), 0u);
    EXPECT_EQ(SysStringData(0), nullptr);
    EXPECT_EQ(SysStringIsValid(0), 1);
    SysFreeString(0);
    EXPECT_EQ(SysCopyString(0), 0u);
}

TEST(Texts, CopySharesCharactersAndFreeingOneKeepsTheOther) {
    LiveCounts before;
    BSTR a = SysAllocString(u"Color Wheel");
    BSTR b = SysCopyString(a);
    ASSERT_NE(b, 0u);
    // The handles differ although the characters are shared, so freeing a ends only a's handle and
    // the body lives on through b.
    EXPECT_NE(a, b);
    EXPECT_EQ(SysStringData(a), SysStringData(b)) << "copies share one body";
    SysFreeString(a);
    EXPECT_EQ(SysStringIsValid(a), 0);
    EXPECT_EQ(TextOf(b), u"Color Wheel");
    SysFreeString(b);
    EXPECT_TRUE(before.Same());
}

TEST(Texts, ReAllocReplacesTheReferenceAndReleasesTheOld) {
    LiveCounts before;
    BSTR slot = SysAllocString(u"Dimmer");
    BSTR copy = SysCopyString(slot);
    BSTR old = slot;
    ASSERT_EQ(SysReAllocStringLen(&slot, u"Shutter", 7), 1);
    EXPECT_NE(slot, old);
    EXPECT_EQ(SysStringIsValid(old), 0);
    EXPECT_EQ(TextOf(slot), u"Shutter");
    EXPECT_EQ(TextOf(copy), u"Dimmer") << "a copy never changes with the original";

    // From its own characters, as a trim does.
    ASSERT_EQ(SysReAllocStringLen(&slot, SysStringData(slot) + 1, 3), 1);
    // Characters 1 to 3 of "Shutter" are h, u and t. They lie in the body being replaced, so the
    // new text must be taken before the old body is released.
    EXPECT_EQ(TextOf(slot), u"hut");
    ASSERT_EQ(SysReAllocStringLen(&slot, nullptr, 2), 1);
    EXPECT_EQ(TextOf(slot), std::u16string(2, u'\0'));

    // A slot holding 0 has nothing to release and is simply filled. A null slot address is refused
    // with 0.
    BSTR empty = 0;
    ASSERT_EQ(SysReAllocStringLen(&empty, u"Pan", 3), 1);
    EXPECT_EQ(TextOf(empty), u"Pan");
    EXPECT_EQ(SysReAllocStringLen(nullptr, u"Pan", 3), 0);

    SysFreeString(slot);
    SysFreeString(copy);
    SysFreeString(empty);
    EXPECT_TRUE(before.Same());
}

TEST(Texts, InterfaceCompilesAsC) {
    LiveCounts before;
    EXPECT_EQ(AutomationFromC(), 2u);
    EXPECT_TRUE(before.Same());
}

TEST(Texts, TableHoldsMillionsOfLiveReferences) {
    // 10,000 devices of some 300 references each.
    LiveCounts before;
    BSTR name = SysAllocString(u"Moving Head 575");
    std::vector<BSTR> copies(3'000'000);
    for (BSTR& c : copies) c = SysCopyString(name);
    EXPECT_EQ(AutomationLiveStrings(), before.strings + 1 + copies.size());
    EXPECT_EQ(TextOf(copies.back()), u"Moving Head 575");
    EXPECT_EQ(std::count(copies.begin(), copies.end(), 0u), 0);
    for (BSTR c : copies) SysFreeString(c);
    SysFreeString(name);
    EXPECT_TRUE(before.Same());
}
