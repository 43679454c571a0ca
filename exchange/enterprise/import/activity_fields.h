#pragma once
// What the activities step reads of each activity, read from its record
// apart from the step: where the answer is read while the bridge writes it,
// on the threads that read its parts. Texts are the record's own, as they
// stand (the step decodes them).
#include <array>
#include <string_view>
#include <vector>

#include "core/dates/ole_date_time.h"

namespace quel::enterprise {

class AnswerRecord;

struct ActivityFields {
  int objectId = 0;
  int type = 0;
  int calendarObjectId = 0;
  int durationType = 0;
  double remainingHours = 0.0;
  double baselineHours = 0.0;
  double plannedTotalCost = 0.0;
  OleDateTime actualStart, actualFinish, baselineStart, baselineFinish, constraintDate;
  OleDateTime earlyStart, lateStart, earlyFinish, lateFinish, resume;
  std::string_view id, name, wbsObjectId, projectObjectId, constraintType;
  // The expense figures of the cost step (CostFigures), when asked for.
  std::array<double, 4> expenseCosts{};
};

// The fields as ReadChildInt, ReadChildDouble, ReadChildDate and
// ReadChildTextPlain read them; the expense figures with `expenses` (else
// they stay 0).
ActivityFields ReadActivityFields(const AnswerRecord& activity, bool expenses);

struct CostCategory;
// One cost category's figures of the activity: remaining, actual, first
// and second baseline, each as ReadChildDouble reads it.
std::array<double, 4> ReadCostFigures(const AnswerRecord& activity, const CostCategory& category);

}  // namespace quel::enterprise
