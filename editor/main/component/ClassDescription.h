#pragma once
// The type description of the editor library: cAxQuorbel, its default
// interface _cAxQuorbel and the START_MODE enumeration.
#include <array>
#include <cstdint>

#include "component/ClassInfo.h"

namespace quorbel {

inline constexpr std::int32_t kDispIdStart = 0x60030000;
inline constexpr std::int32_t kDispIdGetMainFormPosition = 0x60030001;

inline constexpr component::Guid kLibraryId{
    0xDB830E24, 0x8E27, 0x46AE, {0xA2, 0x6A, 0xE2, 0x60, 0x15, 0x74, 0xDF, 0x11}};
inline constexpr component::Guid kClassId{0xC6666FCB, 0xC99B, 0x4753, {0xB2, 0xEA, 0x5B, 0xA0, 0x69, 0xC1, 0x4A, 0x7B}};
inline constexpr component::Guid kInterfaceId{
    0x9F3AF5D5, 0x0BED, 0x4AE5, {0x96, 0xA7, 0xE9, 0x67, 0x8A, 0x71, 0x05, 0x0D}};
inline constexpr component::Guid kStartModeId{
    0x00817244, 0xEC32, 0x41E0, {0x81, 0x02, 0x1D, 0xA6, 0xBF, 0x63, 0xDB, 0x2F}};

// The library's "_IID_CAXQUORBEL" resource number 1.
inline constexpr std::array<std::uint8_t, 20> kIidCAxQuorbelResource = component::InterfaceIdResource(kInterfaceId);

// The exported factory of cAxQuorbel.
inline constexpr const char* kFactorySymbol = "QuorbelCreateInstance";

const component::ClassInfo& QuorbelClass();

} // namespace quorbel
