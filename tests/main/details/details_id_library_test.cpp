// A device ID the library already holds is refused before a save writes it,
// also when the device that holds it has not been opened.
#include <QLineEdit>

#include "saving/SaveWindowFixture.h"

namespace {

using LibraryIds = SaveWindowFixture;

// Each case opens Spot or makes Mover, types an ID and saves, then judges the messages and what
// the library holds. Wash is never clicked, so its ID 6 belongs to a device that has not been
// opened, while 9 is free.
TEST_F(LibraryIds, AnIdOfADeviceNotOpenedIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* title;
        bool talvek;
        bool newDevice; // a device made with New, else Spot opened
        const char* typed;
        bool refused;
    };
    const Case cases[] = {
        {"Orvalis, Wash's ID", false, false, "6", true},
        {"Talvek, Wash's ID", true, false, "6", true},
        {"Talvek, a new device with Wash's ID", true, true, "6", true},
        {"Talvek, a free ID", true, false, "9", false},
        {"Orvalis, a free ID", false, false, "9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        MainForm& f = Open(c.talvek, {{QStringLiteral("Spot"), 5, 3}, {QStringLiteral("Wash"), 6, 3}});
        const QString device = c.newDevice ? QStringLiteral("Mover") : QStringLiteral("Spot");
        if (c.newDevice) {
            prompter_.AnswerInput(device);
            Click(f.NewButton);
        } else {
            ClickNode(f, device);
        }
        Type(f.Details.TxtId, QString::fromLatin1(c.typed));
        prompter_.Clear();
        Click(f.SaveButton);
        QCoreApplication::processEvents();

        const std::vector<QString> shown = Messages();
        ASSERT_FALSE(shown.empty());
        if (c.refused) {
            // The refusal may appear more than once, so the count is left open, but no other
            // message may be among them.
            for (const QString& m : shown) EXPECT_EQ(m, QStringLiteral("Device ID Exists !"));
            std::int32_t result = 0;
            const model::DeviceRecord back = ReadBack(LibraryFolder(c.talvek), device, c.talvek, &result);
            // A refused new device must have no library entry, so reading Mover back has to fail
            // with a result other than 0. Spot was there before, so its entry must still carry the
            // ID 5.
            EXPECT_TRUE(c.newDevice ? result != 0 : back.Id == 5) << "nothing written";
        } else {
            EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Save Succesfull"))) << shown[0].toStdString();
            EXPECT_EQ(ReadBack(LibraryFolder(c.talvek), device, c.talvek).Id, 9);
        }
        TearDown();
        SetUp();
    }
}

} // namespace
