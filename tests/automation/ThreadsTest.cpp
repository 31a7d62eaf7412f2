/*
 * Four threads copy one shared array of texts again and again and write into their copies, while
 * the counters record any write that shows through to the shared array. Failures are only counted
 * inside the threads and are checked after the join.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Helpers.h"
#include "automation/Bstr.h"
#include "automation/SafeArray.h"

using automation::Bstr;
using automation::SafeArray;
using namespace automation::test;

// The editor works on one thread, but the table must stay whole when
// references are made and dropped on several.
TEST(Threads, SharedBodiesSurviveCopiesAndWritesOnSeveralThreads) {
    LiveCounts before;
    {
        SafeArray<Bstr> shared(0, 63);
        for (int i = 0; i < 64; ++i) shared[i] = u"step " + std::u16string(1, char16_t(u'0' + i % 10));
        std::vector<std::thread> threads;
        // One counter per thread, so they need no lock.
        std::vector<int> wrong(4, 0);
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 200; ++round) {
                    SafeArray<Bstr> mine = shared;
                    mine[round % 64] = u"mine";
                    // The index after the written one still holds "step " and a digit, so its
                    // length is 6. as_const selects the reading operator.
                    Bstr kept = std::as_const(mine)[(round + 1) % 64];
                    if (std::as_const(shared)[round % 64] == u"mine") ++wrong[t];
                    if (kept.Len() != 6) ++wrong[t];
                }
            });
        }
        for (std::thread& th : threads) th.join();
        for (int w : wrong) EXPECT_EQ(w, 0);
    }
    EXPECT_TRUE(before.Same());
}
