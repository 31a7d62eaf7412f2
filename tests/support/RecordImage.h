#pragma once
// Records compared byte for byte: every byte of a record with its texts and
// step lists followed, so equal images mean equal records whatever their
// references.
#include <cstddef>
#include <cstring>
#include <string>

#include "model/Records.h"
#include "runtime/Text.h"

namespace model::testing {

// Every byte of a record, the references replaced by what they hold: equal
// images mean equal records whatever their references.
inline std::string RecordImage(const DeviceRecord& d) {
    std::string raw(reinterpret_cast<const char*>(&d), sizeof d);
    std::string out;
    auto text = [&](const Bstr& b, std::size_t at) {
        std::memset(raw.data() + at, 0, sizeof(std::int32_t));
        out += "|" + rt::ToUtf8(b.View());
    };
    auto offsetIn = [&](const void* field) {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(&d));
    };
    for (const DeviceParam& p : d.Params) {
        text(p.Name, offsetIn(&p.Name));
        std::memset(raw.data() + offsetIn(&p.Steps.Items), 0, sizeof(std::int32_t));
        if (!p.Steps.Items.IsAllocated()) {
            out += "|-";
            continue;
        }
        out += "|[" + std::to_string(p.Steps.Items.LBound()) + ".." + std::to_string(p.Steps.Items.UBound());
        const ParamStep* s = p.Steps.Items.ConstData();
        for (std::int32_t k = 0; k <= p.Steps.Items.UBound() - p.Steps.Items.LBound(); ++k) {
            out.append(reinterpret_cast<const char*>(&s[k]), offsetof(ParamStep, Name));
            out += "|" + rt::ToUtf8(s[k].Name.View()) + "|" + rt::ToUtf8(s[k].IconFile.View());
        }
        out += "]";
    }
    for (const ControlStep& s : d.Control.Steps) {
        text(s.Name, offsetIn(&s.Name));
        text(s.IconFile, offsetIn(&s.IconFile));
    }
    text(d.Control.ControlName, offsetIn(&d.Control.ControlName));
    text(d.Name, offsetIn(&d.Name));
    text(d.ShortName, offsetIn(&d.ShortName));
    text(d.Comment, offsetIn(&d.Comment));
    text(d.PicturePath, offsetIn(&d.PicturePath));
    return raw + out;
}

inline std::string WheelImage(const WheelGrid& w) { return std::string(reinterpret_cast<const char*>(&w), sizeof w); }

} // namespace model::testing
