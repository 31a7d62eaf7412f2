#pragma once
// What the send dialog sends and what it says about it.
#include <QString>
#include <cstdint>
#include <vector>

namespace send_rules {

// The IDs of the devices whose items are selected, in list order (item i is
// device i of gDevices).
std::vector<std::int32_t> SelectedIds(const std::vector<bool>& selected);

// The library's result: 0 means every device reached the console; anything
// else (a count of devices left out, or a failure) that some did not.
bool AllSent(std::int32_t result);
QString ResultText(std::int32_t result);

inline const QString kAllSent = QStringLiteral("All selected devices loaded to RT");
inline const QString kSomeNotSent = QStringLiteral("Some devices Could not be loaded");

} // namespace send_rules
