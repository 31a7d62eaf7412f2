// quorbel-firstrun --data DIR [--remove]
// Writes what the editor needs before its first start and that only the
// installation writes: the settings, the library folders, the family list
// and a sample library for each family. Never changes what exists.
// --remove takes back the settings that still hold the installation's values.
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "FirstRun.h"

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
            std::printf("quorbel-firstrun: removed setting %s\n", qPrintable(key));
        return 0;
    }
    QStringList log;
    const int failures = firstrun::RunFirstUse(folders, log);
    for (const QString& line : log)
        std::fprintf(line.startsWith(QStringLiteral("failed")) ? stderr : stdout, "quorbel-firstrun: %s\n",
                     qPrintable(line));
    return failures ? 1 : 0;
}
