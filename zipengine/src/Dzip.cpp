// dzip: the packing entry point.
#include <bit>
#include <cstring>

#include "Adapter.h"
#include "Operations.h"

static_assert(std::endian::native == std::endian::little, "the command records are little-endian");

extern "C" ZIPENGINE_API int32_t dzip(ZipCmd* record) {
    using namespace zipengine;
    // Exceptions turn into result codes here, so none crosses the C boundary.
    return Guarded([&]() -> std::int32_t {
        if (!record) return ZIPENGINE_E_ARGUMENT;
        ZipCmd cmd;
        std::memcpy(&cmd, record, sizeof cmd);
        if (cmd.size != sizeof(ZipCmd) || cmd.function != ZIPENGINE_PACK) return ZIPENGINE_E_ARGUMENT;
        // The archive and items must not be empty, while a comment token of 0 is simply no
        // comment.
        auto archive = PathOf(cmd.archive);
        auto items = PathOf(cmd.items);
        auto comment = TextOf(cmd.comment);
        auto reporter = ReporterOf(cmd.status, cmd.statusUser);
        if (!archive || !items || !comment || !reporter) return ZIPENGINE_E_ARGUMENT;
        // Level is unsigned, so 10 and a stored -1 both fall back to 6, while 0 to 9 pass
        // unchanged.
        PackRequest request{
            *archive, *items,   cmd.recurse != 0, cmd.storeOnly != 0, cmd.level <= 9 ? static_cast<int>(cmd.level) : 6,
            *comment, *reporter};
        return Pack(request);
    });
}
