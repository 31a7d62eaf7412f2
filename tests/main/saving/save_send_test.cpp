// Saves that carry out what the details page left pending, and the send of
// all devices to the console.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "saving/SaveWindowFixture.h"

namespace {

using SaveCarriesOut = SaveWindowFixture;

TEST_F(SaveCarriesOut, RenamedDeviceIsWrittenUnderItsNewNameAndTheOldEntryGoes) {
    MainForm& f = Open(true, {{QStringLiteral("Bar"), 11}});
    ClickNode(f, QStringLiteral("Bar"));
    // The new name exists only on the page until Save stores it, writes Pole and then removes Bar.
    Type(f.Details.TxtName, QStringLiteral("Pole"));
    prompter_.Clear();
    Click(f.SaveButton);
    ASSERT_FALSE(prompter_.Shown().empty());
    // Takes the last box, so the test does not depend on whether others were shown before the
    // success message.
    EXPECT_EQ(prompter_.Shown().back().text,
              QStringLiteral("Save Succesfull\r\nDevice ") + LibraryFolder(true) + QStringLiteral("/Pole Saved."));
    EXPECT_EQ(ReadBack(LibraryFolder(true), QStringLiteral("Pole"), true).Id, 11);
    EXPECT_FALSE(QDir(Path("talvek/Bar.dev")).exists()) << "the old entry is gone once the new one is written";
    // The library's own name check must agree with the disk: 0 means that no device is called Bar.
    EXPECT_EQ(model::CheckNameExist(gDirPath, u"Bar"), 0);
}

TEST_F(SaveCarriesOut, SendHandsEveryIdToTheLibraryAndEndsTheWait) {
    MainForm& f = Open(false, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}});
    f.SendSelectedDevicesToRt(1);
    // Checked without waiting for a tick, because the send has finished by the time the call
    // returns.
    EXPECT_TRUE(f.isEnabled());
    QFile file(Path("orvalis/StelvarSend.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject sent = QJsonDocument::fromJson(file.readAll()).object();
    // The 1 handed to the send arrives in the file as addToExisting being true.
    EXPECT_TRUE(sent[QStringLiteral("addToExisting")].toBool());
    QList<int> ids;
    for (const auto& d : sent[QStringLiteral("devices")].toArray()) ids << d.toObject()[QStringLiteral("id")].toInt();
    // The order of the devices in the file is not part of the test, so the IDs are sorted before
    // they are compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 2}));
    EXPECT_TRUE(prompter_.Shown().empty()) << "no message";
}

} // namespace
