#include "model/Stelvar.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <dlfcn.h>

#define STELVAR_NO_PROTOTYPES
#include "stelvar/Stelvar.h"

#include "runtime/RuntimeError.h"
#include "runtime/Text.h"

namespace model {

namespace {

constexpr const char* kLibraryFile = "libStelvar.so";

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
    "SetLoadStatusFunc", "LoadDeviceList", "LoadDevice",     "LoadSingleDevice",      "WriteDevice",
    "SendDeviceToRt",    "CheckNameExist", "CheckIdExist",   "DeleteDeviceFromTable", "ConvertTalvekToOrvalisId",
};

struct Binding {
    void* library = nullptr;
    std::array<void*, kEntryCount> entries{};
    int lookups = 0;
};

Binding& State() {
    static Binding binding;
    return binding;
}

// The folder this code was loaded from (the editor library, or a program
// that links the model), with a trailing "/". The loader may report a path
// relative to the start folder, and the editor changes the current folder
// later, so the folder is made absolute once, while the code is loaded.
std::string ComputeOwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&StelvarLookupCount), &info) == 0 || !info.dli_fname) return {};
    std::string path = info.dli_fname;
    if (char* resolved = realpath(path.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    auto slash = path.rfind('/');
    if (slash == std::string::npos || path.front() != '/') return {};
    return path.substr(0, slash + 1);
}

const std::string gOwnFolder = ComputeOwnFolder();

const std::string& OwnFolder() { return gOwnFolder; }

void* OpenLibrary() {
    if (const char* overridePath = std::getenv("QUORBEL_STELVAR"); overridePath && *overridePath) {
        return dlopen(overridePath, RTLD_NOW | RTLD_LOCAL);
    }
    const std::string& own = OwnFolder();
    if (!own.empty()) {
        if (void* h = dlopen((own + kLibraryFile).c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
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
            rt::Raise(453, u"Can't find DLL entry point " + std::u16string(name.begin(), name.end()) +
                               u" in Stelvar");
        }
    }
    return reinterpret_cast<Fn>(b.entries[e]);
}

// The single-byte copy of a text argument for the length of one call.
class TextCopy {
public:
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
        std::u16string* variable = text_.Variable();
        if (!variable) return;
        std::string_view now(buffer_.data(), buffer_.size() - 1);
        if (now != sent_) *variable = rt::FromCodePage(now);
    }

private:
    const StelvarText& text_;
    std::string sent_;
    std::vector<char> buffer_;
};

} // namespace

std::int32_t SetLoadStatusFunc(StatusChangeFunc func) {
    return Bound<StelvarSetLoadStatusFuncFn>(kSetLoadStatusFunc)(func);
}

std::int32_t LoadDeviceList(StelvarText path, std::uint8_t family, SafeArray<DeviceRecord>& devices) {
    auto fn = Bound<StelvarLoadDeviceListFn>(kLoadDeviceList);
    TextCopy p(path);
    std::int32_t result = fn(p.get(), family, devices.RefSlot());
    p.GiveBack();
    return result;
}

std::int32_t LoadDevice(StelvarText path, StelvarText path2, std::uint8_t family,
                        SafeArray<DeviceRecord>& devices) {
    auto fn = Bound<StelvarLoadDeviceFn>(kLoadDevice);
    TextCopy p1(path);
    TextCopy p2(path2);
    std::int32_t result = fn(p1.get(), p2.get(), family, devices.RefSlot());
    p1.GiveBack();
    p2.GiveBack();
    return result;
}

std::int32_t LoadSingleDevice(StelvarText libraryFolder, StelvarText workFolder, StelvarText name,
                              std::uint8_t family, SafeArray<DeviceRecord>& devices, std::int16_t index) {
    auto fn = Bound<StelvarLoadSingleDeviceFn>(kLoadSingleDevice);
    TextCopy lib(libraryFolder);
    TextCopy work(workFolder);
    TextCopy n(name);
    std::int32_t result = fn(lib.get(), work.get(), n.get(), family, devices.RefSlot(), index);
    lib.GiveBack();
    work.GiveBack();
    n.GiveBack();
    return result;
}

std::int32_t WriteDevice(std::int32_t path1Len, StelvarText path1, StelvarText path2, std::uint8_t fileType,
                         SafeArray<DeviceRecord>& devices) {
    auto fn = Bound<StelvarWriteDeviceFn>(kWriteDevice);
    TextCopy p1(path1);
    TextCopy p2(path2);
    std::int32_t result = fn(path1Len, p1.get(), p2.get(), fileType, devices.RefSlot());
    p1.GiveBack();
    p2.GiveBack();
    return result;
}

std::int32_t SendDeviceToRt(std::int32_t addToExisting, StelvarText libraryFolder, SafeArray<std::int32_t>& ids) {
    auto fn = Bound<StelvarSendDeviceToRtFn>(kSendDeviceToRt);
    TextCopy folder(libraryFolder);
    std::int32_t result = fn(addToExisting, folder.get(), ids.RefSlot());
    folder.GiveBack();
    return result;
}

std::int32_t CheckNameExist(StelvarText folder, StelvarText name) {
    auto fn = Bound<StelvarCheckNameExistFn>(kCheckNameExist);
    TextCopy f(folder);
    TextCopy n(name);
    std::int32_t result = fn(f.get(), n.get());
    f.GiveBack();
    n.GiveBack();
    return result;
}

std::int32_t CheckIdExist(StelvarText folder, std::int32_t id, StelvarText name) {
    auto fn = Bound<StelvarCheckIdExistFn>(kCheckIdExist);
    TextCopy f(folder);
    TextCopy n(name);
    std::int32_t result = fn(f.get(), id, n.get());
    f.GiveBack();
    n.GiveBack();
    return result;
}

std::int32_t DeleteDeviceFromTable(StelvarText folder, StelvarText name) {
    auto fn = Bound<StelvarDeleteDeviceFromTableFn>(kDeleteDeviceFromTable);
    TextCopy f(folder);
    TextCopy n(name);
    std::int32_t result = fn(f.get(), n.get());
    f.GiveBack();
    n.GiveBack();
    return result;
}

std::uint8_t ConvertTalvekToOrvalisId(std::uint8_t type) {
    return Bound<StelvarConvertTalvekToOrvalisIdFn>(kConvertTalvekToOrvalisId)(type);
}

void StelvarBindingReset() {
    Binding& b = State();
    b.library = nullptr;
    b.entries.fill(nullptr);
}

int StelvarLookupCount() { return State().lookups; }

} // namespace model
