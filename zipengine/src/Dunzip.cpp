// dunzip: the unpacking and item-information entry point.
#include <algorithm>
#include <bit>
#include <cstring>

#include "Adapter.h"
#include "Operations.h"

static_assert(std::endian::native == std::endian::little, "the command records are little-endian");

namespace {

using namespace zipengine;

std::int32_t Run(const UnzipCmd& cmd, const std::string& archive, const Reporter& reporter) {
    switch (cmd.function) {
        case ZIPENGINE_UNPACK: {
            auto pattern = TextOf(cmd.items);
            auto folder = PathOf(cmd.folder);
            // An empty pattern passes and selects every item; an empty folder does not, as PathOf
            // refuses it.
            if (!pattern || !folder) return ZIPENGINE_E_ARGUMENT;
            // Item names separate their folders with "/".
            std::replace(pattern->begin(), pattern->end(), '\\', '/');
            return Unpack(UnpackRequest{archive, *pattern, *folder, cmd.overwrite != 0, reporter});
        }
        case ZIPENGINE_UNPACK_MEM: {
            // A size of 0 needs no buffer token and goes on as a null pointer; any other size
            // needs a BUFFER extent at least that large.
            unsigned char* buffer = cmd.bufferSize == 0 ? nullptr : BufferOf(cmd.buffer, cmd.bufferSize);
            if (cmd.bufferSize != 0 && !buffer) return ZIPENGINE_E_ARGUMENT;
            return UnpackToMemory(archive, cmd.index, buffer, cmd.bufferSize, reporter);
        }
        case ZIPENGINE_ITEM_INFO: {
            auto* info = reinterpret_cast<ItemInfo*>(BufferOf(cmd.info, sizeof(ItemInfo)));
            // BufferOf has already made sure that 2150 bytes are there, so the size field can be
            // read. The caller must have set it.
            if (!info || info->size != sizeof(ItemInfo)) return ZIPENGINE_E_ARGUMENT;
            return ReadItemInfo(archive, cmd.index, *info);
        }
        default:
            return ZIPENGINE_E_ARGUMENT;
    }
}

} // namespace

extern "C" ZIPENGINE_API int32_t dunzip(UnzipCmd* record) {
    return Guarded([&]() -> std::int32_t {
        if (!record) return ZIPENGINE_E_ARGUMENT;
        UnzipCmd cmd;
        // Work goes on from this copy, so a status callback that changes the record does not
        // affect the running command.
        std::memcpy(&cmd, record, sizeof cmd);
        if (cmd.size != sizeof(UnzipCmd)) return ZIPENGINE_E_ARGUMENT;
        auto archive = PathOf(cmd.archive);
        // Resolved for every function code, so a stale status token fails ITEM_INFO too, though
        // that branch never uses the reporter.
        auto reporter = ReporterOf(cmd.status, cmd.statusUser);
        if (!archive || !reporter) return ZIPENGINE_E_ARGUMENT;
        return Run(cmd, *archive, *reporter);
    });
}
