/*
 * Fills the global tables of parameter types from one constant table. The row's position is the
 * type number, and the same number indexes gParamTypeNames, gParamTypes and gParamTypeBanks. Names
 * are set apart from the records, so either can be filled without the other.
 */
#include "model/ParamTypes.h"

#include <utility>

#include "model/Globals.h"

namespace model {

namespace {

// Defaults of one parameter type. Rows must stay in type order, since no row carries its own
// number: moving one renumbers the types. A row left out would make the last name null, which
// InitParamTypeNames can't copy into a string.
struct TypeRow {
    const char16_t* name;
    std::uint8_t homeLow;
    std::int32_t libType;
    std::int32_t bank; // Talvek bank
    std::int32_t flags;
    // Goes into gParamTypeBanks rather than into the DeviceParam, whose Bank takes the bank field
    // above.
    std::int32_t orvalisBank;
};

// Names exactly as the consoles know them, odd spellings included.
constexpr TypeRow kTypes[kParamTypeCount] = {
    {u"Dimmer", 255, 3, 0, 16, 1},      {u"Pan", 128, 0, 0, 24, 2},       {u"Tilt", 128, 0, 0, 24, 2},
    {u"Dimmmer spd", 255, 2, 2, 25, 1}, {u"Mov Spd", 255, 2, 2, 25, 2},   {u"Mov Type", 1, 0, 0, 24, 2},
    {u"Cyan", 1, 1, 1, 24, 3},          {u"Magenta", 1, 1, 1, 24, 3},     {u"Yellow", 1, 1, 1, 24, 3},
    {u"Red", 255, 1, 1, 24, 3},         {u"Green", 255, 1, 1, 24, 3},     {u"Blue", 255, 1, 1, 24, 3},
    {u"Saturation", 1, 1, 1, 24, 3},    {u"CTC", 1, 1, 1, 24, 3},         {u"Color Wheel", 1, 1, 1, 24, 3},
    {u"Cw Fnc", 1, 1, 1, 25, 3},        {u"Clr Spd", 255, 1, 1, 25, 3},   {u"Clr Spn", 1, 1, 1, 25, 3},
    {u"Gobo Wheel", 1, 2, 2, 24, 5},    {u"Gb Spn", 1, 2, 2, 24, 5},      {u"Gobo Fnc", 1, 2, 2, 25, 5},
    {u"RotGb", 1, 2, 2, 24, 5},         {u"Rot Gb Rt", 1, 2, 2, 25, 5},   {u"Rot Gb Ind", 1, 2, 2, 24, 5},
    {u"Rot Gb Spn", 1, 2, 2, 25, 5},    {u"Rot Gb Fnc", 1, 2, 2, 25, 5},  {u"Efw", 1, 2, 2, 25, 5},
    {u"Efw RT", 1, 2, 2, 25, 5},        {u"Efw Ind", 1, 2, 2, 24, 5},     {u"Efw Spn", 1, 2, 2, 25, 5},
    {u"Efw Fnc", 1, 2, 2, 25, 5},       {u"Blade A", 1, 2, 2, 24, 6},     {u"Blade B", 1, 2, 2, 24, 6},
    {u"Blade C", 1, 2, 2, 24, 6},       {u"Blade D", 1, 2, 2, 24, 6},     {u"Blade Rt", 1, 2, 2, 24, 6},
    {u"Beam Shp", 1, 2, 2, 24, 6},      {u"Beam Shp Rt", 1, 2, 2, 25, 6}, {u"Beam Shp Ind", 1, 2, 2, 24, 6},
    {u"Prism", 1, 2, 2, 24, 5},         {u"Prism Rt", 1, 2, 2, 25, 5},    {u"Prism Ind", 1, 2, 2, 24, 5},
    {u"Prism Spn", 1, 2, 2, 25, 5},     {u"Focus", 128, 2, 2, 24, 4},     {u"Iris", 255, 2, 2, 25, 4},
    {u"Frost", 1, 2, 2, 24, 6},         {u"Zoom", 128, 2, 2, 24, 4},      {u"Shutter", 255, 2, 2, 25, 1},
    {u"Strobe", 255, 2, 2, 25, 1},      {u"Speed", 255, 2, 2, 25, 5},     {u"Beam Spd", 255, 2, 2, 25, 4},
    {u"Gobo Spd", 255, 2, 2, 25, 5},    {u"User Def", 1, 0, 0, 24, 4},    {u"Macro", 1, 2, 2, 25, 4},
    {u"Color Ind", 1, 1, 1, 24, 3},     {u"Color Macro", 1, 1, 1, 25, 3}, {u"Mov Fnc", 1, 0, 0, 25, 2},
    {u"Mov Macro", 1, 0, 0, 25, 2},     {u"Clr Mix Fnc", 1, 1, 1, 25, 3}, {u"Clr Mix Macro", 1, 1, 1, 25, 3},
    {u"Clr Mix Spd", 1, 1, 1, 25, 3},   {u"Fan Spd", 1, 0, 0, 25, 1},     {u"Contrast", 1, 2, 2, 24, 5},
    {u"Brightness", 1, 2, 2, 24, 5},    {u"Preset", 1, 2, 2, 25, 5},      {u"Folder", 1, 2, 2, 25, 5},
    {u"File", 1, 2, 2, 25, 5},          {u"Play Mode", 1, 2, 2, 25, 5},   {u"Mixer Mode", 1, 2, 2, 25, 5},
};

} // namespace

void InitParamTypeNames() {
    for (int t = 0; t < kParamTypeCount; ++t) gParamTypeNames[t] = kTypes[t].name;
    gBlankName7 = std::u16string(7, u' ');
}

// Overwrites the listed fields of each record with its row's defaults. Type 1, Pan, gets HomeLow
// 128, LibType 0, Bank 0 and Flags 24, and gParamTypeBanks[1] becomes 2.
void InitParamTypes() {
    for (int t = 0; t < kParamTypeCount; ++t) {
        const TypeRow& row = kTypes[t];
        DeviceParam& p = gParamTypes[t];
        p.Type = static_cast<std::uint8_t>(t);
        p.HomeLow = row.homeLow;
        p.HomeHigh = 0;
        p.LibType = row.libType;
        p.Bank = row.bank;
        p.Flags = row.flags;
        p.Steps.Count = 1;
        // Bounds 0 to 0 hold one item, in line with the Count of 1 above. Each type gets an array
        // of its own, filled before it is moved into the record.
        SafeArray<ParamStep> items(0, 0);
        ParamStep& s = items[0];
        // The single default step runs from 1 to 255 in the low bytes, with both high bytes 0.
        s.MinLow = 1;
        s.MinHigh = 0;
        s.MaxLow = 255;
        s.MaxHigh = 0;
        s.Flags = 0;
        s.Mode = 0;
        // A lone space stands for no name; NameForEditing turns it into an empty text.
        s.Name = u" ";
        p.Steps.Items = std::move(items);
        gParamTypeBanks[t] = row.orvalisBank;
    }
}

// Resets the records to default values, which drops their step arrays. gParamTypeNames and
// gParamTypeBanks keep their contents.
void EraseParamTypes() {
    for (auto& p : gParamTypes) p = DeviceParam{};
}

} // namespace model
