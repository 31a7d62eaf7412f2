#pragma once
// The devices of the benchmark libraries, written through Stelvar's format.
#include <cstdint>
#include <string>

#include "DeviceFormat.h"

namespace bench {

inline std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A device with `params` parameters of `steps` steps each; a moving head also
// carries a wheel assignment per parameter and discrete steps.
inline stelvar::Device MakeDevice(int n, bool talvek, std::size_t params, std::size_t steps,
                                  bool movingHead = false) {
    stelvar::Device d;
    d.family = talvek ? stelvar::Family::Talvek : stelvar::Family::Orvalis;
    d.header.id = n + 1;
    d.header.familyId = static_cast<std::uint8_t>(n % 40);
    d.header.name = U16("Device" + std::to_string(n));
    if (movingHead) d.flags = 1;
    d.panSpan = 540;
    d.tiltSpan = 270;
    d.shortName = u"Dv";
    d.comment = movingHead ? u"A moving head of the benchmark library" : u"A device of the benchmark library";
    d.control.name = u"Control";
    for (auto& s : d.control.steps) s.name = u" ";
    for (std::size_t i = 0; i < params; ++i) {
        stelvar::Param p;
        p.type = static_cast<std::uint8_t>(i % 69);
        p.coarse = static_cast<std::uint8_t>(i);
        p.name = U16("Parameter " + std::to_string(i));
        if (movingHead)
            p.wheels.push_back({1, static_cast<std::uint8_t>(i % 6), static_cast<std::uint8_t>(1 + i % 5), 3});
        for (std::size_t k = 0; k < steps; ++k) {
            stelvar::Step s;
            s.min = static_cast<std::uint16_t>(k * 10);
            s.max = static_cast<std::uint16_t>(k * 10 + 9);
            if (movingHead) s.mode = 1;
            s.name = U16("Step " + std::to_string(k));
            p.steps.push_back(s);
        }
        d.params.push_back(std::move(p));
    }
    return d;
}

} // namespace bench
