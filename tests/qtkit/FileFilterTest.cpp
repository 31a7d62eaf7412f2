/*
 * Checks that filters written as description and patterns between bars turn into Qt's form, and
 * that text already in that form passes through with only its outer blanks trimmed.
 */
#include <gtest/gtest.h>

#include "qtkit/FileFilter.h"

TEST(qtkitFileFilter, ConvertsThePlatformFormAndPassesQtFormThrough) {
    struct Case {
        const char* platform;
        const char* qt;
    };
    // Entries lacking patterns, such as Empty and Dangling, are dropped, and *.* becomes a lone *.
    const Case cases[] = {
        {"Pictures (*.bmp;*.ico)|*.bmp;*.ico", "Pictures (*.bmp *.ico)"},
        {"Lumivane Orvalis Device file (*.kfx) | *.kfx", "Lumivane Orvalis Device file (*.kfx)"},
        {"Picture files (*.bmp,*.jpg,*.jpeg,*.gif) | *.bmp;*.jpg;*.jpeg;*.gif",
         "Picture files (*.bmp *.jpg *.jpeg *.gif)"},
        {"Text|*.txt|All files|*.*", "Text (*.txt);;All files (*)"},
        {"|*.a", "(*.a)"},
        {"Kept|*.a|Dangling", "Kept (*.a)"},
        {"Empty||Kept|*.b", "Kept (*.b)"},
        {"Pictures (*.bmp *.ico);;All files (*)", "Pictures (*.bmp *.ico);;All files (*)"},
        {"  *.txt  ", "*.txt"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtkit::ToQtFileFilter(QString::fromUtf8(c.platform)), QString::fromUtf8(c.qt)) << c.platform;
}
