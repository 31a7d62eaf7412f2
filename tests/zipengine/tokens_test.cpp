/*
 * Checks the registry that hands out 32-bit tokens for pointers: what a token resolves to, when it
 * stops resolving, and which registrations are refused with 0. The registry outlives a single
 * test, so the live count is compared with its value at the start, and the tests free the tokens
 * they make.
 */
#include <gtest/gtest.h>

#include "zipengine/ZipTokens.h"

namespace {

// Only its address matters; the tests never call it.
std::int32_t Proc(const char*, std::int32_t, void*) { return 0; }

TEST(ZipTokens, ResolveOnlyAsTheirKindWhileLive) {
    char text[] = "abc";
    const std::uint32_t live = ZipTokenLiveCount();
    const std::uint32_t t = ZipTokenNew(ZIPTOKEN_TEXT, text, sizeof text);
    const std::uint32_t p = ZipTokenNewProc(&Proc);
    ASSERT_NE(t, 0u);
    ASSERT_NE(p, 0u);
    EXPECT_EQ(ZipTokenLiveCount(), live + 2);

    void* data = nullptr;
    std::uint32_t size = 0;
    EXPECT_EQ(ZipTokenGet(t, ZIPTOKEN_TEXT, &data, &size), 1);
    EXPECT_EQ(data, text);
    EXPECT_EQ(size, sizeof text);
    EXPECT_EQ(ZipTokenGet(t, ZIPTOKEN_BUFFER, &data, &size), 0) << "a read-only text is no buffer";
    // A failed lookup clears both outputs, so a caller cannot go on with the values of an earlier
    // success.
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(ZipTokenGetProc(t), nullptr);
    EXPECT_EQ(ZipTokenGetProc(p), &Proc);
    EXPECT_EQ(ZipTokenGet(0, ZIPTOKEN_TEXT, &data, &size), 0);
    EXPECT_EQ(ZipTokenGet(0xFFFFFFu, ZIPTOKEN_TEXT, &data, &size), 0);

    ZipTokenFree(t);
    ZipTokenFree(p);
    ZipTokenFree(t); // twice: ignored
    EXPECT_EQ(ZipTokenLiveCount(), live);
    EXPECT_EQ(ZipTokenGet(t, ZIPTOKEN_TEXT, &data, &size), 0);
    EXPECT_EQ(ZipTokenGetProc(p), nullptr);
}

// Slots are used again, but a token made for a reused slot must differ from the freed one that
// pointed there.
TEST(ZipTokens, AStaleTokenNeverReachesItsSlotsNextOccupant) {
    char a[] = "a";
    char b[] = "b";
    std::uint32_t stale = ZipTokenNew(ZIPTOKEN_BUFFER, a, 1);
    ZipTokenFree(stale);
    // Fill and free many slots so the slot comes back.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::uint32_t> tokens;
        // Fifty tokens live at once spread over many slots, and the next round can take up the
        // slots freed by this one.
        for (int i = 0; i < 50; ++i) tokens.push_back(ZipTokenNew(ZIPTOKEN_BUFFER, b, 1));
        for (std::uint32_t t : tokens) {
            EXPECT_NE(t, stale);
            void* data = nullptr;
            // The size output is optional; null is passed for it here.
            EXPECT_EQ(ZipTokenGet(stale, ZIPTOKEN_BUFFER, &data, nullptr), 0);
            ZipTokenFree(t);
        }
    }
}

TEST(ZipTokens, RefuseUnknownKindsAndNullProcs) {
    int x = 0;
    EXPECT_EQ(ZipTokenNew(0, &x, 4), 0u);
    // Function pointers are refused here even under their own kind; they have to go through
    // ZipTokenNewProc.
    EXPECT_EQ(ZipTokenNew(ZIPTOKEN_PROC, &x, 4), 0u);
    EXPECT_EQ(ZipTokenNewProc(nullptr), 0u);
}

} // namespace
