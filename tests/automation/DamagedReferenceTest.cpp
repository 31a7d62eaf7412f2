// Every C function meets references that are not live: it reports the fault
// and touches nothing, above all not the text or array now in a reused slot.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Helpers.h"

using namespace automation::test;

namespace {

// The lower 26 bits of a reference are the slot's index. The bits above them differ between
// successive uses of a slot, which is how an old reference is told from a new one.
constexpr uint32_t kIndexMask = (1u << 26) - 1;

// The description goes into SCOPED_TRACE, so a failure tells which kind of bad reference caused
// it.
struct Damaged {
    const char* what;
    uint32_t ref;
};

// Frees a reference, then allocates until its slot comes back: the old
// reference then names a live slot of another generation. Returns the new
// occupant; the extra ones made on the way are released.
template <class Alloc, class Free>
uint32_t ReuseSlotOf(uint32_t freed, Alloc alloc, Free release) {
    std::vector<uint32_t> made;
    uint32_t reused = 0;
    // The bound ends the search if the slot does not return. The result is then 0, which SetUp
    // turns into a failure.
    while (made.size() < (1u << 24)) {
        uint32_t r = alloc();
        if ((r & kIndexMask) == (freed & kIndexMask)) {
            reused = r;
            break;
        }
        // The misses are held until the search is over. Releasing one at once could bring the same
        // wrong slot back again and again.
        made.push_back(r);
    }
    for (uint32_t r : made) release(r);
    return reused;
}

// Built once: reusing a slot may take as many allocations as the table has
// free slots.
class DamagedReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The search makes copies of this text, so whatever ends up in the reused slot reads
        // "occupant", which TearDown checks after each test.
        BSTR occupant = SysAllocString(u"occupant");
        BSTR t = SysAllocString(u"gone");
        SysFreeString(t);
        textReuse_ = ReuseSlotOf(
            t, [&] { return SysCopyString(occupant); }, SysFreeString);
        // The reference kept in textReuse_ is one of its own, so the first text can go.
        SysFreeString(occupant);
        // Three elements give the occupant an upper bound of 2, unlike the single element of the
        // destroyed array. TearDown can therefore tell the two apart. Copies share their body, so
        // making many of them costs little.
        SAFEARRAY model = SafeArrayCreateVector(VT_I4, 0, 3);
        SAFEARRAY a = SafeArrayCreateVector(VT_I4, 0, 1);
        SafeArrayDestroy(a);
        arrayReuse_ = ReuseSlotOf(
            a,
            [&] {
                SAFEARRAY c = 0;
                SafeArrayCopy(model, &c);
                return c;
            },
            SafeArrayDestroy);
        SafeArrayDestroy(model);
        liveArray_ = SafeArrayCreateVector(VT_I4, 0, 1);
        liveText_ = SysAllocString(u"live");

        // These are freed last, and nothing is allocated after them that could take their slots.
        // That keeps the case "freed" apart from "stale slot", where a live occupant has moved in.
        BSTR freedText = SysAllocString(u"x");
        SysFreeString(freedText);
        SAFEARRAY freedArray = SafeArrayCreateVector(VT_I4, 0, 1);
        SafeArrayDestroy(freedArray);
        // Besides freed references there is a live one of the wrong kind, and 1u << 26, whose
        // index bits are all zero while the bits above are not.
        texts_ = {{"all ones", 0xFFFFFFFFu},
                  {"freed", freedText},
                  {"stale slot", t},
                  {"an array", liveArray_},
                  {"index 0", 1u << 26}};
        arrays_ = {{"all ones", 0xFFFFFFFFu},
                   {"freed", freedArray},
                   {"stale slot", a},
                   {"a text", liveText_},
                   {"index 0", 1u << 26}};
    }
    static void TearDownTestSuite() {
        SysFreeString(textReuse_);
        SysFreeString(liveText_);
        SafeArrayDestroy(arrayReuse_);
        SafeArrayDestroy(liveArray_);
    }
    void SetUp() override {
        // Without an occupant in the old slot, the stale cases would prove no more than the freed
        // ones.
        ASSERT_NE(textReuse_, 0u);
        ASSERT_NE(arrayReuse_, 0u);
    }
    void TearDown() override {
        // The occupants of the reused slots were never touched.
        EXPECT_EQ(TextOf(textReuse_), u"occupant");
        int32_t ub = 0;
        EXPECT_EQ(SafeArrayGetUBound(arrayReuse_, 1, &ub), S_OK);
        EXPECT_EQ(ub, 2);
    }

    // Shared by all tests of the suite, so no test may free or alter them. As inline members they
    // need no definition outside the class.
    static inline std::vector<Damaged> texts_, arrays_;
    static inline BSTR textReuse_ = 0, liveText_ = 0;
    static inline SAFEARRAY arrayReuse_ = 0, liveArray_ = 0;
};

} // namespace

