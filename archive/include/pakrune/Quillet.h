// Pakrune: packs files into ZIP archives and unpacks them, to a folder or into
// memory, through the ZIP engine (libdzip.so, libdunzip.so).
//
// Texts are NUL-terminated single-byte (Windows-1252) strings; paths use "/"
// ("\" is taken as one too) and relative ones start in the current folder.
// Results of 1 mean success, 0 failure; Quillet::result then holds the
// engine's code (ZIPENGINE_E_* of zipengine/ZipEngine.h). Nothing is shown.
// Every call runs on the caller's thread; the engine calls back on it.
#pragma once

#include <cstdint>

#define PAKRUNE_API __attribute__((visibility("default")))

// One archive operation at a time. Derive from it to hear of progress and of
// the files handled, or to stop an operation from there.
class PAKRUNE_API Quillet {
public:
    Quillet();
    Quillet(const Quillet& other);
    Quillet& operator=(const Quillet& other);
    // The virtual operations keep this order (destructor first): clients
    // built against the table rely on it.
    virtual ~Quillet();

    // Packs every file of baseFolder that itemSpec names (a file, or a pattern
    // with "*" and "?") into archiveFile. option1 nonzero: also the matching
    // files of the subfolders; option2 nonzero: store without compressing.
    // append 0 makes the archive anew, otherwise items are added to it; either
    // way an existing archive is replaced only when packing succeeds. A link
    // among the files is not followed: packing fails, naming it in OnFile.
    int bZip(const char* archiveFile, const char* baseFolder, const char* itemSpec, int option1 = 0, int option2 = 0,
             int append = 0);
    // Unpacks the items whose names match itemSpec (null or empty: all) into
    // destFolder. option nonzero replaces existing files, 0 keeps them. An
    // archive holding a name that would leave the folder, or a link, is
    // refused before anything is written.
    int bUnZip(const char* archiveFile, const char* destFolder, const char* itemSpec, int option = 1);
    // Unpacks item index (from 0) into buffer; the item must fit in size bytes.
    // An item whose data differs from its declared size fails, and no byte
    // past that size is written, to a buffer or to a file.
    int bUnZipToMem(const char* archiveFile, int index, void* buffer, std::uint32_t size);
    void Stop();
    // The engine's status text: OnItem, then OnAskStop's answer (nonzero stops).
    int OnStatus(const char* text, std::int32_t value);

    virtual void OnBegin();
    virtual void OnDone();
    virtual int OnAskStop();
    // "Item N of M" becomes OnProgress(N, M, value); other texts OnFile: while
    // packing the whole text, while unpacking to a folder the name after the
    // text's first ": ".
    virtual void OnItem(const char* text, std::int32_t value);
    virtual void OnProgress(std::int32_t number, std::int32_t count, std::int32_t value);
    virtual void OnFile(const char* text, std::int32_t value);

    std::int32_t mode;     // -1 none yet, 0 packing, 1 unpacking to a folder, 2 into memory
    std::int32_t result;   // the engine's result of the last operation, 0 success
    std::int32_t stopFlag; // set by Stop, cleared when an operation starts
};

// One item of an archive: its name and its size.
class PAKRUNE_API QuilletItem {
public:
    // Reads item index of archiveFile at once; without them the item is empty.
    explicit QuilletItem(const char* archiveFile = nullptr, int index = -1);
    ~QuilletItem();
    QuilletItem(const QuilletItem& other) = default;
    QuilletItem& operator=(const QuilletItem& other) = default;

    // Fills name and value from item index (from 0) of archiveFile; a failure
    // (also a name longer than 259 characters) changes nothing.
    int bGet(const char* archiveFile, int index);

    char name[260];     // NUL-terminated, empty until filled
    std::int32_t value; // the item's size in bytes (at most 2147483647), 0 until filled
};

static_assert(sizeof(QuilletItem) == 264);
