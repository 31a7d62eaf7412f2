#pragma once
// A picture that takes drops of the given payload types and hands them to its page.
#include <QLabel>
#include <QStringList>
#include <functional>

class QMimeData;

class DropPicture : public QLabel {
public:
    // True when the drop was taken.
    using DropHandler = std::function<bool(const QMimeData* data)>;
    DropPicture(QWidget* parent, QStringList mimes);
    void SetDropHandler(DropHandler handler) { handler_ = std::move(handler); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Offers(const QMimeData* data) const;
    QStringList mimes_;
    DropHandler handler_;
};
