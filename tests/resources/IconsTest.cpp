// Every picture the windows ask for is there, at the size the window lays
// out for it, drawn (not blank) and not mixed up with another one.
#include "resources/Icons.h"

#include <gtest/gtest.h>
#include <QImage>
#include <climits>
#include <vector>

namespace {

using resources::IconSize;

// One pixel with an alpha above 128 is enough, so faint shading alone does not count as drawn. An
// image without pixels skips both loops and gives false.
bool HasInk(const QPixmap& pixmap) {
    const QImage img = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 128) return true;
    return false;
}

// A null picture ends the checks here, since its size and pixels would only add more failures. The
// assertion leaves this function alone, so the caller goes on to its next picture.
void ExpectPicture(const QPixmap& pixmap, int px, const QString& what) {
    SCOPED_TRACE(what.toStdString());
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(px, px));
    EXPECT_TRUE(HasInk(pixmap));
}

// Brings both sides of a comparison to one format, so that a difference means different pixels and
// not different storage.
QImage Pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

// Pictures that must tell apart must differ in their pixels.
void ExpectAllDistinct(const std::vector<QPixmap>& pictures, const QString& what) {
    // Starting j after i compares each pair once and no picture with itself. For the 70 parameter
    // icons that makes 70 * 69 / 2 = 2415 pairs.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(Pixels(pictures[i]), Pixels(pictures[j])) << what.toStdString() << " " << i << " and " << j;
}

TEST(ParamIcons, EveryTypeHasBothSizesAndKeysAgree) {
    for (IconSize size : {IconSize::Small, IconSize::Large}) {
        // The value of the enum is the edge length in pixels, so it serves directly as the
        // expected size.
        const int px = static_cast<int>(size);
        for (int type = 0; type < resources::kParamTypeCount; ++type) {
            const QPixmap icon = resources::ParamTypeIcon(type, size);
            ExpectPicture(icon, px, QStringLiteral("type %1 at %2").arg(type).arg(px));
            // Type 7 and key "id7" must lead to the same picture.
            EXPECT_EQ(Pixels(icon), Pixels(resources::ParamIconByKey(QStringLiteral("id%1").arg(type), size)))
                << "type " << type;
        }
        ExpectPicture(resources::ParamIconByKey(QStringLiteral("Control"), size), px, QStringLiteral("Control"));
    }
    EXPECT_EQ(resources::ParamTypeIcon(7).size(), QSize(32, 32)); // the grid's size by default
}

TEST(ParamIcons, KeysAreTheTypesThenControl) {
    const QStringList keys = resources::ParamIconKeys();
    // There are 69 types, numbered 0 to 68, and then "Control", which makes 70 keys.
    ASSERT_EQ(keys.size(), 70);
    EXPECT_EQ(keys.front(), QStringLiteral("id0"));
    EXPECT_EQ(keys[68], QStringLiteral("id68"));
    EXPECT_EQ(keys.back(), QStringLiteral("Control"));
}

TEST(ParamIcons, EveryIconIsDistinctAtBothSizes) {
    for (IconSize size : {IconSize::Small, IconSize::Large}) {
        std::vector<QPixmap> icons;
        for (const QString& key : resources::ParamIconKeys()) icons.push_back(resources::ParamIconByKey(key, size));
        ExpectAllDistinct(icons, QStringLiteral("param icons at %1").arg(static_cast<int>(size)));
    }
}

TEST(ParamIcons, UnknownTypesAndKeysGiveNothing) {
    // 69 is the first number past the last type. The extreme values would expose index arithmetic
    // that overflows.
    for (int type : {-1, 69, 128, 129, INT_MIN, INT_MAX}) {
        EXPECT_TRUE(resources::ParamTypeIcon(type).isNull()) << type;
        EXPECT_TRUE(resources::ParamTypeIconSet(type).isNull()) << type;
    }
    // A key must match exactly: no leading zero, other case or outer space is accepted. "More" has
    // a function of its own and is not a parameter key.
    for (const char* key : {"", "id", "id69", "id-1", "id07", "ID7", " id1", "id1 ", "control", "CONTROL", "More"})
        EXPECT_TRUE(resources::ParamIconByKey(QString::fromLatin1(key)).isNull()) << '"' << key << '"';
}

