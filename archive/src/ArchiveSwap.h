#pragma once
// Making an archive anew without losing the old one: the old archive steps
// aside under a hidden name (which no pattern without a leading "." takes in)
// while the engine writes the new one, and comes back unless packing succeeded.
#include <string>

namespace pakrune {

class ArchiveSwap {
public:
    explicit ArchiveSwap(std::string utf8Archive) : archive_(std::move(utf8Archive)) {}
    ArchiveSwap(const ArchiveSwap&) = delete;
    ArchiveSwap& operator=(const ArchiveSwap&) = delete;
    ~ArchiveSwap() { Finish(false); }

    // True when no archive is there or it was moved aside.
    bool StepAside();
    // packed: the old archive goes; otherwise it returns to its name.
    void Finish(bool packed);

private:
    std::string archive_;
    std::string aside_; // empty: nothing moved
};

} // namespace pakrune
