// The facet button's properties: defaults, what each write reports and
// repaints, persistence through the property bag, colour schemes, region.
#include <QSignalSpy>
#include <functional>

#include "facetButtonFixture.h"
#include "facetRegion.h"

namespace {

using ui::facetButton;
using ui::PropertyBag;

// Checks the button's stored state rather than its input: defaults, the signal and repaints each
// setter causes, saving and loading through a PropertyBag, and the colours and window shape that
// follow. Buttons mostly come from Make, are changed through their setters and read back through
// getters, PaintCount and single pixels of Face. Colour values are 0x00BBGGRR, with red in the low
// byte, so QColor(0x11, 0x22, 0x33) reads as 0x332211. The list here is the order in which a saved
// bag must hold its keys.
const QStringList kKeysInOrder = {"BTYPE", "TX", "ENAB", "FONT", "COLTYPE", "FOCUSR", "BCOL", "FCOL"};

TEST_F(FacetFixture, NewControlDefaults) {
    // Built without Make, which would already have set the type and the scheme and so hidden their
    // defaults.
    auto* b = new facetButton(Host());
    EXPECT_EQ(b->ButtonType(), 2);
    EXPECT_EQ(b->ColorScheme(), 1);
    EXPECT_TRUE(b->Enabled());
    EXPECT_TRUE(b->ShowFocusRect());
    EXPECT_EQ(b->Caption(), "");
    EXPECT_EQ(b->Font(), b->font());
    EXPECT_EQ(b->BackColor(), ui::SysColor(ui::SystemColor::ButtonFace, b->palette()));
    EXPECT_EQ(b->ForeColor(), ui::SysColor(ui::SystemColor::ButtonText, b->palette()));
    // The zeros stand in the places of the back and fore colours; scheme 1 takes its colours from
    // the palette, so they make no difference.
    EXPECT_EQ(b->Colors(), ui::SchemeColorsFor(1, 0, 0, b->palette()));
    EXPECT_EQ(b->hWnd(), b);
}

TEST_F(FacetFixture, NothingIsDrawnBeforeTheFirstSizeOrAtHeightZero) {
    auto* unsized = new facetButton(Host());
    unsized->SetCaption("Go");
    unsized->SetColorScheme(3);
    unsized->SetBackColor(0x123456);
    EXPECT_EQ(unsized->PaintCount(), 0);
    EXPECT_EQ(unsized->Caption(), "Go"); // stored all the same

    facetButton* flat = Make(1, 20, 0);
    EXPECT_TRUE(flat->Face().isNull());
    const int paints = flat->PaintCount();
    flat->SetCaption("Go");
    // Even a forced paint stops before it records anything, so the last state stays 0 and the last
    // caption empty. Those two describe what was drawn, not what was asked for.
    Access::Paint(*flat, 2, true);
    EXPECT_EQ(flat->PaintCount(), paints);
    EXPECT_EQ(Access::LastState(*flat), 0);
    EXPECT_EQ(Access::LastCaption(*flat), ""); // what was last painted, before the caption
}

TEST_F(FacetFixture, UnforcedPaintSkipsAnUnchangedStateForcedAlwaysDraws) {
    facetButton* b = Make(1, 20, 12);
    const int start = b->PaintCount();
    // Make has already painted state 0, so the unforced call has nothing to do.
    Access::Paint(*b, 0, false);
    EXPECT_EQ(b->PaintCount(), start);
    Access::Paint(*b, 0, true);
    EXPECT_EQ(b->PaintCount(), start + 1);
    Access::Paint(*b, 2, false);
    EXPECT_EQ(b->PaintCount(), start + 2);
    EXPECT_EQ(Px(*b, 1, 1), 0x808080);
    Access::Paint(*b, 2, false);
    EXPECT_EQ(b->PaintCount(), start + 2);
    // A forced repaint in the last state keeps the pressed look.
    b->SetShowFocusRect(false);
    // Paints so far: one forced in state 0, one for the change to state 2, and this one. The
    // setter forces a repaint but passes the remembered state, so the pressed look stays.
    EXPECT_EQ(b->PaintCount(), start + 3);
    EXPECT_EQ(Px(*b, 1, 1), 0x808080);
}

TEST_F(FacetFixture, EachWriteReportsItsKeyAndRepaints) {
    facetButton* b = Make(1, 20, 12);
    struct Write {
        const char* key;
        std::function<void()> write;
        int paints;
    };
    // The writes run in this order on the same button, each on top of those before it. A new entry
    // needs a value that differs from the current one to show that it took effect in the checks
    // after the loop.
    const Write writes[] = {
        {"BCOL", [b] { b->SetBackColor(0x102030); }, 1},
        {"FCOL", [b] { b->SetForeColor(0x405060); }, 1},
        {"BTYPE", [b] { b->SetButtonType(4); }, 2}, // the resize handling paints too
        {"TX", [b] { b->SetCaption("&Go"); }, 1},
        {"ENAB", [b] { b->SetEnabled(false); }, 1},
        {"FONT", [b] { b->SetFont(QFont("Sans", 15)); }, 1},
        {"COLTYPE", [b] { b->SetColorScheme(2); }, 1},
        {"FOCUSR", [b] { b->SetShowFocusRect(false); }, 1},
    };
    for (const Write& w : writes) {
        // A fresh spy for each write, so a count of 1 means this write alone reported, and did so
        // once. The assertion on the count has to come before at(0), which needs an element.
        QSignalSpy changed(b, &facetButton::PropertyChanged);
        const int before = b->PaintCount();
        w.write();
        ASSERT_EQ(changed.count(), 1) << w.key;
        EXPECT_EQ(changed.at(0).at(0).toString(), w.key);
        EXPECT_EQ(b->PaintCount(), before + w.paints) << w.key;
    }
    EXPECT_EQ(b->BackColor(), 0x102030);
    EXPECT_EQ(b->ForeColor(), 0x405060);
    EXPECT_EQ(b->ButtonType(), 4);
    EXPECT_EQ(b->Caption(), "&Go");
    EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->Font().pointSize(), 15);
    EXPECT_EQ(b->font().pointSize(), 15); // the drawing font too
    EXPECT_EQ(b->ColorScheme(), 2);
    EXPECT_FALSE(b->ShowFocusRect());
    // The ambient flag is the container's: it repaints but reports nothing.
    QSignalSpy changed(b, &facetButton::PropertyChanged);
    const int before = b->PaintCount();
    b->SetDisplayAsDefault(true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(b->PaintCount(), before + 1);
}

TEST_F(FacetFixture, WritePropertiesStoresAllEightKeysInOrder) {
    facetButton* b = Make(2, 20, 12);
    PropertyBag bag;
    b->UserControl_WriteProperties(bag);
    EXPECT_EQ(bag.Keys(), kKeysInOrder); // defaults too: nothing is left out
    EXPECT_EQ(bag.ReadProperty("BTYPE").toInt(), 2);
    // Make passes the fixed-grey scheme, whose number is 3, so this value is not the default 1.
    EXPECT_EQ(bag.ReadProperty("COLTYPE").toInt(), 3);
    EXPECT_TRUE(bag.ReadProperty("ENAB").toBool());
}

TEST_F(FacetFixture, PropertiesRoundTripThroughTheBagsBytes) {
    facetButton* a = Make(5, 30, 16);
    QFont font("Serif", 13);
    font.setItalic(true);
    a->SetCaption("&Go");
    a->SetFont(font);
    a->SetColorScheme(2);
    a->SetShowFocusRect(false);
    a->SetBackColor(0x00FF8040);
    // The top byte is set here, outside the 0x00BBGGRR range, to show that all 32 bits come back
    // unchanged.
    a->SetForeColor(static_cast<ui::ColorValue>(0xFF123456));
    a->SetEnabled(false);
    PropertyBag bag;
    a->UserControl_WriteProperties(bag);
    // Goes through the raw bytes instead of handing the bag over, so the encoding of each value is
    // tested too. The result is optional and must be checked before it is dereferenced below.
    const auto stored = PropertyBag::FromContents(bag.Contents());
    ASSERT_TRUE(stored.has_value());

    facetButton* b = Make(2, 30, 16);
    const int before = b->PaintCount();
    b->UserControl_ReadProperties(*stored);
    // Loading eight properties costs a single repaint, whereas setting them one by one would paint
    // at least once for each.
    EXPECT_EQ(b->PaintCount(), before + 1);
    EXPECT_EQ(b->ButtonType(), 5);
    EXPECT_EQ(b->Caption(), "&Go");
    EXPECT_EQ(b->AccessKeys(), "g");
    EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->Font(), font);
    EXPECT_EQ(b->font(), font);
    EXPECT_EQ(b->ColorScheme(), 2);
    EXPECT_FALSE(b->ShowFocusRect());
    EXPECT_EQ(b->BackColor(), 0x00FF8040);
    EXPECT_EQ(b->ForeColor(), static_cast<ui::ColorValue>(0xFF123456));
    EXPECT_EQ(b->Colors(), ui::SchemeColorsFor(2, 0x00FF8040, static_cast<ui::ColorValue>(0xFF123456), {}));
    // The images can only be equal because both buttons are 30 x 16.
    EXPECT_EQ(b->Face(), a->Face());
    PropertyBag again;
    b->UserControl_WriteProperties(again);
    EXPECT_EQ(again, bag);
}

