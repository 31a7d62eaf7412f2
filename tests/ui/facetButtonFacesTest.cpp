// The faces of the seven button types, pixel for pixel, in the fixed-grey
// scheme with an empty caption: face C0C0C0, light DFDFDF, highlight FFFFFF,
// shadow 808080, dark shadow 000000. A focus dot inverts the pixel under it.
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "facetButtonFixture.h"

namespace {

using ui::ColorValue;

// The letters keep the pixel tables narrow; the derived constants further down are these values
// plus or minus a fixed amount per channel.
constexpr ColorValue F = 0xC0C0C0, L = 0xDFDFDF, HL = 0xFFFFFF, S = 0x808080, D = 0x000000;
// Each channel of the face is inverted: 0xFF - 0xC0 = 0x3F.
constexpr ColorValue kFocusOnFace = 0x3F3F3F;
// These two states have faces of their own. The table also paints states 1 and 3, which show the
// bare face.
constexpr std::uint8_t kUp = 0, kDown = 2;

// One sampled point of a face and the colour it must have.
struct Pixel {
    int x, y;
    ColorValue c;
};

// One row of the table: the settings to make, the size of the face and the points to look at.
// Points that are not listed are not checked. The rows are filled in by position, so the order of
// the fields must match the order of the values in kCases.
struct FaceCase {
    const char* name;
    int type;
    // Handed to Paint and expected back from LastState, also when the button is disabled.
    std::uint8_t state;
    bool enabled;
    bool focus;         // the has-focus flag while painting
    bool showFocusRect; // ShowFocusRect
    bool asDefault;     // the container's DisplayAsDefault
    int w, h;
    std::vector<Pixel> pixels;
};

// GoogleTest finds this overload through the namespace of FaceCase, so it must stay beside the
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

// On a 20 x 12 face the focus rectangle is (4, 4, 16, 8): rows 4 and 7,
// columns 4 and 15; x + y even is inverted.
const std::vector<Pixel> kFocusDots = {{4, 4, kFocusOnFace},  {5, 4, F},  {9, 7, kFocusOnFace},
                                       {15, 5, kFocusOnFace}, {15, 6, F}, {10, 5, F}};
// All three points lie on the focus rectangle and have an even x + y (8, 16 and 20), so each would
// be inverted if a rectangle were drawn.
const std::vector<Pixel> kNoFocusDots = {{4, 4, F}, {9, 7, F}, {15, 5, F}};

// Takes its first list by value and appends to that copy, so the shared tables can be joined in
// many rows without being changed. The tables must be defined above kCases, as objects in one
// source file are initialised from top to bottom.
std::vector<Pixel> With(std::vector<Pixel> a, const std::vector<Pixel>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Type 1 up: outline A dark, bevel highlight over shadow.
const std::vector<Pixel> kType1Up = {
    {0, 0, F},  {1, 0, D},  {0, 1, D},  {19, 5, D}, {10, 11, D}, {19, 11, F}, {1, 1, HL},  {2, 2, HL}, {16, 2, HL},
    {1, 9, HL}, {2, 8, HL}, {18, 1, S}, {17, 2, S}, {1, 10, S},  {2, 9, S},   {18, 10, S}, {17, 9, S}, {10, 6, F},
};
// The outline stays and the bevel colours change places. In both states the right and bottom lines
// own the shared corners: (1, 9) still belongs to the left line, while (1, 10) already has the
// colour of the bottom one.
const std::vector<Pixel> kType1Down = {
    {0, 0, F}, {1, 0, D},   {0, 1, D},   {19, 5, D},  {10, 11, D}, {1, 1, S},    {2, 2, S},  {16, 2, S},
    {1, 9, S}, {18, 1, HL}, {17, 2, HL}, {1, 10, HL}, {2, 9, HL},  {18, 10, HL}, {10, 6, F},
};
// Type 2 raised: highlight and light frames, dark shadow and shadow at the right and bottom.
const std::vector<Pixel> kType2Raised = {
    {0, 0, HL}, {18, 0, HL}, {19, 0, D}, {0, 10, HL}, {0, 11, D},  {19, 11, D}, {1, 1, L},
    {17, 1, L}, {18, 1, S},  {1, 9, L},  {1, 10, S},  {18, 10, S}, {10, 6, F},
};
// The raised edge moved in by one pixel to make room for a dark frame: highlight goes from column
// 0 to 1, and shadow from 18 to 17. The table expects it when the container shows the button as
// default and ShowFocusRect is on; with ShowFocusRect off the plain raised face is expected.
const std::vector<Pixel> kType2Default = {
    {0, 0, D},  {19, 11, D}, {10, 0, D}, {1, 1, HL}, {2, 2, L},   {18, 1, D}, {17, 2, S},
    {1, 10, D}, {2, 9, S},   {16, 2, L}, {1, 9, HL}, {17, 10, D}, {10, 6, F},
};
// With ShowFocusRect on, the pressed face has a dark frame and a shadow frame inside it, the same
// on all four sides, and the face begins at (2, 2).
const std::vector<Pixel> kType2DownFramed = {
    {0, 0, D}, {19, 11, D}, {1, 1, S}, {18, 10, S}, {2, 2, F}, {10, 6, F},
};
// With ShowFocusRect off, the pressed face is a sunken edge instead: dark and shadow at the top
// and left, highlight and light at the right and bottom.
const std::vector<Pixel> kType2DownUnframed = {
    {0, 0, D},  {18, 0, D}, {19, 0, HL}, {0, 11, HL}, {1, 1, S},  {17, 1, S},
    {18, 1, L}, {1, 10, L}, {18, 10, L}, {1, 9, S},   {10, 6, F},
};

// Type 3 on 30 x 20: base F0F0F0, gradient step 1.25 per row.
constexpr ColorValue kBlue = 0x733C00, kBlueCorner = 0x7B4D10;
// The outline leaves out its corners: the top line runs from column 2 to 27, and (1, 1) and its
// three counterparts join the lines with a paler tone. The four enabled type 3 rows in the up
// state share this list.
const std::vector<Pixel> kType3Frame = {
    {0, 0, F},
    {2, 0, kBlue},
    {27, 0, kBlue},
    {28, 0, F},
    {0, 10, kBlue},
    {29, 10, kBlue},
    {10, 19, kBlue},
    {1, 1, kBlueCorner},
    {28, 1, kBlueCorner},
    {1, 18, kBlueCorner},
    {28, 18, kBlueCorner},
};
// The two lower bytes are 0xF0 plus the rounded offset, so row 3 gives F0 - 4 = EC. The top byte
// falls faster: it is EB in row 3 and E1 in row 10, where the others are E4.
const std::vector<Pixel> kType3Gradient = {
    {0, 1, 0xEFEFEF},   // offset -1.25 -> -1
    {10, 3, 0xEBECEC},  // -3.75 -> -4
    {10, 4, 0xEAEBEB},  // -5
    {10, 6, 0xE6E8E8},  // -7.5 -> -8 (halves to even)
    {10, 10, 0xE1E4E4}, // -12.5 -> -12
};
// The inner edge without focus or default: two rows lighter than the gradient at the top, and two
// rows and two columns darker at the bottom and right. The table also expects it for a focused
// default button when ShowFocusRect is off.
const std::vector<Pixel> kType3Cool = {
    {10, 18, 0xB4C0C0}, {10, 17, 0xC8D0D0}, {2, 17, 0xC8D0D0}, {28, 10, 0xC3CCCC}, {28, 2, 0xC3CCCC},
    {27, 10, 0xD2D8D8}, {10, 1, 0xFFFFFF},  {10, 2, 0xFCFAFA}, {27, 2, 0xFCFAFA},  {1, 10, 0xEAEBEB},
    {1, 2, 0xEAEBEB},   {1, 17, 0xEAEBEB},  {2, 10, 0xE4E6E6},
};
// The inner edge when ShowFocusRect is on and the button has the focus or is the default; either
// one is enough. Point (4, 4) has the same value as (10, 4) in the gradient list, which is how a
// missing focus rectangle shows.
const std::vector<Pixel> kType3Hot = {
    {2, 1, 0xFFE7CE},   {1, 2, 0xF7D7BD},   {28, 2, 0xF7D7BD},  {1, 10, 0xE7AE8C},
    {28, 10, 0xE7AE8C}, {1, 17, 0xE7AE8C},  {10, 17, 0xE7AE8C}, {10, 18, 0xEF826B},
    {2, 10, 0xF0D1B5},  {27, 10, 0xF0D1B5}, {4, 4, 0xEAEBEB}, // no focus rectangle
};
// Down: base C8D0D0, gradient step 0.75 from the bottom row up.
const std::vector<Pixel> kType3Down = {
    {0, 0, 0xB9C1C1},   {0, 19, 0xC7CFCF},  {10, 10, 0xC0C8C8},   {10, 6, 0xBEC6C6},    {2, 0, kBlue},
    {10, 19, kBlue},    {0, 10, kBlue},     {1, 18, kBlueCorner}, {28, 1, kBlueCorner}, {10, 18, 0xD8E0E0},
    {2, 18, 0xD8E0E0},  {10, 17, 0xD2DADA}, {1, 17, 0xA7B0B0},    {2, 17, 0xB2BABA},    {28, 10, 0xCDD5D5},
    {27, 10, 0xC8D0D0}, {10, 1, 0xA7B0B0},  {10, 2, 0xAFB8B8},    {2, 2, 0xB2BABA},     {1, 2, 0xA7B0B0},
};
// No gradient here: rows 0, 10 and 18 share one colour. It reaches the corner (0, 0) too, where
// the enabled up face shows F.
const std::vector<Pixel> kType3Disabled = {
    {0, 0, 0xD2D8D8},  {10, 10, 0xD2D8D8}, {10, 18, 0xD2D8D8}, {2, 0, 0x879C9C},
    {0, 10, 0x879C9C}, {1, 1, 0x96A8A8},   {28, 18, 0x96A8A8},
};

// Type 4: a light face with rounded corners.
const std::vector<Pixel> kType4Up = {
    {0, 0, F},   {1, 0, F},  {2, 0, D},  {0, 2, D},  {1, 1, D},  {18, 10, D}, {1, 2, F},  {2, 1, F},  {5, 2, HL},
    {16, 2, HL}, {2, 5, HL}, {3, 3, HL}, {17, 5, F}, {17, 1, F}, {5, 9, F},   {16, 8, F}, {18, 5, S}, {10, 10, S},
    {17, 9, S},  {2, 10, F}, {2, 9, L},  {18, 2, F}, {17, 2, L}, {10, 5, L},  {1, 5, L},
};
// The shadow 0x80 made darker by 16, 32 and 64: 0x80 - 0x10 = 0x70, 0x80 - 0x20 = 0x60 and 0x80 -
// 0x40 = 0x40.
constexpr ColorValue S16 = 0x707070, S32 = 0x606060, S64 = 0x404040;
// The pressed face is darkest along the top and left and gets lighter inwards: S64 in row 1, S32
// in row 2, S16 in the middle. A disabled button does not use this list; the table pairs its state
// 2 with kType4Up.
const std::vector<Pixel> kType4Down = {
    {0, 0, F},   {2, 0, D},    {1, 1, D},     {18, 10, D},  {1, 10, D},    {5, 1, S64},  {1, 5, S64},
    {2, 2, S64}, {5, 2, S32},  {2, 5, S32},   {3, 3, S32},  {10, 5, S16},  {17, 5, S},   {5, 9, S},
    {16, 8, S},  {18, 5, S16}, {10, 10, S16}, {18, 9, S32}, {17, 10, S32}, {2, 10, S32}, {2, 9, S16},
    {1, 9, S16}, {18, 2, S32}, {17, 2, S16},  {17, 1, S16},
};

// Type 5: a flat face; its darker frame is one pixel short at the right and bottom.
constexpr ColorValue F12 = 0xCCCCCC, Sm26 = 0x666666, S26 = 0x9A9A9A, S16p = 0x909090;
// The derived tones are face plus 12 (C0 + 0C = CC), shadow minus and plus 26 (66 and 9A) and
// shadow plus 16 (90). The dark frame covers columns 0 to 18 and rows 0 to 10. Column 19 and row
// 11 carry a highlight that starts one pixel in, so (19, 0) and (0, 11) keep the face colour.
const std::vector<Pixel> kType5Up = {
    {0, 0, Sm26},   {18, 0, Sm26}, {19, 0, F},   {0, 10, Sm26}, {0, 11, F},   {1, 1, HL},
    {19, 1, HL},    {19, 11, HL},  {1, 11, HL},  {19, 5, HL},   {1, 5, HL},   {18, 10, Sm26},
    {10, 10, Sm26}, {18, 5, Sm26}, {1, 10, S26}, {18, 1, S26},  {10, 5, F12},
};
// The fill becomes S16p and reaches up to the frame, so (1, 1) loses its highlight. The outer
// highlight in column 19 and row 11 stays.
const std::vector<Pixel> kType5Down = {
    {0, 0, Sm26}, {19, 0, F},     {19, 1, HL},  {19, 11, HL},  {0, 11, F},   {1, 11, HL},
    {18, 11, HL}, {18, 10, Sm26}, {0, 5, Sm26}, {10, 5, S16p}, {1, 1, S16p}, {17, 9, S16p},
};
// Unlike the enabled faces, the frame runs over the full size to (19, 11), and the fill is the
// plain face colour and not F12.
const std::vector<Pixel> kType5Disabled = {{0, 0, S}, {19, 11, S}, {19, 0, S}, {1, 1, F}, {10, 5, F}};

// Type 6: a double edge, light plus eight over shadow.
constexpr ColorValue L8 = 0xE7E7E7;
// L8 is the light colour plus 8, DF + 08 = E7. The edge is two pixels deep, so columns 0 and 1 are
// light, 18 and 19 are shadow, and the face begins at (2, 2).
const std::vector<Pixel> kType6Up = {
    {0, 0, L8},  {18, 0, L8}, {19, 0, S}, {0, 10, L8}, {0, 11, S}, {1, 1, L8},
    {17, 1, L8}, {18, 1, S},  {1, 9, L8}, {1, 10, S},  {10, 6, F}, {2, 2, F},
};
// The same two frames with their colours exchanged. The corners (19, 0) and (0, 11) again go with
// the right and bottom lines.
const std::vector<Pixel> kType6Down = {
    {0, 0, S}, {19, 0, L8}, {1, 1, S}, {18, 1, L8}, {0, 11, L8}, {1, 10, L8}, {10, 6, F},
};

// Type 7: one highlight frame with a shadow at the right and bottom.
const std::vector<Pixel> kType7Up = {
    {0, 0, HL}, {18, 0, HL}, {19, 0, S}, {0, 10, HL}, {0, 11, S}, {19, 11, S}, {1, 1, F}, {10, 6, F},
};
// Highlight and shadow trade places compared with the up face.
const std::vector<Pixel> kType7Down = {
    {0, 0, S}, {18, 0, S}, {19, 0, HL}, {0, 10, S}, {0, 11, HL}, {18, 11, HL}, {19, 11, HL}, {1, 1, F},
};
// Painted in state 2, yet with the colours of the up face, since a disabled button does not look
// pressed.
const std::vector<Pixel> kType7Disabled = {
    {0, 0, HL}, {19, 0, S}, {0, 11, S}, {18, 11, S}, {19, 11, S}, {1, 1, F},
};

// Corners, inner corner and middle all in the face colour show that no edge was drawn. It is
// expected for types 0 and 8, and for types 1 and 2 in states other than up and down.
const std::vector<Pixel> kFaceOnly = {{0, 0, F}, {19, 0, F}, {0, 11, F}, {19, 11, F}, {1, 1, F}, {10, 6, F}};

// name, type, state, enabled, focus, showFocusRect, asDefault, w, h, pixels
const FaceCase kCases[] = {
    {"type1 up", 1, kUp, true, false, true, false, 20, 12, With(kType1Up, kNoFocusDots)},
    {"type1 up focused", 1, kUp, true, true, true, false, 20, 12, With(kType1Up, kFocusDots)},
    {"type1 up focused, no focus rect", 1, kUp, true, true, false, false, 20, 12, With(kType1Up, kNoFocusDots)},
    {"type1 down", 1, kDown, true, false, true, false, 20, 12, With(kType1Down, kNoFocusDots)},
    {"type1 down focused", 1, kDown, true, true, true, false, 20, 12, With(kType1Down, kFocusDots)},
    {"type1 disabled up", 1, kUp, false, true, true, false, 20, 12, With(kType1Up, kNoFocusDots)},
    {"type1 disabled down", 1, kDown, false, true, true, false, 20, 12, With(kType1Up, kNoFocusDots)},
    {"type2 up", 2, kUp, true, false, true, false, 20, 12, With(kType2Raised, kNoFocusDots)},
    {"type2 up focused, not default", 2, kUp, true, true, true, false, 20, 12, With(kType2Raised, kNoFocusDots)},
    {"type2 up default", 2, kUp, true, false, true, true, 20, 12, With(kType2Default, kNoFocusDots)},
    {"type2 up default focused", 2, kUp, true, true, true, true, 20, 12, With(kType2Default, kFocusDots)},
    {"type2 up default, no focus rect", 2, kUp, true, true, false, true, 20, 12, With(kType2Raised, kNoFocusDots)},
    {"type2 down", 2, kDown, true, false, true, false, 20, 12, With(kType2DownFramed, kNoFocusDots)},
    {"type2 down focused", 2, kDown, true, true, true, false, 20, 12, With(kType2DownFramed, kFocusDots)},
    {"type2 down, no focus rect", 2, kDown, true, true, false, false, 20, 12, With(kType2DownUnframed, kNoFocusDots)},
    {"type2 disabled", 2, kDown, false, true, true, true, 20, 12, With(kType2Raised, kNoFocusDots)},
    {"type3 up", 3, kUp, true, false, true, false, 30, 20, With(With(kType3Frame, kType3Gradient), kType3Cool)},
    {"type3 up focused", 3, kUp, true, true, true, false, 30, 20, With(With(kType3Frame, kType3Gradient), kType3Hot)},
    {"type3 up default", 3, kUp, true, false, true, true, 30, 20, With(With(kType3Frame, kType3Gradient), kType3Hot)},
    {"type3 up default, no focus rect", 3, kUp, true, true, false, true, 30, 20,
     With(With(kType3Frame, kType3Gradient), kType3Cool)},
    {"type3 down focused", 3, kDown, true, true, true, true, 30, 20, kType3Down},
    {"type3 disabled", 3, kUp, false, true, true, true, 30, 20, kType3Disabled},
    {"type4 up focused", 4, kUp, true, true, true, false, 20, 12, kType4Up},
    {"type4 down focused", 4, kDown, true, true, true, false, 20, 12, kType4Down},
    {"type4 disabled", 4, kDown, false, false, true, false, 20, 12, kType4Up},
    {"type5 up", 5, kUp, true, false, true, false, 20, 12, kType5Up},
    {"type5 down", 5, kDown, true, false, true, false, 20, 12, kType5Down},
    {"type5 disabled", 5, kUp, false, true, true, false, 20, 12, kType5Disabled},
    {"type6 up focused", 6, kUp, true, true, true, false, 20, 12, With(kType6Up, kFocusDots)},
    {"type6 down focused", 6, kDown, true, true, true, false, 20, 12, With(kType6Down, kFocusDots)},
    {"type6 disabled", 6, kUp, false, true, true, false, 20, 12, With(kType6Up, kNoFocusDots)},
    {"type7 up", 7, kUp, true, false, true, false, 20, 12, With(kType7Up, kNoFocusDots)},
    {"type7 up focused", 7, kUp, true, true, true, false, 20, 12, With(kType7Up, kFocusDots)},
    {"type7 down focused", 7, kDown, true, true, true, false, 20, 12, With(kType7Down, kFocusDots)},
    {"type7 disabled", 7, kDown, false, true, true, false, 20, 12, With(kType7Disabled, kNoFocusDots)},
    {"type8 up focused: face only", 8, kUp, true, true, true, true, 20, 12, With(kFaceOnly, kNoFocusDots)},
    {"type0 disabled: face only", 0, kUp, false, true, true, true, 20, 12, kFaceOnly},
    {"type1 state 1: face only", 1, 1, true, true, true, false, 20, 12, With(kFaceOnly, kNoFocusDots)},
    {"type2 state 3: face only", 2, 3, true, false, true, true, 20, 12, kFaceOnly},
    // Tiny faces: reversed rectangles are normalised, lines of no length draw nothing.
    {"type1 2x2: the reversed inner frame covers all",
     1,
     kUp,
     true,
     true,
     true,
     false,
     2,
     2,
     {{0, 0, HL}, {1, 0, HL}, {0, 1, HL}, {1, 1, HL}}},
    {"type1 3x3",
     1,
     kUp,
     true,
     true,
     true,
     false,
     3,
     3,
     {{0, 0, F}, {1, 0, D}, {2, 0, S}, {0, 1, D}, {1, 1, S}, {2, 1, D}, {0, 2, F}, {1, 2, D}, {2, 2, F}}},
    {"type7 1x1", 7, kUp, true, false, true, false, 1, 1, {{0, 0, S}}},
    {"type3 1x1", 3, kUp, true, false, true, false, 1, 1, {{0, 0, kBlue}}},
    {"type4 1x1", 4, kUp, true, false, true, false, 1, 1, {{0, 0, D}}},
};

// WithParamInterface adds the table row to the existing fixture, so these tests use the same
// helpers as the plain TEST_F tests below.
class FacetFaces : public FacetFixture, public ::testing::WithParamInterface<FaceCase> {};

// All settings are made before the one Paint whose result is examined. The focus flag is set
// through Access after the setters, so the row's value is the one in force when painting starts.
TEST_P(FacetFaces, Pixels) {
    const FaceCase& c = GetParam();
    ui::facetButton* b = Make(c.type, c.w, c.h);
    b->SetShowFocusRect(c.showFocusRect);
    b->SetDisplayAsDefault(c.asDefault);
    b->SetEnabled(c.enabled);
    Access::SetHasFocusFlag(*b, c.focus);
    Access::Paint(*b, c.state, true);
    // Stops the row when the size is wrong, because the sampled points are given for exactly this
    // size.
    ASSERT_EQ(b->Face().size(), QSize(c.w, c.h));
    for (const Pixel& p : c.pixels) {
        EXPECT_EQ(Px(*b, p.x, p.y), p.c) << c.name << " at " << p.x << "," << p.y << std::hex << " got 0x"
                                         << Px(*b, p.x, p.y) << " want 0x" << p.c;
    }
    // Painting must not alter the flag, even in rows where the focus is not shown. LastState must
    // be the state asked for and not the look that was drawn: "type1 disabled down" shows the up
    // face but still has to report 2.
    EXPECT_EQ(Access::HasFocusFlag(*b), c.focus) << c.name;
    EXPECT_EQ(Access::LastState(*b), c.state) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, FacetFaces, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaceCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in a test name,
                             // so other characters are replaced: "type7 1x1" becomes "type7_1x1".
                             // The results must be unique, so two row names must not differ in
                             // punctuation alone.
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char may hold.
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return n;
                         });

// Compares whole images where the table samples points. Types 0 and 8 are left out, as they have
// no edge that could differ between the states.
TEST_F(FacetFixture, DisabledFaceIsTheSameInBothStates) {
    for (int type = 1; type <= 7; ++type) {
        ui::facetButton* b = Make(type, 20, 12);
        b->SetEnabled(false);
        Access::Paint(*b, 0, true);
        // QImage shares its data until one side writes, so this copy keeps the first face when the
        // second Paint draws.
        const QImage up = b->Face();
        Access::Paint(*b, 2, true);
        EXPECT_EQ(b->Face(), up) << type;
    }
}

TEST_F(FacetFixture, EveryFacePaintsAtTinySizes) {
    // Coordinates run negative and reversed; nothing may be drawn outside the
    // surface (the sanitized build watches), and every paint draws the face.
    for (int type = 0; type <= 8; ++type) {
        // Nine types in nine sizes, each painted enabled and disabled in both states, make 324
        // paints. On a 20 x 12 face the focus rectangle ends 4 pixels before the right edge; by
        // the same rule a face 1 pixel wide would have it run from 4 back to -3.
        for (int w = 1; w <= 3; ++w) {
            for (int h = 1; h <= 3; ++h) {
                ui::facetButton* b = Make(type, w, h);
                // The table uses empty captions, so this is where text with an access key mark is
                // painted, on faces too small to hold it.
                b->SetCaption("&Go");
                b->SetDisplayAsDefault(true);
                for (bool enabled : {true, false}) {
                    b->SetEnabled(enabled);
                    // Set again on each pass, after SetEnabled, so that both passes are painted
                    // with the flag on.
                    Access::SetHasFocusFlag(*b, true);
                    for (std::uint8_t state : {kUp, kDown}) {
                        // Read anew before each Paint, so the check demands exactly one more paint
                        // per call, also for a disabled button and for a repeated state.
                        const int before = b->PaintCount();
                        Access::Paint(*b, state, true);
                        EXPECT_EQ(b->PaintCount(), before + 1);
                        EXPECT_EQ(b->Face().size(), QSize(w, h));
                    }
                }
                // Each button is deleted before the next is made, so the 81 of them do not pile up
                // during the test.
                delete b;
            }
        }
    }
}

} // namespace
