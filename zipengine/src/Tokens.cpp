// The process-wide token table. A token is a slot index with a few
// generation bits above it: freeing a slot bumps its generation, so a stale
// token never reaches the slot's next occupant.
#include <deque>
#include <mutex>
#include <new>
#include <vector>

#include "zipengine/ZipTokens.h"

namespace {

constexpr unsigned kIndexBits = 24;
constexpr uint32_t kIndexMask = (uint32_t{1} << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = 0xFF;

struct Slot {
    int32_t kind = 0; // 0: free
    uint32_t generation = 0;
    void* data = nullptr;
    uint32_t size = 0;
    ZipStatusProc proc = nullptr;
};

struct Table {
    std::mutex mutex;
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 is never handed out
    std::deque<uint32_t> freeSlots;                 // oldest freed at the back
    uint32_t live = 0;
};

// Never destroyed: a token may be freed by another library's static destructor.
Table& TheTable() {
    static Table* table = new Table;
    return *table;
}

uint32_t Add(int32_t kind, void* data, uint32_t size, ZipStatusProc proc) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    uint32_t index;
    try {
        if (!t.freeSlots.empty()) {
            index = t.freeSlots.back();
            t.freeSlots.pop_back();
        } else {
            if (t.slots.size() > kIndexMask) return 0;
            t.slots.emplace_back();
            index = static_cast<uint32_t>(t.slots.size() - 1);
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    Slot& s = t.slots[index];
    s.kind = kind;
    s.data = data;
    s.size = size;
    s.proc = proc;
    ++t.live;
    return index | (s.generation << kIndexBits);
}

// The live slot of token, or null; the table's mutex must be held.
Slot* Find(Table& t, uint32_t token) {
    const uint32_t index = token & kIndexMask;
    if (index == 0 || index >= t.slots.size()) return nullptr;
    Slot& s = t.slots[index];
    if (s.kind == 0 || s.generation != (token >> kIndexBits)) return nullptr;
    return &s;
}

} // namespace

extern "C" {

ZIPTOKEN_API uint32_t ZipTokenNew(int32_t kind, void* data, uint32_t size) {
    if (kind != ZIPTOKEN_TEXT && kind != ZIPTOKEN_BUFFER && kind != ZIPTOKEN_OBJECT) return 0;
    return Add(kind, data, size, nullptr);
}

ZIPTOKEN_API uint32_t ZipTokenNewProc(ZipStatusProc proc) { return proc ? Add(ZIPTOKEN_PROC, nullptr, 0, proc) : 0; }

ZIPTOKEN_API int32_t ZipTokenGet(uint32_t token, int32_t kind, void** data, uint32_t* size) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    const Slot* s = Find(t, token);
    const bool ok = s && s->kind == kind;
    if (data) *data = ok ? s->data : nullptr;
    if (size) *size = ok ? s->size : 0;
    return ok ? 1 : 0;
}

ZIPTOKEN_API ZipStatusProc ZipTokenGetProc(uint32_t token) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    const Slot* s = Find(t, token);
    return s && s->kind == ZIPTOKEN_PROC ? s->proc : nullptr;
}

ZIPTOKEN_API void ZipTokenFree(uint32_t token) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    Slot* s = Find(t, token);
    if (!s) return;
    *s = Slot{0, (s->generation + 1) & kGenerationMask, nullptr, 0, nullptr};
    // A freed slot waits at the front so it comes back as late as possible.
    try {
        t.freeSlots.push_front(token & kIndexMask);
    } catch (const std::bad_alloc&) {
        // The slot stays unused; the token is stale all the same.
    }
    --t.live;
}

ZIPTOKEN_API uint32_t ZipTokenLiveCount(void) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    return t.live;
}

} // extern "C"
