#pragma once
// A device as the files hold it: the used parameters in order, each with its
// offsets, steps and used wheel slots. Records and files both convert to and
// from this, so the two sides never meet directly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace stelvar {

enum class Family : std::uint8_t { Talvek = 0, Orvalis = 1 };

struct Step {
    std::uint16_t min = 0; // 256 * MinHigh + MinLow
    std::uint16_t max = 0;
    std::int32_t flags = 0;
    std::uint8_t reserved = 0;
    std::uint8_t mode = 0;
    std::u16string name;
    std::u16string icon;
    friend bool operator==(const Step&, const Step&) = default;
};

struct WheelSlot {
    std::uint8_t bank = 0;
    std::uint8_t layer = 0;
    std::uint8_t wheel = 0; // never the free mark here
    std::uint8_t sensitivity = 0;
    friend bool operator==(const WheelSlot&, const WheelSlot&) = default;
};

struct Param {
    std::uint8_t type = 0; // never the free mark here
    std::uint8_t instanceMark = 0;
    std::uint16_t home = 0; // 256 * HomeHigh + HomeLow
    std::int32_t libType = 0;
    std::int32_t bank = 0;
    std::int32_t flags = 0;
    std::uint8_t instance = 0;
    std::uint8_t profile = 0;
    std::uint8_t coarse = 255;
    std::uint8_t fine = 255;
    std::u16string name;
    std::vector<WheelSlot> wheels; // at most 8
    std::vector<Step> steps;       // at most 256
    friend bool operator==(const Param&, const Param&) = default;
};

struct ControlStep {
    std::uint8_t value = 0;
    std::int16_t time = 0;
    std::u16string name;
    std::u16string icon;
    friend bool operator==(const ControlStep&, const ControlStep&) = default;
};

struct Control {
    std::uint8_t offset = 255;
    std::uint8_t returnValue = 0;
    std::int32_t count = 0;
    std::u16string name;
    std::array<ControlStep, 24> steps{};
    friend bool operator==(const Control&, const Control&) = default;
};

struct Header {
    std::int32_t id = 0;
    std::uint8_t familyId = 0;
    std::u16string name;
    friend bool operator==(const Header&, const Header&) = default;
};

struct Device {
    Family family = Family::Orvalis;
    Header header;
    std::int32_t flags = 0;
    std::int16_t panSpan = 0;
    std::int16_t tiltSpan = 0;
    std::uint8_t useControl = 0;
    std::uint8_t parCountCopy = 0;
    std::uint8_t externPar = 255; // index into params, or 255
    std::u16string shortName;
    std::u16string comment;
    std::vector<Param> params; // at most 128
    Control control;
    friend bool operator==(const Device&, const Device&) = default;
};

inline constexpr std::size_t kMaxParams = 128;
inline constexpr std::size_t kMaxStepsPerParam = 256;
inline constexpr std::size_t kMaxWheelSlots = 8;
inline constexpr std::size_t kControlSteps = 24;

} // namespace stelvar
