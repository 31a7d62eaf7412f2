/*
 * Checks the bounds-checked containers: InlineArray, whose memory layout must equal that of a
 * plain array, and Vector, which is sized by its upper bound at run time. The layout rules are
 * checked at compile time. The other tests use ErrorOf to run an operation and compare the error
 * number it raises.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "ErrorOf.h"
#include "runtime/Checked.h"

namespace {

// Records embed InlineArray where the binary layout has T[N].
static_assert(sizeof(rt::InlineArray<std::uint8_t, 3>) == 3);
// Equal sizes leave no room for a stored length or extra padding.
static_assert(sizeof(rt::InlineArray<std::int32_t, 8>) == sizeof(std::int32_t[8]));
static_assert(alignof(rt::InlineArray<std::int16_t, 5>) == alignof(std::int16_t));
static_assert(std::is_standard_layout_v<rt::InlineArray<std::int32_t, 4>>);
static_assert(std::is_trivially_copyable_v<rt::InlineArray<std::int32_t, 4>>);

struct WithInline {
    std::uint8_t head;
    rt::InlineArray<std::uint8_t, 3> bytes;
    std::int32_t tail;
};
// One byte of head and three of bytes fill offsets 0 to 3, so tail falls on 4 without padding.
static_assert(offsetof(WithInline, bytes) == 1 && offsetof(WithInline, tail) == 4);

TEST(InlineArray, IndexOutsideBoundsRaises9) {
    rt::InlineArray<int, 4> a{{1, 2, 3, 4}};
    // The const reference selects the const index operator, which must check its bounds as well.
    const auto& ca = a;
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(ca[3], 4);
    a[3] = 9;
    EXPECT_EQ(a.items[3], 9);
    EXPECT_EQ(a.LBound(), 0);
    EXPECT_EQ(a.UBound(), 3);
    // The 64-bit extremes matter: cut to 32 bits, LLONG_MIN would become 0 and pass as a valid
    // index.
    const long long bad[] = {-1, 4, LLONG_MIN, LLONG_MAX};
    for (const long long i : bad) {
        EXPECT_EQ(ErrorOf([&] { a[i]; }), rt::ErrSubscript) << i;
        EXPECT_EQ(ErrorOf([&] { ca[i]; }), rt::ErrSubscript) << i;
    }
    int sum = 0;
    for (const int v : ca) sum += v;
    EXPECT_EQ(sum, 1 + 2 + 3 + 9);
}

TEST(Vector, UnsizedUntilReDim) {
    rt::Vector<int> v;
    EXPECT_FALSE(v.IsSized());
    EXPECT_EQ(ErrorOf([&] { v.UBound(); }), rt::ErrSubscript);
    EXPECT_EQ(ErrorOf([&] { v.LBound(); }), rt::ErrSubscript);
    EXPECT_EQ(ErrorOf([&] { v[0]; }), rt::ErrSubscript);

    v.ReDim(-1); // sized but empty
    EXPECT_TRUE(v.IsSized());
    EXPECT_EQ(v.UBound(), -1);
    EXPECT_EQ(ErrorOf([&] { v[0]; }), rt::ErrSubscript);

    v.ReDim(2);
    EXPECT_EQ(v.UBound(), 2);
    v[2] = 7;
    EXPECT_EQ(ErrorOf([&] { v[3]; }), rt::ErrSubscript);
    EXPECT_EQ(ErrorOf([&] { v[-1]; }), rt::ErrSubscript);

    v.Erase();
    EXPECT_FALSE(v.IsSized());
    EXPECT_EQ(ErrorOf([&] { v.UBound(); }), rt::ErrSubscript);
}

TEST(Vector, ReDimPreserveKeepsAndReDimClears) {
    rt::Vector<int> v{1, 2, 3};
    EXPECT_TRUE(v.IsSized());
    // The argument is the highest index, not the count: 4 gives five elements, and the new ones
    // are zero.
    v.ReDimPreserve(4);
    EXPECT_EQ(v.raw(), (std::vector<int>{1, 2, 3, 0, 0}));
    v.ReDimPreserve(1);
    EXPECT_EQ(v.raw(), (std::vector<int>{1, 2}));
    v.ReDim(1);
    EXPECT_EQ(v.raw(), (std::vector<int>{0, 0}));
}

TEST(Vector, ImpossibleBoundsRaiseInsteadOfMisbehaving) {
    rt::Vector<int> v{1};
    // -1 is the lowest bound allowed and means empty, so -2 is the first to be refused.
    EXPECT_EQ(ErrorOf([&] { v.ReDim(-2); }), rt::ErrSubscript);
    EXPECT_EQ(ErrorOf([&] { v.ReDimPreserve(-2); }), rt::ErrSubscript);
    // The element count is the bound plus one, which would overflow here, so the size has to be
    // checked before adding.
    EXPECT_EQ(ErrorOf([&] { v.ReDim(LLONG_MAX); }), rt::ErrOutOfMemory);
    EXPECT_EQ(ErrorOf([&] { v.ReDimPreserve(LLONG_MAX); }), rt::ErrOutOfMemory);
    EXPECT_EQ(v.raw(), (std::vector<int>{1})); // left as it was
}

} // namespace
