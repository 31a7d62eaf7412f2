/*
 * Keeps named values in a vector searched from the front, and turns them into a byte stream and
 * back. Both WriteProperty forms keep each name unique, and FromContents rebuilds a bag through
 * the same method, so loaded bags obey that rule too. Loading is all or nothing: any mismatch
 * gives no bag rather than a partial one.
 */
#include "PropertyBag.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>

#include "runtime/RuntimeError.h"

namespace ui {

namespace {

constexpr quint32 kBagMagic = 0x51504231; // "QPB1"
// Fixed so that the encoding of the values does not change with the Qt version the program runs
// on; writer and reader must use the same one.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

} // namespace

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    if (it == entries_.end()) return defaultValue;
    // Without a default there is no type to match, so the value is returned as stored.
    if (!defaultValue.isValid() || it->second.metaType() == defaultValue.metaType()) return it->second;
    QVariant converted = it->second;
    // With an int default, a stored string "12" comes back as the number 12, while "abc" cannot be
    // converted and raises the error.
    if (!converted.convert(defaultValue.metaType())) rt::Raise(rt::ErrTypeMismatch);
    return converted;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    if (it == entries_.end()) {
        // New names go to the end and replaced ones keep their place; that order shows in Keys, in
        // Contents and in operator==.
        entries_.emplace_back(name, value);
    } else {
        it->second = value;
    }
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    if (value == defaultValue) {
        // An earlier value must go as well, or a later read would return it instead of the
        // default.
        std::erase_if(entries_, [&](const auto& e) { return e.first == name; });
        return;
    }
    WriteProperty(name, value);
}

bool PropertyBag::Contains(const QString& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
}

QStringList PropertyBag::Keys() const {
    QStringList keys;
    for (const auto& e : entries_) keys.append(e.first);
    return keys;
}

QByteArray PropertyBag::Contents() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // The count is cast to a fixed 32 bits, so the layout does not depend on the width of size_t.
    out << kBagMagic << static_cast<quint32>(entries_.size());
    for (const auto& [name, value] : entries_) out << name << value;
    return bytes;
}

std::optional<PropertyBag> PropertyBag::FromContents(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic >> count;
    // Input too short for the header, empty input included, fails on the stream status.
    if (in.status() != QDataStream::Ok || magic != kBagMagic) return std::nullopt;
    PropertyBag bag;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QVariant value;
        in >> name >> value;
        // A count larger than the entries present ends here, at the first read past the end.
        if (in.status() != QDataStream::Ok || !value.isValid()) return std::nullopt;
        // If a name occurs twice in the bytes, the later value wins.
        bag.WriteProperty(name, value);
    }
    // Bytes left over after the last entry mean the count and the data disagree.
    if (!in.atEnd()) return std::nullopt;
    return bag;
}

} // namespace ui
