#pragma once
// The step icons of a device folder (Orvalis only). A step icon file is named
// by an icon number (a parameter's type number times 100 plus its instance;
// 5100 for the control channel's steps) and the 1-based step number:
// "0512_003.bmp" or "0512_003.ico".
//
// In a record, a step's IconFile is empty (no icon), a bare file name of the
// device folder (as loaded or written), or a path the user chose, to be
// copied at the next write.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace model {

constexpr std::int16_t kControlIconNumber = 5100;

// The icon number of a parameter's steps: its type in the Orvalis numbering
// (Stelvar's ConvertTalvekToOrvalisId) times 100, plus its instance.
std::int16_t StepIconNumber(std::uint8_t type, std::uint8_t instance);

// "0512_003" followed by "." and ext.
std::u16string StepIconFileName(std::int16_t iconNumber, std::int16_t stepNumber, std::u16string_view ext);

// True when an IconFile names a chosen file (a path) rather than a bare name.
bool IsChosenIconPath(std::u16string_view iconFile);

// Copies a chosen icon into folder under the step's icon name and returns the
// full target path; empty (after a report) when it failed. An ico file keeps
// its format; any other picture is stored as a bitmap. The step's file under
// the other extension is removed. Choosing the step's own file copies nothing.
std::u16string CopyStepIconName(std::u16string_view folder, std::u16string_view source, std::int16_t iconNumber,
                                std::int16_t stepNumber);
// Deletes the step's icon file under either extension, where present.
void DeleteStepIconName(std::u16string_view folder, std::int16_t iconNumber, std::int16_t stepNumber);
// Bare name of the step's existing icon file ("bmp" before "ico"), or empty.
std::u16string GetStepIconName(std::u16string_view folder, std::int16_t iconNumber, std::int16_t stepNumber);

// The step icons of one device folder, listed once: Find gives what
// GetStepIconName gives for the same folder, with one listing in place of two
// lookups per step (a load prepares thousands of devices). An empty or
// missing folder holds none.
class StepIconFolder {
public:
    explicit StepIconFolder(std::u16string_view folder);
    std::u16string Find(std::int16_t iconNumber, std::int16_t stepNumber) const;

private:
    std::unordered_set<std::u16string> names_;
};

// The icon files of one write of a device folder. Steps may have been moved,
// so a step's chosen source can be another step's icon file in the same
// folder: every source is read (copied to a temporary file) before any icon
// file is replaced or deleted, and a file that this write places is never
// deleted for another step. Only the exact icon names of a step are deleted
// for it. Failures are reported per step ("CopyStepIconName",
// "DeleteStepIconName") and the other steps go on.
class StepIconWrite {
public:
    explicit StepIconWrite(std::u16string folder);
    ~StepIconWrite();
    StepIconWrite(const StepIconWrite&) = delete;
    StepIconWrite& operator=(const StepIconWrite&) = delete;

    // The step's chosen file; the ticket asks for the outcome after Run.
    std::size_t Copy(std::u16string_view source, std::int16_t iconNumber, std::int16_t stepNumber);
    // The step has no icon: its icon files go.
    void Delete(std::int16_t iconNumber, std::int16_t stepNumber);
    void Run();
    // Full path of the placed icon, or empty when that copy failed.
    const std::u16string& Target(std::size_t ticket) const;

private:
    struct CopyJob;
    struct DeleteJob {
        std::int16_t icon;
        std::int16_t step;
    };
    std::u16string folder_;
    std::vector<CopyJob> copies_;
    std::vector<DeleteJob> deletes_;
    std::set<std::u16string> placed_; // bare names this write puts in place
};

} // namespace model
