/*
 * Prepares records in a fixed order: clear everything, so that fields not named here are 0, then
 * set the size, the function and the defaults. Callers put in their own values afterwards, since a
 * later Init call would wipe them.
 */
#include "Records.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the command records are little-endian");

namespace pakrune {

void InitZipCmd(ZipCmd& r, CallTokens& tokens, Quillet* object) {
    std::memset(&r, 0, sizeof r);
    r.size = sizeof(ZipCmd);
    r.function = ZIPENGINE_PACK;
    // One token serves both callback fields, and it is freed once.
    r.status = r.status2 = tokens.Proc(&StatusProc);
    r.statusUser = r.status2User = tokens.Object(object);
    r.level = 5;
    r.fixed44 = 1;
    r.fixed56 = 1;
    r.fixed84 = 1;
    r.comment = tokens.Text(kPackComment);
    r.fixed120 = 1;
    r.fixed158 = 0x4003;
    r.fixed188 = 1;
}

void InitUnzipCmd(UnzipCmd& r, CallTokens& tokens, Quillet* object) {
    std::memset(&r, 0, sizeof r);
    r.size = sizeof(UnzipCmd);
    r.function = ZIPENGINE_UNPACK;
    // Items count from 0, so a cleared index would name the first one.
    r.index = -1;
    r.fixed36 = 1;
    r.fixed40 = 1;
    r.overwrite = 1;
    r.status = r.status2 = tokens.Proc(&StatusProc);
    r.statusUser = r.status2User = tokens.Object(object);
    r.fixed108 = 0x4002;
}

void InitItemInfo(ItemInfo& r) {
    std::memset(&r, 0, sizeof r);
    r.size = sizeof(ItemInfo);
}

} // namespace pakrune