TEST_F(FacetFixture, ReadPropertiesTakesTheDefaultsOfAbsentKeys) {
    // Type, scheme and focus flag are first moved off their defaults, so the values found after
    // loading must come from the load and not be left over.
    facetButton* b = Make(7, 20, 12);
    b->SetCaption("x");
    b->SetShowFocusRect(false);
    QPalette p = b->palette();
    p.setColor(QPalette::Button, QColor(0x11, 0x22, 0x33));
    p.setColor(QPalette::ButtonText, QColor(0x44, 0x55, 0x66));
    b->setPalette(p);
    PropertyBag bag;
    bag.WriteProperty("TX", QString("&Open"));
    b->UserControl_ReadProperties(bag);
    EXPECT_EQ(b->ButtonType(), 2);
    EXPECT_EQ(b->Caption(), "&Open");
    EXPECT_EQ(b->AccessKeys(), "o");
    EXPECT_TRUE(b->Enabled());
    EXPECT_EQ(b->ColorScheme(), 1);
    EXPECT_TRUE(b->ShowFocusRect());
    EXPECT_EQ(b->BackColor(), 0x332211); // read from the system at load time
    EXPECT_EQ(b->ForeColor(), 0x665544);
    EXPECT_EQ(b->Colors().face, 0x332211);
}

