// Storing the details page into the record: spans, the moving-head flag and
// its default spans, the parameter count, the text fields.
#include "details/DetailsFixture.h"

namespace {

// Checks what the details page lets into its fields and what a store then puts into the device's
// record. Spans are filtered while they are typed; the rest is converted when SaveDeviceToMemory
// runs, called directly or by a click on another tab. The moving-head box acts twice: at once on
// the default spans of a new device, and at the store on one bit of Flags. A store that fails has
// to leave the record untouched.
TEST_F(DetailsFixture, SpanFieldsTakeOnlyZeroTo32767) {
    MainForm& f = Open(false);
    Show(f, AddDevice(f, QStringLiteral("Spot"), 10));
    Activate(f);
    if (HasFatalFailure()) return;
    for (QLineEdit* span : {f.Details.TextSpanPan, f.Details.TextSpanTilt}) {
        SCOPED_TRACE(span->objectName().toStdString());
        Retype(span, QStringLiteral("32767"));
        EXPECT_EQ(span->text(), QStringLiteral("32767"));
        Retype(span, QStringLiteral("40000"));
        // Each key is judged by the number it would make: 4, 40, 400 and 4000 pass, and the last 0
        // would make 40000.
        EXPECT_EQ(span->text(), QStringLiteral("4000")) << "the digit that would pass 32767 is dropped";
        Retype(span, QStringLiteral("5/4x"));
        EXPECT_EQ(span->text(), QStringLiteral("54"));
        // A paste isn't cut down to fit. The whole text is refused and the selected 54 stays.
        QApplication::clipboard()->setText(QStringLiteral("99999"));
        span->selectAll();
        span->paste();
        EXPECT_EQ(span->text(), QStringLiteral("54")) << "a pasted span above 32767 is refused";
    }
}

TEST_F(DetailsFixture, TheWheelTabStoresThePage) {
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10);
    // Two parameters with a type, at 0 and 5 with a gap between them. The store has to count them,
    // giving 2; the position of the last one would give 6.
    gDevices[spot].Params[0].Type = 1;
    gDevices[spot].Params[5].Type = 3;
    Show(f, spot);
    Activate(f);
    if (HasFatalFailure()) return;
    Retype(f.Details.TxtId, QStringLiteral("321"));
    Retype(f.Details.TxtSname, QStringLiteral("S\\/p"));
    QTest::keyClicks(f.Details.TxtComment, QStringLiteral("hello"));
    Retype(f.Details.TextSpanPan, QStringLiteral("32767"));
    Retype(f.Details.TextSpanTilt, QStringLiteral("0"));

