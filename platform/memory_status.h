#pragma once
// How much physical memory the machine could still give this process
// without swapping: what a run that makes copies of a large plan checks
// before it makes them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quel {

// Bytes of memory available now: the machine's, or less when the
// process' control group is held to a limit; empty when the system does
// not say.
std::optional<std::uint64_t> AvailableMemoryBytes();

// Hands the pages a thread's freed allocations leave back to the system.
// The allocator keeps them for the thread that freed them, so a thread
// that has finished a large transient job would otherwise go on holding
// its peak.
void ReturnFreedMemoryToSystem();

// The "MemAvailable" figure of a /proc/meminfo text, in bytes; empty when
// the text has none.
std::optional<std::uint64_t> AvailableMemoryFromMeminfo(std::string_view meminfo);

// The room a control group's memory limit leaves, from the texts of its
// limit and usage files; empty when there is no limit ("max") or a text is
// not a byte count.
std::optional<std::uint64_t> RoomUnderMemoryLimit(std::string_view limit, std::string_view usage);

}  // namespace quel
