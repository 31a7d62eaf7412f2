/*
 * Calls the device library through entry points looked up by name at run time, so the program
 * starts without it. Each wrapper gets its function from Bound, which opens the library and finds
 * the entry on first use. Text arguments then pass through WithCopies, which lends the library
 * single-byte buffers and afterwards returns changed text to the caller's variables. The handle
 * and entries live in one static Binding, used here without a lock.
 */
#include "model/Stelvar.h"

#include "model/ModuleFolder.h"

#include <array>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <dlfcn.h>

#define STELVAR_NO_PROTOTYPES
#include "stelvar/Stelvar.h"

#include "runtime/RuntimeError.h"
#include "runtime/Text.h"

static_assert(model::kStelvarInUse == STELVAR_IN_USE);

namespace model {

namespace {

constexpr const char* kLibraryFile = "libStelvar.so";

// Each value indexes both kEntryNames and Binding::entries, so the order must match the names
// below. kEntryCount stays last because it sizes both arrays.
enum Entry : std::size_t {
    kSetLoadStatusFunc,
    kLoadDeviceList,
    kLoadDevice,
    kLoadSingleDevice,
    kWriteDevice,
    kSendDeviceToRt,
    kCheckNameExist,
    kCheckIdExist,
    kDeleteDeviceFromTable,
    kConvertTalvekToOrvalisId,
    kEntryCount
};

constexpr std::array<const char*, kEntryCount> kEntryNames = {
    "SetLoadStatusFunc", "LoadDeviceList", "LoadDevice",   "LoadSingleDevice",      "WriteDevice",
    "SendDeviceToRt",    "CheckNameExist", "CheckIdExist", "DeleteDeviceFromTable", "ConvertTalvekToOrvalisId",
};

// Null means not bound yet. Failures leave null behind, so a later call tries again.
struct Binding {
    void* library = nullptr;
    std::array<void*, kEntryCount> entries{};
    int lookups = 0;
};

Binding& State() {
    static Binding binding;
    return binding;
}

void* OpenLibrary() {
    // A non-empty override is final: if it can't be opened, the other places aren't tried.
    if (const char* overridePath = std::getenv("QUORBEL_STELVAR"); overridePath && *overridePath) {
        return dlopen(overridePath, RTLD_NOW | RTLD_LOCAL);
    }
    const std::string& own = ModuleFolder();
    // The copy beside this code comes before whatever the loader would find by bare name. RTLD_NOW
    // resolves the library's function references here, so an unresolved one fails the opening
    // rather than a later call.
    if (!own.empty()) {
        if (void* h = dlopen((own + "/" + kLibraryFile).c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
    }
    return dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
}

// The entry point, bound on its first call; raises 53 or 453 while it cannot be.
template <class Fn>
Fn Bound(Entry e) {
    Binding& b = State();
    if (!b.entries[e]) {
        if (!b.library) {
            b.library = OpenLibrary();
            if (!b.library) rt::Raise(rt::ErrFileNotFound, u"File not found: libStelvar.so");
        }
        ++b.lookups;
        b.entries[e] = dlsym(b.library, kEntryNames[e]);
        if (!b.entries[e]) {
            std::string name = kEntryNames[e];
            rt::Raise(453, u"Can't find DLL entry point " + std::u16string(name.begin(), name.end()) + u" in Stelvar");
        }
    }
    // Nothing checks that Fn fits e; a wrong pair would call the function with the wrong
    // signature.
    return reinterpret_cast<Fn>(b.entries[e]);
}

// The single-byte copy of a text argument for the length of one call.
class TextCopy {
public:
    // Keeps the bytes as sent for the comparison in GiveBack, and adds the terminator that a C
    // string needs. The StelvarText is held by reference and must outlive the copy.
    explicit TextCopy(const StelvarText& text) : text_(text) {
        std::string bytes = rt::ToCodePage(text.Value());
        sent_ = bytes;
        buffer_.assign(bytes.begin(), bytes.end());
        buffer_.push_back('\0');
    }
    TextCopy(const TextCopy&) = delete;
    TextCopy& operator=(const TextCopy&) = delete;
    char* get() { return buffer_.data(); }
    // What the library left in the copy goes back into the variable passed.
    void GiveBack() {
        // Null when the argument has no variable behind it; the library's changes are then
        // dropped.
        std::u16string* variable = text_.Variable();
        if (!variable) return;
        // The length stays that of the text sent. If the library puts a null in place of the b in
        // "abc", three bytes still come back, the null among them.
        std::string_view now(buffer_.data(), buffer_.size() - 1);
        // Unchanged bytes aren't written back: the variable would otherwise lose characters that
        // the code page could only send as "?".
        if (now != sent_) *variable = rt::FromCodePage(now);
    }

private:
    const StelvarText& text_;
    std::string sent_;
    std::vector<char> buffer_;
};

// Calls call with single-byte copies of the texts, then gives each copy back.
template <class Call, class... Texts>
std::int32_t WithCopies(Call call, const Texts&... texts) {
    // Each copy is built in place, as TextCopy can't be copied. The buffers live until this
    // function returns, so the library may use the pointers during the call but not keep them.
    std::array<TextCopy, sizeof...(Texts)> copies{TextCopy(texts)...};
    std::int32_t result = std::apply([&](auto&... c) { return call(c.get()...); }, copies);
    // Done whatever the result is, so text changed by a failing call comes back too.
    for (TextCopy& c : copies) c.GiveBack();
    return result;
}

} // namespace

std::int32_t SetLoadStatusFunc(StatusChangeFunc func) {
    return Bound<StelvarSetLoadStatusFuncFn>(kSetLoadStatusFunc)(func);
}

std::int32_t LoadDeviceList(StelvarText path, std::uint8_t family, SafeArray<DeviceRecord>& devices) {
    auto fn = Bound<StelvarLoadDeviceListFn>(kLoadDeviceList);
    return WithCopies([&](char* p) { return fn(p, family, devices.RefSlot()); }, path);
}

std::int32_t LoadDevice(StelvarText path, StelvarText path2, std::uint8_t family, SafeArray<DeviceRecord>& devices) {
    auto fn = Bound<StelvarLoadDeviceFn>(kLoadDevice);
    return WithCopies([&](char* p1, char* p2) { return fn(p1, p2, family, devices.RefSlot()); }, path, path2);
}

std::int32_t LoadSingleDevice(StelvarText libraryFolder, StelvarText workFolder, StelvarText name, std::uint8_t family,
                              SafeArray<DeviceRecord>& devices, std::int16_t index) {
    auto fn = Bound<StelvarLoadSingleDeviceFn>(kLoadSingleDevice);
    auto call = [&](char* lib, char* work, char* n) { return fn(lib, work, n, family, devices.RefSlot(), index); };
    return WithCopies(call, libraryFolder, workFolder, name);
}

// path1Len is handed on unchecked. WriteDeviceAlong passes the length of path1 in UTF-16 units.
std::int32_t WriteDevice(std::int32_t path1Len, StelvarText path1, StelvarText path2, std::uint8_t fileType,
                         SafeArray<DeviceRecord>& devices) {
    auto fn = Bound<StelvarWriteDeviceFn>(kWriteDevice);
    return WithCopies([&](char* p1, char* p2) { return fn(path1Len, p1, p2, fileType, devices.RefSlot()); }, path1,
                      path2);
}

std::int32_t SendDeviceToRt(std::int32_t addToExisting, StelvarText libraryFolder, SafeArray<std::int32_t>& ids) {
    auto fn = Bound<StelvarSendDeviceToRtFn>(kSendDeviceToRt);
    return WithCopies([&](char* folder) { return fn(addToExisting, folder, ids.RefSlot()); }, libraryFolder);
}

// The library function can be the call itself, since its parameters are just the texts in order.
// CheckIdExist needs a lambda to put the id between them.
std::int32_t CheckNameExist(StelvarText folder, StelvarText name) {
    return WithCopies(Bound<StelvarCheckNameExistFn>(kCheckNameExist), folder, name);
}

std::int32_t CheckIdExist(StelvarText folder, std::int32_t id, StelvarText name) {
    auto fn = Bound<StelvarCheckIdExistFn>(kCheckIdExist);
    return WithCopies([&](char* f, char* n) { return fn(f, id, n); }, folder, name);
}

std::int32_t DeleteDeviceFromTable(StelvarText folder, StelvarText name) {
    return WithCopies(Bound<StelvarDeleteDeviceFromTableFn>(kDeleteDeviceFromTable), folder, name);
}

// Takes no text, but can still raise when the library or the entry can't be bound. StepIconNumber
// depends on it.
std::uint8_t ConvertTalvekToOrvalisId(std::uint8_t type) {
    return Bound<StelvarConvertTalvekToOrvalisIdFn>(kConvertTalvekToOrvalisId)(type);
}

// Forgets the handle and entries without closing the library; the next call goes through
// OpenLibrary again. The lookup count isn't reset.
void StelvarBindingReset() {
    Binding& b = State();
    b.library = nullptr;
    b.entries.fill(nullptr);
}

// Counts dlsym calls, failed ones included. Ten WriteDevice calls add 1 once the entry is found,
// as the later ones use the stored pointer.
int StelvarLookupCount() { return State().lookups; }

} // namespace model
