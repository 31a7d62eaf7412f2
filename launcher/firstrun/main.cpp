// quorbel-firstrun --data DIR [--remove]
// Writes what the editor needs before its first start and that only the
// installation writes: the settings, the library folders, the family list
// and a sample library for each family. Never changes what exists.
// --remove takes back the settings that still hold the installation's values.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "FirstRun.h"
#include "qtkit/Settings.h"

namespace {

void Say(const QString& text) { std::printf("quorbel-firstrun: %s\n", qPrintable(text)); }

// Creates a library folder that is not there yet; true when this run made it.
bool MadeFolder(const QString& folder) {
    if (folder.isEmpty() || QFileInfo::exists(folder))
        return false;
    return QDir().mkpath(folder);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype dataAt = args.indexOf(QStringLiteral("--data"));
    if (dataAt < 0 || dataAt + 1 >= args.size()) {
        std::fprintf(stderr, "usage: quorbel-firstrun --data DIR [--remove]\n");
        return 2;
    }
    const auto folders = firstrun::InstallFolders::Under(QDir(args[dataAt + 1]).absolutePath());

    if (args.contains(QStringLiteral("--remove"))) {
        for (const QString& key : firstrun::RemoveInstalledSettings(folders))
            Say(QStringLiteral("removed setting ") + key);
        return 0;
    }

    for (const QString& key : firstrun::WriteMissingSettings(folders))
        Say(QStringLiteral("wrote setting ") + key);

    // The folders in force, which may be the user's own.
    const QString app_ = QStringLiteral("Quorbel");
    const QString dp = QStringLiteral("DevicePath");
    const QString talvek = qtkit::GetSetting(app_, dp, QStringLiteral("TalvekDirPath"));
    const QString orvalis = qtkit::GetSetting(app_, dp, QStringLiteral("OrvalisDirPath"));
    for (const QString& folder : {talvek, orvalis, qtkit::GetSetting(app_, dp, QStringLiteral("OrvalisWorkDirPath")),
                                  qtkit::GetSetting(app_, QStringLiteral("Path"), QStringLiteral("IconPath"))}) {
        if (MadeFolder(folder))
            Say(QStringLiteral("created folder ") + folder);
    }

    int failures = 0;
    const QString familyFile = qtkit::GetSetting(app_, dp, QStringLiteral("IniFilePath"));
    switch (familyFile.isEmpty() ? firstrun::FileResult::Kept : firstrun::WriteFamilyFile(familyFile)) {
    case firstrun::FileResult::Written: Say(QStringLiteral("wrote the family list ") + familyFile); break;
    case firstrun::FileResult::Kept: break;
    case firstrun::FileResult::Failed:
        std::fprintf(stderr, "quorbel-firstrun: cannot write the family list %s\n", qPrintable(familyFile));
        ++failures;
        break;
    }
    return failures ? 1 : 0;
}