TEST_F(DamagedReference, TextFunctionsReportAndChangeNothing) {
    for (const Damaged& d : texts_) {
        SCOPED_TRACE(d.what);
        // Taken anew for each reference, so a change in the counts is charged to the case that
        // caused it.
        LiveCounts before;
        EXPECT_EQ(SysStringIsValid(d.ref), 0);
        EXPECT_EQ(SysStringLen(d.ref), 0u);
        EXPECT_EQ(SysStringData(d.ref), nullptr);
        // A nonzero start value shows that the length is set to 0 even on failure.
        uint32_t len = 99;
        EXPECT_EQ(SysStringDataLen(d.ref, &len), nullptr);
        EXPECT_EQ(len, 0u);
        EXPECT_EQ(SysCopyString(d.ref), 0u);
        BSTR slot = d.ref;
        EXPECT_EQ(SysReAllocStringLen(&slot, u"new", 3), 0);
        // The failed call must leave the caller's variable alone instead of clearing it or storing
        // a new text.
        EXPECT_EQ(slot, d.ref);
        // This function returns nothing, so only the unchanged counts below and the intact
        // occupant in TearDown show that it released nothing.
        SysFreeString(d.ref);
        EXPECT_TRUE(before.Same());
    }
}

TEST_F(DamagedReference, ArrayFunctionsReportAndChangeNothing) {
    for (const Damaged& d : arrays_) {
        SCOPED_TRACE(d.what);
        LiveCounts before;
        int32_t bound = 77;
        // The outputs start with a real address and nonzero values, so clearing them can be told
        // from not touching them.
        void* p = &bound;
        const void* cp = &bound;
        SAFEARRAY out = 55;
        SAFEARRAYVIEW view{&bound, 1, 2, 3};
        SAFEARRAYBOUND nb{4, 0};
        EXPECT_EQ(SafeArrayIsValid(d.ref), 0);
        EXPECT_EQ(SafeArrayGetDim(d.ref), 0u);
        EXPECT_EQ(SafeArrayGetElemsize(d.ref), 0u);
        EXPECT_EQ(SafeArrayGetElementOps(d.ref), nullptr);
        EXPECT_EQ(SafeArrayGetLBound(d.ref, 1, &bound), E_INVALIDARG);
        EXPECT_EQ(SafeArrayGetUBound(d.ref, 1, &bound), E_INVALIDARG);
        // A failed bound query leaves the caller's number as it was, whereas the calls that give
        // out pointers or references set them to null or 0. A caller that ignores the error then
        // holds no stale address.
        EXPECT_EQ(bound, 77);
        EXPECT_EQ(SafeArrayAccessData(d.ref, &p), E_INVALIDARG);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(SafeArrayAccessDataConst(d.ref, &cp), E_INVALIDARG);
        EXPECT_EQ(cp, nullptr);
        EXPECT_EQ(SafeArrayUnaccessData(d.ref), E_INVALIDARG);
        EXPECT_EQ(SafeArrayGetView(d.ref, 1, &view), E_INVALIDARG);
        EXPECT_EQ(view.pvData, nullptr);
        EXPECT_EQ(SafeArrayCopy(d.ref, &out), E_INVALIDARG);
        EXPECT_EQ(out, 0u);
        EXPECT_EQ(SafeArrayRedim(d.ref, &nb), E_INVALIDARG);
        EXPECT_EQ(SafeArrayDestroy(d.ref), E_INVALIDARG);
        EXPECT_TRUE(before.Same());
    }
}

// The references here are live, so the missing output is the only reason to refuse. The last line
// is the exception: the length is optional there, and the characters are returned all the same.
TEST_F(DamagedReference, NullOutArgumentsAreRefused) {
    EXPECT_EQ(SafeArrayGetLBound(liveArray_, 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(SafeArrayGetUBound(liveArray_, 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(SafeArrayAccessData(liveArray_, nullptr), E_INVALIDARG);
    EXPECT_EQ(SafeArrayAccessDataConst(liveArray_, nullptr), E_INVALIDARG);
    EXPECT_EQ(SafeArrayCopy(liveArray_, nullptr), E_INVALIDARG);
    EXPECT_EQ(SafeArrayGetView(liveArray_, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(SysStringDataLen(liveText_, nullptr), SysStringData(liveText_));
}
