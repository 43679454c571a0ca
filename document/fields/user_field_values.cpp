// Storing task values of user fields (and of the built-in fields stored the
// same way): the text checked and brought to its stored form by the
// field's type; and reading and writing user-field values by the field's
// name, for importers that know names rather than field ids.
#include "document/fields/user_field_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/fields/task_field_reader.h"
#include "document/fields/task_field_writer.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// A number as an Integer field stores it: toward zero, held to the int
// range (NaN gives 0).
long long TruncatedInteger(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<long long>(std::trunc(std::fmin(std::fmax(value, kLow), kHigh)));
}

// A plain decimal text: digits with at most one point, no more than nine
// digits before the point once its leading zeros are gone and no more than
// six after. A number field stores it as the conversion to a double and
// back would (the nearest double to such a text prints back to it at six
// decimals), without that round trip. False for any other text, and where
// the plan's separators or currency symbol could read it otherwise.
struct PlainDecimal {
  std::string_view whole;  // without leading zeros; empty for zero
  std::string_view fraction;
};

bool ReadPlainDecimal(std::string_view text, const PlanNumberFormat& numbers, PlainDecimal& out) {
  if (numbers.IsRegional()) return false;
  const std::string& symbol = numbers.Settings().currencySymbol;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!symbol.empty() && (digit(symbol.front()) || symbol.front() == '.')) return false;
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return false;
  const auto digitsOnly = [&digit](std::string_view part) { return std::all_of(part.begin(), part.end(), digit); };
  if (!digitsOnly(whole) || !digitsOnly(fraction) || fraction.size() > 6) return false;
  out.whole = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
  out.fraction = fraction;
  return out.whole.size() <= 9;
}

// Whether a field of the type stores a text as it is typed: every type but
// dates, durations and numbers, and codes unless they are checked.
bool StoresTextAsTyped(int type, bool codeCheck) {
  switch (type) {
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate:
    case kFieldTypeDuration:
    case kFieldTypeInteger:
    case kFieldTypeNumber:
    case kFieldTypeCost:
      return false;
    case kFieldTypeCode:
      return !codeCheck;
    default:
      return true;
  }
}

// Gives the task's value of the field the text, or adds a new value.
void StoreUserFieldValue(CTask& task, const CTaskField& field, std::string_view text) {
  task.UserFieldValues.SetText(field.Guid, field.Type, text);
}

}  // namespace

int CBrenmoDoc::StoredTaskUserFieldValue(const CTask& task, const CTaskField& field, std::string_view text,
                                         bool codeCheck, int durationUnit, bool showMessages,
                                         const TaskFieldColumn* column, std::string& stored) {
  stored.clear();
  if (text.empty()) return 0;
  if (StoresTextAsTyped(field.Type, codeCheck)) {
    stored.assign(text);
    return 0;
  }
  switch (field.Type) {
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate: {
      int date = 0;
      if (!parts_->dates_.ParseDate(text, showMessages, field.Type == kFieldTypeFinishDate, date)) return 1;
      stored = IntToText(date);
      break;
    }
    case kFieldTypeDuration: {
      int subUnits = 0;
      if (!ParseDurationOnCalendar(subUnits, text, true, showMessages, task.Calendar, durationUnit)) return 1;
      stored = IntToText(subUnits);
      break;
    }
    case kFieldTypeInteger:
      if (PlainDecimal plain; ReadPlainDecimal(text, parts_->numberFormat_, plain))
        stored = plain.whole.empty() ? "0" : std::string(plain.whole);
      else
        stored = IntToText(TruncatedInteger(ParseNumber(text, true)));
      break;
    case kFieldTypeNumber:
    case kFieldTypeCost:
      // "%f" with the point, whatever the plan's separators.
      if (PlainDecimal plain; ReadPlainDecimal(text, parts_->numberFormat_, plain)) {
        stored.assign(plain.whole.empty() ? std::string_view("0") : plain.whole);
        stored += '.';
        stored += plain.fraction;
        stored.append(6 - plain.fraction.size(), '0');
      } else {
        stored = FormatDouble(ParseNumber(text, true));
      }
      break;
    case kFieldTypeCode:
      // A checked code (the others are stored as typed): a text that names
      // no code value leaves `stored` empty, and the task's value is removed.
      if (column != nullptr && column->format == kCodeColumnShowsDescription) {
        const int index = field.FindCodeValueText(text);
        if (index >= 0) stored = field.GetCodeValue(index);
      } else {
        stored.assign(text);
        if (field.FindCodeValue(stored) < 0) stored.clear();
      }
      break;
    default:
      // Stored as typed, above.
      break;
  }
  return 0;
}

