/*
 * Stands in for the unpacking engine. A call to dunzip stores its record and texts in the one
 * state that FakeDunzip returns, fills in the item information if that is asked for, and plays the
 * status script. Tests set the answers before the call and read the state after it.
 */
#include <algorithm>

#include "FakeEngineCommon.h"

FAKE_API FakeEngineState& FakeDunzip() {
    static FakeEngineState state;
    return state;
}

extern "C" FAKE_API int32_t dunzip(UnzipCmd* cmd) {
    FakeEngineState& s = FakeDunzip();
    FakeTake(s, cmd);
    s.archive = FakeText(cmd->archive);
    s.items = cmd->items ? FakeText(cmd->items) : std::string();
    s.folder = cmd->folder ? FakeText(cmd->folder) : std::string();
    void* data = nullptr;
    s.bufferExtent = 0;
    ZipTokenGet(cmd->buffer, ZIPTOKEN_BUFFER, &data, &s.bufferExtent);
    s.infoAtCall.clear();
    if (cmd->function == ZIPENGINE_ITEM_INFO) {
        std::uint32_t extent = 0;
        if (!ZipTokenGet(cmd->info, ZIPTOKEN_BUFFER, &data, &extent) || extent != sizeof(ItemInfo)) {
            return ZIPENGINE_E_ARGUMENT;
        }
        auto* bytes = static_cast<unsigned char*>(data);
        // Copied before anything is filled in, so a test sees the structure as the library handed
        // it over.
        s.infoAtCall.assign(bytes, bytes + extent);
        if (s.result == 0) {
            auto* info = static_cast<ItemInfo*>(data);
            info->itemSize = s.infoValue;
            if (s.infoNameUnterminated) {
                std::fill(std::begin(info->name), std::end(info->name), 'n');
            } else {
                // The + 1 takes the NUL along; a name that fills the field or exceeds it is cut
                // and has none.
                std::memcpy(info->name, s.infoName.c_str(), std::min(s.infoName.size() + 1, sizeof info->name));
            }
        }
    }
    return FakeReport(s, cmd->status, cmd->statusUser);
}
