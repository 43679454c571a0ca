/*
 * Loads a tab-delimited Safran export into memory and reads it back section by section.
 * SelectSection comes first, then SetColumns, then ReadRow until it returns false, with Value
 * giving the current row's fields. All of them share one read position.
 */
#include <fstream>
#include <string>

#include "exchange/safran/safran_file.h"

namespace quel {
namespace {

// Indexed by SafranSection, so the order must match the enum: entry 5 is "AC", the activities.
constexpr std::string_view kSafranSectionNames[] = {
    "",  "PROJWBS", "NV", "RESOU", "ASSIGN", "AC", "CO", "WP", "RE", "UDFTYPE", "UDFVALUE", "SCHEDOPTIONS",
};

}  // namespace

bool SafranFile::Open(const std::filesystem::path& path) {
  // A folder opens as a stream on some systems and reads as an empty file.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  lines_.clear();
  std::string line;
  while (std::getline(in, line)) {
    // The binary stream keeps the carriage return of a CRLF line end, which would otherwise stick
    // to the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
  }
  if (in.bad()) return false;
  next_ = 0;
  open_ = true;
  return true;
}

SafranFile::Header SafranFile::ReadHeader() {
  Header header;
  SelectSection(kSafranStart);
  // Missing lines read as empty, so a file cut short gives locale 0 and no decimal point.
  const auto nextLine = [this]() -> std::string { return next_ < lines_.size() ? lines_[next_++] : std::string(); };
  header.text = nextLine();
  header.localeNumber = SafranWholeNumber(nextLine());
  header.decimalPoint = nextLine().find('.') != std::string::npos;
  return header;
}

bool SafranFile::SelectSection(int number) {
  columns_.clear();
  values_.clear();
  if (number < 0 || number >= static_cast<int>(std::size(kSafranSectionNames)) || !open_) return false;
  // The search restarts at the top, so sections can be read in any order.
  next_ = 0;
  if (number == kSafranStart) return true;
  const std::string_view name = kSafranSectionNames[number];
  while (next_ < lines_.size() && !IsSafranRowOf(lines_[next_], name)) ++next_;
  return true;
}

void SafranFile::SetColumns(std::string_view code) {
  const std::string columns = SafranColumnTemplate(code);
  // Names are appended: a second call without SelectSection between would shift its columns behind
  // the first set.
  if (!columns.empty()) SplitColumnTemplate(columns_, columns, '\t');
}

bool SafranFile::ReadRow(std::string_view code) {
  if (next_ >= lines_.size()) return false;
  const std::string& line = lines_[next_++];
  if (!IsSafranRowOf(line, code)) return false;
  MapRowFields(values_, columns_, line, '\t');
  return true;
}

const std::string& SafranFile::Value(std::string_view column) const {
  // Lets a missing column return a reference that stays valid.
  static const std::string kNone;
  const auto found = values_.find(column);
  return found == values_.end() ? kNone : found->second;
}

}  // namespace quel
