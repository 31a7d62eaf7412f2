#pragma once
// An image list as the window's lists and grids use it: pictures in order,
// found by 1-based index or by key. An unknown index or key gives a null icon.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

class ImageList {
public:
    void Add(const QString& key, const QIcon& icon) {
        if (!key.isEmpty()) keys_.insert(key, static_cast<int>(icons_.size()));
        icons_.append(icon);
    }
    void Clear() {
        icons_.clear();
        keys_.clear();
    }
    int Count() const { return static_cast<int>(icons_.size()); }
    QIcon ListImage(int index1) const { return index1 >= 1 && index1 <= Count() ? icons_.at(index1 - 1) : QIcon(); }
    QIcon ListImage(const QString& key) const {
        const auto it = keys_.constFind(key);
        return it == keys_.constEnd() ? QIcon() : icons_.at(*it);
    }
    bool HasKey(const QString& key) const { return keys_.contains(key); }

private:
    QList<QIcon> icons_;
    QHash<QString, int> keys_;
};
