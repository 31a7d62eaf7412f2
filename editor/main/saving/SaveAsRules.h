#pragma once
// What the save-location dialog decides, without its window: the three
// results it hands the main window (gSaveAsOk, gSaveAsFolder, gCreationType)
// and the rules of its folder commands.
#include <QString>
#include <cstdint>

class SaveAsRules {
public:
    // The dialog opens: nothing accepted yet, the work family's file type.
    void Load(bool workInTalvek);
    // 1 Orvalis; any other value Talvek (0).
    void ChangeCreationType(std::int32_t type);
    std::int32_t CreationType() const;
    // Save: the folder as typed or picked, unchecked (a folder that is not
    // there fails the write, which reports it).
    void Save(const QString& folder);
    void Cancel();

    // The folder browser's answer reaches the folder box only when it names
    // a path that is there; a cancelled browser gives the empty text.
    static bool TakesBrowsedFolder(const QString& path);
    // The sub-folder a new-folder answer names; empty when the answer is
    // empty. A name that is not one path component is error 52.
    static QString NewFolderPath(const QString& parent, const QString& answer);
    // The folder that follows a deleted one: its path up to and including
    // its last separator.
    static QString FolderAfterDelete(const QString& deleted);
};
