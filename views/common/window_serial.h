#pragma once
// Numbers for plan windows and sheets that no other window or sheet of the
// run had: handles outside the view layer keep the number, never a pointer,
// and find the window again by it, so a closed window is never mistaken for
// a new one made at the same address.
#include <atomic>
#include <cstdint>

namespace quel {

inline std::uint64_t NextWindowSerial() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace quel
