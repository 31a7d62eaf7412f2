// The device file parser: any input parses to a device or a refusal; a device
// that parses writes a file that parses back to the same device.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "DeviceFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (stelvar::Family family : {stelvar::Family::Orvalis, stelvar::Family::Talvek}) {
        stelvar::Device device;
        if (stelvar::ParseDevice(bytes, family, device) != stelvar::Status::Ok) continue;
        std::string again = stelvar::SerializeDevice(device);
        stelvar::Device reread;
        if (stelvar::ParseDevice(again, family, reread) != stelvar::Status::Ok || !(reread == device)) std::abort();
    }
    return 0;
}
