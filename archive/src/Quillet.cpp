// The archive operations: paths prepared, one command record filled, the
// engine called between OnBegin and OnDone. No exception leaves this file.
#include "pakrune/Quillet.h"

#include <new>
#include <string>

#include "ArchiveSwap.h"
#include "CallTokens.h"
#include "Paths.h"
#include "Records.h"
#include "StatusText.h"
#include "runtime/Text.h"

using namespace pakrune;

namespace {

// OnItem chooses by these values what a status text means, so an operation must set its own before
// it calls the engine.
enum Mode : std::int32_t { kNone = -1, kPacking = 0, kUnpacking = 1, kUnpackingToMemory = 2 };

// The system calls of ArchiveSwap take UTF-8, while the paths here are in the code page: an "é" of
// one byte, E9, becomes C3 A9.
std::string FileSystemPath(const char* path) { return rt::ToUtf8(rt::FromCodePage(path)); }

// The full path of name in the engine's form; false when it cannot be made.
bool EnginePath(const char* name, char* out) {
    if (FullPath(name, out) == 0) return false;
    ToBackslashes(out);
    return true;
}

// Runs body and turns an exception into an engine code in result and a return of 0. The locals of
// body are already destroyed when a handler runs, so tokens are freed and an archive moved aside
// is back under its name. Exceptions thrown by a client's OnBegin or OnDone end here too.
template <class Body>
int Guarded(std::int32_t& result, Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        result = ZIPENGINE_E_MEMORY;
    } catch (...) {
        result = ZIPENGINE_E_INTERNAL;
    }
    return 0;
}

} // namespace

extern "C" std::int32_t pakrune::StatusProc(const char* text, std::int32_t value, void* user) {
    if (!user) return 0;
    try {
        return static_cast<Quillet*>(user)->OnStatus(text ? text : "", value);
    } catch (...) {
        return 1; // a client's failure stops the engine rather than crossing it
    }
}

Quillet::Quillet() : mode(kNone), result(0), stopFlag(0) {}
Quillet::Quillet(const Quillet& other) : mode(other.mode), result(other.result), stopFlag(other.stopFlag) {}
Quillet& Quillet::operator=(const Quillet& other) {
    mode = other.mode;
    result = other.result;
    stopFlag = other.stopFlag;
    return *this;
}
Quillet::~Quillet() = default;

// Arguments are checked before the old archive is touched, and OnBegin comes only when the record
// is complete. An earlier failure therefore sets result but calls neither OnBegin nor OnDone, and
// leaves mode as it was.
int Quillet::bZip(const char* archiveFile, const char* baseFolder, const char* itemSpec, int option1, int option2,
                  int append) {
    return Guarded(result, [&] {
        char archive[kPathCapacity];
        char items[kPathCapacity];
        // Base and pattern are joined first and then made full in the same buffer, so a relative
        // base is resolved together with its pattern.
        if (!EnginePath(archiveFile, archive) || !JoinItemPath(baseFolder, itemSpec, items) ||
            !EnginePath(items, items)) {
            result = ZIPENGINE_E_ARGUMENT;
            return 0;
        }
        std::string itemPath = items;
        if (itemPath.find(' ') != std::string::npos) itemPath = "\"" + itemPath + "\"";
        // The quotes count towards the limit: a path of 258 characters with a space grows to 260
        // and is refused, while 257 still pass.
        if (itemPath.size() >= kPathCapacity) {
            result = ZIPENGINE_E_ARGUMENT;
            return 0;
        }
        // Made anew, yet the old archive is kept until the new one is whole.
        ArchiveSwap swap(FileSystemPath(archive));
        // When appending, the archive stays in place and swap has nothing to undo. Otherwise, from
        // here until Finish, leaving by return or exception brings the old archive back through
        // the destructor.
        if (!append && !swap.StepAside()) {
            result = ZIPENGINE_E_WRITE;
            return 0;
        }
        CallTokens tokens;
        ZipCmd cmd;
        InitZipCmd(cmd, tokens, this);
        // The tokens stand for these local texts, which must stay unchanged until dzip has
        // returned.
        cmd.archive = tokens.Text(archive);
        cmd.items = tokens.Text(itemPath);
        cmd.recurse = option1;
        cmd.storeOnly = option2;
        // A failed token is 0, just like a field left empty on purpose, so only this test keeps a
        // record without its archive or items from reaching the engine.
        if (!tokens.Complete()) {
            result = ZIPENGINE_E_MEMORY;
            return 0;
        }
        mode = kPacking;
        // Cleared before OnBegin, so a Stop called from there still counts at the first status
        // text.
        stopFlag = 0;
        OnBegin();
        result = dzip(&cmd);
        // Settled before OnDone, so the client finds the archive in its final state there.
        swap.Finish(result == ZIPENGINE_OK);
        OnDone();
        return result == ZIPENGINE_OK ? 1 : 0;
    });
}

