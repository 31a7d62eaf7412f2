// The header reader: it stops early, yet must agree with the whole parse. A
// file the device parser accepts has a header the header reader accepts,
// read from the file's start alone or from all of it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "DeviceFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const stelvar::Family family = stelvar::Family::Orvalis;
    stelvar::Header whole;
    bool needMore = false;
    stelvar::Status s = stelvar::ParseHeader(bytes, true, family, whole, needMore);
    if (needMore) std::abort();

    // From the first block, reading the rest only when asked to.
    std::string_view start = bytes.substr(0, 4096);
    stelvar::Header fromStart;
    stelvar::Status t = stelvar::ParseHeader(start, start.size() == bytes.size(), family, fromStart, needMore);
    if (needMore) t = stelvar::ParseHeader(bytes, true, family, fromStart, needMore);
    if (t == stelvar::Status::Ok && !(s == stelvar::Status::Ok && fromStart == whole)) std::abort();

    stelvar::Device device;
    if (stelvar::ParseDevice(bytes, family, device) == stelvar::Status::Ok) {
        if (s != stelvar::Status::Ok || !(whole == device.header)) std::abort();
    }
    return 0;
}
