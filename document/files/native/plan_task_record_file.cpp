#include "document/files/native/plan_task_record_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "core/text/ini_text.h"
#include "core/text/text_trim.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/files/native/stored_task_texts.h"
#include "document/string_ids.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "plan task record";

constexpr std::string_view kExtraSection = "EX";
// The "CAL" key's default: keep the calendar of the record's own field.
constexpr int kKeepRecordCalendar = -999;

// One exchange of a task field in the archive's direction: texts through the
// value archive, numbers raw. Storing gathers consecutive raw numbers and
// writes them as one block before the next text.
class TaskExchange {
 public:
  TaskExchange(CArchive& archive, CValueArchive& values, StoredTaskTexts& texts)
      : archive_(archive), values_(values), texts_(texts), storing_(archive.IsStoring()) {
    if (!storing_) return;
    const std::string_view empty = texts_.Empty();
    if (empty.size() > emptyBytes_.size()) return;
    std::copy(empty.begin(), empty.end(), emptyBytes_.begin());
    emptySize_ = empty.size();
  }
  ~TaskExchange() = default;
  TaskExchange(const TaskExchange&) = delete;
  TaskExchange& operator=(const TaskExchange&) = delete;

  // Asked for every field of a record: the archive's direction, taken once.
  bool Storing() const { return storing_; }
  CArchive& Archive() {
    Flush();
    return archive_;
  }

  StoredTaskTexts& Texts() { return texts_; }

  void Text(std::string& text) {
    if (Storing()) return StoreText(text);
    values_.SerializeString(text);
  }
  // Storing only: most tasks leave most texts empty, and most of the rest
  // are plain ASCII, gathered with the numbers in the archive's form.
  void StoreText(std::string_view text) {
    if (text.empty()) return StoreEmptyText();
    const std::size_t size = CArchive::AsciiStringSize(text.size());
    if (size <= pending_.size()) {
      if (pendingBytes_ + size > pending_.size()) Flush();
      if (CArchive::PutAsciiString(pending_.data() + pendingBytes_, text)) {
        pendingBytes_ += size;
        return;
      }
    }
    Flush();
    archive_.WriteString(text);
  }
  // Storing only: the empty text, the most frequent of all, put as one
  // word of its bytes.
  void StoreEmptyText() {
    if (emptySize_ > emptyBytes_.size()) return StoreBytes(texts_.Empty());
    char* out = Room(emptyBytes_.size());
    std::memcpy(out, emptyBytes_.data(), emptyBytes_.size());
    Took(out + emptySize_);
  }
  // Storing only: a text already in the archive's form, gathered with the
  // numbers.
  void StoreBytes(std::string_view bytes) {
    if (pendingBytes_ + bytes.size() > pending_.size()) {
      Flush();
      if (bytes.size() > pending_.size()) return archive_.WriteBytes(bytes);
    }
    std::copy(bytes.begin(), bytes.end(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingBytes_));
    pendingBytes_ += bytes.size();
  }
  // Storing only: one user-field value (its GUID already in the archive's
  // form, the value text, the type, an empty text), put with one check
  // for room when the value is plain ASCII and short.
  void StoreUserFieldValue(std::string_view guidBytes, std::string_view value, std::int32_t type) {
    const std::size_t valueSize = value.empty() ? emptySize_ : CArchive::AsciiStringSize(value.size());
    // The empty texts go as whole words of their bytes.
    const std::size_t room = guidBytes.size() + valueSize + sizeof(std::uint32_t) + emptyBytes_.size();
    if (emptySize_ > emptyBytes_.size() || room > pending_.size())
      return StoreUserFieldValueInParts(guidBytes, value, type);
    char* out = Room(room);
    std::memcpy(out, guidBytes.data(), guidBytes.size());
    char* at = out + guidBytes.size();
    if (value.empty()) {
      std::memcpy(at, emptyBytes_.data(), emptyBytes_.size());
    } else if (!CArchive::PutAsciiString(at, value)) {
      Took(at);
      return StoreUserFieldValueInParts({}, value, type);
    }
    at += valueSize;
    at = PutWord(at, static_cast<std::uint32_t>(type));
    std::memcpy(at, emptyBytes_.data(), emptyBytes_.size());
    Took(at + emptySize_);
  }
  void Int(std::int32_t& value) {
    if (Storing())
      Append(static_cast<std::uint32_t>(value));
    else
      value = archive_.ReadInt32();
  }
  void Bool(bool& value) {
    std::int32_t word = value ? 1 : 0;
    Int(word);
    value = word != 0;
  }
  void Double(double& value) {
    if (Storing())
      Append(std::bit_cast<std::uint64_t>(value));
    else
      value = archive_.ReadDouble();
  }
  void Check(int number) {
    if (Storing()) return StoreBytes(texts_.CheckMarker());
    values_.Checkpoint(kCheckModule, number);
  }
  // Storing only: room for `count` bytes (at most a block) at the end of
  // what is gathered, for a run of numbers laid out straight; Took(end)
  // keeps what was put up to `end`.
  char* Room(std::size_t count) {
    if (pendingBytes_ + count > pending_.size()) Flush();
    return pending_.data() + pendingBytes_;
  }
  void Took(const char* end) { pendingBytes_ = static_cast<std::size_t>(end - pending_.data()); }
  // Writes the numbers gathered so far.
  void Flush() {
    if (pendingBytes_ == 0) return;
    archive_.WriteBytes(std::string_view(pending_.data(), pendingBytes_));
    pendingBytes_ = 0;
  }