TEST(ParamIcons, IconSetCarriesBothNativeSizes) {
    const QIcon icon = resources::ParamTypeIconSet(14);
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    // Equal pixels show that the small picture is the one drawn for 16 pixels, and not the large
    // one scaled down.
    EXPECT_EQ(Pixels(icon.pixmap(QSize(16, 16))), Pixels(resources::ParamTypeIcon(14, IconSize::Small)));
}

TEST(TreeImages, FiveImagesByTheirListIndex) {
    for (IconSize size : {IconSize::Small, IconSize::Large}) {
        std::vector<QPixmap> images;
        // Tree images count from 1, unlike parameter types, so 0 is out of range and 5 is the
        // last.
        for (int index = 1; index <= resources::kTreeImageCount; ++index) {
            images.push_back(resources::TreeImage(index, size));
            ExpectPicture(images.back(), static_cast<int>(size), QStringLiteral("tree image %1").arg(index));
        }
        ExpectAllDistinct(images, QStringLiteral("tree images"));
    }
    // The default here is the small size, whereas ParamTypeIcon defaults to the large one.
    EXPECT_EQ(resources::TreeImage(1).size(), QSize(16, 16));
    for (int index : {0, 6, -1}) EXPECT_TRUE(resources::TreeImage(index).isNull()) << index;
}

TEST(WindowPictures, MoreCloseAndControlCommand) {
    ExpectPicture(resources::MoreIcon(), 16, QStringLiteral("More"));
    for (IconSize size : {IconSize::Small, IconSize::Large}) {
        const int px = static_cast<int>(size);
        ExpectPicture(resources::CloseButtonIcon(size), px, QStringLiteral("close"));
        ExpectPicture(resources::ControlCommandIcon(size), px, QStringLiteral("control command"));
        // The command's picture and the "Control" parameter icon have similar names but must not
        // be the same image.
        EXPECT_NE(Pixels(resources::ControlCommandIcon(size)),
                  Pixels(resources::ParamIconByKey(QStringLiteral("Control"), size)));
    }
    ExpectPicture(resources::LogoPicture(), 64, QStringLiteral("logo"));
}

TEST(WheelPagePictures, EveryNameAtItsSize) {
    const QStringList names = resources::WheelPagePictureNames();
    // Only a sample of the names, with the first and last bank; the loop below goes through the
    // complete list.
    for (const char* expected : {"Wheel", "Trash", "VerticalWheel", "TrackBall", "Bank1", "Bank6"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << expected;
    std::vector<QPixmap> pictures;
    for (const QString& name : names) {
        pictures.push_back(resources::WheelPagePicture(name));
        // The size follows from the name: pictures starting with "Bank" are 16 pixels, the rest
        // 32.
        ExpectPicture(pictures.back(), name.startsWith(QStringLiteral("Bank")) ? 16 : 32, name);
    }
    // Pictures of different sizes always differ, so this matters within each size group.
    ExpectAllDistinct(pictures, QStringLiteral("wheel page pictures"));
    // Names are case-sensitive, and the banks run from 1 to 6, so 0 and 7 lie just outside.
    for (const char* name : {"", "trash", "Bank0", "Bank7", "Wheel1"})
        EXPECT_TRUE(resources::WheelPagePicture(QString::fromLatin1(name)).isNull()) << '"' << name << '"';
}

TEST(AppIcon, DrawnAtLauncherAndWindowSizes) {
    const QIcon icon = resources::AppIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int px : {16, 32, 48}) {
        // Listed sizes are really present in the icon. Checking the pixmap alone could miss a size
        // that was scaled down from a larger one.
        EXPECT_TRUE(sizes.contains(QSize(px, px))) << px;
        ExpectPicture(icon.pixmap(QSize(px, px)), px, QStringLiteral("app icon %1").arg(px));
    }
}

} // namespace
