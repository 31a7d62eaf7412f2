/*
 * Stands in for the packing engine: dzip stores the record, its texts and whether the archive
 * existed, then plays the status script.
 */
#include "FakeEngineCommon.h"

FAKE_API FakeEngineState& FakeDzip() {
    static FakeEngineState state;
    return state;
}

extern "C" FAKE_API int32_t dzip(ZipCmd* cmd) {
    FakeEngineState& s = FakeDzip();
    FakeTake(s, cmd);
    s.archive = FakeText(cmd->archive);
    s.items = FakeText(cmd->items);
    s.comment = FakeText(cmd->comment);
    s.archiveExisted = FakeExists(s.archive);
    return FakeReport(s, cmd->status, cmd->statusUser);
}
