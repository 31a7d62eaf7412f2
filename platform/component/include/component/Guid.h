#pragma once
// Class, interface and library identifiers, in the usual
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} text form.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "component/Abi.h"

namespace component {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    bool operator==(const Guid&) const = default;

    // The 16 bytes as they lie in memory: the first three fields little-endian.
    constexpr std::array<std::uint8_t, 16> Bytes() const {
        std::array<std::uint8_t, 16> b{};
        for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(data1 >> (8 * i));
        for (int i = 0; i < 2; ++i) {
            b[4 + i] = static_cast<std::uint8_t>(data2 >> (8 * i));
            b[6 + i] = static_cast<std::uint8_t>(data3 >> (8 * i));
        }
        for (int i = 0; i < 8; ++i) b[8 + i] = data4[i];
        return b;
    }

    std::string ToString() const;
    static std::optional<Guid> Parse(std::string_view text);

    QcGuid ToAbi() const;
    static Guid FromAbi(const QcGuid& g);
};

// The interface-id resource of a class library: a 32-bit little-endian
// length (16) followed by the 16 bytes of the interface identifier.
constexpr std::array<std::uint8_t, 20> InterfaceIdResource(const Guid& iid) {
    std::array<std::uint8_t, 20> r{16, 0, 0, 0};
    const auto b = iid.Bytes();
    for (int i = 0; i < 16; ++i) r[4 + i] = b[i];
    return r;
}

} // namespace component
