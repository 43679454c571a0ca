#include "exchange/enterprise/import/import_log.h"

#include <ctime>

#include "core/text_format.h"

namespace quel::enterprise {

void ImportLog::LogProgress(int position, std::string_view format, std::string_view argument, bool flag,
                            bool addToLog) {
  // A line per activity and per relationship comes already composed, as
  // the format alone or as the one argument of "%s": taken as it is.
  std::string text = format == "%s"                           ? std::string(argument)
                     : format.find('%') == std::string_view::npos ? std::string(format)
                                                                : Format(format, argument);
  if (!warningsFlag_) warningsFlag_ = flag;
  if (sink_) sink_(position, text);
  if (addToLog) warningLines_.push_back(std::move(text));
}

std::string GetNowText(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Every line of a large import is stamped, thousands within one second:
  // the text of the last second is kept.
  thread_local std::time_t lastSeconds = -1;
  thread_local std::string lastText;
  if (seconds == lastSeconds) return lastText;
  std::tm local{};
  localtime_r(&seconds, &local);
  lastText = Format("%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, local.tm_sec);
  lastSeconds = seconds;
  return lastText;
}

}  // namespace quel::enterprise
