// What the configuration grid shows, decided without painting: cell
// geometry for both families, the look of each map value, the Extern cell,
// the control channel's status text and the drag payload's decoding.
#include <gtest/gtest.h>
#include <QMimeData>
#include <memory>

#include "grid/CfgGridLook.h"
#include "grid/DragPayload.h"
#include "model/DeviceList.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/ParamTypes.h"

namespace {

using cfggrid::CellKind;
using cfggrid::CellLook;
using Action = cfggrid::CellLook::Action;

// Two grid rows serve six offsets, a content row above its label row: 128 offsets need 22 pairs
// and so 44 rows, 48 need 8 pairs and so 16. A label in an odd row is (row - 1) / 2 * 6 + col + 1,
// so row 43, column 1 gives 21 * 6 + 2 = 128 and column 2 would pass the last offset.
TEST(CfgGridGeometry, RowsAndLabelsFollowTheFamily) {
    EXPECT_EQ(cfggrid::RowCount(false), 44);
    EXPECT_EQ(cfggrid::RowCount(true), 16);
    struct Case {
        bool talvek;
        int row, col;
        // Empty when the cell carries no number: a content row, a cell past the last offset, or a
        // row or column outside the grid.
        std::optional<int> label;
    };
    const Case cases[] = {
        {false, 1, 0, 1},
        {false, 1, 5, 6},
        {false, 3, 0, 7},
        {false, 43, 0, 127},
        {false, 43, 1, 128},
        {false, 43, 2, std::nullopt},
        {false, 43, 5, std::nullopt},
        {false, 0, 0, std::nullopt},
        {false, 45, 0, std::nullopt},
        {true, 15, 5, 48},
        {true, 17, 0, std::nullopt},
        {true, 1, 6, std::nullopt},
        {true, -1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.talvek << " " << c.row << "," << c.col);
        EXPECT_EQ(cfggrid::LabelNumber(c.row, c.col, c.talvek), c.label);
    }
    // A content cell belongs to the offset of its label; row 42 columns 2..5 to none.
    EXPECT_EQ(cfggrid::OffsetOfCell(42, 1, false), 127);
    for (int col = 2; col < 6; ++col) EXPECT_EQ(cfggrid::OffsetOfCell(42, col, false), std::nullopt) << col;
    EXPECT_EQ(cfggrid::OffsetOfCell(14, 5, true), 47);
    EXPECT_EQ(cfggrid::OffsetOfCell(16, 0, true), std::nullopt);
    // Turns each offset into a cell and back, so the rules in the model and those of the grid
    // cannot drift apart.
    for (int offset = 0; offset < 128; ++offset)
        EXPECT_EQ(cfggrid::OffsetOfCell(model::OffsetRow(offset), model::OffsetCol(offset), false), offset);
}

// A device with slot 3 as Pan, slot 4 as Cyan and slot 5 holding a type number that names nothing;
// the remaining slots are free. The cases below refer to these slot numbers.
class CfgGridLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        model::InitParamTypeNames();
        device.ExternPar = model::kFreeType;
        // The record starts zeroed, and type 0 is a real type, so each slot has to be freed
        // explicitly or it would show a parameter.
        for (int i = 0; i < model::kParamSlots; ++i) device.Params[i].Type = model::kFreeType;
        device.Params[3].Type = 1;       // Pan
        device.Params[4].Type = 128 + 6; // Cyan with the Talvek instance bit
        device.Params[5].Type = 90;      // no type
    }
    model::DeviceRecord device{};
};

