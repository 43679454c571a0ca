/*
 * Moves what the old plan kept in task cost slots, in a stored definition string and in task notes
 * into user fields, assignments and code lists. Each conversion works on the loaded document in
 * place, and leaves the plan without new fields or resources when it finds nothing to convert. The
 * two cost conversions read different slots of LegacyCosts: slot 0 is the budget, slots 1 to 3 are
 * the entered costs and are cleared once taken over.
 */
#include "document/files/v7/v7_conversions.h"

#include <string>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/ini_text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "platform/dont_tell_me.h"

namespace quel {

namespace {

constexpr std::string_view kCostAdjustmentResource = "ENT_COST_ADJUSTMENT";
constexpr std::string_view kTitleToken = "-TITLE-";
constexpr std::string_view kTrimmed = "\t\n ";
constexpr int kEnteredCostBit = 0x01;
constexpr int kEnteredActualBit = 0x04;

// Each caller passes its own key, so the two messages are told apart when the prompt looks up
// whether to appear.
void TellOnce(CBrenmoDoc& document, unsigned int text, std::string_view key) {
  PromptRequest request;
  request.caption = LoadResString(kStrV7ConversionCaption);
  request.text = LoadResString(text);
  request.icon = PromptIcon::Information;
  request.dontTellMeKey = std::string(key);
  AskWithDontTellMe(document.Context(), request);
}

}  // namespace

void ConvertEnteredBudgetsV7(CBrenmoDoc& document) {
  PlanRecords& records = document.GetRecords();
  bool any = false;
  // This first pass changes nothing; it keeps a plan without any entered budget from gaining an
  // empty field and a message.
  records.Tasks().ForEach([&](CTask& task) { any = any || task.LegacyCosts[0] != 0.0; });
  if (!any) return;
  const std::string name = LoadResString(kStrV7ImportedBudget);
  CTaskFields& fields = document.GetTaskFields();
  const int id = fields.FindOrAddUserField(name, kFieldTypeCost);
  records.Tasks().ForEach([&](CTask& task) {
    if (task.LegacyCosts[0] == 0.0) return;
    // The amount goes through the document's decimal text because a user field value is set from
    // text.
    task.SetUserFieldValue(CTaskFieldAssigned(fields.GetField(id), document.FormatDecimalTrimmed(task.LegacyCosts[0])));
  });
  TellOnce(document, kStrV7EnteredBudgets, "v7ImportBudgetCost");
}

int AddUniqueResource(CBrenmoDoc& document, std::string_view name, std::string_view description, int calendar) {
  std::string unique(name);
  int found = -1;
  // The plain name is tried before any counter. With ENT_COST_ADJUSTMENT and ENT_COST_ADJUSTMENT1
  // both taken, the loop ends on ENT_COST_ADJUSTMENT2.
  for (int counter = 1; document.FindResourceIndexById(unique, found); ++counter)
    unique = std::string(name) + std::to_string(counter);
  document.AddResource(unique, description, 3, 1.0, calendar, false, true, false);
  return document.GetRecords().GetResourceCount() - 1;
}

void ConvertEnteredCostsV7(CBrenmoDoc& document) {
  const std::string sevenDay = LoadResString(kStrSevenDayCalendarName);
  // The calendar is looked for by the document's own index, then by name, and is added as the last
  // resort.
  int calendar = document.GetSevenDayCalendar();
  if (calendar < 0) calendar = document.FindCalendar(sevenDay);
  if (calendar < 0 && document.AddCalendar(sevenDay)) calendar = document.FindCalendar(sevenDay);
  // The resource is made before it is known to be needed, because every assignment needs its
  // index. It is deleted below when no assignment was inserted.
  const int resource =
      AddUniqueResource(document, kCostAdjustmentResource, LoadResString(kStrV7CostAdjustmentDescription), calendar);
  PlanRecords& records = document.GetRecords();
  // At a unit cost of 1 the amounts assigned below can be the cost figures themselves.
  records.GetResource(resource)->UnitCost = 1.0;
  bool inserted = false;
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    CTask& task = *records.GetTask(t);
    CAssignment assignment;
    document.NewAssignmentFromDefaults(assignment, resource);
    const bool cost = (task.LegacyCostsEntered & kEnteredCostBit) != 0;
    const bool actual = (task.LegacyCostsEntered & kEnteredActualBit) != 0;
    // LegacyCostsEntered tells which figures count. A value of 5 has both bits set, so slots 1 and
    // 3 holding 200 and 80 give one assignment with Amount and Remaining 200 and Actual 80.
    if (cost) assignment.Amount = assignment.Remaining = task.LegacyCosts[1];
    if (actual) assignment.Actual = task.LegacyCosts[3];
    // The insertion stands left of the || so that it still runs after an earlier one has set the
    // flag.
    if (cost || actual) inserted = document.InsertAssignment(t, assignment, 0) || inserted;
    // The task is looked up again after the insertion instead of using the earlier reference. Its
    // slots are cleared even when neither bit was set.
    CTask& kept = *records.GetTask(t);
    kept.LegacyCosts[1] = kept.LegacyCosts[2] = kept.LegacyCosts[3] = 0.0;
  }
  if (inserted)
    TellOnce(document, kStrV7EnteredCosts, "v7ImportEnteredCosts");
  else
    document.DeleteResource(resource, true, false, false);
  document.UpdateAssignmentProgress(false);
  document.RollUpSummaryCosts();
}

