/*
 * Hands out 32-bit references to bodies and resolves them back, refusing any whose index, kind or
 * generation does not match. Add takes the oldest freed slot, or an unused one when none is free;
 * Remove empties a slot and appends it to the free list. Bodies belong to the callers, who release
 * what Remove returns.
 */
#include "HandleTable.h"

#include <new>

namespace automation::detail {

HandleTable& HandleTable::Instance() {
    static HandleTable* table = new HandleTable;
    return *table;
}

HandleTable::Entry* HandleTable::Lookup(uint32_t ref, Kind kind) {
    uint32_t index = ref & kIndexMask;
    if (index == 0 || index >= nextUnused_) return nullptr;
    Entry& e = At(index);
    if (e.kind != kind || e.generation != (ref >> kIndexBits)) return nullptr;
    return &e;
}

void** HandleTable::Find(uint32_t ref, Kind kind) {
    Entry* e = Lookup(ref, kind);
    return e ? &e->body : nullptr;
}

uint32_t HandleTable::Add(Kind kind, void* body) {
    uint32_t index;
    if (freeHead_ != 0) {
        index = freeHead_;
        freeHead_ = At(index).nextFree;
        if (freeHead_ == 0) freeTail_ = 0;
    } else {
        if (nextUnused_ > kIndexMask) return 0;
        // Index 65536 is the first in chunk 1. The chunk is added before nextUnused_ moves, so a
        // failure uses up no index.
        if ((nextUnused_ >> kChunkBits) >= chunks_.size()) {
            try {
                chunks_.emplace_back(new Entry[kChunkSize]());
            } catch (const std::bad_alloc&) {
                return 0;
            }
        }
        index = nextUnused_++;
    }
    Entry& e = At(index);
    e.body = body;
    e.nextFree = 0;
    e.kind = kind;
    ++live_[static_cast<int>(kind)];
    // Slot 5 at generation 1 gives 67108864 + 5 = 67108869.
    return index | (uint32_t{e.generation} << kIndexBits);
}

void* HandleTable::Remove(uint32_t ref, Kind kind) {
    Entry* e = Lookup(ref, kind);
    if (!e) return nullptr;
    void* body = e->body;
    e->body = nullptr;
    e->kind = Kind::Free;
    // Wraps from 63 to 0, staying within the 6 bits a reference has for it.
    e->generation = static_cast<uint8_t>((e->generation + 1) & kGenerationMask);
    // Oldest freed slot first: a slot comes back as late as possible, so a
    // stale reference meets the same generation again only after many reuses.
    uint32_t index = ref & kIndexMask;
    e->nextFree = 0;
    if (freeTail_ != 0)
        At(freeTail_).nextFree = index;
    else
        freeHead_ = index;
    freeTail_ = index;
    --live_[static_cast<int>(kind)];
    return body;
}

} // namespace automation::detail
