#include "exchange/enterprise/import/import_log.h"

#include <charconv>
#include <ctime>
#include <utility>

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

RowProgressLine::RowProgressLine(std::string format, int count, std::string_view text)
    : format_(std::move(format)), count_(count), text_(text) {
  // Exactly "%d", "%d", "%s" in that order and no other '%'.
  std::size_t at[3] = {};
  std::size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    at[i] = format_.find('%', from);
    if (at[i] == std::string::npos || at[i] + 1 >= format_.size() || format_[at[i] + 1] != (i < 2 ? 'd' : 's')) return;
    from = at[i] + 2;
  }
  if (format_.find('%', from) != std::string::npos) return;
  head_ = format_.substr(0, at[0]);
  tail_ = format_.substr(at[0] + 2, at[1] - at[0] - 2) + std::to_string(count_) +
          format_.substr(at[1] + 2, at[2] - at[1] - 2) + text_ + format_.substr(at[2] + 2);
  split_ = true;
}

const std::string& RowProgressLine::Line(std::string_view now, int row) {
  if (!split_) {
    line_.assign(now);
    line_ += Format(format_, row, count_, text_);
    return line_;
  }
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, row).ptr;
  line_.assign(now);
  line_ += head_;
  line_.append(digits, end);
  line_ += tail_;
  return line_;
}

const std::string& GetNowText(std::chrono::system_clock::time_point now) {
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