int Quillet::bUnZip(const char* archiveFile, const char* destFolder, const char* itemSpec, int option) {
    return Guarded(result, [&] {
        char archive[kPathCapacity];
        char folder[kPathCapacity];
        if (!EnginePath(archiveFile, archive) || !EnginePath(destFolder, folder)) {
            result = ZIPENGINE_E_ARGUMENT;
            return 0;
        }
        CallTokens tokens;
        UnzipCmd cmd;
        InitUnzipCmd(cmd, tokens, this);
        cmd.archive = tokens.Text(archive);
        // The pattern names items inside the archive, so it is passed as given and not made a full
        // path; null leaves the field 0.
        cmd.items = tokens.Text(itemSpec);
        cmd.folder = tokens.Text(folder);
        cmd.overwrite = option;
        if (!tokens.Complete()) {
            result = ZIPENGINE_E_MEMORY;
            return 0;
        }
        mode = kUnpacking;
        stopFlag = 0;
        OnBegin();
        result = dunzip(&cmd);
        OnDone();
        return result == ZIPENGINE_OK ? 1 : 0;
    });
}

int Quillet::bUnZipToMem(const char* archiveFile, int index, void* buffer, std::uint32_t size) {
    return Guarded(result, [&] {
        char archive[kPathCapacity];
        if (!EnginePath(archiveFile, archive)) {
            result = ZIPENGINE_E_ARGUMENT;
            return 0;
        }
        CallTokens tokens;
        UnzipCmd cmd;
        InitUnzipCmd(cmd, tokens, this);
        // InitUnzipCmd clears the record and chooses plain unpacking, so the function can be
        // changed only after it.
        cmd.function = ZIPENGINE_UNPACK_MEM;
        cmd.archive = tokens.Text(archive);
        cmd.index = index;
        cmd.buffer = tokens.Buffer(buffer, size);
        cmd.bufferSize = size;
        cmd.zero138 = 0;
        if (!tokens.Complete()) {
            result = ZIPENGINE_E_MEMORY;
            return 0;
        }
        mode = kUnpackingToMemory;
        stopFlag = 0;
        OnBegin();
        result = dunzip(&cmd);
        OnDone();
        return result == ZIPENGINE_OK ? 1 : 0;
    });
}

// Only sets the flag: the engine hears of it at its next status text, and only if OnAskStop, when
// overridden, still takes stopFlag into account.
void Quillet::Stop() { stopFlag = 1; }

int Quillet::OnStatus(const char* text, std::int32_t value) {
    // The text is handled before the question, so a Stop from within OnFile or OnProgress takes
    // effect with this same report.
    OnItem(text, value);
    return OnAskStop();
}

void Quillet::OnBegin() {}
void Quillet::OnDone() {}
int Quillet::OnAskStop() { return stopFlag; }

void Quillet::OnItem(const char* text, std::int32_t value) {
    if (!text) text = "";
    std::int32_t number = 0, count = 0;
    // Progress is tried first, whatever the mode: "Item 3 of 10" with value 40 becomes
    // OnProgress(3, 10, 40). Other texts are dropped while unpacking into memory.
    if (ReadItemProgress(text, number, count)) {
        OnProgress(number, count, value);
    } else if (mode == kPacking) {
        OnFile(text, value);
    } else if (mode == kUnpacking) {
        if (const char* name = NameAfterColon(text)) OnFile(name, value);
    }
}

void Quillet::OnProgress(std::int32_t, std::int32_t, std::int32_t) {}
void Quillet::OnFile(const char*, std::int32_t) {}
