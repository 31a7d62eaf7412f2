#pragma once
// The property bag through which a control of the kit saves and loads its
// properties: values under short keys, kept in the order they were written.
// A container keeps one bag per control; its contents travel as bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

class PropertyBag {
public:
    // The value stored under name, or defaultValue when the key is absent.
    // When a default is given, the value comes back in the default's type; a
    // stored value that cannot take that type raises error 13.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
    // Stores value under name, replacing an earlier one in its place.
    void WriteProperty(const QString& name, const QVariant& value);
    // As above, but a value equal to defaultValue is left out of the bag, so a
    // later read gives the default back.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);

    bool Contains(const QString& name) const;
    QStringList Keys() const;
    bool IsEmpty() const { return entries_.empty(); }

    // The bag as bytes, and back. Contents that are not a bag give nothing.
    QByteArray Contents() const;
    static std::optional<PropertyBag> FromContents(const QByteArray& bytes);

    friend bool operator==(const PropertyBag& a, const PropertyBag& b) { return a.entries_ == b.entries_; }

private:
    std::vector<std::pair<QString, QVariant>> entries_;
};

} // namespace ui
