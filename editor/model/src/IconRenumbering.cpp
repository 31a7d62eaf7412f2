/*
 * Keeps step icons with their steps when a changed instance number gives them another file name.
 * FollowRenumberedIcons turns each outdated bare name into a full path, which makes it a source to
 * copy from, and returns the old names. DropLeftIcons takes that list and deletes the files that
 * no step uses any longer; it has to wait until the icons have been copied, because the old files
 * are their sources.
 */
#include "model/IconRenumbering.h"

#include <set>

#include "FileOps.h"
#include "model/DeviceFolder.h"
#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "model/ParamTypes.h"
#include "model/Paths.h"
#include "model/StepIcons.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"

namespace model {

namespace {

constexpr std::size_t kStemLength = 8; // "0512_003"

std::u16string_view BaseName(std::u16string_view file) {
    const std::size_t slash = file.find_last_of(u"/\\");
    return slash == std::u16string_view::npos ? file : file.substr(slash + 1);
}

// Passes the step index from 0 and leaves out free slots and parameters without steps. Control
// steps are not visited.
template <class Fn>
void ForEachStepIcon(DeviceRecord& d, Fn fn) {
    for (DeviceParam& p : d.Params) {
        if (p.Type == kFreeType || !p.Steps.Items.IsAllocated()) continue;
        const std::int32_t ub = p.Steps.Items.UBound();
        ParamStep* steps = p.Steps.Items.Data();
        for (std::int32_t k = 0; k <= ub; ++k) fn(p, steps[k], k);
    }
}

// The names of the device folder that the record's steps still use.
void CollectUsed(const DeviceRecord& record, const std::u16string& folder, std::set<std::u16string>& used) {
    DeviceRecord& d = const_cast<DeviceRecord&>(record); // read only; the walk is shared
    ForEachStepIcon(d, [&](DeviceParam&, ParamStep& s, std::int32_t) {
        const std::u16string_view file = s.IconFile.View();
        if (file.empty()) return;
        // For folder "d/x" the path "d/x/0512_003.bmp" protects 0512_003.bmp; "d/y/0512_003.bmp"
        // lies elsewhere and does not.
        if (!IsChosenIconPath(file)) {
            used.insert(std::u16string(file));
        } else if (file.substr(0, file.size() - BaseName(file).size()) == folder + u"/") {
            used.insert(std::u16string(BaseName(file)));
        }
    });
    // Control icons count by base name whatever folder they are in, which can only keep a file,
    // not delete one.
    for (const ControlStep& s : record.Control.Steps) used.insert(std::u16string(BaseName(s.IconFile.View())));
}

} // namespace

std::vector<std::u16string> FollowRenumberedIcons(std::int16_t index) {
    std::vector<std::u16string> handed;
    if (RequireMainForm().bTalvekOptionCreateType()) return handed;
    DeviceRecord& d = gDevices[index];
    const std::u16string folder = GetDeviceFolder(d.Name.View());
    ForEachStepIcon(d, [&](DeviceParam& p, ParamStep& s, std::int32_t k) {
        const std::u16string_view file = s.IconFile.View();
        // Chosen paths already name their source, and a name no longer than the stem has no room
        // for an extension.
        if (file.empty() || IsChosenIconPath(file) || file.size() <= kStemLength) return;
        const std::int16_t icon = StepIconNumber(p.Type, p.Instance);
        const std::u16string stem = StepIconFileName(icon, rt::ToI16(k + 1), u"").substr(0, kStemLength);
        // Only the stem is compared: "0512_003.bmp" stays if the step's stem is still 0512_003 and
        // is handed over if it became 0513_003.
        if (file.substr(0, kStemLength) == stem) return;
        // file looks into the text of s.IconFile, so the name is copied out before that field is
        // replaced.
        handed.emplace_back(file);
        s.IconFile = JoinPath(folder, file);
    });
    return handed;
}

void DropLeftIcons(std::int16_t index, const std::vector<std::u16string>& handedOver) {
    if (handedOver.empty()) return;
    rt::Trap(u"DeleteStepIconName", [&] {
        const DeviceRecord& d = gDevices[index];
        const std::u16string folder = GetDeviceFolder(d.Name.View());
        std::set<std::u16string> used;
        CollectUsed(d, folder, used);
        for (const std::u16string& name : handedOver) {
            // A handed-over name may be in use again: when two steps trade names, both are in the
            // list and both files must stay.
            if (!used.count(name)) fileops::RemoveIfExists(fileops::ToPath(JoinPath(folder, name)));
        }
    });
}

} // namespace model
