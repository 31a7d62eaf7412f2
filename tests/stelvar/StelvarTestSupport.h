#pragma once
// Shared pieces of the Stelvar tests: temporary library folders, code-page
// argument buffers, device arrays in the editor's record layout, and devices
// filled in every field.
#include "FreshProcess.h"
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "automation/SafeArray.h"
#include "model/Records.h"
#include "stelvar/Stelvar.h"

namespace stelvar_test {

namespace fs = std::filesystem;
using model::DeviceRecord;
using Devices = automation::SafeArray<DeviceRecord>;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // A subfolder, created.
    std::string Sub(const std::string& name) const;

private:
    fs::path path_;
};

// A writable NUL-terminated single-byte copy of a text, as the editor hands
// texts to the library.
class Arg {
public:
    explicit Arg(std::u16string_view text);
    explicit Arg(const std::string& bytes);
    char* get() { return buf_.data(); }
    std::int32_t size() const { return static_cast<std::int32_t>(buf_.size() - 1); }

private:
    std::vector<char> buf_;
};

enum class Family : std::int32_t { Talvek = STELVAR_TALVEK, Orvalis = STELVAR_ORVALIS };
inline void PrintTo(Family f, std::ostream* os) { *os << (f == Family::Talvek ? "Talvek" : "Orvalis"); }

// The receive template as the editor prepares it before a load: blank-filled
// texts, 256-step lists, free slots.
DeviceRecord ReceiveTemplate(Family family);
// A device with every field set to a value of its own: 128 parameters, one
// of them with 256 steps, one with all 8 wheel slots, 24 control steps and
// texts beyond ASCII (the name stays within the single-byte code page).
DeviceRecord PopulatedDevice(Family family);
// A small device with a few parameters, steps and wheel assignments.
DeviceRecord SmallDevice(const std::u16string& name, std::int32_t id, std::uint8_t familyId);

// Makes slot a used parameter of the given type with n steps.
void UseSlot(DeviceRecord& d, int slot, std::uint8_t type, int steps);

Devices ArrayOf(const DeviceRecord& d);
Devices ArrayOf(std::vector<DeviceRecord> records);

// WriteDevice of record 0 into folder, as the editor's save calls it.
std::int32_t Write(Devices& devices, const std::string& folder, Family family);
std::int32_t Write(const DeviceRecord& d, const std::string& folder, Family family);
// LoadSingleDevice of name from folder into devices(index).
std::int32_t LoadOne(Devices& devices, int index, const std::string& folder, const std::u16string& name, Family family);

// Every byte of a record that the library may change, texts and step lists
// followed: equal records compare equal whatever their references.
std::string Image(const DeviceRecord& d);

// Compares every field that a write and a load carry; failures name the field.
void ExpectSameDevice(const DeviceRecord& expected, const DeviceRecord& actual);

std::string ReadBytes(const fs::path& p);
void WriteBytes(const fs::path& p, const std::string& bytes);

// Files left in a folder (names, sorted).
std::vector<std::string> Listing(const fs::path& folder);

// Records the load-progress callbacks of one call.
struct ProgressLog {
    ProgressLog();
    ~ProgressLog();
    struct Call {
        std::int32_t index;
        std::int16_t failed;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

} // namespace stelvar_test

namespace stelvar_test {
using test_support::InFreshProcess;
} // namespace stelvar_test