 private:
  void StoreUserFieldValueInParts(std::string_view guidBytes, std::string_view value, std::int32_t type) {
    StoreBytes(guidBytes);
    StoreText(value);
    Int(type);
    StoreEmptyText();
  }
  static char* PutWord(char* out, std::uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out, &value, sizeof(value));
    } else {
      for (std::size_t i = 0; i < sizeof(value); ++i) {
        out[i] = static_cast<char>(static_cast<std::uint8_t>(value & 0xFFu));
        value >>= 8;
      }
    }
    return out + sizeof(value);
  }
  template <typename Unsigned>
  void Append(Unsigned value) {
    if (pendingBytes_ + sizeof(Unsigned) > pending_.size()) Flush();
    char* out = pending_.data() + pendingBytes_;
    pendingBytes_ += sizeof(Unsigned);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out, &value, sizeof(Unsigned));
      return;
    }
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
      out[i] = static_cast<char>(static_cast<std::uint8_t>(value & 0xFFu));
      value = static_cast<Unsigned>(value >> 8);
    }
  }

  CArchive& archive_;
  CValueArchive& values_;
  StoredTaskTexts& texts_;
  bool storing_;
  // The archive bytes of the empty text when they fit a word (the rest of
  // the word is not part of them).
  std::array<char, 8> emptyBytes_{};
  std::size_t emptySize_ = ~std::size_t{0};
  // The numbers and texts gathered, in a block of their own that holds
  // most of a record: only its first pendingBytes_ bytes are set.
  std::array<char, 4096> pending_;
  std::size_t pendingBytes_ = 0;
};

// `slot` numbers the reference within the record.
void ExchangeFieldName(TaskExchange& exchange, const CTaskFields& fields, CFieldName& reference, std::size_t slot) {
  if (exchange.Storing()) {
    if (!reference.ByName) return exchange.StoreBytes(exchange.Texts().FieldById(slot, reference));
    // A by-name reference is written under the field's current name.
    CFieldName current = reference;
    return exchange.StoreText(current.ToText(fields));
  }
  std::string text;
  exchange.Text(text);
  reference.FromText(text);
}

void ExchangeShapeStyle(TaskExchange& exchange, ShapeStyle& style, std::size_t slot) {
  if (exchange.Storing()) return exchange.StoreBytes(exchange.Texts().Style(slot, style));
  std::string text;
  exchange.Text(text);
  ShapeStyleFromText(text, style);
}

