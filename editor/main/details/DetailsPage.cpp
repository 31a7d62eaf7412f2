// The details page's controls and procedures.
#include "details/DetailsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "MainForm.h"
#include "details/DetailsValidators.h"
#include "qtkit/FormBuilder.h"

using namespace qtkit;

// Creates the controls and stores each in its member; those members are null until then, so Build
// has to run before Connect. Each rectangle is left, top, width, height, measured inside the
// parent passed first. The frames keep gaps of 120: Frame3 ends at 120 + 5160 = 5280 and the frame
// beside it starts at 5400.
void DetailsPage::Build(QWidget* window) {
    FrameDeviceDetails = MakePanel(window, "FrameDeviceDetails", kPageDesignRect);
    QWidget* p = FrameDeviceDetails;

    lblProductName = MakeLabel(p, "lblProductName", QStringLiteral("Quorbel"), {120, 60, 2400, 480});
    // font() returns a copy, so the changed font must be set back on the label. The doubling
    // relies on a font sized in pixels, because one sized in points reports a pixel size of -1.
    QFont big = lblProductName->font();
    big.setPixelSize(big.pixelSize() * 2);
    big.setBold(true);
    lblProductName->setFont(big);
    lblVersion = MakeLabel(p, "lblVersion", QString(), {2640, 540, 2400, kLabelHeight});
    Label3 = MakeLabel(p, "Label3", QStringLiteral("Device Details"), {5400, 240, 3000, kLabelHeight});

    Frame3 = MakeFrame(p, "Frame3", QStringLiteral(" Device Properties "), {120, 900, 5160, 2400});
    Label5 = MakeLabel(Frame3, "Label5", QStringLiteral("Device Name"), {240, 420, 1440, kLabelHeight});
    TxtName = MakeText(Frame3, "TxtName", {1800, 390, 3120, kTextHeight}, QStringLiteral("Full Device Name"));
    Label6 = MakeLabel(Frame3, "Label6", QStringLiteral("Short Name"), {240, 900, 1440, kLabelHeight});
    TxtSname =
        MakeText(Frame3, "TxtSname", {1800, 870, 900, kTextHeight}, QStringLiteral("Short Name - Up to Two Letters"));
    // The four labels of this array are spread over two frames: index 0 belongs here, 1 to 3 go
    // into the extra data frame.
    Label4[0] = MakeLabel(Frame3, "Label4(0)", QStringLiteral("Device ID"), {240, 1380, 1440, kLabelHeight});
    TxtId = MakeText(Frame3, "TxtId", {1800, 1350, 1200, kTextHeight}, QStringLiteral("Device's Unique Id"));
    Flag1 = MakeCheck(Frame3, "Flag1", QStringLiteral("Moving Head"), {1800, 1860, 2400, kTextHeight});

    FrameOrvalisDeviceData =
        MakeFrame(p, "FrameOrvalisDeviceData", QStringLiteral("Extra Data"), {5400, 900, 3060, 2400});
    QWidget* extra = FrameOrvalisDeviceData;
    Label4[1] = MakeLabel(extra, "Label4(1)", QStringLiteral("Span Pan:"), {120, 420, 1260, kLabelHeight});
    TextSpanPan = MakeText(extra, "TextSpanPan", {1440, 390, 1200, kTextHeight});
    Label4[2] = MakeLabel(extra, "Label4(2)", QStringLiteral("Span Tilt :"), {120, 900, 1260, kLabelHeight});
    TextSpanTilt = MakeText(extra, "TextSpanTilt", {1440, 870, 1200, kTextHeight});
    Label4[3] = MakeLabel(extra, "Label4(3)", QStringLiteral("Manufacturer :"), {120, 1380, 1500, kLabelHeight});
    ComboFamilyId = MakeCombo(extra, "ComboFamilyId", {120, 1740, 2820, 330});

    Frame4 = MakeFrame(p, "Frame4", QString(), {120, 3420, 3600, 3720});
    ImageDevPic = MakeLabel(Frame4, "ImageDevPic", QString(), {120, 240, 3360, 2760});
    ImageDevPic->setAlignment(Qt::AlignCenter);
    // The box line takes its width off the contents rectangle, which is the room ShowDevicePicture
    // fits a picture into.
    ImageDevPic->setFrameShape(QFrame::Box);
    ButtonBrowseDevPic = MakeButton(Frame4, "ButtonBrowseDevPic", QStringLiteral("..."), {120, 3120, 600, 375});
    ButtonDeleteDevPic = MakeButton(Frame4, "ButtonDeleteDevPic", QStringLiteral("Delete"), {840, 3120, 1200, 375});
    Image1 = MakeLabel(Frame4, "Image1", QString(), {2880, 3060, 480, 480});

    // The right edge, 3840 + 4620 = 8460, meets that of the extra data frame, 5400 + 3060.
    Frame5 = MakeFrame(p, "Frame5", QStringLiteral(" Device Remarks "), {3840, 3420, 4620, 3720});
    TxtComment = MakeTextArea(Frame5, "TxtComment", {120, 300, 4380, 3300});
}

