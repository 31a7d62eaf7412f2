/*
 * Names, finds, places and removes the icon files of steps in a device folder. A file name is
 * built from icon number, step number and extension, and lookups try ico and bmp. Changes are
 * queued in a StepIconWrite by Copy and Delete; Run then carries them out together, and Target
 * tells where each copy ended up. CopyStepIconName is the same path for a single icon.
 */
#include "model/StepIcons.h"

#include <filesystem>

#include "FileOps.h"
#include "model/FileExists.h"
#include "model/Paths.h"
#include "model/Stelvar.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace model {

// One queued copy. Run fills ext to ready in its first pass and target in its last; a job that
// fails early is left with ready false and an empty target.
struct StepIconWrite::CopyJob {
    std::u16string source;
    std::int16_t icon = 0;
    std::int16_t step = 0;
    std::u16string ext;         // kept extension
    std::u16string name;        // target's bare name
    fileops::StagedFile staged; // empty when the source is the target itself
    bool ready = false;         // source read
    std::u16string target;      // set once placed
};

std::int16_t StepIconNumber(std::uint8_t type, std::uint8_t instance) {
    // A converted type of 12 with instance 3 gives 1203. The highest possible value, 255 * 100 +
    // 255 = 25755, fits 16 bits.
    return rt::ToI16(static_cast<int>(ConvertTalvekToOrvalisId(type)) * 100 + instance);
}

std::u16string StepIconFileName(std::int16_t iconNumber, std::int16_t stepNumber, std::u16string_view ext) {
    // Icon 1203, step 7 and "ico" give "1203_007.ico".
    return rt::Format(iconNumber, u"0000") + u"_" + rt::Format(stepNumber, u"000") + u"." + std::u16string(ext);
}

bool IsChosenIconPath(std::u16string_view iconFile) {
    // Stored icons are bare file names, so a separator of either kind marks a path chosen from
    // elsewhere.
    return iconFile.find_first_of(u"/\\") != std::u16string_view::npos;
}

std::u16string CopyStepIconName(std::u16string_view folder, std::u16string_view source, std::int16_t iconNumber,
                                std::int16_t stepNumber) {
    StepIconWrite write{std::u16string(folder)};
    const std::size_t ticket = write.Copy(source, iconNumber, stepNumber);
    write.Run();
    return write.Target(ticket);
}

void DeleteStepIconName(std::u16string_view folder, std::int16_t iconNumber, std::int16_t stepNumber) {
    rt::Trap(u"DeleteStepIconName", [&] {
        for (const char16_t* ext : {u"ico", u"bmp"})
            fileops::RemoveIfExists(fileops::ToPath(JoinPath(folder, StepIconFileName(iconNumber, stepNumber, ext))));
    });
}

