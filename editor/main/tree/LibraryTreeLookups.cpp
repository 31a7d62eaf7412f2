// Lookups between families, devices and tree nodes. None traps: a failure
// goes to the caller's handler.
#include <QTreeWidget>

#include "model/Globals.h"
#include "runtime/Text.h"
#include "tree/LibraryTree.h"

using model::gDevices;
using model::gFamilies;

namespace {

QString FamilyKey(std::uint8_t familyId) { return QStringLiteral("FId_%1").arg(familyId); }

// Equal, or one is the other followed by one NUL character.
bool SameOrNulPadded(std::u16string_view a, std::u16string_view b) {
    if (a == b) return true;
    if (a.size() == b.size() + 1 && a.back() == u'\0') return a.substr(0, b.size()) == b;
    if (b.size() == a.size() + 1 && b.back() == u'\0') return b.substr(0, a.size()) == a;
    return false;
}

} // namespace

std::int32_t LibraryTree::FindFamilyNode(std::uint8_t familyId) const {
    return nodes_->IndexOf(nodes_->Find(FamilyKey(familyId)));
}

QTreeWidgetItem* LibraryTree::FindFamilyItem(std::uint8_t familyId) const { return nodes_->Find(FamilyKey(familyId)); }

// An empty family list has no name to give: "".
std::u16string LibraryTree::GetFamilyName(std::uint8_t familyId) {
    for (const model::FamilyRec& family : gFamilies)
        if (family.Id == familyId) return family.Name.Str();
    return {};
}

// An empty family list has no ID to give: 0.
std::uint8_t LibraryTree::GetFamilyIdByName(const std::u16string& name) {
    for (const model::FamilyRec& family : gFamilies)
        if (SameOrNulPadded(family.Name.Str(), name)) return family.Id;
    return 0;
}

std::int32_t LibraryTree::FindDevIndex(const std::u16string& DevName) {
    const std::u16string wanted = rt::UCase(rt::Trim(DevName));
    for (std::int32_t i = gDevices.LBound(); i <= gDevices.UBound(); ++i) {
        const std::u16string name = rt::UCase(rt::Trim(gDevices[i].Name.Str()));
        if (SameOrNulPadded(name, wanted)) return i;
    }
    return -1;
}

bool LibraryTree::IsFamilyKey(const QString& key) { return key.left(4) == QStringLiteral("FId_"); }