TEST_F(FacetFixture, BoldCaptionLeavesTheFontPropertyAlone) {
    facetButton* b = Make(5, 80, 40);
    QFont font("Sans", 12);
    b->SetFont(font);
    b->SetCaption("Go");
    b->setFocus();
    ASSERT_TRUE(b->hasFocus());
    // Draws the caption up and pressed, then disabled and enabled again below. If a painting left
    // its bold font behind on the widget, one of these would show it.
    Access::Paint(*b, 0, true);
    Access::Paint(*b, 2, true);
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_FALSE(b->Font().bold());
    EXPECT_FALSE(b->font().bold());
    PropertyBag bag;
    b->UserControl_WriteProperties(bag);
    EXPECT_FALSE(bag.ReadProperty("FONT").value<QFont>().bold());
    // The caption is drawn bold all the same: the focus box is laid out around
    // the bold caption, (W - TW) \ 2 - 3 across and (H - TH) \ 2 - 1 down.
    b->setFocus();
    Access::Paint(*b, 0, true);
    QFont bold = font;
    bold.setBold(true);
    // Measured against the face image, so that the metrics match the device the caption is drawn
    // on.
    const QFontMetrics fm(bold, &b->Face());
    const int tw = fm.horizontalAdvance("Go"), th = fm.height();
    ASSERT_GT(fm.horizontalAdvance("Go"), QFontMetrics(font, &b->Face()).horizontalAdvance("Go") - 1);
    // For example, with tw = 20 and th = 16 the box starts at x = 30 - 3 = 27, y = 12 - 1 = 11 and
    // its far corner is at (52, 28). It is tw + 6 wide and th + 2 high; the checks just outside it
    // show that it is no larger.
    const int x = (80 - tw) / 2 - 3, y = (40 - th) / 2 - 1;
    constexpr ui::ColorValue kBox = 0xCC9999;
    EXPECT_EQ(Px(*b, x, y), kBox);
    EXPECT_EQ(Px(*b, x + tw + 5, y), kBox);
    EXPECT_EQ(Px(*b, x, y + th + 1), kBox);
    EXPECT_EQ(Px(*b, x + tw + 5, y + th + 1), kBox);
    EXPECT_NE(Px(*b, x - 1, y), kBox);
    EXPECT_NE(Px(*b, x + tw + 6, y), kBox);
    EXPECT_NE(Px(*b, x, y + th + 2), kBox);
    // No box without the focus.
    b->clearFocus();
    EXPECT_NE(Px(*b, x, y), kBox);
}