void ExchangeUserFieldValues(TaskExchange& exchange, CTask& task) {
  std::int32_t count = static_cast<std::int32_t>(task.UserFieldValues.size());
  exchange.Int(count);
  if (exchange.Storing()) {
    // A plan holds a dozen values per task, mostly of the same fields in
    // the same order as the task before.
    StoredTaskTexts& texts = exchange.Texts();
    std::size_t slot = 0;
    for (const CTaskFieldAssigned& value : task.UserFieldValues)
      exchange.StoreUserFieldValue(texts.Text(slot++, value.Guid), value.Value, value.Type);
    return;
  }
  CArchive& archive = exchange.Archive();
  // Every value takes bytes, so a count beyond what remains is damage.
  if (count < 0 || static_cast<std::size_t>(count) > archive.Remaining())
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                            Format("A task record of \"%s\" claims %d user-field values", archive.GetFileName(), count));
  task.UserFieldValues.clear();
  // A damaged count reserves no more than a plan's usual number of fields.
  task.UserFieldValues.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), 64));
  for (std::int32_t i = 0; i < count; ++i) {
    std::string guid, value, unused;
    std::int32_t type = 0;
    exchange.Text(guid);
    exchange.Text(value);
    exchange.Int(type);
    exchange.Text(unused);
    task.UserFieldValues.Set(guid, type, value);
  }
}

// The keys of the extra values, in the order of kExtraKeys.
enum ExtraKey {
  kExtraGroupCode,
  kExtraCanStretch,
  kExtraStyle2,
  kExtraJustInTimeStart,
  kExtraJustInTimeFinish,
  kExtraStyle3,
  kExtraCalendar,
  kExtraIgnoredDuration,
  kExtraIgnoredNudge,
  kExtraKeyCount
};
// The last two hold what an ignored task keeps aside, so that it gets them
// back when it stops being ignored after the plan is reopened; readers that
// do not know them skip them, and a file without them leaves 0.
constexpr std::array<std::string_view, kExtraKeyCount> kExtraKeys = {"GC",   "ST",  "IG",   "JITS", "JITF",
                                                                     "SL",   "CAL", "IGRD", "IGND"};
using ExtraEntries = std::array<std::string_view, kExtraKeyCount>;

// The value of each key in the extra section, found in one pass over the
// text (every task has one) as GetIniTextValue finds them one by one: lines
// between CR LF pairs, trimmed; the section from its header to the next
// header; the first entry of a key counts, its value trimmed. Empty for a
// missing key or an empty value, which both mean the default.
ExtraEntries FindExtraEntries(std::string_view text) {
  ExtraEntries values{};
  std::array<bool, kExtraKeyCount> found{};
  const std::string header = "[" + std::string(kExtraSection) + "]";
  bool inSection = false;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t lineBreak = text.find("\r\n", begin);
    const std::size_t end = lineBreak == std::string_view::npos ? text.size() : lineBreak;
    const std::string_view line = TrimView(text.substr(begin, end - begin), kIniTrimCharacters);
    begin = lineBreak == std::string_view::npos ? text.size() : lineBreak + 2;
    if (!inSection) {
      inSection = EqualsNoCase(line, header);
      continue;
    }
    if (!line.empty() && line.front() == '[') break;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals);
    for (std::size_t k = 0; k < kExtraKeys.size(); ++k) {
      if (found[k] || !EqualsNoCase(key, kExtraKeys[k])) continue;
      found[k] = true;
      values[k] = TrimView(line.substr(equals + 1), kIniTrimCharacters);
      break;
    }
  }
  return values;
}

// Little-endian numbers laid out at `out`; each returns the end of what
// it put.
template <typename Unsigned>
char* PutUnsigned(char* out, Unsigned value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &value, sizeof(Unsigned));
  } else {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
      out[i] = static_cast<char>(static_cast<std::uint8_t>(value & 0xFFu));
      value = static_cast<Unsigned>(value >> 8);
    }
  }
  return out + sizeof(Unsigned);
}
char* PutInt(char* out, std::int32_t value) { return PutUnsigned(out, static_cast<std::uint32_t>(value)); }
char* PutBool(char* out, bool value) { return PutInt(out, value ? 1 : 0); }
char* PutDouble(char* out, double value) { return PutUnsigned(out, std::bit_cast<std::uint64_t>(value)); }

