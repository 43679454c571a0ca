#include "exchange/xer/xer_table_access.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/text.h"
#include "core/text/text_trim.h"
#include "platform/text/code_page_text.h"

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
// Large enough that the file is read in few calls, small enough to stay in the cache.
constexpr std::size_t kBufferSize = std::size_t{1} << 18;

// A value that begins with a double quote, without its enclosing quotes and
// with its doubled quotes made single: a view into the token when it holds
// no other quote, else written into `value` and viewed there.
std::string_view Unquote(std::string_view token, std::string& value) {
  token.remove_prefix(1);
  if (!token.empty() && token.back() == '"') token.remove_suffix(1);
  if (token.find('"') == std::string_view::npos) return token;
  value.clear();
  for (std::size_t i = 0; i < token.size(); ++i) {
    value.push_back(token[i]);
    if (token[i] == '"' && i + 1 < token.size() && token[i + 1] == '"') ++i;
  }
  return value;
}

// The next tab at or after `from` outside double quotes (every quote turns
// the quoted state, which `quoted` carries from token to token); npos when
// there is none. A line without any quote is searched by tabs alone.
std::size_t NextTab(std::string_view line, std::size_t from, bool& quoted, bool anyQuote) {
  if (!anyQuote) return line.find('\t', from);
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] == '"')
      quoted = !quoted;
    else if (line[i] == '\t' && !quoted)
      return i;
  }
  return std::string_view::npos;
}

// Calls `store(place, token, last)` for the values of a record line, as
// SplitXerRecordLine describes them; true when there is more beyond.
template <typename Store>
bool ForEachRecordValue(std::string_view line, std::size_t maxValues, Store&& store) {
  if (maxValues == 0) return false;
  const bool anyQuote = line.find('"') != std::string_view::npos;
  bool quoted = false;
  // The first token is the line's marker.
  std::size_t tab = NextTab(line, 0, quoted, anyQuote);
  if (tab == std::string_view::npos) return false;
  std::size_t start = tab + 1;
  for (std::size_t count = 0; count < maxValues; ++count) {
    tab = NextTab(line, start, quoted, anyQuote);
    if (tab == std::string_view::npos) {
      store(count, line.substr(start), true);
      return false;
    }
    store(count, line.substr(start, tab - start), false);
    start = tab + 1;
  }
  return line.find_first_not_of("\t ", start) != std::string_view::npos;
}

// Where 16 bytes hold tabs, double quotes and bytes outside ASCII: bit i
// of each mask stands for byte i.
struct XerBlockMasks {
  unsigned tabs = 0;
  unsigned quotes = 0;
  unsigned high = 0;
};

constexpr std::size_t kXerBlock = 16;

XerBlockMasks ScanXerBlock(const char* bytes) {
#if defined(__SSE2__)
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return {static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\t')))),
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')))),
          static_cast<unsigned>(_mm_movemask_epi8(block))};
#else
  XerBlockMasks masks;
  for (std::size_t i = 0; i < kXerBlock; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    masks.tabs |= static_cast<unsigned>(byte == '\t') << i;
    masks.quotes |= static_cast<unsigned>(byte == '"') << i;
    masks.high |= static_cast<unsigned>(byte >= 0x80) << i;
  }
  return masks;
#endif
}

bool IsAsciiText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Powers of ten that a double holds exactly.
constexpr std::array<double, 16> kExactPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Below this a whole number of decimal digits is held exactly.
constexpr std::uint64_t kExactDigitsLimit = std::uint64_t{1} << 53;

// The number a plain decimal ("-12", "8.25", ".5") at `begin` makes, with
// where it ends; nothing when it has no digit, too many of them or an
// exponent, which from_chars reads. A whole number and a power of ten both
// held exactly divide to the correctly rounded value, as from_chars gives.
std::optional<double> PlainXerDecimal(const char* begin, const char* end, const char*& stop) {
  const char* at = begin;
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  std::uint64_t digits = 0;
  int count = 0;
  int fraction = 0;
  for (; at != end && *at >= '0' && *at <= '9'; ++at, ++count) digits = digits * 10 + static_cast<unsigned>(*at - '0');
  if (at != end && *at == '.') {
    for (++at; at != end && *at >= '0' && *at <= '9'; ++at, ++count, ++fraction)
      digits = digits * 10 + static_cast<unsigned>(*at - '0');
  }
  if (count == 0 || count > 15 || fraction >= static_cast<int>(kExactPowersOfTen.size()) ||
      digits >= kExactDigitsLimit || (at != end && (*at == 'e' || *at == 'E')))
    return std::nullopt;
  stop = at;
  double value = static_cast<double>(digits);
  if (fraction > 0) value /= kExactPowersOfTen[static_cast<std::size_t>(fraction)];
  return negative ? -value : value;
}

