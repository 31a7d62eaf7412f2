/*
 * Brings a device's picture and step icons into the folder that belongs to the file being written.
 * Icon copies and deletions are first planned from the record, then the folder is made if it is
 * needed, the picture is copied or deleted, and the icon plan is run. Only after that do the
 * record's icon fields change, to the bare names under which the icons lie in the target folder.
 */
#include "model/FilesTowardFolder.h"

#include <filesystem>
#include <vector>

#include "FileOps.h"
#include "model/DevicePictures.h"
#include "model/FileExists.h"
#include "model/Paths.h"
#include "model/StepIcons.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"

namespace model {

namespace {

struct PlannedCopy {
    // Points into the record itself, so the step arrays must not be reallocated between planning
    // and the final loop.
    Bstr* iconFile;
    std::size_t ticket;
};

} // namespace

void PlaceFilesToward(DeviceRecord& written, bool pictureRemoved, const std::u16string& from, const std::u16string& to,
                      bool withIcons) {
    rt::Trap(u"PrepareDeviceForWriteData", [&] {
        // The picture the file written shows: a new choice, none once taken
        // away, else the one the device has now.
        const std::u16string picture = !written.PicturePath.IsEmpty() ? written.PicturePath.Str()
                                       : pictureRemoved               ? std::u16string()
                                                                      : GetDevPicPath(from);

        StepIconWrite icons(to);
        std::vector<PlannedCopy> copies;
        auto plan = [&](Bstr& iconFile, std::int16_t icon, std::int16_t step) {
            const std::u16string_view file = iconFile.View();
            if (file.empty()) {
                icons.Delete(icon, step);
                return;
            }
            // A bare name belongs to the folder the device comes from; a chosen path is used as it
            // stands.
            const std::u16string source = IsChosenIconPath(file) ? std::u16string(file) : JoinPath(from, file);
            copies.push_back({&iconFile, icons.Copy(source, icon, step)});
        };
        if (withIcons) {
            for (DeviceParam& p : written.Params) {
                // A free slot has no icon number of its own.
                if (p.Type == kFreeType || !p.Steps.Items.IsAllocated()) continue;
                const std::int16_t icon = StepIconNumber(p.Type, p.Instance);
                ParamStep* steps = p.Steps.Items.Data();
                // UBound is the last valid index, hence the inclusive test; steps are numbered
                // from 1 for the icon code.
                for (std::int32_t k = 0; k <= p.Steps.Items.UBound(); ++k)
                    plan(steps[k].IconFile, icon, rt::ToI16(k + 1));
            }
            for (int k = 0; k < kControlSteps; ++k)
                plan(written.Control.Steps[k].IconFile, kControlIconNumber, static_cast<std::int16_t>(k + 1));
        }

        // Nothing to place and no folder: there is nothing to remove either.
        if (!FileExists(to)) {
            if (copies.empty() && picture.empty()) return;
            std::error_code ec;
            std::filesystem::create_directory(fileops::ToPath(to), ec);
            if (ec) fileops::RaiseFor(ec);
        }
        if (picture.empty())
            DeleteDevPic(to);
        else
            CopyDevPicPath(to, picture);
        if (!withIcons) return;
        icons.Run();
        for (const PlannedCopy& c : copies) {
            // A target "a/b/0512_003.bmp" leaves "0512_003.bmp". Without a slash, npos + 1 wraps
            // to 0 and the whole name is kept.
            const std::u16string& target = icons.Target(c.ticket);
            *c.iconFile = target.empty() ? std::u16string() : target.substr(target.find_last_of(u'/') + 1);
        }
    });
}

} // namespace model