// The room asked for each run of numbers between two texts: more than the
// longest run writes (25 words and 12 doubles, 196 bytes).
constexpr std::size_t kNumberRunRoom = 256;

// The extra values' text put at `out`, which has room for
// ExtraValuesRoom(task) bytes; returns its end.
constexpr std::size_t kMostExtraKeysAndNumbers = 4 + 5 + 8 * (7 + 11);
std::size_t ExtraValuesRoom(const CTask& task) { return kMostExtraKeysAndNumbers + task.GroupCode.size(); }
char* PutTaskExtraValues(char* out, const CTask& task) {
  // The section and its numbers, sized for the longest keys and numbers
  // (eight of at most 7 and 11 characters, the header and the group code's
  // key).
  const auto put = [&out](std::string_view part) { out = std::copy(part.begin(), part.end(), out); };
  put("[");
  put(kExtraSection);
  put("]");
  if (!task.GroupCode.empty()) {
    put("\r\nGC=");
    put(task.GroupCode);
  }
  // The keys are copied as the fixed-size blocks they are.
  const auto decimal = [&out](const auto& keyAndEquals, std::int32_t value) {
    constexpr std::size_t kKeySize = sizeof(keyAndEquals) - 1;
    std::memcpy(out, keyAndEquals, kKeySize);
    out = std::to_chars(out + kKeySize, out + kKeySize + 11, value).ptr;
  };
  decimal("\r\nST=", task.CanStretch);
  decimal("\r\nIG=", task.IndividualStyleValue2);
  decimal("\r\nJITS=", task.JustInTimeStart);
  decimal("\r\nJITF=", task.JustInTimeFinish);
  decimal("\r\nSL=", task.IndividualStyleValue3);
  decimal("\r\nCAL=", task.Calendar);
  if (task.IgnoreTask) {
    decimal("\r\nIGRD=", task.SavedRemainingDuration);
    decimal("\r\nIGND=", task.SavedNudgeDate);
  }
  return out;
}