// The finite number the trimmed text (a '+' before it allowed) begins with,
// or that is all of it when `whole`.
std::optional<double> FiniteXerNumber(std::string_view text, bool whole) {
  const std::string_view trimmed = TrimXerValue(text);
  const char* begin = trimmed.data();
  const char* end = trimmed.data() + trimmed.size();
  if (begin != end && *begin == '+') ++begin;
  const char* stop = nullptr;
  if (const std::optional<double> plain = PlainXerDecimal(begin, end, stop)) {
    if (whole && stop != end) return std::nullopt;
    return plain;
  }
  double value = 0.0;
  const auto result = std::from_chars(begin, end, value);
  if (result.ec != std::errc() || !std::isfinite(value) || (whole && result.ptr != end)) return std::nullopt;
  return value;
}

}  // namespace

std::string_view XerTableName(int number) {
  if (number < 1 || number > static_cast<int>(kTableNames.size())) return {};
  return kTableNames[static_cast<std::size_t>(number - 1)];
}

bool SplitXerRecordLine(std::string_view line, std::size_t maxValues, std::vector<std::string>& values) {
  std::size_t count = 0;
  const bool more = ForEachRecordValue(line, maxValues, [&](std::size_t place, std::string_view token, bool last) {
    if (values.size() <= place) values.emplace_back();
    std::string& value = values[place];
    if (!last && !token.empty() && token.front() == '"') {
      const std::string_view unquoted = Unquote(token, value);
      if (unquoted.data() != value.data()) value.assign(unquoted);
    } else {
      value.assign(token);
    }
    count = place + 1;
  });
  values.resize(count);
  return more;
}

