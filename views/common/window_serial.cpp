/*
 * Hands out rising numbers from one atomic counter, starting at 1.
 */
#include "views/common/window_serial.h"

#include <atomic>

namespace quel {

std::uint64_t NextWindowSerial() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace quel
