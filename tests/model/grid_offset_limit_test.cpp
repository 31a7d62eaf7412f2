// The offsets a device has, by family: every rule that places a fine offset
// stops at the family's last offset (Talvek 48, Orvalis 128).
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace model::testing {
namespace {

using GridOffsetLimit = RulesTest;

// The first WorkOffsetCount is read before any UseFamily, so it also pins the fixture's starting
// family: 128, as for false. After UseFamily(true) the same call must answer 48.
TEST_F(GridOffsetLimit, EachFamilyHasItsOffsetCount) {
    EXPECT_EQ(FamilyOffsetCount(true), 48);
    EXPECT_EQ(FamilyOffsetCount(false), 128);
    EXPECT_EQ(WorkOffsetCount(), 128);
    UseFamily(true);
    EXPECT_EQ(WorkOffsetCount(), 48);
}

// Offsets here are 0-based, so the last free one is the count minus one: 47 of 48, or 127 of 128.
// Offset 48 changes from refused to free with the family alone.
TEST_F(GridOffsetLimit, TalvekOffsetsAreFreeUpTo48Only) {
    UseFamily(true);
    EXPECT_TRUE(IsOffsetFree(47, 0));
    EXPECT_FALSE(IsOffsetFree(48, 0));
    EXPECT_FALSE(IsOffsetFreeForPar(100, 0));
    UseFamily(false);
    EXPECT_TRUE(IsOffsetFree(48, 0));
    EXPECT_TRUE(IsOffsetFree(127, 0));
    EXPECT_FALSE(IsOffsetFree(128, 0));
}

struct FineCase {
    const char* what;
    bool talvek;
    int pasteOn;      // 1-based
    int fineDistance; // fine - coarse of the copied parameter
    int fine;         // 0-based fine offset after the paste, 255 for 8-bit
    bool message;
};
void PrintTo(const FineCase& c, std::ostream* os) { *os << c.what; }

class FineOffsetLimit : public RulesTest, public ::testing::WithParamInterface<FineCase> {};

// The fine offset after the paste is pasteOn - 1 plus fineDistance. Pasted on 47 with distance 1,
// coarse is 46 and fine 47, the last Talvek offset. Flag 32 must go whenever the fine offset goes,
// or the parameter would claim a fine part it lacks.
TEST_P(FineOffsetLimit, APastedSixteenBitParameterKeepsItsFineOffsetInsideTheDevice) {
    const FineCase c = GetParam();
    UseFamily(c.talvek);
    gParamClipboard = gParamTypes[kPan];
    gParamClipboard.Flags |= 32;
    gOffsetClipboard.Coarse = 10;
    gOffsetClipboard.Fine = static_cast<std::uint8_t>(10 + c.fineDistance);
    Drop(kPasteKind, c.pasteOn);
    const int s = gCurParamIndex;
    EXPECT_EQ(Off(s).Coarse, c.pasteOn - 1);
    EXPECT_EQ(Off(s).Fine, c.fine);
    EXPECT_EQ((Par(s).Flags & 32) != 0, c.fine != kNoOffset);
    EXPECT_EQ(Messages().size(), c.message ? 1u : 0u);
    if (c.fine != kNoOffset) {
        EXPECT_EQ(Cell(c.fine), kFineCellBase + s);
    }
}

// A message comes only when the fine offset lands exactly on the family's count: 47 + 1 = 48 is
// reported, while 47 + 2 = 49, 39 + 20 = 59 and 1 - 2 = -1 drop the fine part silently.
INSTANTIATE_TEST_SUITE_P(Cases, FineOffsetLimit,
                         ::testing::Values(FineCase{"Talvek, fine on 48", true, 47, 1, 47, false},
                                           FineCase{"Talvek, fine on 49 is refused", true, 48, 1, kNoOffset, true},
                                           FineCase{"Talvek, fine beyond 49 without a message", true, 48, 2, kNoOffset,
                                                    false},
                                           FineCase{"Talvek, far beyond", true, 40, 20, kNoOffset, false},
                                           FineCase{"Orvalis, fine on 49", false, 48, 1, 48, false},
                                           FineCase{"Orvalis, fine on 128", false, 127, 1, 127, false},
                                           FineCase{"Orvalis, fine on 129 is refused", false, 128, 1, kNoOffset, true},
                                           FineCase{"Orvalis, fine before 1", false, 2, -2, kNoOffset, false}));

} // namespace
} // namespace model::testing