    // The third tab, index 2, is tab 3 in gCurrentTab. Nothing else stores the page here, so the
    // values below show that the click did.
    ClickTab(f.TabDeviceProp, 2);
    EXPECT_EQ(gCurrentTab, 3);
    const model::DeviceRecord& d = std::as_const(gDevices)[spot];
    EXPECT_EQ(d.Id, 321);
    EXPECT_EQ(d.ShortName.Str(), u"Sp") << "no slash in a short name";
    EXPECT_EQ(d.Comment.Str(), u"hello");
    EXPECT_EQ(d.PanSpan, 32767);
    EXPECT_EQ(d.TiltSpan, 0);
    EXPECT_EQ(d.ParCount, 2);
    EXPECT_EQ(d.ParCountCopy, 2);
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(DetailsFixture, TheMovingHeadIsBitZeroAloneTheOtherBitsStay) {
    MainForm& f = Open(true);
    const std::int16_t head = AddDevice(f, QStringLiteral("Head"), 10);
    // 0x81 is bit 7 and bit 0. The box shows bit 0 alone, so unchecking has to give 0x80 and
    // checking again 0x81; a store that wrote just the box would lose bit 7.
    gDevices[head].Flags = 0x81;
    Show(f, head);
    EXPECT_TRUE(f.Details.Flag1->isChecked());
    ASSERT_TRUE(f.Details.SaveDeviceToMemory());
    EXPECT_EQ(gDevices[head].Flags, 0x81) << "stored as it came";

    ClickBox(f.Details.Flag1);
    EXPECT_FALSE(f.Details.Flag1->isChecked());
    ASSERT_TRUE(f.Details.SaveDeviceToMemory());
    EXPECT_EQ(gDevices[head].Flags, 0x80);

    ClickBox(f.Details.Flag1);
    ASSERT_TRUE(f.Details.SaveDeviceToMemory());
    EXPECT_EQ(gDevices[head].Flags, 0x81);
}

TEST_F(DetailsFixture, MovingHeadDefaultsFollowTheBoxUntilASpanIsTyped) {
    MainForm& f = Open(true);
    const std::int16_t dev = AddDevice(f, QStringLiteral("Fresh"), 4, 3, QStringLiteral("New"));
    gDevices[dev].Flags = 0;
    Show(f, dev);
    Activate(f);
    if (HasFatalFailure()) return;
    // While this tag is "1" each click on the box loads its pair of default spans: 540 and 270
    // checked, 150 and 110 unchecked.
    f.Details.TextSpanPanTag = QStringLiteral("1"); // as the new-device command leaves it
    DetailsPage& p = f.Details;
    for (const bool checked : {true, false, true}) {
        ClickBox(p.Flag1);
        ASSERT_EQ(p.Flag1->isChecked(), checked);
        EXPECT_EQ(p.TextSpanPan->text(), checked ? QStringLiteral("540") : QStringLiteral("150"));
        EXPECT_EQ(p.TextSpanTilt->text(), checked ? QStringLiteral("270") : QStringLiteral("110"));
    }
    EXPECT_EQ(NodeTag(NodeOf(f, 4)), QStringLiteral("New")) << "a new device stays new";

    // End puts the cursor behind 270, so the 5 makes 2705, which is within the limit.
    p.TextSpanTilt->setFocus();
    QTest::keyClick(p.TextSpanTilt, Qt::Key_End);
    QTest::keyClicks(p.TextSpanTilt, QStringLiteral("5"));
    // One tag serves both spans: typing in the tilt field stops the defaults for pan as well. The
    // next click unchecks the box and would otherwise bring back 150 and 110.
    EXPECT_EQ(p.TextSpanPanTag, QStringLiteral("0"));
    ClickBox(p.Flag1);
    EXPECT_EQ(p.TextSpanPan->text(), QStringLiteral("540"));
    EXPECT_EQ(p.TextSpanTilt->text(), QStringLiteral("2705")) << "typed spans stay";
}

// This device isn't a new one, so its spans are its own data and a click may not replace them; it
// only tags the node as changed.
TEST_F(DetailsFixture, ABoxClickOnAnOpenedDeviceOnlyMarksIt) {
    MainForm& f = Open(true);
    Show(f, AddDevice(f, QStringLiteral("Old"), 4));
    ClickBox(f.Details.Flag1);
    EXPECT_EQ(f.Details.TextSpanPan->text(), QStringLiteral("150"));
    EXPECT_EQ(NodeTag(NodeOf(f, 4)), QStringLiteral("1"));
}

// The short name is valid and the empty tilt isn't. The short name must stay out of the record
// too, so a store can't write field by field until one fails.
TEST_F(DetailsFixture, AFailedConversionLeavesTheRecordAsItWas) {
    MainForm& f = Open(true);
    const std::int16_t dev = AddDevice(f, QStringLiteral("Old"), 4);
    Show(f, dev);
    prompter_.AnswerMsg(qtkit::vbOK);
    const std::u16string shortName = gDevices[dev].ShortName.Str();
    f.Details.TxtSname->setText(QStringLiteral("Zz"));
    f.Details.TextSpanTilt->setText(QString()); // no number
    EXPECT_FALSE(f.Details.SaveDeviceToMemory());
    EXPECT_EQ(gDevices[dev].ShortName.Str(), shortName);
    EXPECT_EQ(gDevices[dev].TiltSpan, 110);
    EXPECT_EQ(prompter_.Shown().size(), 1u);
}

} // namespace