// To be called once, after Build: a second call would connect every lambda again and run each
// handler twice per signal.
void DetailsPage::Connect() {
    // The focus and key handlers have no signal of their own; eventFilter calls them for these
    // five fields. A field left out here would lose its select-all on focus and, for TxtId, the
    // check on leaving.
    for (QLineEdit* field : {TxtId, TxtName, TxtSname, TextSpanPan, TextSpanTilt}) field->installEventFilter(this);
    // Typed and pasted text obey the same rules.
    TxtId->setValidator(new DigitsValidator(kIdTextMax, TxtId));
    TextSpanPan->setValidator(new DigitsValidator(kSpanMax, TextSpanPan));
    TextSpanTilt->setValidator(new DigitsValidator(kSpanMax, TextSpanTilt));
    TxtName->setValidator(new NameTextValidator(TxtName));
    TxtSname->setValidator(new NameTextValidator(TxtSname));
    // A paste by the context menu is an edit without a key.
    connect(TxtName, &QLineEdit::textEdited, this, [this] {
        // TxtName_KeyPress sets the same mark for typed keys, and ApplyRename empties it once a
        // rename is taken over.
        if (TxtNameTag.isEmpty()) TxtNameTag = QStringLiteral("1");
    });
    // Any edit of a field, typed or pasted, is a change the close must offer.
    for (QLineEdit* field : {TxtId, TxtName, TxtSname, TextSpanPan, TextSpanTilt})
        connect(field, &QLineEdit::textEdited, this, [this] { Field_Edited(); });
    // This editor has no signal for user edits alone: textChanged also fires when code sets the
    // text. Field_Edited therefore returns early while form_.bUserPress is set or no device is
    // shown. The line edits above use textEdited, which setText does not emit.
    connect(TxtComment, &QPlainTextEdit::textChanged, this, [this] { Field_Edited(); });
    // Tab moves on from the remarks; no tab character goes into them.
    TxtComment->setTabChangesFocus(true);
    connect(ButtonBrowseDevPic, &QPushButton::clicked, this, [this] { ButtonBrowseDevPic_Click(); });
    connect(ButtonDeleteDevPic, &QPushButton::clicked, this, [this] { ButtonDeleteDevPic_Click(); });
    // activated comes only from a choice by the user, not from setCurrentIndex, and also when the
    // current item is picked again.
    connect(ComboFamilyId, &QComboBox::activated, this, [this] { ComboFamilyId_Click(); });
    // clicked is not emitted by setChecked, so setting the box from code leaves the spans alone. A
    // user's click may rewrite them with setText, which emits no textEdited; that is why
    // Flag1_Click marks the device modified itself.
    connect(Flag1, &QCheckBox::clicked, this, [this] { Flag1_Click(); });
}

void DetailsPage::LoadPictures() {}