TEST_F(FacetFixture, BackColourShowsOnlyInTheBackShadesScheme) {
    facetButton* b = Make(2, 20, 12, ui::kSchemeSystem);
    const ui::ColorValue systemFace = ui::SysColor(ui::SystemColor::ButtonFace, b->palette());
    EXPECT_EQ(Px(*b, 10, 6), systemFace);
    const QImage before = b->Face();
    // In the system scheme the write is stored and repaints, yet the picture must stay the same to
    // the pixel.
    b->SetBackColor(0x00FF8040);
    EXPECT_EQ(b->Face(), before);
    b->SetColorScheme(2);
    EXPECT_EQ(Px(*b, 10, 6), 0x00FF8040);
    // Each channel is shifted by itself and held within 0 to 255: 0x40 + 47 = 0x6F, 0x80 + 47 =
    // 0xAF, and 0xFF stays 0xFF. For the dark shadow 0xFF - 192 = 0x3F, while 0x80 and 0x40 stop
    // at 0.
    EXPECT_EQ(Px(*b, 0, 0), 0x00FFAF6F);   // highlight: back + 47
    EXPECT_EQ(Px(*b, 19, 11), 0x003F0000); // dark shadow: back - 192
    b->SetColorScheme(3);
    EXPECT_EQ(Px(*b, 10, 6), 0xC0C0C0);
}

TEST_F(FacetFixture, SystemSchemeTakesTheWidgetsPalette) {
    facetButton* b = Make(7, 20, 12, ui::kSchemeFixedGreys);
    QPalette p = b->palette();
    p.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
    p.setColor(QPalette::Light, QColor(0x40, 0x50, 0x60));
    p.setColor(QPalette::Dark, QColor(0x70, 0x80, 0x90));
    b->setPalette(p);
    // Switching from the fixed greys makes the button take up the palette set above: Button at the
    // centre, Light at the top left corner, Dark at the top right.
    b->SetColorScheme(1);
    EXPECT_EQ(Px(*b, 10, 6), 0x302010);
    EXPECT_EQ(Px(*b, 0, 0), 0x605040);
    EXPECT_EQ(Px(*b, 19, 0), 0x908070);
}

TEST_F(FacetFixture, WindowRegionFollowsTheButtonType) {
    facetButton* b = Make(2, 20, 12);
    for (int type : {1, 2, 3, 4, 5, 6, 7, 0}) {
        b->SetButtonType(type);
        EXPECT_EQ(b->Region(), ui::FacetButtonRegion(type, 20, 12)) << type;
        EXPECT_EQ(b->mask(), b->Region()) << type;
    }
    b->SetButtonType(3);
    // The region depends on the size as well as the type, so a resize alone has to rebuild both it
    // and the face.
    b->resize(30, 20);
    EXPECT_EQ(b->Region(), ui::FacetButtonRegion(3, 30, 20));
    EXPECT_EQ(b->Face().size(), QSize(30, 20));
    // A 1 x 1 type-1 button keeps no pixel: its window shows nothing.
    b->SetButtonType(1);
    b->resize(1, 1);
    EXPECT_TRUE(b->Region().isEmpty());
    // Qt takes an empty mask as no mask and would show the whole widget. The mask therefore has to
    // be a region that isn't empty but lies outside the widget's rectangle, which is why it
    // differs from Region() here.
    EXPECT_FALSE(b->mask().isEmpty());
    EXPECT_TRUE(b->mask().intersected(b->rect()).isEmpty());
}

} // namespace