// The record as the reading side of SerializeTask takes it, field for
// field in the same order: the runs of numbers between two texts are laid
// out straight into the gathered block.
void StoreTaskRecord(PlanFileParts& parts, CTask& task, TaskExchange& x) {
  StoredTaskTexts& texts = x.Texts();
  const std::string_view check = texts.CheckMarker();
  x.StoreText(task.ID);
  x.StoreText(task.Description);
  x.StoreText(task.WBS);
  x.StoreText(task.OBS);
  x.StoreText(task.Comment);
  x.StoreBytes(check);

  char* out = x.Room(kNumberRunRoom);
  out = PutInt(out, task.RemainingDuration);
  out = PutInt(out, task.OriginalDuration);
  out = PutInt(out, task.Priority);
  out = PutInt(out, task.PercentCompleteDefinition);
  out = PutDouble(out, task.PercentComplete);
  out = PutInt(out, task.TaskType);
  out = PutInt(out, CompatibleCalendarIndex(parts, task.Calendar));
  out = PutInt(out, task.ProjectNumber);
  out = PutInt(out, task.ExternalUnique);
  x.Took(out);
  x.StoreText(task.CrossProjectLinks);
  out = x.Room(kNumberRunRoom);
  out = PutInt(out, task.ActualStart);
  out = PutInt(out, task.ActualFinish);
  out = PutInt(out, task.TargetStart);
  out = PutInt(out, task.TargetFinish);
  out = PutInt(out, task.NudgeDate);
  out = PutInt(out, task.ConstraintType);
  out = PutInt(out, task.ConstraintDate);
  out = PutInt(out, task.Reserved11);
  out = PutInt(out, task.InterimActStart);
  out = PutInt(out, task.InterimActFinish);
  out = PutInt(out, task.InterimRemainingDuration);
  x.Took(out);
  x.StoreBytes(check);

  out = x.Room(kNumberRunRoom);
  out = PutInt(out, task.PredecessorCount);
  out = PutInt(out, task.SuccessorCount);
  out = PutBool(out, task.AlwaysCritical);
  out = PutInt(out, task.Reserved7);
  out = PutInt(out, task.Reserved1);
  out = PutInt(out, task.SummaryAssignmentCount);
  out = PutInt(out, task.Reserved17);
  out = PutInt(out, task.Reserved12To15[3]);
  out = PutInt(out, task.FirstLink);
  out = PutInt(out, task.FirstAssignment);
  out = PutInt(out, task.AssignmentCount);
  x.Took(out);
  x.StoreText(task.Notes1);
  x.StoreText(task.Notes2);
  x.StoreText(task.Notes3);
  out = x.Room(kNumberRunRoom);
  out = PutInt(out, task.Reserved12To15[0]);
  out = PutDouble(out, task.CriticalityIndex);
  out = PutInt(out, task.DurationRisk);
  out = PutInt(out, task.MeanStart);
  out = PutInt(out, task.MeanFinish);
  out = PutDouble(out, task.MeanDuration);
  out = PutDouble(out, task.DurationStdDeviation);
  out = PutDouble(out, task.DurationSensitivity);
  out = PutDouble(out, task.MeanCost);
  out = PutDouble(out, task.CostStdDeviation);
  out = PutDouble(out, task.CostSensitivity);
  out = PutInt(out, task.LinksRisk);
  out = PutInt(out, task.BranchRisk);
  out = PutDouble(out, task.DurationCruciality);
  out = PutDouble(out, task.PercentageTaskExisted);
  out = PutBool(out, task.IgnoreTask);
  out = PutInt(out, task.Reserved12To15[1]);
  out = PutInt(out, task.Reserved12To15[2]);
  out = PutInt(out, task.ExistenceRisk);
  out = PutDouble(out, task.ScheduleSensitivityIndex);
  out = PutDouble(out, task.ElapsedDurationStdDeviation);
  out = PutDouble(out, task.ElapsedMeanDuration);
  out = PutInt(out, task.FirstSplit);
  out = PutInt(out, task.SplitCount);
  out = PutInt(out, task.SplitMode);
  out = PutInt(out, task.MaxSplitAllowed);
  out = PutInt(out, task.MinDurationPerWorkPeriod);
  out = PutInt(out, task.MaxDurationPerNonWorkPeriod);
  out = PutInt(out, task.FontStyle);
  static_assert(std::tuple_size_v<decltype(task.RowStyle)> == 5, "the longest run of numbers counts five row styles");
  for (const std::int32_t style : task.RowStyle) out = PutInt(out, style);
  out = PutInt(out, task.RowStyleValue);
  out = PutInt(out, task.IndividualStyleValue);
  x.Took(out);
  std::size_t fieldSlot = 0;
  for (CFieldName& reference : task.BarTexts) ExchangeFieldName(x, parts.taskFields, reference, fieldSlot++);
  for (CFieldName& reference : task.ExtraBarTexts) ExchangeFieldName(x, parts.taskFields, reference, fieldSlot++);
  x.Took(PutBool(x.Room(kNumberRunRoom), task.Bookmark));
  x.StoreText(task.ReservedText4);
  x.StoreBytes(check);

  std::size_t styleSlot = 0;
  for (ShapeStyle& style : task.ShapeStyles) ExchangeShapeStyle(x, style, styleSlot++);
  ExchangeUserFieldValues(x, task);
  x.StoreBytes(check);

  // The extra values, built on the stack unless a long group code needs
  // more.
  std::array<char, 256> extraOnStack;
  std::string extraOnHeap;
  char* extra = extraOnStack.data();
  if (ExtraValuesRoom(task) > extraOnStack.size()) {
    extraOnHeap.resize(ExtraValuesRoom(task));
    extra = extraOnHeap.data();
  }
  const char* extraEnd = PutTaskExtraValues(extra, task);
  x.StoreText(std::string_view(extra, static_cast<std::size_t>(extraEnd - extra)));
  x.StoreBytes(check);
  // The record ends with gathered bytes.
  x.Flush();
}

}  // namespace

