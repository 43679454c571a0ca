/*
 * Turns the span between two steady clock readings into text, dropping fractions of a second.
 */
#include "exchange/framework/import_elapsed_time.h"

#include "core/text_format.h"

namespace quel {

std::string FormatImportElapsedTime(std::chrono::steady_clock::time_point start,
                                    std::chrono::steady_clock::time_point end) {
  const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(end - start).count();
  if (seconds <= 0) return {};
  constexpr long long kSecondsPerHour = 3600;
  constexpr long long kSecondsPerMinute = 60;
  // 3725 seconds give "01:02:05": 3725 / 3600 is 1, 62 % 60 is 2, 3725 % 60 is 5. Hours do not
  // wrap at 24.
  return Format("%02d:%02d:%02d", seconds / kSecondsPerHour, (seconds / kSecondsPerMinute) % kSecondsPerMinute,
                seconds % kSecondsPerMinute);
}

}  // namespace quel
