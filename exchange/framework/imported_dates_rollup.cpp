#include "exchange/framework/imported_dates_rollup.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// One imported date field: found by name for reading; for writing, the
// field the by-name setter would take (added on the first write when the
// plan has none of that name).
class ImportedDateField {
 public:
  ImportedDateField(CBrenmoDoc& plan, unsigned int nameString, int type)
      : plan_(plan), name_(LoadResString(nameString)), type_(type) {
    Find();
  }
  int Read(const CTask& task) const { return readId_ < 0 ? 0 : plan_.GetTaskDateField(readId_, task, false, 0); }
  void Write(CTask& task, int value) {
    if (writeId_ < 0) {
      writeId_ = plan_.GetTaskFields().FindOrAddUserField(name_, type_);
      Find();
    }
    plan_.SetTaskUserFieldInt(task, writeId_, value);
  }
  // Whether the summary's date gives way to the task's.
  bool Replaces(int task, int summary) const {
    if (task == 0) return false;
    if (summary == 0) return true;
    return type_ == kFieldTypeStartDate ? task < summary : task > summary;
  }

 private:
  void Find() {
    if (!plan_.GetTaskFields().FindUserFieldByName(readId_, name_)) readId_ = -1;
  }

  CBrenmoDoc& plan_;
  std::string name_;
  int type_;
  int readId_ = -1;
  int writeId_ = -1;
};

}  // namespace

void RollUpImportedDates(CBrenmoDoc& plan, int taskCount) {
  std::array<ImportedDateField, 4> fields{ImportedDateField(plan, kStrImportedEarlyStart, kFieldTypeStartDate),
                                          ImportedDateField(plan, kStrImportedLateStart, kFieldTypeStartDate),
                                          ImportedDateField(plan, kStrImportedEarlyFinish, kFieldTypeFinishDate),
                                          ImportedDateField(plan, kStrImportedLateFinish, kFieldTypeFinishDate)};
  const int count = std::min(taskCount, plan.GetTaskCount());
  for (int i = 0; i < count; ++i) {
    const CTask& task = *plan.GetTask(i);
    std::array<int, 4> values{};
    for (std::size_t f = 0; f < fields.size(); ++f) values[f] = fields[f].Read(task);
    // A damaged hierarchy that loops ends the walk after as many steps as
    // the plan has tasks.
    int steps = plan.GetTaskCount();
    for (int parent = plan.GetParentTaskIndex(i); parent >= 0 && steps-- > 0;
         parent = plan.GetParentTaskIndex(parent)) {
      CTask& summary = *plan.GetTask(parent);
      for (std::size_t f = 0; f < fields.size(); ++f)
        if (fields[f].Replaces(values[f], fields[f].Read(summary))) fields[f].Write(summary, values[f]);
    }
  }
}

}  // namespace quel
