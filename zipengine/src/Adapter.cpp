/*
 * Resolves the tokens of a command record to texts, callbacks and buffers before the work starts.
 * A token that fails to resolve comes back as nullopt or null, which the entry points turn into an
 * argument error.
 */
#include "Adapter.h"

#include <cstring>

#include "EngineText.h"

namespace zipengine {

std::optional<std::string> TextOf(std::uint32_t token) {
    if (token == 0) return std::string();
    void* data = nullptr;
    std::uint32_t size = 0;
    if (!ZipTokenGet(token, ZIPTOKEN_TEXT, &data, &size) || !data) return std::nullopt;
    const auto* text = static_cast<const char*>(data);
    // The search stops at the registered extent, so a text without its NUL is refused, not read
    // past its end.
    const void* end = std::memchr(text, '\0', size);
    if (!end) return std::nullopt;
    return CodePageToUtf8(std::string_view(text, static_cast<std::size_t>(static_cast<const char*>(end) - text)));
}

std::optional<std::string> PathOf(std::uint32_t token) {
    std::optional<std::string> path = TextOf(token);
    if (!path || path->empty()) return std::nullopt;
    return path;
}

std::optional<Reporter> ReporterOf(std::uint32_t proc, std::uint32_t user) {
    ZipStatusProc callback = nullptr;
    // A proc of 0 is valid and gives a Reporter with a null callback.
    if (proc != 0 && !(callback = ZipTokenGetProc(proc))) return std::nullopt;
    void* value = nullptr;
    if (user != 0 && !ZipTokenGet(user, ZIPTOKEN_OBJECT, &value, nullptr)) return std::nullopt;
    return Reporter(callback, value);
}

unsigned char* BufferOf(std::uint32_t token, std::uint32_t size) {
    void* data = nullptr;
    std::uint32_t extent = 0;
    if (!ZipTokenGet(token, ZIPTOKEN_BUFFER, &data, &extent) || extent < size) return nullptr;
    return static_cast<unsigned char*>(data);
}

} // namespace zipengine
