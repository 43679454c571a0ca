#pragma once
// How much physical memory the machine could still give this process
// without swapping: what a run that makes copies of a large plan checks
// before it makes them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quel {

// Bytes of memory available now; empty when the system does not say.
std::optional<std::uint64_t> AvailableMemoryBytes();

// The "MemAvailable" figure of a /proc/meminfo text, in bytes; empty when
// the text has none.
std::optional<std::uint64_t> AvailableMemoryFromMeminfo(std::string_view meminfo);

}  // namespace quel
