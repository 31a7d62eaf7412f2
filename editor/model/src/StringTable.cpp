/*
 * Serves fixed texts by number, as a resource string table would. LoadResString finds the entry by
 * binary search and raises error 326 for a number that has none.
 */
#include "model/StringTable.h"

#include <algorithm>
#include <iterator>

#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

namespace model {

namespace {

// New entries must go in at their place by id, since the binary search relies on the order. Texts
// may repeat: 1023 and 1031 are both Color.
struct Entry {
    std::int32_t id;
    const char16_t* text;
};

// Sorted by id; gaps in the numbering hold no string.
constexpr Entry kStrings[] = {
    {1000, u"kfx"},        {1001, u"dev"},        {1010, u"Linear"},     {1011, u"Jmp on start"}, {1012, u"Jmp on end"},
    {1013, u"Jmp on 50%"}, {1014, u"Jmp on 25%"}, {1015, u"Jmp on 75%"}, {1016, u"Jmp on 33%"},   {1017, u"Jmp on 66%"},
    {1018, u"Invert"},     {1020, u"NO_TYPE"},    {1021, u"Intensity"},  {1022, u"Position"},     {1023, u"Color"},
    {1024, u"Beam"},       {1025, u"Image"},      {1026, u"Shape"},      {1030, u"Focus"},        {1031, u"Color"},
    {1032, u"Beam"},       {1040, u"-3"},         {1041, u"-2"},         {1042, u"-1"},           {1043, u"0"},
    {1044, u"1"},          {1045, u"2"},          {1046, u"3"},
};

constexpr int kErrResourceNotFound = 326;

} // namespace

std::u16string LoadResString(std::int32_t id) {
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, std::int32_t key) { return e.id < key; });
    // The search gives the first id not below the one asked for: 1019 lands on 1020 and is
    // refused, and 1047 runs off the end, which must be tested before the entry is read.
    if (it == std::end(kStrings) || it->id != id)
        rt::Raise(kErrResourceNotFound,
                  u"Resource with identifier '" + rt::CStr(static_cast<long long>(id)) + u"' not found");
    return it->text;
}

} // namespace model
