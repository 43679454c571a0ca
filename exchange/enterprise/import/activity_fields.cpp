/*
 * Copies the child elements of one activity record into a plain structure that the activities step
 * can use without searching the record again. Numbers and dates are converted by the shared child
 * readers, while texts stay views into the record. Nothing is checked or defaulted here, so the
 * step that uses the fields handles absent values itself.
 */
#include "exchange/enterprise/import/activity_fields.h"

#include "exchange/enterprise/import/activity_links/risk_input_rules.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"

namespace quel::enterprise {

// The category supplies the element names, so the same code reads any category. Both baseline
// figures are returned as read, with no choice made between them.
std::array<double, 4> ReadCostFigures(const AnswerRecord& activity, const CostCategory& category) {
  return {ReadChildDouble(activity, category.remainingChild), ReadChildDouble(activity, category.actualChild),
          ReadChildDouble(activity, category.baselineChild), ReadChildDouble(activity, category.baselineFallbackChild)};
}

ActivityFields ReadActivityFields(const AnswerRecord& activity, bool expenses) {
  ActivityFields fields;
  fields.objectId = ReadChildInt(activity, "ObjectId");
  fields.type = ReadChildInt(activity, "Type");
  fields.calendarObjectId = ReadChildInt(activity, "CalendarObjectId");
  fields.durationType = ReadChildInt(activity, "DurationType");
  // The step compares both durations with kAbsentDouble: an absent remaining duration becomes 0
  // hours with a log line, and an absent baseline takes the task's remaining duration.
  fields.remainingHours = ReadChildDouble(activity, "RemainingDuration");
  fields.baselineHours = ReadChildDouble(activity, "BaselinePlannedDuration");
  fields.plannedTotalCost = ReadChildDouble(activity, "PlannedTotalCost");
  fields.actualStart = ReadChildDate(activity, "ActualStartDate");
  fields.actualFinish = ReadChildDate(activity, "ActualFinishDate");
  fields.baselineStart = ReadChildDate(activity, "BaselineStartDate");
  fields.baselineFinish = ReadChildDate(activity, "BaselineFinishDate");
  fields.constraintDate = ReadChildDate(activity, "PrimaryConstraintDate");
  fields.earlyStart = ReadChildDate(activity, "EarlyStartDate");
  fields.lateStart = ReadChildDate(activity, "LateStartDate");
  fields.earlyFinish = ReadChildDate(activity, "EarlyFinishDate");
  fields.lateFinish = ReadChildDate(activity, "LateFinishDate");
  fields.resume = ReadChildDate(activity, "ResumeDate");
  // These views own no text, so the record's storage must outlive the returned fields.
  fields.id = activity.Find("Id").Text();
  fields.name = activity.Find("Name").Text();
  fields.wbsObjectId = activity.Find("WBSObjectId").Text();
  fields.projectObjectId = activity.Find("ProjectObjectId").Text();
  fields.constraintType = activity.Find("PrimaryConstraintType").Text();
  if (expenses) fields.expenseCosts = ReadCostFigures(activity, CostCategories()[kExpensesCategory]);
  return fields;
}

}  // namespace quel::enterprise
