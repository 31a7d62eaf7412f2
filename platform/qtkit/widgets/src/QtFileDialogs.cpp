// File and folder dialogs for people. Qt's own dialog (not the desktop's)
// is used so that extension filters match any letter case, as on the
// platform, and so that every desktop shows the same dialog.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

#include "qtkit/FileFilter.h"
#include "qtkit/QtPrompter.h"

namespace qtkit {
namespace {

// The editor starts some dialogs in a drive root ("C:\"); here that is the home folder.
QString StartFolder(const QString& dir) {
    static const QRegularExpression driveRoot(QStringLiteral("^[A-Za-z]:[\\\\/]?$"));
    if (driveRoot.match(dir.trimmed()).hasMatch()) return QDir::homePath();
    return dir;
}

QString RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), request.title.isEmpty() ? DefaultTitle() : request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QString filter = ToQtFileFilter(request.filter);
    if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    QString suffix = request.defaultSuffix;
    while (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    const QString start = StartFolder(request.initialDir);
    if (!start.isEmpty()) dialog.setDirectory(start);
    if (!request.initialFile.isEmpty()) dialog.selectFile(request.initialFile);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString QtPrompter::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

QString QtPrompter::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

QString QtPrompter::BrowseFolder(const QString& title, const QString& startDir) {
    QFileDialog dialog(QApplication::activeWindow(), title.isEmpty() ? DefaultTitle() : title);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    const QString start = StartFolder(startDir);
    if (!start.isEmpty()) dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace qtkit