void AdjustTaskAfterReading(CTask& task) {
  const bool milestone = IsMilestoneTaskType(task.TaskType);
  if (milestone) {
    // A zero-length task finishes in the period before it starts.
    if (task.ActualStart == task.ActualFinish && task.ActualStart > 0) --task.ActualFinish;
    if (task.TargetStart == task.TargetFinish && task.TargetStart > 0) --task.TargetFinish;
  }
  // Recomputed from the assignments.
  task.RemainingCost = 0.0;
  task.EarnedCost = 0.0;
  task.ActualCost = 0.0;
  if (milestone && task.ActualStart > 0) task.PercentComplete = 100.0;
}

int CompatibleCalendarIndex(const PlanFileParts& parts, int calendar) {
  if (calendar != -1) return calendar;
  return parts.calendars.FindCalendar(LoadResString(kStrSevenDayCalendarName));
}

std::string BuildTaskExtraValues(const CTask& task) {
  // Every task writes one: the section and its six numbers go straight
  // into one block.
  std::string text(ExtraValuesRoom(task), '\0');
  text.resize(static_cast<std::size_t>(PutTaskExtraValues(text.data(), task) - text.data()));
  return text;
}

void ReadTaskExtraValues(std::string_view text, CTask& task) {
  const ExtraEntries entries = FindExtraEntries(text);
  const auto number = [&entries](ExtraKey key, int defaultValue) {
    const std::string_view value = entries[key];
    return value.empty() ? defaultValue : ParseIntPrefix(value);
  };
  task.GroupCode = std::string(entries[kExtraGroupCode]);
  task.CanStretch = number(kExtraCanStretch, -1);
  task.IndividualStyleValue2 = number(kExtraStyle2, 0);
  task.JustInTimeStart = number(kExtraJustInTimeStart, 0);
  task.JustInTimeFinish = number(kExtraJustInTimeFinish, 0);
  task.IndividualStyleValue3 = number(kExtraStyle3, -1);
  const int calendar = number(kExtraCalendar, kKeepRecordCalendar);
  if (calendar != kKeepRecordCalendar) task.Calendar = calendar;
  task.SavedRemainingDuration = number(kExtraIgnoredDuration, 0);
  task.SavedNudgeDate = number(kExtraIgnoredNudge, 0);
}

std::string ShapeStyleToText(const ShapeStyle& style) { return style.ToString(); }

void ShapeStyleFromText(std::string_view text, ShapeStyle& style) {
  // Every task has three: the items are read where they stand. '|' is
  // ASCII, so a byte search never splits a UTF-8 character.
  std::size_t begin = 0;
  for (std::size_t i = 0; i < style.Values.size() && begin < text.size(); ++i) {
    const std::size_t bar = text.find('|', begin);
    const std::string_view item = text.substr(begin, bar == std::string_view::npos ? std::string_view::npos : bar - begin);
    if (!item.empty()) style.Values[i] = ParseIntPrefix(item);
    if (bar == std::string_view::npos) break;
    begin = bar + 1;
  }
}

void SerializeTask(PlanFileParts& parts, CTask& task) {
  StoredTaskTexts texts;
  SerializeTask(parts, task, texts);
}

