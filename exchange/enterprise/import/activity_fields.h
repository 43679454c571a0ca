#pragma once
// What the activities step reads of each activity, read from its record
// apart from the step: where the answer is read while the bridge writes it,
// on the threads that read its parts. Texts are the record's own, as they
// stand (the step decodes them).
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
};

// The fields as ReadChildInt, ReadChildDouble, ReadChildDate and
// ReadChildTextPlain read them.
ActivityFields ReadActivityFields(const AnswerRecord& activity);

}  // namespace quel::enterprise
