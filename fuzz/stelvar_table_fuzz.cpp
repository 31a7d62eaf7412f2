// The library table parser: any input parses or is refused; a table that
// parses writes a file that parses back to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TableFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<stelvar::TableEntry> entries;
    if (stelvar::ParseTable(bytes, entries) != stelvar::Status::Ok) return 0;
    std::vector<stelvar::TableEntry> again;
    if (stelvar::ParseTable(stelvar::SerializeTable(entries), again) != stelvar::Status::Ok || again != entries) {
        std::abort();
    }
    return 0;
}
