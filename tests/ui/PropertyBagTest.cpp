// The kit's property bag: reads with defaults, left-out defaults, typed
// reads, and the bytes a container keeps.
#include <gtest/gtest.h>

#include <QFont>

#include "ErrorOf.h"
#include "PropertyBag.h"

namespace {

using ui::PropertyBag;

// A second write under the same key replaces the value, 5 by 7, and the key is still listed once.
TEST(PropertyBag, AbsentKeyGivesTheDefaultAndStoredKeyItsValue) {
    PropertyBag bag;
    EXPECT_EQ(bag.ReadProperty("BTYPE", 2).toInt(), 2);
    bag.WriteProperty("BTYPE", 5);
    EXPECT_EQ(bag.ReadProperty("BTYPE", 2).toInt(), 5);
    bag.WriteProperty("BTYPE", 7);
    EXPECT_EQ(bag.ReadProperty("BTYPE", 2).toInt(), 7);
    EXPECT_EQ(bag.Keys(), QStringList{"BTYPE"});
}

TEST(PropertyBag, KeysKeepTheirWritingOrder) {
    PropertyBag bag;
    bag.WriteProperty("TX", QString("Go"));
    bag.WriteProperty("ENAB", true);
    bag.WriteProperty("BTYPE", 3);
    // Writing an existing key again changes its value but not its place, so TX stays first.
    bag.WriteProperty("TX", QString("Stop"));
    EXPECT_EQ(bag.Keys(), (QStringList{"TX", "ENAB", "BTYPE"}));
}

TEST(PropertyBag, ValueEqualToTheGivenDefaultIsLeftOut) {
    PropertyBag bag;
    bag.WriteProperty("FOCUSR", false);
    // The value equals the given default, so it is not stored, and the false stored before is
    // removed as well. Were it left behind, the read below would give false instead of true.
    bag.WriteProperty("FOCUSR", true, true);
    EXPECT_FALSE(bag.Contains("FOCUSR"));
    EXPECT_TRUE(bag.ReadProperty("FOCUSR", true).toBool());
    bag.WriteProperty("FOCUSR", false, true);
    EXPECT_TRUE(bag.Contains("FOCUSR"));
}

TEST(PropertyBag, ReadTakesTheDefaultsTypeOrRaisesTypeMismatch) {
    PropertyBag bag;
    bag.WriteProperty("BTYPE", QString("4"));
    bag.WriteProperty("TX", QString("abc"));
    // The default decides the type of the result: with an int default, the text "4" comes back as
    // the int 4.
    QVariant v = bag.ReadProperty("BTYPE", 2);
    EXPECT_EQ(v.metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(v.toInt(), 4);
    // Text that is no number raises an error and does not fall back to the default. Without a
    // default, the same text is returned as stored.
    EXPECT_EQ(ErrorOf([&] { bag.ReadProperty("TX", 2); }), rt::ErrTypeMismatch);
    EXPECT_EQ(bag.ReadProperty("TX").toString(), "abc");
}

TEST(PropertyBag, ContentsRoundTripEveryKindOfValue) {
    PropertyBag bag;
    QFont font("Sans", 11);
    font.setItalic(true);
    bag.WriteProperty("BTYPE", 3);
    bag.WriteProperty("TX", QString("&Save \u00e9"));
    bag.WriteProperty("ENAB", false);
    bag.WriteProperty("FONT", font);
    // The top bit is set, so as a qint32 this is negative, -16777200. It must come back with its
    // sign.
    bag.WriteProperty("BCOL", static_cast<qint32>(0xFF000010));
    auto back = PropertyBag::FromContents(bag.Contents());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, bag);
    EXPECT_EQ(back->ReadProperty("FONT", QFont()).value<QFont>(), font);
    EXPECT_EQ(back->ReadProperty("BCOL", 0).toInt(), static_cast<qint32>(0xFF000010));
}

TEST(PropertyBag, DamagedContentsGiveNothing) {
    PropertyBag bag;
    bag.WriteProperty("TX", QString("Go"));
    // Damaged in turn by a missing last byte, an extra byte at the end and a changed first byte.
    // No bytes at all are refused too, while the contents of an empty bag are valid.
    QByteArray bytes = bag.Contents();
    EXPECT_FALSE(PropertyBag::FromContents(QByteArray()).has_value());
    EXPECT_FALSE(PropertyBag::FromContents(bytes.left(bytes.size() - 1)).has_value());
    EXPECT_FALSE(PropertyBag::FromContents(bytes + "x").has_value());
    QByteArray foreign = bytes;
    foreign[0] = 'Z';
    EXPECT_FALSE(PropertyBag::FromContents(foreign).has_value());
    EXPECT_TRUE(PropertyBag::FromContents(PropertyBag().Contents()).has_value());
}

} // namespace
