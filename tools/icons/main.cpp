// Draws every picture of the editor into a resource folder:
//   quorbel_icongen <editor/resources>
// The pictures are committed; rerun this after changing a drawing.
#include "IconPaths.h"
#include "ParamTypeTable.h"
#include "Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <cstdio>
#include <exception>

namespace {

int gWritten = 0;

// Creates the missing folders of the target first, because QImage::save does not make them. A
// failed save throws, which ends the run; pictures written before it stay on disk.
void Write(const QString& root, const QString& relative, const QImage& img) {
    const QString path = QDir(root).filePath(relative);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !img.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
    ++gWritten;
}

// Runs before the first Write, so a bad table ends the run with nothing written. Labels are
// compared exactly, letter case included.
void CheckDesigns() {
    QSet<QString> labels;
    for (const auto& design : icongen::ParamIconDesigns()) {
        if (labels.contains(design.label)) throw std::runtime_error("label used twice: " + design.label.toStdString());
        labels.insert(design.label);
        if (design.badge.size() > 2) throw std::runtime_error("badge too long: " + design.badge.toStdString());
    }
    // The count is fixed at 70, so adding or removing a design means changing this number and the
    // message with it.
    if (icongen::ParamIconDesigns().size() != 70) throw std::runtime_error("expected 69 types and the control");
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen while QGuiApplication is constructed, so the variable must be
    // set first. Offscreen lets the tool draw without a display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, since Qt takes its own options out of argc and
    // argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    namespace paths = resources::paths;
    try {
        CheckDesigns();
        // Two sizes for each of the 70 designs make 140 files.
        for (const auto& design : icongen::ParamIconDesigns())
            for (int px : {16, 32}) Write(root, paths::ParamIcon(design.key, px), icongen::ParamIcon(design, px));
        for (int index = 1; index <= 5; ++index)
            for (int px : {16, 32}) Write(root, paths::TreeImage(index, px), icongen::TreeImage(index, px));
        Write(root, paths::More(), icongen::MoreMark());
        for (int px : {16, 32}) {
            Write(root, paths::CloseButton(px), icongen::CloseButton(px));
            Write(root, paths::ControlCommand(px), icongen::ControlCommand(px));
        }
        for (const QString& name : paths::WheelPageNames())
            Write(root, paths::WheelPage(name), icongen::WheelPagePicture(name, paths::WheelPageSize(name)));
        Write(root, paths::Logo(), icongen::Logo(64));
        for (int px : paths::kAppSizes) Write(root, paths::App(px), icongen::Logo(px));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorbel_icongen: %s\n", e.what());
        return 1;
    }
    std::printf("%d pictures written to %s\n", gWritten, qPrintable(root));
    return 0;
}