void SerializeTask(PlanFileParts& parts, CTask& task, StoredTaskTexts& texts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = *values.GetArchive();
  TaskExchange x(archive, values, texts);
  if (x.Storing()) return StoreTaskRecord(parts, task, x);

  x.Text(task.ID);
  x.Text(task.Description);
  x.Text(task.WBS);
  x.Text(task.OBS);
  x.Text(task.Comment);
  x.Check(6);

  x.Int(task.RemainingDuration);
  x.Int(task.OriginalDuration);
  x.Int(task.Priority);
  x.Int(task.PercentCompleteDefinition);
  x.Double(task.PercentComplete);
  x.Int(task.TaskType);
  std::int32_t calendar = 0;
  x.Int(calendar);
  task.Calendar = calendar;
  x.Int(task.ProjectNumber);
  x.Int(task.ExternalUnique);
  x.Text(task.CrossProjectLinks);
  x.Int(task.ActualStart);
  x.Int(task.ActualFinish);
  x.Int(task.TargetStart);
  x.Int(task.TargetFinish);
  x.Int(task.NudgeDate);
  x.Int(task.ConstraintType);
  x.Int(task.ConstraintDate);
  x.Int(task.Reserved11);
  x.Int(task.InterimActStart);
  x.Int(task.InterimActFinish);
  x.Int(task.InterimRemainingDuration);
  x.Check(28);

  x.Int(task.PredecessorCount);
  x.Int(task.SuccessorCount);
  x.Bool(task.AlwaysCritical);
  x.Int(task.Reserved7);
  x.Int(task.Reserved1);
  x.Int(task.SummaryAssignmentCount);
  x.Int(task.Reserved17);
  x.Int(task.Reserved12To15[3]);
  x.Int(task.FirstLink);
  x.Int(task.FirstAssignment);
  x.Int(task.AssignmentCount);
  x.Text(task.Notes1);
  x.Text(task.Notes2);
  x.Text(task.Notes3);
  x.Int(task.Reserved12To15[0]);
  x.Double(task.CriticalityIndex);
  x.Int(task.DurationRisk);
  x.Int(task.MeanStart);
  x.Int(task.MeanFinish);
  x.Double(task.MeanDuration);
  x.Double(task.DurationStdDeviation);
  x.Double(task.DurationSensitivity);
  x.Double(task.MeanCost);
  x.Double(task.CostStdDeviation);
  x.Double(task.CostSensitivity);
  x.Int(task.LinksRisk);
  x.Int(task.BranchRisk);
  x.Double(task.DurationCruciality);
  x.Double(task.PercentageTaskExisted);
  x.Bool(task.IgnoreTask);
  x.Int(task.Reserved12To15[1]);
  x.Int(task.Reserved12To15[2]);
  x.Int(task.ExistenceRisk);
  x.Double(task.ScheduleSensitivityIndex);
  x.Double(task.ElapsedDurationStdDeviation);
  x.Double(task.ElapsedMeanDuration);
  x.Int(task.FirstSplit);
  x.Int(task.SplitCount);
  x.Int(task.SplitMode);
  x.Int(task.MaxSplitAllowed);
  x.Int(task.MinDurationPerWorkPeriod);
  x.Int(task.MaxDurationPerNonWorkPeriod);
  x.Int(task.FontStyle);
  for (std::int32_t& style : task.RowStyle) x.Int(style);
  x.Int(task.RowStyleValue);
  x.Int(task.IndividualStyleValue);
  std::size_t fieldSlot = 0;
  for (CFieldName& reference : task.BarTexts) ExchangeFieldName(x, parts.taskFields, reference, fieldSlot++);
  for (CFieldName& reference : task.ExtraBarTexts) ExchangeFieldName(x, parts.taskFields, reference, fieldSlot++);
  x.Bool(task.Bookmark);
  x.Text(task.ReservedText4);
  x.Check(87);

  std::size_t styleSlot = 0;
  for (ShapeStyle& style : task.ShapeStyles) ExchangeShapeStyle(x, style, styleSlot++);
  ExchangeUserFieldValues(x, task);
  x.Check(93);

  std::string extra;
  x.Text(extra);
  ReadTaskExtraValues(extra, task);
  x.Check(95);
  // The record ends with gathered bytes.
  x.Flush();

  AdjustTaskAfterReading(task);
}

}  // namespace quel
