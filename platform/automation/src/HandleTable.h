#pragma once
// The process-wide table behind every text and array reference. A reference
// is a slot index plus a few generation bits: freeing a slot bumps its
// generation, so a stale reference to a reused slot no longer matches.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace automation::detail {

enum class Kind : uint8_t { Free = 0, Text = 1, Array = 2 };

class HandleTable {
public:
    static constexpr unsigned kIndexBits = 26;
    static constexpr unsigned kGenerationBits = 32 - kIndexBits;
    static constexpr uint32_t kIndexMask = (uint32_t{1} << kIndexBits) - 1;
    static constexpr uint32_t kGenerationMask = (uint32_t{1} << kGenerationBits) - 1;

    // Never destroyed: references may be released by other libraries' static
    // destructors after ours have run.
    static HandleTable& Instance();

    // Every member below must be called with Mutex() held. The mutex is
    // recursive because element copy and destroy callbacks run under it and
    // come back for the references their elements hold.
    std::recursive_mutex& Mutex() { return mutex_; }

    // The body slot of a live reference of that kind, or null. Slots keep
    // their address for the life of the process.
    void** Find(uint32_t ref, Kind kind);
    // A new reference to body; 0 when the table is full or memory is short.
    uint32_t Add(Kind kind, void* body);
    // Frees the reference and returns its body; null when not live.
    void* Remove(uint32_t ref, Kind kind);
    uint32_t Live(Kind kind) const { return live_[static_cast<int>(kind)]; }

private:
    HandleTable() = default;

    struct Entry {
        void* body;
        uint32_t nextFree;
        uint8_t generation;
        Kind kind;
    };
    static constexpr unsigned kChunkBits = 16;
    static constexpr uint32_t kChunkSize = uint32_t{1} << kChunkBits;

    Entry& At(uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
    Entry* Lookup(uint32_t ref, Kind kind);

    std::recursive_mutex mutex_;
    // Chunks never move, so a slot found under the lock stays put while
    // callbacks add references.
    std::vector<std::unique_ptr<Entry[]>> chunks_;
    uint32_t nextUnused_ = 1; // index 0 is never handed out: 0 is "empty"
    uint32_t freeHead_ = 0;   // free slots, oldest first
    uint32_t freeTail_ = 0;
    uint32_t live_[3] = {0, 0, 0};
};

using TableLock = std::lock_guard<std::recursive_mutex>;

} // namespace automation::detail
