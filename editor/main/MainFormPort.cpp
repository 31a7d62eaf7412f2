// What the device model reaches of the window: the selected node, the status
// bar and the wait state. The painters and cells forward to the pages.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>

#include "MainForm.h"
#include "model/Wait.h"
#include "runtime/RuntimeError.h"

bool MainForm::HasSelectedNode() const { return Tree.SelectedNode() != nullptr; }

std::u16string MainForm::SelectedNodeText() const {
    const QTreeWidgetItem* node = Tree.SelectedNode();
    if (!node) rt::Raise(rt::ErrObjectNotSet);
    return node->text(0).toStdU16String();
}

std::u16string MainForm::SelectedNodeTag() const {
    const QTreeWidgetItem* node = Tree.SelectedNode();
    if (!node) rt::Raise(rt::ErrObjectNotSet);
    return node->data(0, kNodeTagRole).toString().toStdU16String();
}

void MainForm::SetSelectedNodeTag(const std::u16string& tag) {
    QTreeWidgetItem* node = Tree.SelectedNode();
    if (!node) rt::Raise(rt::ErrObjectNotSet);
    node->setData(0, kNodeTagRole, QString::fromStdU16String(tag));
}

void MainForm::SetStatusPanelText(int panel1Based, const std::u16string& text) {
    if (panel1Based < 1 || panel1Based > static_cast<int>(StatusBar1Panels.size())) rt::Raise(rt::ErrSubscript);
    StatusBar1Panels[static_cast<std::size_t>(panel1Based - 1)]->setText(QString::fromStdU16String(text));
    // While the window waits no event loop paints: the progress of a long
    // load (Stelvar reports every record) is painted now, at most every 50 ms.
    static QElapsedTimer sinceRepaint;
    if (model::WaitDepth() > 0 && (!sinceRepaint.isValid() || sinceRepaint.elapsed() >= 50)) {
        StatusBar1->repaint();
        sinceRepaint.restart();
    }
}

void MainForm::BeginWait() {
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MainForm::EndWait() {
    setEnabled(true);
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
