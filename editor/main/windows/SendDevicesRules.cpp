/*
 * Turns the dialog's row flags into device IDs and the send result into its message.
 */
#include "windows/SendDevicesRules.h"

#include <utility>

#include "model/Globals.h"
#include "runtime/RuntimeError.h"

namespace send_rules {

std::vector<std::int32_t> SelectedIds(const std::vector<bool>& selected) {
    const auto& devices = std::as_const(model::gDevices);
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (!selected[i]) continue;
        // Rows count from 0 but the table from LBound. A row beyond UBound raises an error, so no
        // partial list is returned.
        const long long index = devices.LBound() + static_cast<long long>(i);
        if (index > devices.UBound()) rt::Raise(rt::ErrSubscript);
        ids.push_back(devices[static_cast<std::int32_t>(index)].Id);
    }
    return ids;
}

bool AllSent(std::int32_t result) { return result == 0; }

QString ResultText(std::int32_t result) { return AllSent(result) ? kAllSent : kSomeNotSent; }

} // namespace send_rules
