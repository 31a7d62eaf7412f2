/*
 * These tests cover the owning wrappers over the raw references: Bstr for one text and SafeArray
 * for a list, also nested inside records. Copies share their storage until one side is written, so
 * the tests write one side and read the other through a const view, which asks for no writable
 * element. Misuse is expected to raise a numbered runtime error: 9 for bad bounds or indexes, 10
 * for a locked array, 5 for a damaged reference. Most tests also compare live counts after their
 * objects are gone.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "Helpers.h"
#include "automation/Bstr.h"
#include "automation/SafeArray.h"

using automation::Bstr;
using automation::SafeArray;
using namespace automation::test;

namespace {

// Shaped like the device records: a step of numbers and two texts, a step
// list inside a parameter, parameters in a list.
struct Step {
    uint8_t MinLow, MinHigh, MaxLow, MaxHigh;
    int32_t Flags;
    uint8_t reserved, Mode, gap[2];
    Bstr Name;
    Bstr IconFile;
};
// Four single bytes, the 4-byte Flags and four more bytes put Name at 12. A Bstr takes 4 bytes, so
// IconFile follows at 16 and the record ends at 20 without padding.
static_assert(sizeof(Step) == 20 && offsetof(Step, Name) == 12 && offsetof(Step, IconFile) == 16);

struct StepList {
    int32_t Count;
    SafeArray<Step> Items;
};

struct Param {
    uint8_t Type;
    StepList Steps;
    Bstr Name;
};

// Builds "Param A" to "Param C". Each holds three texts (its own name, "Open" and "Closed") and
// one nested array; the tests that count live references depend on these numbers.
SafeArray<Param> MakeParams() {
    SafeArray<Param> params(0, 2);
    for (int p = 0; p < 3; ++p) {
        params[p].Type = static_cast<uint8_t>(p);
        params[p].Name = u"Param " + std::u16string(1, char16_t(u'A' + p));
        params[p].Steps.Count = 2;
        params[p].Steps.Items.ReDim(0, 1);
        params[p].Steps.Items[0].Name = u"Open";
        params[p].Steps.Items[1].Name = u"Closed";
        params[p].Steps.Items[1].MaxLow = 255;
    }
    return params;
}

} // namespace

TEST(ValueTypes, BstrCopiesShareAndChangeApart) {
    LiveCounts before;
    {
        Bstr a = u"Strobe";
        Bstr b = a;
        EXPECT_EQ(a.View().data(), b.View().data()) << "a copy shares the characters";
        EXPECT_TRUE(a == b);
        b = u"Iris";
        EXPECT_EQ(a, u"Strobe");
        EXPECT_EQ(b.Str(), u"Iris");
        EXPECT_EQ(b.Len(), 4u);

        // Moving hands the reference over without making a new one and leaves 0 behind, which
        // reads as the empty text.
        Bstr moved = std::move(a);
        EXPECT_EQ(a.Ref(), 0u);
        EXPECT_TRUE(a.IsEmpty());
        EXPECT_EQ(moved, u"Strobe");
        moved = moved; // self-assignment keeps the text
        EXPECT_EQ(moved, u"Strobe");

        Bstr empty = u"";
        EXPECT_EQ(empty.Ref(), 0u) << "the empty text needs no reference";
        EXPECT_TRUE(empty == Bstr());
        // This reference is not 0, yet it counts as empty, so emptiness must be judged by length
        // and not by the reference.
        Bstr zeroLength = Bstr::Attach(SysAllocStringLen(u"", 0));
        EXPECT_TRUE(zeroLength.IsEmpty());
        EXPECT_TRUE(zeroLength == empty) << "equality compares characters";
        EXPECT_FALSE(Bstr(u"a") == Bstr(u"A"));

        // Detach gives up ownership, so raw has to be freed by hand or the final count would be
        // one too high.
        BSTR raw = b.Detach();
        EXPECT_EQ(TextOf(raw), u"Iris");
        SysFreeString(raw);
    }
    EXPECT_TRUE(before.Same());
}

TEST(ValueTypes, SafeArrayBoundsAndCheckedIndexes) {
    SafeArray<int32_t> none;
    EXPECT_FALSE(none.IsAllocated());
    EXPECT_EQ(none.Count(), 0u);
    // Without an allocation there are no bounds to report, so even asking for them raises 9.
    EXPECT_EQ(ErrorOf([&] { none.LBound(); }), 9);
    EXPECT_EQ(ErrorOf([&] { none.UBound(); }), 9);
    EXPECT_EQ(ErrorOf([&] { none[0]; }), 9);
    EXPECT_EQ(ErrorOf([&] { std::as_const(none)[0]; }), 9);

    SafeArray<int32_t> a(-2, 1);
    EXPECT_EQ(a.LBound(), -2);
    EXPECT_EQ(a.UBound(), 1);
    EXPECT_EQ(a.Count(), 4u);
    // One below and one above the bounds -2 to 1, then one past each end of int32_t.
    for (int64_t i : {int64_t{-3}, int64_t{2}, int64_t{INT32_MAX} + 1, int64_t{INT32_MIN} - 1})
        EXPECT_EQ(ErrorOf([&] { a[i] = 1; }), 9) << i;
    a[-2] = 10;
    a[1] = 40;
    // Only the upper bound is given; the lower one stays -2. Elements 2 and 3 are new and start at
    // zero.
    a.ReDimPreserve(3);
    EXPECT_EQ(a.LBound(), -2);
    EXPECT_EQ(a[-2], 10);
    EXPECT_EQ(a[1], 40);
    EXPECT_EQ(a[3], 0);
    // An upper bound one below the lower one is allowed: the array has no elements but stays
    // allocated. One step further, -4, raises 9, as does 5 to 3 below.
    a.ReDimPreserve(-3);
    EXPECT_EQ(a.Count(), 0u);
    EXPECT_TRUE(a.IsAllocated());
    EXPECT_EQ(ErrorOf([&] { a.ReDimPreserve(-4); }), 9);
    EXPECT_EQ(ErrorOf([&] { a.ReDim(5, 3); }), 9);
    a.ReDim(5, 5);
    EXPECT_EQ(a[5], 0) << "ReDim starts afresh";
    a.Erase();
    EXPECT_FALSE(a.IsAllocated());
}

TEST(ValueTypes, CopiedRecordsWithNestedListsChangeApart) {
    LiveCounts before;
    {
        SafeArray<Param> original = MakeParams();
        LiveCounts made;
        SafeArray<Param> copy = original;
        EXPECT_EQ(AutomationLiveStrings(), made.strings) << "copying shares, it copies no text";

        // Asking for a writable element separates copy from original, and the nested list has to
        // separate as well, or "Red" would appear in both.
        copy[1].Steps.Items[0].Name = u"Red";
        copy[1].Steps.Items.ReDimPreserve(2);
        copy[1].Steps.Count = 3;
        copy[2].Name = u"Renamed";
        const SafeArray<Param>& o = original;
        EXPECT_EQ(o[1].Steps.Items[0].Name, u"Open");
        EXPECT_EQ(o[1].Steps.Items.UBound(), 1);
        EXPECT_EQ(o[1].Steps.Count, 2);
        EXPECT_EQ(o[2].Name, u"Param C");
        EXPECT_EQ(copy[1].Steps.Items[1].Name, u"Closed");
        EXPECT_EQ(copy[1].Steps.Items[1].MaxLow, 255);
        EXPECT_EQ(copy[0].Steps.Items[1].Name, u"Closed");

        // Writing the original leaves the copy as it was too.
        original[0].Steps.Items[1].IconFile = u"gobo1.bmp";
        EXPECT_TRUE(std::as_const(copy)[0].Steps.Items[1].IconFile.IsEmpty());

        // Assigning a record over another releases what it held.
        copy[0] = copy[1];
        EXPECT_EQ(copy[0].Steps.Items[0].Name, u"Red");

        // Element 0 was overwritten with element 1 above, so the survivor is named "Param B" and
        // not "Param A".
        copy.ReDimPreserve(0);
        EXPECT_EQ(copy[0].Name, u"Param B");
        copy = SafeArray<Param>();
        EXPECT_FALSE(copy.IsAllocated());
    }
    EXPECT_TRUE(before.Same());
}

TEST(ValueTypes, ShrinkingDestroysDroppedElementsAndGrowingAddsEmptyOnes) {
    LiveCounts before;
    SafeArray<Param> params = MakeParams();
    LiveCounts full;
    params.ReDimPreserve(0);
    // Two parameters gone: each with a name and a list holding two step names.
    EXPECT_EQ(AutomationLiveStrings(), full.strings - 6);
    EXPECT_EQ(AutomationLiveArrays(), full.arrays - 2);
    params.ReDimPreserve(4);
    EXPECT_EQ(params[0].Steps.Items[1].Name, u"Closed");
    EXPECT_FALSE(params[4].Steps.Items.IsAllocated());
    EXPECT_TRUE(params[4].Name.IsEmpty());
    params.Erase();
    EXPECT_TRUE(before.Same());
}

TEST(ValueTypes, LockedArraysRaiseInsteadOfResizing) {
    SafeArray<int16_t> a(0, 3);
    void* p = nullptr;
    // Access to the data locks the array until the matching unaccess call. Both kinds of resizing
    // raise 10 meanwhile and leave the bounds alone, since moving the elements would leave p
    // dangling.
    ASSERT_EQ(SafeArrayAccessData(a.Ref(), &p), S_OK);
    EXPECT_EQ(ErrorOf([&] { a.ReDimPreserve(9); }), 10);
    EXPECT_EQ(ErrorOf([&] { a.ReDim(0, 9); }), 10);
    EXPECT_EQ(a.UBound(), 3);
    SafeArrayUnaccessData(a.Ref());
    a.ReDim(0, 9);
    EXPECT_EQ(a.UBound(), 9);
}

TEST(ValueTypes, DamagedReferencesRaiseFive) {
    LiveCounts before;
    // Attach accepts the reference as it is; the error comes at the first use. Detach below takes
    // it out again before the destructor runs.
    Bstr text = Bstr::Attach(0xFFFFFFFFu);
    EXPECT_EQ(ErrorOf([&] { text.View(); }), 5);
    EXPECT_EQ(ErrorOf([&] { Bstr copy(text); }), 5);
    EXPECT_EQ(ErrorOf([&] { (void)(text == u"x"); }), 5);
    text.Detach();

    SafeArray<int32_t> list = SafeArray<int32_t>::Attach(0xFFFFFFFFu);
    EXPECT_EQ(ErrorOf([&] { list.LBound(); }), 5);
    EXPECT_EQ(ErrorOf([&] { list.Count(); }), 5);
    EXPECT_EQ(ErrorOf([&] { list[0]; }), 5);
    EXPECT_EQ(ErrorOf([&] { SafeArray<int32_t> copy(list); }), 5);
    EXPECT_EQ(ErrorOf([&] { list.ReDimPreserve(3); }), 5);
    list.Detach();

    // Elements of another size are not read as these.
    SafeArray<int32_t> shorts = SafeArray<int32_t>::Attach(SafeArrayCreateVector(VT_I2, 0, 1));
    // The array has 2-byte elements, while an int32_t index would step by 4 and run past its end.
    // Erase can still release it.
    EXPECT_EQ(ErrorOf([&] { shorts[0]; }), 5);
    shorts.Erase();
    EXPECT_TRUE(before.Same());
}

TEST(ValueTypes, FailedElementCopyLeavesBothSidesWhole) {
    LiveCounts before;
    {
        SafeArray<Step> a(0, 2);
        a[0].Name = u"one";
        a[2].Name = u"three";
        // The real text is held in kept while its slot carries a bad reference, so that it can be
        // put back at the end.
        BSTR kept = a[1].Name.Detach();
        *a[1].Name.RefSlot() = 0xFFFFFFFFu; // damaged by someone else
        SafeArray<Step> b = a;              // shares: nothing copied yet
        // The write makes b copy the elements. Element 0 copies well and element 1 raises 5, so
        // the half-made copy must be undone and b must go on sharing with a.
        EXPECT_EQ(ErrorOf([&] { b[0].Flags = 1; }), 5);
        EXPECT_EQ(std::as_const(a)[0].Name, u"one");
        EXPECT_EQ(std::as_const(b)[2].Name, u"three");
        // b lets go first: while the elements were shared, the writable index on a would need a
        // copy and meet the bad reference again.
        b.Erase();
        *a[1].Name.RefSlot() = kept;
    }
    EXPECT_TRUE(before.Same());
}