// The kind follows from the map value alone, while the action also depends on the slot it points
// to: 0 is of kind Param, yet slot 0 is free, so the action is Keep.
TEST_F(CfgGridLookTest, EachMapValueHasItsLook) {
    struct Case {
        std::int16_t value;
        CellKind kind;
        // Show writes text and picture, Clear empties the cell, Keep leaves what is there.
        Action action;
        std::u16string text, picture;
    };
    // 256 + 3 is the fine part of slot 3: it takes the picture of Pan but the text Fine. 128 alone
    // is the control channel, whereas 256 + 128 is Invalid.
    const Case cases[] = {
        {255, CellKind::Empty, Action::Clear, u"", u""},
        {3, CellKind::Param, Action::Show, u"Pan", u"id1"},
        {4, CellKind::Param, Action::Show, u"Cyan", u"id6"},
        {256 + 3, CellKind::Fine, Action::Show, u"Fine", u"id1"},
        {128, CellKind::Control, Action::Show, u"Control", u"Control"},
        {0, CellKind::Param, Action::Keep, u"", u""}, // a free slot keeps what the cell showed
        {5, CellKind::Param, Action::Keep, u"", u""}, // so does a slot of no type
        {256 + 0, CellKind::Fine, Action::Keep, u"", u""},
        {200, CellKind::Invalid, Action::Clear, u"", u""}, // values no rule writes paint empty
        {-1, CellKind::Invalid, Action::Clear, u"", u""},
        {252, CellKind::Invalid, Action::Clear, u"", u""},
        {256 + 128, CellKind::Invalid, Action::Clear, u"", u""},
        {32767, CellKind::Invalid, Action::Clear, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(cfggrid::KindOf(c.value), c.kind);
        const CellLook look = cfggrid::ContentLook(c.value, device);
        EXPECT_EQ(look.action, c.action);
        // Text, picture and alignments are compared only for Show.
        if (c.action != Action::Show) continue;
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.picture, c.picture);
        EXPECT_EQ(look.pictureAlign, cfggrid::kCentreCentre);
        EXPECT_EQ(look.textAlign, cfggrid::kCentreBottom);
    }
}

// Slot 5 gives Clear here but Keep in the map, and 128 is no control channel here. The Extern cell
// therefore never keeps an old text in these cases.
TEST_F(CfgGridLookTest, TheExternCellShowsItsTypeOrNothing) {
    struct Case {
        std::uint8_t externPar;
        Action action;
        std::u16string text;
    };
    const Case cases[] = {
        {255, Action::Clear, u""},  {3, Action::Show, u"Pan"},
        {4, Action::Show, u"Cyan"}, {5, Action::Clear, u""}, // a slot of no type
        {200, Action::Clear, u""},                           // a damaged Extern slot
        {128, Action::Clear, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.externPar));
        device.ExternPar = c.externPar;
        const CellLook look = cfggrid::ExternLook(device);
        EXPECT_EQ(look.action, c.action);
        // Compared for Clear as well, where the text has to be empty.
        EXPECT_EQ(look.text, c.text);
    }
}

// The stored offset counts from 0 and is shown from 1, so 253 reads as 254. The two values above
// it are not offsets: 254 stands for all and 255 for none.
TEST(CfgGridStatus, TheControlOffsetReadsOneBased) {
    EXPECT_EQ(cfggrid::ControlOffsetText(0), u"On Offset: 1");
    EXPECT_EQ(cfggrid::ControlOffsetText(47), u"On Offset: 48");
    EXPECT_EQ(cfggrid::ControlOffsetText(253), u"On Offset: 254");
    EXPECT_EQ(cfggrid::ControlOffsetText(254), u"All Offsets");
    EXPECT_EQ(cfggrid::ControlOffsetText(255), u"None");
    // The mark belongs to label cells; the same 252 in a content cell is Invalid.
    EXPECT_TRUE(cfggrid::LabelHasMark(252));
    for (std::int16_t v : {0, 5, 127, 255, 251, 253}) EXPECT_FALSE(cfggrid::LabelHasMark(v)) << v;
}

TEST(PalettePayload, OnlyAWellFormedPositionDecodes) {
    // Both ends of the valid range, 1 to 69, and a value inside it.
    for (std::int16_t p : {1, 2, 69}) {
        // Encode hands over a new object that the caller has to delete.
        std::unique_ptr<QMimeData> data(drag::Encode(drag::PaletteType{p}));
        const auto decoded = drag::DecodePaletteType(data.get());
        ASSERT_TRUE(decoded.has_value()) << p;
        EXPECT_EQ(decoded->position, p);
    }
    EXPECT_FALSE(drag::DecodePaletteType(nullptr));
    // 0 and 70 lie just outside the range, 12abc has a valid start with text after it, and the
    // last number does not fit in 32 bits.
    for (const QByteArray& bytes : {QByteArray("0"), QByteArray("70"), QByteArray("-3"), QByteArray("x"),
                                    QByteArray(""), QByteArray("12abc"), QByteArray("99999999999")}) {
        QMimeData data;
        data.setData(drag::kPaletteTypeMime, bytes);
        EXPECT_FALSE(drag::DecodePaletteType(&data)) << bytes.constData();
    }
    // The digit would be a valid position, but it is stored as plain text and not under the
    // palette's own type.
    QMimeData text;
    text.setText(QStringLiteral("5"));
    EXPECT_FALSE(drag::DecodePaletteType(&text)) << "another kind of data";
}

} // namespace