// Takes the folder's names once, so that Find needs no disk access for each step. Files added or
// removed later aren't noticed.
StepIconFolder::StepIconFolder(std::u16string_view folder) {
    if (folder.empty()) return;
    try {
        std::error_code ec;
        // An error in the listing ends the loop and keeps the names read so far, while an
        // exception clears them all. Entries that don't exist, such as links to a missing file,
        // are left out.
        for (std::filesystem::directory_iterator it(fileops::ToPath(folder), ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code there;
            if (it->exists(there)) names_.insert(rt::FromUtf8(it->path().filename().string()));
        }
    } catch (...) {
        names_.clear();
    }
}

std::u16string StepIconFolder::Find(std::int16_t iconNumber, std::int16_t stepNumber) const {
    std::u16string found;
    if (names_.empty()) return found;
    // bmp comes second and so wins when both files are there. GetStepIconName, which asks the disk
    // each time, uses the same order.
    for (const char16_t* ext : {u"ico", u"bmp"}) {
        std::u16string name = StepIconFileName(iconNumber, stepNumber, ext);
        if (names_.contains(name)) found = std::move(name);
    }
    return found;
}

std::u16string GetStepIconName(std::u16string_view folder, std::int16_t iconNumber, std::int16_t stepNumber) {
    std::u16string found;
    rt::Trap(u"GetStepIconName", [&] {
        for (const char16_t* ext : {u"ico", u"bmp"}) {
            std::u16string name = StepIconFileName(iconNumber, stepNumber, ext);
            if (FileExists(JoinPath(folder, name))) found = std::move(name);
        }
    });
    return found;
}

StepIconWrite::StepIconWrite(std::u16string folder) : folder_(std::move(folder)) {}

// Defined here because CopyJob is complete here, as destroying the queued jobs requires.
StepIconWrite::~StepIconWrite() = default;

// The ticket is the job's position in copies_, which stays good as later jobs are added behind it.
// The source isn't looked at until Run.
std::size_t StepIconWrite::Copy(std::u16string_view source, std::int16_t iconNumber, std::int16_t stepNumber) {
    CopyJob job;
    job.source = std::u16string(source);
    job.icon = iconNumber;
    job.step = stepNumber;
    copies_.push_back(std::move(job));
    return copies_.size() - 1;
}

void StepIconWrite::Delete(std::int16_t iconNumber, std::int16_t stepNumber) {
    deletes_.push_back({iconNumber, stepNumber});
}

// Empty before Run and for a copy that failed. A ticket that Copy didn't give out makes at()
// throw.
const std::u16string& StepIconWrite::Target(std::size_t ticket) const { return copies_.at(ticket).target; }

// Reading comes first so that icons can trade places: if step 1 takes 1203_002.ico and step 2
// takes 1203_001.ico, both are staged before either is overwritten. Each job has its own Trap, so
// one trapped failure doesn't stop the rest.
void StepIconWrite::Run() {
    // 1. Read every source before anything in the folder changes.
    for (CopyJob& job : copies_) {
        rt::Trap(u"CopyStepIconName", [&] {
            if (!FileExists(job.source)) rt::Raise(rt::ErrFileNotFound);
            job.ext = fileops::KeptImageExtension(job.source);
            job.name = StepIconFileName(job.icon, job.step, job.ext);
            const auto target = fileops::ToPath(JoinPath(folder_, job.name));
            if (!fileops::SameFile(fileops::ToPath(job.source), target))
                job.staged = fileops::StageImage(job.source, target.parent_path());
            job.ready = true;
            placed_.insert(job.name);
        });
    }
    auto removeUnplaced = [&](std::int16_t icon, std::int16_t step, const char16_t* ext) {
        const std::u16string name = StepIconFileName(icon, step, ext);
        // A name that a copy will fill is spared, even if another job asks for its removal.
        if (placed_.count(name)) return;
        fileops::RemoveIfExists(fileops::ToPath(JoinPath(folder_, name)));
    };
    // 2. Steps without an icon lose theirs.
    for (const DeleteJob& job : deletes_) {
        rt::Trap(u"DeleteStepIconName", [&] {
            removeUnplaced(job.icon, job.step, u"ico");
            removeUnplaced(job.icon, job.step, u"bmp");
        });
    }
    // 3. Chosen icons take their places; the step's file under the other
    //    extension goes, so the lookup finds the chosen one.
    for (CopyJob& job : copies_) {
        // The source couldn't be read, so the step's present files stay.
        if (!job.ready) continue;
        rt::Trap(u"CopyStepIconName", [&] {
            const std::u16string target = JoinPath(folder_, job.name);
            // Nothing is staged when the source already lies at its target. If placing fails, the
            // lines below are skipped: target stays empty and the file under the other extension
            // survives.
            if (!job.staged.empty()) job.staged.PlaceAt(fileops::ToPath(target));
            job.target = target;
            removeUnplaced(job.icon, job.step, job.ext == u"ico" ? u"bmp" : u"ico");
        });
    }
}

} // namespace model
