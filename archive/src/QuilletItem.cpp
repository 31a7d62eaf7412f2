/*
 * Asks the engine for one item's record through an unpacking command that has no Quillet to report
 * to. Name and size are copied out only after the checks have passed, which is how a failed call
 * leaves the object unchanged.
 */
#include <cstring>
#include <new>

#include "CallTokens.h"
#include "Paths.h"
#include "Records.h"
#include "pakrune/Quillet.h"

using namespace pakrune;

static_assert(offsetof(QuilletItem, name) == 0 && offsetof(QuilletItem, value) == 260);

// The fields are emptied first because bGet leaves them alone on failure; the default arguments
// make it return at once.
QuilletItem::QuilletItem(const char* archiveFile, int index) : name{}, value(0) { bGet(archiveFile, index); }

QuilletItem::~QuilletItem() = default;

int QuilletItem::bGet(const char* archiveFile, int index) {
    if (!archiveFile || index == -1) return 0;
    try {
        char archive[kPathCapacity];
        if (FullPath(archiveFile, archive) == 0) return 0;
        ToBackslashes(archive);
        // Declared before tokens, so it outlives the token through which the engine fills it.
        ItemInfo info;
        InitItemInfo(info);
        CallTokens tokens;
        UnzipCmd cmd;
        InitUnzipCmd(cmd, tokens, nullptr);
        cmd.function = ZIPENGINE_ITEM_INFO;
        cmd.archive = tokens.Text(archive);
        cmd.index = index;
        cmd.info = tokens.Buffer(&info, sizeof info);
        if (!tokens.Complete() || dunzip(&cmd) != ZIPENGINE_OK) return 0;
        // The engine's name is taken only when it ends within the record and fits ours.
        const void* end = std::memchr(info.name, '\0', sizeof info.name);
        if (!end) return 0;
        const auto length = static_cast<std::size_t>(static_cast<const char*>(end) - info.name);
        // A name of 259 characters passes, leaving one byte for the NUL; 260 is refused.
        if (length >= sizeof name) return 0;
        std::memcpy(name, info.name, length + 1);
        std::int32_t reported;
        std::memcpy(&reported, reinterpret_cast<const char*>(&info) + offsetof(ItemInfo, itemSize), sizeof reported);
        value = reported;
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
