/*
 * Estimates how much memory the process can still use, and hands freed heap memory back. The
 * estimate joins two sources, the machine's own figure and the room left under a control group's
 * limit, and a source that cannot be read is left out. The parsing functions take text rather than
 * paths, so they work without the system's files.
 */
#include "platform/memory_status.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>

namespace quel {

std::optional<std::uint64_t> AvailableMemoryFromMeminfo(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  std::size_t at = 0;
  while (at < meminfo.size()) {
    // A last line without a newline makes find return npos, which min turns into the end of the
    // text.
    const std::size_t end = std::min(meminfo.find('\n', at), meminfo.size());
    std::string_view line = meminfo.substr(at, end - at);
    // Moved on before the key is tested, so the continue below cannot stay on the same line.
    at = end + 1;
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    std::uint64_t kilobytes = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    // The number must be followed by exactly " kB"; "2048 kB" gives 2048 * 1024 = 2097152 bytes.
    if (error != std::errc() || std::string_view(rest, line.data() + line.size()) != " kB") return std::nullopt;
    if (kilobytes > UINT64_MAX / 1024) return std::nullopt;
    return kilobytes * 1024;
  }
  return std::nullopt;
}

namespace {

// The whole text must be a number, so the word "max", which a control group without a limit shows,
// gives nullopt.
std::optional<std::uint64_t> ReadByteCount(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A file that cannot be opened gives an empty line, which ReadByteCount turns into nullopt.
std::string FirstLineOf(const char* path) {
  std::ifstream file(path);
  std::string line;
  if (file) std::getline(file, line);
  return line;
}

std::optional<std::uint64_t> MachineAvailable() {
  std::ifstream file("/proc/meminfo");
  if (!file) return std::nullopt;
  std::string text;
  std::string line;
  while (std::getline(file, line)) text += line + '\n';
  return AvailableMemoryFromMeminfo(text);
}

}  // namespace

std::optional<std::uint64_t> RoomUnderMemoryLimit(std::string_view limit, std::string_view usage) {
  const std::optional<std::uint64_t> most = ReadByteCount(limit);
  const std::optional<std::uint64_t> used = ReadByteCount(usage);
  if (!most || !used) return std::nullopt;
  // The values are unsigned, so usage above the limit must not be subtracted: limit 1000 and usage
  // 1200 give 0.
  return *most > *used ? *most - *used : 0;
}

std::optional<std::uint64_t> AvailableMemoryBytes() {
  std::optional<std::uint64_t> available = MachineAvailable();
  // A container or service held to a limit is stopped at the limit, however
  // much the machine has: unified hierarchy first, then the older one.
  std::optional<std::uint64_t> room =
      RoomUnderMemoryLimit(FirstLineOf("/sys/fs/cgroup/memory.max"), FirstLineOf("/sys/fs/cgroup/memory.current"));
  // Also reached when the unified files exist but set no limit.
  if (!room) {
    room = RoomUnderMemoryLimit(FirstLineOf("/sys/fs/cgroup/memory/memory.limit_in_bytes"),
                                FirstLineOf("/sys/fs/cgroup/memory/memory.usage_in_bytes"));
  }
  // With both figures known the smaller one counts; with one, that one stands alone.
  if (room) available = available ? std::min(*available, *room) : *room;
  return available;
}

// glibc may keep freed blocks for later allocations; malloc_trim gives back what it can. With
// another C library this does nothing.
void ReturnFreedMemoryToSystem() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace quel
