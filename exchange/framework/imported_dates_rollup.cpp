#include "exchange/framework/imported_dates_rollup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// One imported date field: found by name for reading; for writing, the
// field the by-name setter would take (added on the first write when the
// plan has none of that name). Every task's value is read from the plan
// once. A write to the date field that is read is what the next read
// gives; any other write makes the next read of that task go to the plan
// again.
class ImportedDateField {
 public:
  ImportedDateField(CBrenmoDoc& plan, unsigned int nameString, int type)
      : plan_(plan),
        name_(LoadResString(nameString)),
        type_(type),
        known_(static_cast<std::size_t>(plan.GetTaskCount()), 0),
        values_(known_.size(), 0) {
    Find();
  }
  int Read(int index) {
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= known_.size()) {
      known_.resize(slot + 1, 0);
      values_.resize(slot + 1, 0);
    }
    if (known_[slot] == 0) {
      values_[slot] = readId_ < 0 ? 0 : ReadFromPlan(*plan_.GetTask(index));
      known_[slot] = 1;
    }
    return values_[slot];
  }
  void Write(int index, int value) {
    if (writeId_ < 0) {
      writeId_ = plan_.GetTaskFields().FindOrAddUserField(name_, type_);
      Find();
      known_.assign(known_.size(), 0);
    }
    plan_.SetTaskUserFieldInt(*plan_.GetTask(index), writeId_, value);
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= known_.size()) return;
    const int readType = plan_.GetTaskFields().GetField(readId_).Type;
    known_[slot] = writeId_ == readId_ && (readType == kFieldTypeStartDate || readType == kFieldTypeFinishDate) ? 1 : 0;
    values_[slot] = value;
  }
  // Whether the summary's date gives way to the task's.
  bool Replaces(int task, int summary) const {
    if (task == 0) return false;
    if (summary == 0) return true;
    return type_ == kFieldTypeStartDate ? task < summary : task > summary;
  }

 private:
  void Find() {
    readsDates_ = false;
    if (!plan_.GetTaskFields().FindUserFieldByName(readId_, name_)) readId_ = -1;
    if (readId_ < 0) return;
    const CTaskField& field = plan_.GetTaskFields().GetField(readId_);
    guid_ = field.Guid;
    readsDates_ = field.Type == kFieldTypeStartDate || field.Type == kFieldTypeFinishDate;
  }

  // The plan's date value of the read field. The field is resolved once;
  // tasks read from one file hold the same fields, so a task's value is
  // looked for first where the previous task held it, then by its GUID.
  // A value that is not a plain decimal date number is read as the plan
  // reads it.
  int ReadFromPlan(const CTask& task) {
    if (!readsDates_) return 0;
    const TaskUserFieldValues& held = task.UserFieldValues;
    const CTaskFieldAssigned* value = nullptr;
    if (hint_ < held.size() && held.begin()[static_cast<std::ptrdiff_t>(hint_)].Guid == guid_) {
      value = &held.begin()[static_cast<std::ptrdiff_t>(hint_)];
    } else {
      value = held.Find(guid_);
      if (value == nullptr) return 0;
      hint_ = static_cast<std::size_t>(value - &*held.begin());
    }
    const std::string_view text = value->GetValue();
    // Most values are a few plain digits: read here, without the general
    // conversion.
    if (!text.empty() && text.size() <= 9) {
      int digits = 0;
      bool plain = true;
      for (const char c : text) {
        if (c < '0' || c > '9') {
          plain = false;
          break;
        }
        digits = digits * 10 + (c - '0');
      }
      if (plain) return digits;
    }
    int date = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), date);
    if (error == std::errc() && end == text.data() + text.size()) return date;
    return plan_.GetTaskDateField(readId_, task, false, 0);
  }

  CBrenmoDoc& plan_;
  std::string name_;
  int type_;
  int readId_ = -1;
  int writeId_ = -1;
  std::string guid_;
  bool readsDates_ = false;
  std::size_t hint_ = 0;
  // Whether a task's value is known (a byte each: asked several times per task).
  std::vector<unsigned char> known_;
  std::vector<int> values_;
};

}  // namespace

void RollUpImportedDates(CBrenmoDoc& plan, int taskCount) {
  std::array<ImportedDateField, 4> fields{ImportedDateField(plan, kStrImportedEarlyStart, kFieldTypeStartDate),
                                          ImportedDateField(plan, kStrImportedLateStart, kFieldTypeStartDate),
                                          ImportedDateField(plan, kStrImportedEarlyFinish, kFieldTypeFinishDate),
                                          ImportedDateField(plan, kStrImportedLateFinish, kFieldTypeFinishDate)};
  const int count = std::min(taskCount, plan.GetTaskCount());
  // Each task's parent, asked once: the values written leave the hierarchy
  // as it is.
  std::vector<int> parents(static_cast<std::size_t>(plan.GetTaskCount()));
  for (std::size_t t = 0; t < parents.size(); ++t) parents[t] = plan.GetParentTaskIndex(static_cast<int>(t));
  const auto parentOf = [&parents](int task) {
    return task >= 0 && static_cast<std::size_t>(task) < parents.size() ? parents[static_cast<std::size_t>(task)] : -1;
  };
  for (int i = 0; i < count; ++i) {
    std::array<int, 4> values{};
    for (std::size_t f = 0; f < fields.size(); ++f) values[f] = fields[f].Read(i);
    // A damaged hierarchy that loops ends the walk after as many steps as
    // the plan has tasks. A summary met before this task that keeps its
    // date has ancestors that keep theirs: its own walk and those of the
    // tasks that gave it a date went past them all, and dates only move
    // outward. That field's walk ends there.
    std::array<bool, 4> walking{};
    for (std::size_t f = 0; f < fields.size(); ++f) walking[f] = values[f] != 0;
    int steps = plan.GetTaskCount();
    for (int parent = parentOf(i); parent >= 0 && steps-- > 0; parent = parentOf(parent)) {
      bool any = false;
      for (std::size_t f = 0; f < fields.size(); ++f) {
        if (!walking[f]) continue;
        if (fields[f].Replaces(values[f], fields[f].Read(parent)))
          fields[f].Write(parent, values[f]);
        else if (parent < i)
          walking[f] = false;
        any = any || walking[f];
      }
      if (!any) break;
    }
  }
}

}  // namespace quel