void ConvertSummaryStructureV7(CBrenmoDoc& document) {
  const std::string definition = document.GetPlanDataValue("ORGANISEMACRO", "ORGANISE", "SummaryStructure", "");
  CTaskFields& fields = document.GetTaskFields();
  // The text after the last bar is not visited as a token of its own.
  const int n = CountTokens(definition, U'|') - 1;
  int current = -1;
  int first = -1;
  for (int p = 0; p < n;) {
    const std::string token = GetToken(definition, p, U'|');
    if (token == kTitleToken) {
      current = fields.FindOrAddUserField(GetToken(definition, p + 1, U'|'), kFieldTypeCode);
      if (first < 0) first = current;
      // A title group takes four tokens: the marker, the field name and two that are passed over.
      // The tokens up to the next marker are pairs of code and description. So
      // "-TITLE-|Region|x|y|N|North|" gives the field Region the code N, described as North.
      p += 4;
    } else if (current >= 0) {
      fields.GetEditableField(current)->AddCodeValue(token, GetToken(definition, p + 1, U'|'));
      p += 2;
    } else {
      // Tokens ahead of the first title have no field to go to, so they are passed one by one
      // until a marker turns up.
      ++p;
    }
  }
  // With no field named the tasks' codes have nowhere to go.
  if (first < 0) return;
  const std::string unknown = MakeLower(LoadResString(kStrUnknown));
  PlanRecords& records = document.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    CTask& task = *records.GetTask(t);
    if (task.Notes2.empty()) continue;
    for (int id = first; id < fields.GetCount(); ++id) {
      CTaskField& field = *fields.GetEditableField(id);
      // The task's notes are read as ini text, with the field's long name as the key. A field
      // without an entry there is left alone.
      const std::string code = GetIniTextValue(task.Notes2, "TaskCodeVALUE", field.LongName, "", kTrimmed);
      if (code.empty()) continue;
      bool known = false;
      for (int c = 0; c < field.GetCodeValueCount() && !known; ++c) known = field.GetCodeValue(c) == code;
      // A task may use a code the definition never listed. It joins the field's list, described by
      // the lower-case "unknown" text, before the task is given it.
      if (!known) field.AddCodeValue(code, unknown);
      document.SetTaskUserFieldTextByName(task, field.LongName, kFieldTypeCode, code, false);
    }
  }
}

}  // namespace quel
