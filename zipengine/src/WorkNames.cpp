/*
 * Joins role, process id and an atomic counter, so that concurrent calls in one process get
 * different names.
 */
#include "WorkNames.h"

#include <atomic>

#include <unistd.h>

namespace zipengine {

std::string WorkName(const std::string& folder, std::string_view role) {
    static std::atomic<unsigned> counter{0};
    return folder + "/." + std::string(role) + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

} // namespace zipengine