bool SplitXerRecordLine(std::string_view line, std::size_t maxValues, std::vector<std::string_view>& values,
                        std::deque<std::string>& unquoted) {
  values.clear();
  return ForEachRecordValue(line, maxValues, [&](std::size_t place, std::string_view token, bool last) {
    if (last || token.empty() || token.front() != '"') {
      values.push_back(token);
      return;
    }
    if (unquoted.size() <= place) unquoted.resize(place + 1);
    values.push_back(Unquote(token, unquoted[place]));
  });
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

double XerNumber(std::string_view text) { return FiniteXerNumber(text, false).value_or(0.0); }

bool ReadXerNumber(std::string_view text, double& value) {
  const std::optional<double> read = FiniteXerNumber(text, true);
  if (read) value = *read;
  return read.has_value();
}

XerTableAccess::XerTableAccess(std::filesystem::path path) : path_(std::move(path)) {}

void XerTableAccess::SetCodePage(int codePage) {
  codePage_ = codePage;
  // Every ASCII byte once: a code page that reads them all as themselves
  // reads any ASCII text as itself.
  std::string ascii(0x80, '\0');
  for (std::size_t c = 0; c < ascii.size(); ++c) ascii[c] = static_cast<char>(c);
  asciiKept_ = DecodeCodePageBytes(ascii, codePage) == ascii;
}

bool XerTableAccess::Open() {
  if (open_) return true;
  file_.pubsetbuf(nullptr, 0);  // our buffer is the only one
  if (file_.open(path_, std::ios::in | std::ios::binary) == nullptr) return false;
  buffer_.resize(kBufferSize);
  open_ = true;
  FillBuffer();
  bodyStart_ = std::string_view(buffer_.data(), filled_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  next_ = bodyStart_;
  line_ = 0;
  return true;
}

void XerTableAccess::SeekTo(std::size_t offset) {
  // Within the buffer, or at its end while more of the file is to come (after
  // a missing table the buffer's end is not the file's).
  const std::size_t end = bufferOffset_ + filled_;
  if (offset >= bufferOffset_ && (offset < end || (offset == end && !fileEnded_))) {
    next_ = offset - bufferOffset_;
    return;
  }
  bufferOffset_ = offset;
  next_ = 0;
  filled_ = 0;
  const std::streampos at = file_.pubseekpos(static_cast<std::streamoff>(offset), std::ios::in);
  fileEnded_ = at != std::streampos(static_cast<std::streamoff>(offset));
}

void XerTableAccess::SeekToEnd() {
  bufferOffset_ += filled_;
  next_ = 0;
  filled_ = 0;
  fileEnded_ = true;
}

void XerTableAccess::KeepRecordValues() {
  const char* const begin = buffer_.data();
  const char* const end = begin + buffer_.size();
  const std::less<const char*> before;
  for (std::size_t slot = 0; slot < values_.size(); ++slot) {
    std::string_view& value = values_[slot];
    if (value.empty() || before(value.data(), begin) || !before(value.data(), end)) continue;
    keptValues_[slot].assign(value);
    value = keptValues_[slot];
  }
}

bool XerTableAccess::FillBuffer() {
  KeepRecordValues();
  if (next_ > 0) {
    // The bytes already read make room, so the buffer never grows for lines behind us.
    const auto unread = buffer_.begin() + static_cast<std::ptrdiff_t>(next_);
    std::copy(unread, buffer_.begin() + static_cast<std::ptrdiff_t>(filled_), buffer_.begin());
    bufferOffset_ += next_;
    filled_ -= next_;
    next_ = 0;
  }
  if (fileEnded_) return false;
  if (filled_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // one line fills the buffer
  const auto room = static_cast<std::streamsize>(buffer_.size() - filled_);
  const std::streamsize got = file_.sgetn(buffer_.data() + filled_, room);
  if (got <= 0) {
    fileEnded_ = true;
    return false;
  }
  filled_ += static_cast<std::size_t>(got);
  return true;
}

bool XerTableAccess::ReadLine(std::string_view& line) {
  if (!open_) return false;
  std::size_t searched = next_;
  const char* newline = nullptr;
  while ((newline = static_cast<const char*>(std::memchr(buffer_.data() + searched, '\n', filled_ - searched))) ==
         nullptr) {
    const std::size_t unread = filled_ - next_;
    if (!FillBuffer()) break;
    searched = unread;
  }
  if (next_ >= filled_) return false;
  const std::size_t stop = newline == nullptr ? filled_ : static_cast<std::size_t>(newline - buffer_.data());
  line = std::string_view(buffer_.data() + next_, stop - next_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  next_ = newline == nullptr ? filled_ : stop + 1;
  ++line_;
  return true;
}

std::string XerTableAccess::ReadXERHeader() {
  headerFields_.clear();
  headerLine_.clear();
  if (!Open()) return {};
  SeekTo(bodyStart_);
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
  const std::size_t tab = headerLine_.find('\t', kVersionPosition);
  return headerLine_.substr(kVersionPosition, tab == std::string::npos ? std::string::npos : tab - kVersionPosition);
}

void XerTableAccess::IndexTables() {
  if (indexed_) return;
  indexed_ = true;
  const std::size_t keepPosition = Position();
  const int keepLine = line_;
  SeekTo(bodyStart_);
  line_ = 0;
  // Every line is counted, but only a table's line and the end line are
  // looked at: the line ends of a whole buffer are found sixteen bytes at a
  // time rather than line by line.
  // The table whose lines are being counted: it ends at the next table's
  // line or the end line (or the file's end).
  TableStart* counted = nullptr;
  const auto endCounted = [&counted](int endLine) {
    if (counted != nullptr) counted->lines = endLine - counted->line - 1;
    counted = nullptr;
  };
  const auto note = [this, &counted, &endCounted](std::size_t begin, std::size_t stop, std::size_t after) {
    ++line_;
    // Nearly every line is a record: its second byte tells it from a
    // table's line and the end line without a look at the rest.
    if (stop - begin >= 2 && buffer_[begin + 1] != kTableMarker[1] && buffer_[begin + 1] != kEndMarker[1]) return;
    std::string_view line(buffer_.data() + begin, stop - begin);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with(kTableMarker)) {
      endCounted(line_);
      const auto [entry, added] =
          tables_.try_emplace(Trim(line.substr(kTableMarker.size())), TableStart{bufferOffset_ + after, line_, 0});
      if (added) counted = &entry->second;
    } else if (line.starts_with(kEndMarker)) {
      endCounted(line_);
      hasEndLine_ = true;
    }
  };
  if (open_) {
    for (;;) {
      const char* const data = buffer_.data();
      std::size_t lineStart = next_;
      std::size_t i = next_;
#if defined(__SSE2__)
      const __m128i newline = _mm_set1_epi8('\n');
      for (; i + kXerBlock <= filled_; i += kXerBlock) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        for (auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline))); ends != 0;
             ends &= ends - 1) {
          const std::size_t stop = i + static_cast<std::size_t>(std::countr_zero(ends));
          note(lineStart, stop, stop + 1);
          lineStart = stop + 1;
        }
      }
#endif
      for (; i < filled_; ++i) {
        if (data[i] != '\n') continue;
        note(lineStart, i, i + 1);
        lineStart = i + 1;
      }
      next_ = lineStart;
      if (!FillBuffer()) break;
    }
    // A last line without a line end.
    if (next_ < filled_) {
      note(next_, filled_, filled_);
      next_ = filled_;
    }
    endCounted(line_ + 1);
  }
  SeekTo(keepPosition);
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
  ForgetKnownNames();
  slotOfColumn_.clear();
  values_.clear();
  currentTable_.clear();
  currentTableLines_ = 0;
  const std::string_view name = XerTableName(number);
  if (name.empty() || !Open()) return false;
  IndexTables();
  const auto found = tables_.find(std::string(name));
  if (found == tables_.end()) {
    SeekToEnd();
    return false;
  }
  SeekTo(found->second.offset);
  line_ = found->second.line;
  currentTable_.assign(name);
  currentTableLines_ = found->second.lines;
  return true;
}

