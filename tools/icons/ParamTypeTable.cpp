/*
 * Holds the fixed table that pairs each parameter type with the colours, pictogram and texts of
 * its icon. A small helper turns a type number and its drawing choices into one row, so the key
 * text is derived from the number instead of being typed by hand. The table is built on the first
 * call and later calls hand back the same rows. Nothing is drawn or measured here: a row reaches
 * the painting code through ParamIcon, which picks the badge or the label by size.
 */
#include "ParamTypeTable.h"

namespace icongen {
namespace {

// The tint a row gets when it names none, so rows without a sixth argument still carry a valid
// colour.
const QColor kLamp(255, 214, 40);
// A default-constructed QColor is invalid, which marks the control row as having no tint of its
// own.
const QColor kNone;

// Builds one numbered row. The arguments follow the reading order of the table, with the tint last
// so that it can be left out, while ParamIconDesign keeps the tint before the two texts.
ParamIconDesign T(int type, Family family, Glyph glyph, const QString& badge, const QString& label,
                  const QColor& tint = kLamp) {
    // The order here must match the members of ParamIconDesign, because the braces fill them by
    // position. Type 6 gives the key "id6".
    return {QStringLiteral("id%1").arg(type), family, glyph, tint, badge, label};
}

} // namespace

// Rows stand in type order without gaps, so row 54 holds "id54", and the control row follows at
// index 69. It is written out in full because its key has no number. A new type needs its number
// and its position kept in step.
const std::vector<ParamIconDesign>& ParamIconDesigns() {
    using F = Family;
    using G = Glyph;
    // Badges: SP speed, RT rotation, IX index, SN spin, FN function, MC macro, TY type.
    static const std::vector<ParamIconDesign> designs = {
        T(0, F::Intensity, G::Bulb, "", "DIM"),
        T(1, F::Position, G::ArrowsH, "", "PAN"),
        T(2, F::Position, G::ArrowsV, "", "TILT"),
        T(3, F::Intensity, G::Bulb, "SP", "DIMSP"),
        T(4, F::Position, G::ArrowsCross, "SP", "MVSPD"),
        T(5, F::Position, G::ArrowsCross, "TY", "MVTYP"),
        T(6, F::Colour, G::Drop, "", "CYAN", QColor(0, 190, 225)),
        T(7, F::Colour, G::Drop, "", "MAG", QColor(225, 0, 160)),
        T(8, F::Colour, G::Drop, "", "YEL", QColor(255, 220, 0)),
        T(9, F::Colour, G::Dot, "", "RED", QColor(230, 20, 20)),
        T(10, F::Colour, G::Dot, "", "GRN", QColor(20, 180, 40)),
        T(11, F::Colour, G::Dot, "", "BLUE", QColor(30, 70, 230)),
        T(12, F::Colour, G::Saturation, "", "SAT"),
        T(13, F::Colour, G::Thermometer, "", "CTC"),
        T(14, F::Colour, G::ColorWheel, "", "CW"),
        T(15, F::Colour, G::ColorWheel, "FN", "CWFNC"),
        T(16, F::Colour, G::ColorWheel, "SP", "CLSPD"),
        T(17, F::Colour, G::ColorWheel, "SN", "CLSPN"),
        T(18, F::Gobo, G::GoboWheel, "", "GOBO"),
        T(19, F::Gobo, G::GoboWheel, "SN", "GBSPN"),
        T(20, F::Gobo, G::GoboWheel, "FN", "GBFNC"),
        T(21, F::Gobo, G::RotGobo, "", "ROTGB"),
        T(22, F::Gobo, G::RotGobo, "RT", "RGBRT"),
        T(23, F::Gobo, G::RotGobo, "IX", "RGIND"),
        T(24, F::Gobo, G::RotGobo, "SN", "RGSPN"),
        T(25, F::Gobo, G::RotGobo, "FN", "RGFNC"),
        T(26, F::Gobo, G::EffectWheel, "", "EFW"),
        T(27, F::Gobo, G::EffectWheel, "RT", "EFWRT"),
        T(28, F::Gobo, G::EffectWheel, "IX", "EFIND"),
        T(29, F::Gobo, G::EffectWheel, "SN", "EFSPN"),
        T(30, F::Gobo, G::EffectWheel, "FN", "EFFNC"),
        T(31, F::Shape, G::BladeTop, "A", "BLDA"),
        T(32, F::Shape, G::BladeRight, "B", "BLDB"),
        T(33, F::Shape, G::BladeBottom, "C", "BLDC"),
        T(34, F::Shape, G::BladeLeft, "D", "BLDD"),
        T(35, F::Shape, G::BladeAll, "RT", "BLDRT"),
        T(36, F::Shape, G::BeamShape, "", "SHAPE"),
        T(37, F::Shape, G::BeamShape, "RT", "SHPRT"),
        T(38, F::Shape, G::BeamShape, "IX", "SHIND"),
        T(39, F::Optics, G::Prism, "", "PRISM"),
        T(40, F::Optics, G::Prism, "RT", "PRSRT"),
        T(41, F::Optics, G::Prism, "IX", "PRIND"),
        T(42, F::Optics, G::Prism, "SN", "PRSPN"),
        T(43, F::Optics, G::Lens, "", "FOCUS"),
        T(44, F::Optics, G::Iris, "", "IRIS"),
        T(45, F::Optics, G::Frost, "", "FROST"),
        T(46, F::Optics, G::Zoom, "", "ZOOM"),
        T(47, F::Intensity, G::Shutter, "", "SHUT"),
        T(48, F::Intensity, G::Flash, "", "STROB"),
        T(49, F::Control, G::Gauge, "", "SPEED"),
        T(50, F::Optics, G::Lens, "SP", "BMSPD"),
        T(51, F::Gobo, G::GoboWheel, "SP", "GBSPD"),
        T(52, F::Control, G::User, "", "USER"),
        T(53, F::Control, G::Macro, "", "MACRO"),
        T(54, F::Colour, G::ColorWheel, "IX", "CLIND"),
        T(55, F::Colour, G::ColorWheel, "MC", "CLMAC"),
        T(56, F::Position, G::ArrowsCross, "FN", "MVFNC"),
        T(57, F::Position, G::ArrowsCross, "MC", "MVMAC"),
        T(58, F::Colour, G::ColorMix, "FN", "MXFNC"),
        T(59, F::Colour, G::ColorMix, "MC", "MXMAC"),
        T(60, F::Colour, G::ColorMix, "SP", "MXSPD"),
        T(61, F::Control, G::Fan, "", "FAN"),
        T(62, F::Media, G::Contrast, "", "CONTR"),
        T(63, F::Media, G::Sun, "", "BRITE"),
        T(64, F::Media, G::Star, "", "PRSET"),
        T(65, F::Media, G::Folder, "", "FOLDR"),
        T(66, F::Media, G::File, "", "FILE"),
        T(67, F::Media, G::Play, "", "PLAY"),
        T(68, F::Media, G::Mixer, "", "MIXER"),
        {QStringLiteral("Control"), F::Control, G::Gear, kNone, "", "CTRL"},
    };
    // The reference stays valid until static objects are destroyed at exit, so callers need not
    // copy the table.
    return designs;
}

} // namespace icongen
