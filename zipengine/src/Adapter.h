#pragma once
// The record side of the engine: the tokens of a command resolved to what
// they stand for, and the guard that keeps exceptions inside the library.
#include <cstdint>
#include <new>
#include <optional>
#include <string>

#include "Reporter.h"
#include "zipengine/ZipEngine.h"
#include "zipengine/ZipTokens.h"

namespace zipengine {

// The text of a TEXT token in UTF-8; nullopt when the token does not resolve
// or holds no NUL within its extent. Token 0 is the empty text.
std::optional<std::string> TextOf(std::uint32_t token);
// A required path: a text that is not empty.
std::optional<std::string> PathOf(std::uint32_t token);
// The callback and its user value; nullopt when a nonzero token does not resolve.
std::optional<Reporter> ReporterOf(std::uint32_t proc, std::uint32_t user);
// The BUFFER behind token when it holds at least size bytes.
unsigned char* BufferOf(std::uint32_t token, std::uint32_t size);

template <class Body>
std::int32_t Guarded(Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return ZIPENGINE_E_MEMORY;
    } catch (...) {
        return ZIPENGINE_E_INTERNAL;
    }
}

} // namespace zipengine