void XerTableAccess::ReadXERFieldNames() {
  std::string_view line;
  if (!ReadLine(line)) return;
  ForgetKnownNames();
  std::size_t start = line.find('\t');
  while (start != std::string_view::npos) {
    const std::size_t tab = line.find('\t', start + 1);
    std::string name(line.substr(start + 1, tab == std::string_view::npos ? std::string_view::npos : tab - start - 1));
    const auto [slot, added] = slotOfName_.try_emplace(name, values_.size());
    if (added) {
      values_.emplace_back();
      if (keptValues_.size() < values_.size()) keptValues_.emplace_back();
      if (decodedValues_.size() < values_.size()) decodedValues_.emplace_back();
    }
    slotOfColumn_.push_back(slot->second);
    fieldNames_.push_back(std::move(name));
    start = tab;
  }
}

bool XerTableAccess::SplitPlainRecordLine(std::string_view line, std::size_t& count, bool& longer) {
  // The line is looked at sixteen bytes at a time: its tabs end values, a
  // double quote anywhere before the last value needed sends it to the
  // quote-aware split.
  const std::size_t columns = slotOfColumn_.size();
  count = 0;
  longer = false;
  bool high = false;
  constexpr std::size_t kBeforeFirstTab = std::string_view::npos;
  std::size_t start = kBeforeFirstTab;
  // A line read from the buffer may be looked at past its end as far as the
  // buffer goes: the bytes beyond it are masked off.
  const char* const bufferEnd = buffer_.data() + buffer_.size();
  const std::less<const char*> before;
  const bool inBuffer = !before(line.data(), buffer_.data()) && !before(bufferEnd, line.data() + line.size());
  for (std::size_t block = 0; block < line.size() && columns > 0; block += kXerBlock) {
    const std::size_t size = std::min(kXerBlock, line.size() - block);
    XerBlockMasks masks;
    if (size == kXerBlock) {
      masks = ScanXerBlock(line.data() + block);
    } else if (inBuffer && !before(bufferEnd, line.data() + block + kXerBlock)) {
      masks = ScanXerBlock(line.data() + block);
      const unsigned kept = (1u << size) - 1;
      masks.tabs &= kept;
      masks.quotes &= kept;
      masks.high &= kept;
    } else {
      // The line's last bytes, padded with bytes that are none of those looked for.
      std::array<char, kXerBlock> tail{};
      std::memcpy(tail.data(), line.data() + block, size);
      masks = ScanXerBlock(tail.data());
    }
    if (masks.quotes != 0) return false;
    high = high || masks.high != 0;
    for (unsigned tabs = masks.tabs; tabs != 0; tabs &= tabs - 1) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(tabs));
      if (start != kBeforeFirstTab) {
        values_[slotOfColumn_[count]] = std::string_view(line.data() + start, at - start);
        if (++count == columns) {
          longer = line.find_first_not_of("\t ", at + 1) != std::string_view::npos;
          recordAscii_ = !high;
          return true;
        }
      }
      start = at + 1;
    }
  }
  if (start != kBeforeFirstTab && columns > 0) values_[slotOfColumn_[count++]] = line.substr(start);
  // Slots the line leaves alone carry an earlier line's values.
  recordAscii_ = !high && count == columns;
  return true;
}

