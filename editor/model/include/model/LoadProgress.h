#pragma once
// The load-progress callback that Stelvar calls during a load, on the
// caller's thread: index is the 0-based record just handled, failed is
// nonzero when that record failed. Shows the progress in the main window's
// status bar. Never lets a failure escape into the library.
#include <cstdint>

extern "C" void StatusChange(std::int32_t index, std::int16_t failed);

#include <vector>

namespace model {
using StatusChangeFunc = void (*)(std::int32_t index, std::int16_t failed);

// StatusChange's note of a failed record, for the scope below.
void NoteLoadFailure(std::int32_t index);

// While it lives, StatusChange also keeps the index of each record that a
// load reported as failed (scopes do not nest: the inner one collects).
class LoadFailuresSeen {
public:
    LoadFailuresSeen();
    ~LoadFailuresSeen();
    LoadFailuresSeen(const LoadFailuresSeen&) = delete;
    LoadFailuresSeen& operator=(const LoadFailuresSeen&) = delete;
    const std::vector<std::int32_t>& Indexes() const { return indexes_; }

private:
    friend void NoteLoadFailure(std::int32_t index);
    std::vector<std::int32_t> indexes_;
    LoadFailuresSeen* outer_;
};
} // namespace model