int CBrenmoDoc::SetTaskUserFieldValue(CTask& task, int fieldId, std::string_view text, bool codeCheck,
                                      int durationUnit, bool showMessages, const TaskFieldColumn* column) {
  if (fieldId < 0 || fieldId >= parts_->taskFields_.GetCount()) return 0;
  const CTaskField& field = parts_->taskFields_.GetField(fieldId);
  std::string stored;
  if (StoredTaskUserFieldValue(task, field, text, codeCheck, durationUnit, showMessages, column, stored) != 0)
    return 1;
  if (stored.empty())
    task.UserFieldValues.erase(field.Guid);
  else
    StoreUserFieldValue(task, field, stored);
  return 0;
}

// ---- By name ----------------------------------------------------------------------

std::string CBrenmoDoc::GetTaskUserFieldTextByName(const CTask& task, std::string_view name) const {
  int id = -1;
  if (!parts_->taskFields_.FindUserFieldByName(id, name)) return {};
  const TaskFieldReader reader(TaskFieldReaderSources{parts_->records_, parts_->calendars_, parts_->splits_, parts_->dates_, parts_->numberFormat_,
                                                      parts_->taskFields_, parts_->settings_, parts_->planInfo_, parts_->workingTime_, nullptr});
  return reader.GetTaskFieldText(id, task, -1, -1, false, 0);
}

int CBrenmoDoc::GetTaskUserDateByName(const CTask& task, std::string_view name) const {
  int id = -1;
  if (!parts_->taskFields_.FindUserFieldByName(id, name)) return 0;
  const TaskFieldReader reader(TaskFieldReaderSources{parts_->records_, parts_->calendars_, parts_->splits_, parts_->dates_, parts_->numberFormat_,
                                                      parts_->taskFields_, parts_->settings_, parts_->planInfo_, parts_->workingTime_, nullptr});
  return reader.GetTaskDateField(id, task, false, 0);
}

int CBrenmoDoc::SetTaskUserFieldTextByName(CTask& task, std::string_view name, int type, std::string_view text,
                                           bool codeCheck) {
  // A field without a name could never be found again.
  if (name.empty()) return 1;
  return SetTaskUserFieldText(task, parts_->taskFields_.FindOrAddUserField(name, type), text, codeCheck);
}

void CBrenmoDoc::SetTaskUserFieldIntByName(CTask& task, std::string_view name, int type, int value) {
  if (name.empty()) return;
  SetTaskUserFieldInt(task, parts_->taskFields_.FindOrAddUserField(name, type), value);
}

int CBrenmoDoc::SetTaskUserFieldText(CTask& task, int fieldId, std::string_view text, bool codeCheck) {
  return SetTaskUserFieldValue(task, fieldId, text, codeCheck, 0, false, nullptr);
}

void CBrenmoDoc::SetTaskUserFieldInt(CTask& task, int fieldId, int value) {
  if (fieldId < 0 || fieldId >= parts_->taskFields_.GetCount()) return;
  // Whatever the field's type, the plain decimal integer.
  StoreUserFieldValue(task, parts_->taskFields_.GetField(fieldId), IntToText(value));
}

// ---- Many at once ----------------------------------------------------------------

TaskUserFieldBatch::TaskUserFieldBatch(CBrenmoDoc& plan) : plan_(plan), fields_(plan.GetTaskFields()) {}

void TaskUserFieldBatch::Add(int task, int fieldId, std::string_view stored) {
  pending_.push_back(Pending{static_cast<std::uint32_t>(task), static_cast<std::uint32_t>(fieldId), texts_.size(),
                             stored.size()});
  texts_.append(stored);
}

int TaskUserFieldBatch::SetText(int task, int fieldId, std::string_view text, bool codeCheck) {
  if (task < 0 || task >= plan_.GetTaskCount()) return 0;
  if (fieldId < 0 || fieldId >= fields_.GetCount()) return 0;
  const CTaskField& field = fields_.GetField(fieldId);
  // Most texts are stored as they come: without a copy of their own (an
  // empty text removes the task's value, as StoredTaskUserFieldValue has it).
  if (StoresTextAsTyped(field.Type, codeCheck)) {
    Add(task, fieldId, text);
    return 0;
  }
  if (plan_.StoredTaskUserFieldValue(*plan_.GetTask(task), field, text, codeCheck, 0, false, nullptr, scratch_) != 0)
    return 1;
  Add(task, fieldId, scratch_);
  return 0;
}

