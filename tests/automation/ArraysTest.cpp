/*
 * Checks the behaviour of the C array functions: creation, bounds, copying, resizing, locking and
 * views. An array is a 32-bit reference to a body that copies share until one side asks for
 * writable data, so much here turns on which calls separate two arrays and which leave them
 * joined. The helpers below split along that line: Write and Texts ask for writable access, Read
 * and ConstTexts only look. Many tests take LiveCounts first and compare at the end, so a text or
 * array left behind, or freed once too often, shows up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "Helpers.h"

using namespace automation::test;

namespace {

int32_t LBound(SAFEARRAY a) {
    // An arbitrary start value, so a call that reported success without storing a bound would be
    // noticed.
    int32_t v = 12345;
    EXPECT_EQ(SafeArrayGetLBound(a, 1, &v), S_OK);
    return v;
}
int32_t UBound(SAFEARRAY a) {
    int32_t v = 12345;
    EXPECT_EQ(SafeArrayGetUBound(a, 1, &v), S_OK);
    return v;
}
// Asks for writable access, which gives a shared array its own body, and releases the lock at once
// so that later resizing and destroying are not refused. The pointer stays usable until the array
// is resized, destroyed or separated from a copy again.
void* Write(SAFEARRAY a) {
    void* p = nullptr;
    EXPECT_EQ(SafeArrayAccessData(a, &p), S_OK);
    EXPECT_EQ(SafeArrayUnaccessData(a), S_OK);
    return p;
}
// Read access takes no lock, so there is no matching call to end it, and it leaves a shared body
// shared.
const void* Read(SAFEARRAY a) {
    const void* p = nullptr;
    EXPECT_EQ(SafeArrayAccessDataConst(a, &p), S_OK);
    return p;
}
// Even a mere look through this one separates a shared array. Use ConstTexts where the sharing
// itself is under test.
BSTR* Texts(SAFEARRAY a) { return static_cast<BSTR*>(Write(a)); }
const BSTR* ConstTexts(SAFEARRAY a) { return static_cast<const BSTR*>(Read(a)); }

} // namespace

TEST(Arrays, CreateDescribesItself) {
    struct Case {
        uint16_t vt;
        int32_t lbound;
        uint32_t count;
        uint32_t elemSize;
    } cases[] = {
        {VT_UI1, 0, 16, 1},
        {VT_I2, -5, 3, 2},
        {VT_I4, 1, 0, 4},
        {VT_BSTR, 100, 2, 4},
    };
    for (const Case& c : cases) {
        SAFEARRAY a = SafeArrayCreateVector(c.vt, c.lbound, c.count);
        // References are plain numbers, and 0 stands for no array.
        ASSERT_NE(a, 0u) << c.vt;
        EXPECT_EQ(SafeArrayGetDim(a), 1u);
        EXPECT_EQ(SafeArrayGetElemsize(a), c.elemSize);
        EXPECT_EQ(LBound(a), c.lbound);
        // The upper bound is the last valid index: -5 with 3 elements ends at -3. An empty array
        // ends one below its lower bound, so 1 with none gives 0.
        EXPECT_EQ(UBound(a), c.lbound + int32_t(c.count) - 1);
        int32_t v;
        // Dimensions are counted from 1 and a vector has just one, so both 2 and 0 are refused.
        EXPECT_EQ(SafeArrayGetLBound(a, 2, &v), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayGetUBound(a, 0, &v), DISP_E_BADINDEX);
        // New elements are zero bytes: numbers 0, texts empty.
        const auto* bytes = static_cast<const unsigned char*>(Read(a));
        for (uint32_t i = 0; i < c.count * c.elemSize; ++i) ASSERT_EQ(bytes[i], 0);
        EXPECT_EQ(SafeArrayDestroy(a), S_OK);
    }

    // With the Ex form the caller gives the element size directly instead of a type. No element
    // operations are passed, which is allowed for plain bytes.
    SAFEARRAY records = SafeArrayCreateVectorEx(9552, nullptr, 0, 3);
    EXPECT_EQ(SafeArrayGetElemsize(records), 9552u);
    EXPECT_EQ(UBound(records), 2);
    SafeArrayDestroy(records);
}

TEST(Arrays, ImpossibleShapesAreRefused) {
    LiveCounts before;
    EXPECT_EQ(SafeArrayCreateVector(12345, 0, 1), 0u);
    EXPECT_EQ(SafeArrayCreateVectorEx(0, nullptr, 0, 1), 0u);
    // The last index would be 2147483647 + 2 - 1, one more than a 32-bit number can hold.
    EXPECT_EQ(SafeArrayCreateVector(VT_I4, INT32_MAX, 2), 0u) << "upper bound past 32 bits";
    // An empty array needs an upper bound one below its lower one, and nothing lies below
    // INT32_MIN.
    EXPECT_EQ(SafeArrayCreateVector(VT_I4, INT32_MIN, 0), 0u) << "upper bound below 32 bits";
    EXPECT_EQ(SafeArrayCreateVectorEx(UINT32_MAX, nullptr, 0, UINT32_MAX), 0u);
    // Passing no operations at all is fine, but a table whose entries are missing is refused.
    SafeArrayElementOps halfOps{nullptr, nullptr};
    EXPECT_EQ(SafeArrayCreateVectorEx(4, &halfOps, 0, 1), 0u);

    SAFEARRAY a = SafeArrayCreateVector(VT_I4, 0, 1);
    // The count comes first and the lower bound second. The failed resize must leave the array as
    // it was, which the upper bound of 0 confirms.
    SAFEARRAYBOUND past{2, INT32_MAX};
    EXPECT_EQ(SafeArrayRedim(a, &past), E_INVALIDARG);
    EXPECT_EQ(SafeArrayRedim(a, nullptr), E_INVALIDARG);
    EXPECT_EQ(UBound(a), 0);
    SafeArrayDestroy(a);
    EXPECT_TRUE(before.Same());
}

TEST(Arrays, CopySharesUntilOneSideIsWritten) {
    LiveCounts before;
    SAFEARRAY a = SafeArrayCreateVector(VT_I4, 0, 4);
    static_cast<int32_t*>(Write(a))[2] = 7;
    SAFEARRAY b = 0;
    ASSERT_EQ(SafeArrayCopy(a, &b), S_OK);
    EXPECT_NE(a, b);
    EXPECT_EQ(Read(a), Read(b)) << "a copy shares the body";

    auto* pb = static_cast<int32_t*>(Write(b));
    // The pointer is compared with a fresh read of a, whose body must stay where it was and keep
    // its 7.
    EXPECT_NE(static_cast<const void*>(pb), Read(a)) << "writing gives the copy its own body";
    pb[2] = 9;
    EXPECT_EQ(static_cast<const int32_t*>(Read(a))[2], 7);
    EXPECT_EQ(static_cast<const int32_t*>(Read(b))[2], 9);
    EXPECT_EQ(Write(b), static_cast<void*>(pb)) << "an unshared body is written in place";

    // Copying no array succeeds and gives no array; the start value proves that the result was
    // really stored.
    SAFEARRAY none = 123;
    EXPECT_EQ(SafeArrayCopy(0, &none), S_OK);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(SafeArrayDestroy(0), S_OK);
    SafeArrayDestroy(a);
    SafeArrayDestroy(b);
    EXPECT_TRUE(before.Same());
}

TEST(Arrays, TextElementsAreCopiedWithTheArrayAndFreedWithIt) {
    LiveCounts before;
    SAFEARRAY a = SafeArrayCreateVector(VT_BSTR, 0, 3);
    Texts(a)[0] = SysAllocString(u"Open");
    Texts(a)[1] = SysAllocString(u"Red");
    SAFEARRAY b = 0;
    ASSERT_EQ(SafeArrayCopy(a, &b), S_OK);
    EXPECT_EQ(AutomationLiveStrings(), before.strings + 2) << "sharing copies no text";

    BSTR* tb = Texts(b); // b gets its own elements: new references, same characters
    // The two texts now exist once for each array. The third element was left empty and adds
    // nothing to the count.
    EXPECT_EQ(AutomationLiveStrings(), before.strings + 4);
    EXPECT_EQ(TextOf(tb[1]), u"Red");
    // The element is replaced in place and the old reference released, so only the copy changes.
    ASSERT_EQ(SysReAllocStringLen(&tb[1], u"Blue", 4), 1);
    EXPECT_EQ(TextOf(ConstTexts(a)[1]), u"Red");
    EXPECT_EQ(TextOf(ConstTexts(b)[1]), u"Blue");

    SafeArrayDestroy(a);
    EXPECT_EQ(TextOf(ConstTexts(b)[0]), u"Open");
    SafeArrayDestroy(b);
    EXPECT_TRUE(before.Same());
}

TEST(Arrays, RedimKeepsWhatRemainsAndReleasesWhatIsDropped) {
    LiveCounts before;
    SAFEARRAY a = SafeArrayCreateVector(VT_BSTR, 1, 4);
    const char16_t* names[] = {u"a", u"b", u"c", u"d"};
    // Texts is called anew on each pass, which is harmless as long as the array is not yet shared.
    for (int i = 0; i < 4; ++i) Texts(a)[i] = SysAllocString(names[i]);
    SAFEARRAY shared = 0;
    SafeArrayCopy(a, &shared);

    SAFEARRAYBOUND shrink{2, 1};
    ASSERT_EQ(SafeArrayRedim(a, &shrink), S_OK);
    EXPECT_EQ(UBound(a), 2);
    // Four texts still belong to the shared body and two new references to the shortened array.
    // Destroying the other array then leaves just those two.
    EXPECT_EQ(AutomationLiveStrings(), before.strings + 4 + 2) << "the shared body stays whole";
    EXPECT_EQ(UBound(shared), 4);
    SafeArrayDestroy(shared);
    EXPECT_EQ(AutomationLiveStrings(), before.strings + 2);

    SAFEARRAYBOUND grow{5, -2}; // the lower bound may move; elements keep their positions
    ASSERT_EQ(SafeArrayRedim(a, &grow), S_OK);
    EXPECT_EQ(LBound(a), -2);
    EXPECT_EQ(UBound(a), 2);
    const BSTR* t = ConstTexts(a);
    EXPECT_EQ(TextOf(t[0]), u"a");
    EXPECT_EQ(TextOf(t[1]), u"b");
    // Elements gained by growing start as empty texts and not as remains of what stood there
    // before.
    for (int i = 2; i < 5; ++i) EXPECT_EQ(t[i], 0u);

    // Shrinking to nothing releases the remaining texts at once, while the array itself stays
    // valid until it is destroyed.
    SAFEARRAYBOUND none{0, 0};
    ASSERT_EQ(SafeArrayRedim(a, &none), S_OK);
    EXPECT_EQ(UBound(a), -1);
    EXPECT_EQ(AutomationLiveStrings(), before.strings);
    SafeArrayDestroy(a);
    EXPECT_TRUE(before.Same());
}

TEST(Arrays, LockedArrayRefusesResizeAndDestroyAndIsNeverShared) {
    LiveCounts before;
    SAFEARRAY a = SafeArrayCreateVector(VT_I4, 0, 2);
    void* p = nullptr;
    ASSERT_EQ(SafeArrayAccessData(a, &p), S_OK);
    // Two locks need two releases; the first release below must still leave the array locked.
    ASSERT_EQ(SafeArrayAccessData(a, &p), S_OK); // locks nest
    SAFEARRAYBOUND b{5, 0};
    EXPECT_EQ(SafeArrayRedim(a, &b), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayIsValid(a), 1);

    SAFEARRAY copy = 0;
    // The holder of p may write at any time without another call, so a locked array cannot share
    // its body. The copy gets its own straight away and does not see the 42.
    ASSERT_EQ(SafeArrayCopy(a, &copy), S_OK);
    static_cast<int32_t*>(p)[0] = 42; // the lock holder writes on
    EXPECT_EQ(static_cast<const int32_t*>(Read(copy))[0], 0);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK) << "the copy is not locked";

    EXPECT_EQ(SafeArrayUnaccessData(a), S_OK);
    EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnaccessData(a), S_OK);
    // One release more than there were locks is reported and does not drive the count below zero,
    // as the resize that follows succeeds.
    EXPECT_EQ(SafeArrayUnaccessData(a), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayRedim(a, &b), S_OK);
    EXPECT_EQ(SafeArrayDestroy(a), S_OK);
    EXPECT_TRUE(before.Same());
}

TEST(Arrays, ViewGivesBoundsAndDataInOneCall) {
    SAFEARRAY a = SafeArrayCreateVector(VT_I2, -1, 3);
    SAFEARRAY b = 0;
    SafeArrayCopy(a, &b);
    SAFEARRAYVIEW v{};
    // With 0 as the second argument the view is for reading and points into the body both arrays
    // share; with 1 it is for writing and separates b first.
    ASSERT_EQ(SafeArrayGetView(b, 0, &v), S_OK);
    EXPECT_EQ(v.pvData, Read(a));
    EXPECT_EQ(v.lLbound, -1);
    EXPECT_EQ(v.cElements, 3u);
    EXPECT_EQ(v.cbElements, 2u);
    ASSERT_EQ(SafeArrayGetView(b, 1, &v), S_OK);
    EXPECT_NE(v.pvData, Read(a)) << "the writable view un-shares";
    SAFEARRAYBOUND nb{3, 0};
    EXPECT_EQ(SafeArrayRedim(b, &nb), S_OK) << "and does not lock";
    EXPECT_EQ(SafeArrayGetElementOps(a), nullptr);
    SafeArrayDestroy(a);
    SafeArrayDestroy(b);
}
