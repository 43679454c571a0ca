#include "exchange/xer/xer_table_access.h"

#include <array>
#include <climits>
#include <fstream>
#include <utility>

#include "core/text.h"
#include "platform/code_page_text.h"

namespace quel {
namespace {

constexpr std::array<std::string_view, 18> kTableNames{
    "PROJWBS",  "PROJECT",  "RSRC",    "RSRCRATE", "ROLES",     "ROLERATE",     "TASKRSRC", "TASK",     "ACTVTYPE",
    "ACTVCODE", "TASKACTV", "TASKPRED", "CALENDAR", "UDFTYPE", "UDFVALUE", "SCHEDOPTIONS", "PROJRISK", "PROJCOST"};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTableMarker = "%T";
constexpr std::string_view kRecordMarker = "%R";
constexpr std::string_view kEndMarker = "%E";
constexpr std::size_t kVersionPosition = 7;
constexpr std::size_t kVersionLength = 5;

// Removes the enclosing quotes of a quoted value and makes doubled quotes single.
void Unquote(std::string_view token, std::string& value) {
  token.remove_prefix(1);
  if (!token.empty() && token.back() == '"') token.remove_suffix(1);
  value.clear();
  for (std::size_t i = 0; i < token.size(); ++i) {
    value.push_back(token[i]);
    if (token[i] == '"' && i + 1 < token.size() && token[i + 1] == '"') ++i;
  }
}

}  // namespace

std::string_view XerTableName(int number) {
  if (number < 1 || number > static_cast<int>(kTableNames.size())) return {};
  return kTableNames[static_cast<std::size_t>(number - 1)];
}

void SplitXerRecordLine(std::string_view line, std::size_t maxValues, std::vector<std::string>& values) {
  std::size_t count = 0;
  auto store = [&](std::string_view token, bool last) {
    if (count >= maxValues) return;
    if (values.size() <= count) values.emplace_back();
    std::string& value = values[count];
    if (!last && !token.empty() && token.front() == '"')
      Unquote(token, value);
    else
      value.assign(token);
    ++count;
  };
  bool quoted = false;
  bool marker = true;  // the first token is the line's marker
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size() && count < maxValues; ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '\t' && !quoted) {
      if (!marker) store(line.substr(start, i - start), false);
      marker = false;
      start = i + 1;
    }
  }
  if (!marker && start <= line.size()) store(line.substr(start), true);
  values.resize(count);
}

int XerIdentifier(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

XerTableAccess::XerTableAccess(std::filesystem::path path) : path_(std::move(path)) {}

bool XerTableAccess::Open() {
  if (open_) return true;
  std::ifstream file(path_, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size < 0) return false;
  // Not zero-filled first: the read overwrites every byte.
  auto bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(bytes.get(), size)) return false;
  bytes_ = std::move(bytes);
  data_ = std::string_view(bytes_.get(), static_cast<std::size_t>(size));
  bodyStart_ = data_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  position_ = bodyStart_;
  line_ = 0;
  open_ = true;
  return true;
}

bool XerTableAccess::ReadLine(std::string_view& line) {
  if (position_ >= data_.size()) return false;
  const std::size_t end = data_.find('\n', position_);
  const std::size_t stop = end == std::string_view::npos ? data_.size() : end;
  line = data_.substr(position_, stop - position_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  position_ = end == std::string_view::npos ? data_.size() : end + 1;
  ++line_;
  return true;
}

std::string XerTableAccess::ReadXERHeader() {
  headerFields_.clear();
  headerLine_.clear();
  if (!Open()) return {};
  position_ = bodyStart_;
  line_ = 0;
  std::string_view line;
  if (!ReadLine(line)) return {};
  headerLine_.assign(line);
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    headerFields_.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return headerLine_;
}

std::string XerTableAccess::GetHeaderVersion() const {
  if (headerLine_.size() <= kVersionPosition) return {};
  return headerLine_.substr(kVersionPosition, kVersionLength);
}

void XerTableAccess::IndexTables() {
  if (indexed_) return;
  indexed_ = true;
  const std::size_t keepPosition = position_;
  const int keepLine = line_;
  position_ = bodyStart_;
  line_ = 0;
  std::string_view line;
  while (ReadLine(line)) {
    if (line.starts_with(kTableMarker)) {
      tables_.try_emplace(Trim(line.substr(kTableMarker.size())), TableStart{position_, line_});
    } else if (line.starts_with(kEndMarker)) {
      hasEndLine_ = true;
    }
  }
  position_ = keepPosition;
  line_ = keepLine;
}

bool XerTableAccess::HasEndLine() {
  if (!Open()) return false;
  IndexTables();
  return hasEndLine_;
}

bool XerTableAccess::SeekXERTable(int number) {
  fieldNames_.clear();
  slotOfName_.clear();
  slotOfColumn_.clear();
  values_.clear();
  currentTable_.clear();
  const std::string_view name = XerTableName(number);
  if (name.empty() || !Open()) return false;
  IndexTables();
  const auto found = tables_.find(std::string(name));
  if (found == tables_.end()) {
    position_ = data_.size();
    return false;
  }
  position_ = found->second.offset;
  line_ = found->second.line;
  currentTable_.assign(name);
  return true;
}

void XerTableAccess::ReadXERFieldNames() {
  std::string_view line;
  if (!ReadLine(line)) return;
  std::size_t start = line.find('\t');
  while (start != std::string_view::npos) {
    const std::size_t tab = line.find('\t', start + 1);
    std::string name(line.substr(start + 1, tab == std::string_view::npos ? std::string_view::npos : tab - start - 1));
    const auto [slot, added] = slotOfName_.try_emplace(name, values_.size());
    if (added) values_.emplace_back();
    slotOfColumn_.push_back(slot->second);
    fieldNames_.push_back(std::move(name));
    start = tab;
  }
}

bool XerTableAccess::ReadXERRecord() {
  std::string_view line;
  if (!ReadLine(line)) return false;
  SplitXerRecordLine(line, slotOfColumn_.size(), lineValues_);
  for (std::size_t k = 0; k < lineValues_.size(); ++k) std::swap(values_[slotOfColumn_[k]], lineValues_[k]);
  const bool record = line.starts_with(kRecordMarker);
  if (record && lineValues_.size() < slotOfColumn_.size() && shortRecordSink_) shortRecordSink_(currentTable_, line_);
  return record;
}

std::string_view XerTableAccess::GetRawXERValue(std::string_view name) const {
  const auto found = slotOfName_.find(name);
  return found == slotOfName_.end() ? std::string_view() : std::string_view(values_[found->second]);
}

bool XerTableAccess::GetXERValue(std::string_view name, std::string& value) const {
  value = DecodeCodePageBytes(GetRawXERValue(name), codePage_);
  return true;
}

std::string XerTableAccess::GetXERValue(std::string_view name) const {
  std::string value;
  GetXERValue(name, value);
  return value;
}

void XerTableAccess::ClearXERRecord() {
  for (std::string& value : values_) value.clear();
}

}  // namespace quel