void TaskUserFieldBatch::SetInt(int task, int fieldId, int value) {
  if (task < 0 || task >= plan_.GetTaskCount()) return;
  if (fieldId < 0 || fieldId >= fields_.GetCount()) return;
  // The plain decimal integer, as IntToText gives it.
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  Add(task, fieldId, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void TaskUserFieldBatch::Reserve(std::size_t values, std::size_t textBytes) {
  pending_.reserve(pending_.size() + values);
  texts_.reserve(texts_.size() + textBytes);
}

void TaskUserFieldBatch::Commit() {
  if (pending_.empty()) return;
  const CTaskFields& fields = fields_;
  const auto guidOf = [&fields](std::size_t field) -> const std::string& {
    return fields.GetField(static_cast<int>(field)).Guid;
  };
  // Each field's place in the order of the GUID texts, found once per
  // field; fields of one GUID share a place, as they share a task's value.
  std::vector<std::uint32_t> rankOf(static_cast<std::size_t>(fields.GetCount()), 0);
  std::vector<bool> seen(rankOf.size(), false);
  std::vector<std::size_t> used;
  for (const Pending& pending : pending_)
    if (!seen[pending.field]) {
      seen[pending.field] = true;
      used.push_back(pending.field);
    }
  std::sort(used.begin(), used.end(), [&guidOf](std::size_t a, std::size_t b) { return guidOf(a) < guidOf(b); });
  for (std::size_t i = 0; i < used.size(); ++i)
    rankOf[used[i]] =
        i > 0 && guidOf(used[i]) == guidOf(used[i - 1]) ? rankOf[used[i - 1]] : static_cast<std::uint32_t>(i);
  // Each field's GUID and type, read once per field.
  struct FieldFacts {
    std::string_view guid;
    int type = 0;
  };
  std::vector<FieldFacts> facts(rankOf.size());
  for (const std::size_t field : used) {
    const CTaskField& definition = fields.GetField(static_cast<int>(field));
    facts[field] = FieldFacts{definition.Guid, definition.Type};
  }
  // The values by task and, within a task, by rank, those of one rank in
  // the order they were set: counted out by rank first, then by task, each
  // pass keeping the order of the one before.
  struct Entry {
    std::uint32_t rank;
    std::uint32_t pending;
  };
  std::vector<std::uint32_t> byRank(pending_.size());
  {
    std::vector<std::uint32_t> rankStart(used.size() + 1, 0);
    for (const Pending& pending : pending_) ++rankStart[rankOf[pending.field] + 1];
    for (std::size_t r = 0; r < used.size(); ++r) rankStart[r + 1] += rankStart[r];
    for (std::size_t i = 0; i < pending_.size(); ++i)
      byRank[rankStart[rankOf[pending_[i].field]]++] = static_cast<std::uint32_t>(i);
  }
  const auto tasks = static_cast<std::size_t>(plan_.GetTaskCount());
  std::vector<std::uint32_t> start(tasks + 1, 0);
  for (const Pending& pending : pending_) ++start[pending.task + 1];
  for (std::size_t t = 0; t < tasks; ++t) start[t + 1] += start[t];
  std::vector<Entry> order(pending_.size());
  {
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const std::uint32_t i : byRank)
      order[next[pending_[i].task]++] = Entry{rankOf[pending_[i].field], i};
  }
  std::vector<TaskUserFieldValues::Incoming> values;
  std::vector<std::size_t> removed;
  for (std::size_t t = 0; t < tasks; ++t) {
    const std::size_t first = start[t];
    const std::size_t last = start[t + 1];
    if (first == last) continue;
    values.clear();
    removed.clear();
    for (std::size_t at = first; at < last; ++at) {
      if (at + 1 < last && order[at + 1].rank == order[at].rank) continue;
      const Pending& pending = pending_[order[at].pending];
      if (pending.length == 0) {
        removed.push_back(pending.field);
      } else {
        const FieldFacts& field = facts[pending.field];
        values.push_back({field.guid, field.type, std::string_view(texts_).substr(pending.offset, pending.length)});
      }
    }
    TaskUserFieldValues& held = plan_.GetTask(static_cast<int>(t))->UserFieldValues;
    held.StoreSorted(values);
    for (const std::size_t field : removed) held.erase(guidOf(field));
  }
  pending_.clear();
  texts_.clear();
}

}  // namespace quel