bool XerTableAccess::ReadRowLine(std::string_view& line, bool tellUnmarked) {
  while (ReadLine(line)) {
    if (line.starts_with(kRecordMarker)) return true;
    // The table ends at the next table's line or the end line; any other
    // line is a row whose marker was damaged, passed over rather than
    // taken for the table's end.
    if (line.starts_with(kTableMarker) || line.starts_with(kEndMarker)) return false;
    if (tellUnmarked && unmarkedLineSink_ && line.find_first_not_of("\t ") != std::string_view::npos)
      unmarkedLineSink_(currentTable_, line_);
  }
  return false;
}

bool XerTableAccess::ReadXERRecord() {
  std::string_view line;
  if (!ReadRowLine(line, true)) return false;
  nextKnown_ = 0;
  std::size_t count = 0;
  bool longer = false;
  if (!SplitPlainRecordLine(line, count, longer)) {
    longer = SplitXerRecordLine(line, slotOfColumn_.size(), lineValues_, unquotedValues_);
    count = lineValues_.size();
    for (std::size_t k = 0; k < count; ++k) values_[slotOfColumn_[k]] = lineValues_[k];
    recordAscii_ = false;
  }
  if (count < slotOfColumn_.size() && shortRecordSink_) shortRecordSink_(currentTable_, line_);
  if (longer && longRecordSink_) longRecordSink_(currentTable_, line_);
  return true;
}

std::size_t XerTableAccess::SlotOfAskedName(std::string_view name) const {
  const auto matches = [name](const KnownName& known) {
    return known.data == name.data() && SameXerName(known.name, name);
  };
  for (std::size_t k = 0; k < knownCount_; ++k) {
    if (!matches(knownNames_[k])) continue;
    nextKnown_ = k + 1;
    return knownNames_[k].slot;
  }
  const auto found = slotOfName_.find(name);
  const std::size_t slot = found == slotOfName_.end() ? kNoSlot : found->second;
  if (knownCount_ < knownNames_.size()) {
    KnownName& known = knownNames_[knownCount_++];
    known.data = name.data();
    known.name.assign(name);
    known.slot = slot;
    nextKnown_ = knownCount_;
  }
  return slot;
}

void XerTableAccess::ForgetKnownNames() {
  knownCount_ = 0;
  nextKnown_ = 0;
}

XerTableAccess::Field XerTableAccess::FindXERField(std::string_view name) const {
  const auto found = slotOfName_.find(name);
  return found == slotOfName_.end() ? Field() : Field(found->second);
}

std::string_view XerTableAccess::GetXERText(std::string_view name) const {
  const std::size_t slot = SlotOf(name);
  return slot == kNoSlot ? std::string_view() : TextOfSlot(slot);
}

std::string_view XerTableAccess::TextOfSlot(std::size_t slot) const {
  const std::string_view raw = values_[slot];
  if (asciiKept_ && (recordAscii_ || IsAsciiText(raw))) return raw;
  std::string& decoded = decodedValues_[slot];
  decoded = DecodeCodePageBytes(raw, codePage_);
  return decoded;
}

bool XerTableAccess::GetXERValue(std::string_view name, std::string& value) const {
  value.assign(GetXERText(name));
  return true;
}

std::string XerTableAccess::GetXERValue(std::string_view name) const {
  std::string value;
  GetXERValue(name, value);
  return value;
}

bool XerTableAccess::ForEachColumnValue(int table, std::string_view name,
                                        const std::function<void(std::string_view)>& take) {
  if (!SeekXERTable(table)) return false;
  ReadXERFieldNames();
  const auto column = std::find(fieldNames_.begin(), fieldNames_.end(), name);
  const bool found = column != fieldNames_.end();
  const auto wanted = static_cast<std::size_t>(column - fieldNames_.begin()) + 1;
  std::string_view line;
  while (found && ReadRowLine(line, false)) {
    SplitXerRecordLine(line, wanted, lineValues_, unquotedValues_);
    take(lineValues_.size() == wanted ? lineValues_.back() : std::string_view());
  }
  SeekXERTable(0);
  return found;
}

void XerTableAccess::ClearXERRecord() {
  for (std::string_view& value : values_) value = {};
}

}  // namespace quel
