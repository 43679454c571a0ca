/*
 * Prepares a plan copy to hold risk tasks and supplies the record-level steps that fill it. One
 * table names the user fields with their types; it drives both the creation of the fields and the
 * later writes by name, so the two stay in step. A second table drives the risk resources, whose
 * indexes are handed back for the cost assignments made later. Tasks and assignments are built
 * from the plan's defaults and addressed by index, and the helpers answer a refused insertion with
 * -1, which callers test before they use the index.
 */
#include "register/build/impacted_plan_contents.h"

#include <memory>
#include <string>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "risk/risk.h"

namespace quel {
namespace {

struct BuilderFieldRow {
  const char* name;
  int type;
};

// The fields in the order the plan gets them.
constexpr BuilderFieldRow kBuilderFields[] = {
    {"RiskID", kFieldTypeText},
    {"RiskImpacts", kFieldTypeText},
    {"RiskFirstEvent", kFieldTypeText},
    {"RiskDurationSens", kFieldTypeNumber},
    {"RiskCostSens", kFieldTypeNumber},
    {"RiskEventCounter", kFieldTypeInteger},
    {"RiskStatus", kFieldTypeCode},
    {"RiskOwner", kFieldTypeText},
    {"RiskRBS", kFieldTypeText},
    {"RiskTaskType", kFieldTypeCode},
    {"RiskType", kFieldTypeCode},
    {"RiskTitle", kFieldTypeText},
    {"RiskPreMitProbability", kFieldTypeText},
    {"RiskPreMitScheduleImpact", kFieldTypeText},
    {"RiskPreMitCostImpact", kFieldTypeText},
    {"RiskPreMitScore", kFieldTypeInteger},
    {"RiskPostMitProbability", kFieldTypeText},
    {"RiskPostMitScheduleImpact", kFieldTypeText},
    {"RiskPostMitCostImpact", kFieldTypeText},
    {"RiskPostMitScore", kFieldTypeInteger},
    {"RiskResponse", kFieldTypeText},
    {"RiskResponseTitle", kFieldTypeText},
    {"RiskResponseTotalCost", kFieldTypeCost},
    {"RiskDescription", kFieldTypeText},
    {"RiskCause", kFieldTypeText},
    {"RiskEffect", kFieldTypeText},
    {"RiskManageability", kFieldTypeText},
    {"RiskProximity", kFieldTypeText},
    {"RiskStartDate", kFieldTypeStartDate},
    {"RiskFinishDate", kFieldTypeFinishDate},
    {"RiskExposure", kFieldTypeCost},
    {"RiskQuantified", kFieldTypeText},
    {"RiskNotes", kFieldTypeText},
};

// A name outside the table is treated as text. This covers "Risk" plus a register user field,
// which AddImpactedPlanUserFields creates as text too.
int FieldTypeOf(std::string_view name) {
  for (const BuilderFieldRow& row : kBuilderFields)
    if (name == row.name) return row.type;
  return kFieldTypeText;
}

void AddCodeValues(CBrenmoDoc& copy, std::string_view field, std::initializer_list<std::pair<std::string, std::string>> values) {
  int id = -1;
  // The field may be one the plan had before the build, under the same name but with another type.
  // Only a code field gets values; in the other cases the function leaves the field alone.
  if (!copy.GetTaskFields().FindUserFieldByName(id, field)) return;
  CTaskField* definition = copy.GetTaskFields().GetEditableField(id);
  if (definition == nullptr || definition->Type != kFieldTypeCode) return;
  for (const auto& [code, description] : values) definition->AddCodeValue(code, description);
}

struct RiskResourceRow {
  const char* id;
  unsigned int description;
  double costPerUnit;
  // Quantity of _EXPENSES per unit; 0 for none.
  double expenses;
};

constexpr int kSpreadLoading = 3;
constexpr int kConstantAmount = -1;

// The order matters: _EXPENSES has to stand before the Z rows, because they take it as a
// sub-resource and need its index. The Z rows cost nothing per unit themselves. By these
// quantities 500 units of ZCRI stand for 500 of _EXPENSES, a cost of 500, while 500 units of ZCOI
// stand for -500, a saving.
constexpr RiskResourceRow kRiskResources[] = {
    {"_COST", kStrCostDescription, 1.0, 0.0},
    {"_EXPENSES", kStrExpensesDescription, 1.0, 0.0},
    {"ZMIT", kStrMitigationCostsDescription, 0.0, 1.0},
    {"ZCRI", kStrThreatImpactCostDescription, 0.0, 1.0},
    {"ZCOI", kStrOpportunitySavingDescription, 0.0, -1.0},
};

// Gives an empty name when the risk has no scheme. CheckedRiskLevel turns the stored level into
// the index used for either name array.
std::string LevelName(const CRiskLevel* levels, int level, bool full) {
  if (levels == nullptr) return {};
  const int checked = CheckedRiskLevel(level);
  return full ? levels->fullNames[checked] : levels->shortNames[checked];
}

std::string DateText(const CBrenmoDoc& copy, const CAnyDate& date, bool finish) {
  return date.IsBlank() ? std::string() : copy.FormatDate(date.GetPlanTime(), finish);
}

}  // namespace

void AddImpactedPlanUserFields(CBrenmoDoc& copy, const UserFieldDefinitions& userFields) {
  CTaskFields& fields = copy.GetTaskFields();
  for (const BuilderFieldRow& row : kBuilderFields) {
    fields.FindOrAddUserField(row.name, row.type);
    if (std::string_view(row.name) == "RiskStatus")
      AddCodeValues(copy, row.name,
                    {{CQualitativeRisk::StatusToDisplayText(kRiskOpen), ""},
                     {CQualitativeRisk::StatusToDisplayText(kRiskProposed), ""}});
    else if (std::string_view(row.name) == "RiskTaskType")
      AddCodeValues(copy, row.name,
                    {{std::string(kRealTaskType), ""},
                     {std::string(kBaseTaskType), ""},
                     {std::string(kRiskImpactType), ""},
                     {std::string(kMitigationTaskType), "(detailed)"},
                     {std::string(kMitigationCostType), "(high level)"}});
    else if (std::string_view(row.name) == "RiskType")
      AddCodeValues(copy, row.name, {{"Opportunity", ""}, {"Threat", ""}});
  }
  // A register field named "Zone" becomes the task field "RiskZone"; WriteRiskTaskFields puts the
  // same name together when it writes the value.
  for (const CUserField& field : userFields) fields.FindOrAddUserField("Risk" + field.Name, kFieldTypeText);
}

int FindOrAddSevenDayCalendar(CBrenmoDoc& copy) {
  const std::string name = LoadResString(kStrSevenDayCalendarName);
  int calendar = copy.FindCalendar(name);
  // AddCalendar tells only whether it worked, so the index comes from a second lookup. If the
  // calendar can't be added, the negative result of the first lookup is returned.
  if (calendar < 0 && copy.AddCalendar(name)) calendar = copy.FindCalendar(name);
  return calendar;
}

// An entry of the result is negative when its resource neither existed nor could be added;
// ApplyImpact then leaves out the cost.
ImpactedPlanResources AddImpactedPlanResources(CBrenmoDoc& copy, int calendar) {
  int expenses = -1;
  ImpactedPlanResources made;
  for (const RiskResourceRow& row : kRiskResources) {
    int index = copy.FindResourceById(row.id);
    if (index < 0) {
      copy.AddResource(row.id, LoadResString(row.description), kSpreadLoading, row.costPerUnit, calendar, false, true,
                       false);
      index = copy.FindResourceById(row.id);
      if (CResource* resource = index >= 0 ? copy.GetResource(index) : nullptr) resource->Calendar = -1;
      // Only a resource made here gets the sub-resource. One the plan already had keeps its own
      // make-up, even if it differs from the table.
      if (index >= 0 && row.expenses != 0.0 && expenses >= 0)
        copy.AddSubResourceChecked(index, expenses, row.expenses, kConstantAmount);
    }
    const std::string_view id = row.id;
    // Remembered whether _EXPENSES was found or made, so the rows after it can refer to it in both
    // cases.
    if (id == "_EXPENSES") expenses = index;
    if (id == "ZMIT") made.mitigation = index;
    if (id == "ZCRI") made.threat = index;
    if (id == "ZCOI") made.opportunity = index;
  }
  return made;
}

int AppendBuilderTask(CBrenmoDoc& copy, std::string_view id) {
  CTask task;
  copy.NewTaskFromDefault(task, id);
  // Read before the append, the task count is the index the new task will get: with 120 tasks,
  // numbered 0 to 119, the new one is 120.
  const int index = copy.GetTaskCount();
  return copy.AppendTask(task, false) ? index : -1;
}

void SetBuilderTaskColour(CTask& task, ColourRef colour) {
  // The record's slots of the individual text background and text show option.
  task.IndividualStyleValue = static_cast<std::int32_t>(colour);
  task.RowStyleValue = 0;
}

int AddBuilderAssignment(CBrenmoDoc& copy, int task, int resource, double units) {
  CAssignment assignment;
  copy.NewAssignmentFromDefaults(assignment, resource);
  assignment.Amount = units;
  if (!copy.InsertAssignment(task, assignment, 0)) return -1;
  const CTask* record = copy.GetTask(task);
  // The new assignment is the last of the task's block. A block that starts at 40 and now holds 3
  // assignments gives 42.
  return record->FirstAssignment + record->AssignmentCount - 1;
}

AssignmentAppendScope::AssignmentAppendScope(CBrenmoDoc& copy)
    : copy_(copy), open_(copy.GetRecords().BeginAssignmentAppends()) {}

AssignmentAppendScope::~AssignmentAppendScope() {
  // Begin and End stay paired: a scope whose Begin call was refused must not end the append mode.
  if (open_) copy_.GetRecords().EndAssignmentAppends();
}

// Works in two passes, so that `from` keeps its full block while it is being copied and the offset
// i stays valid. The start of the block is read afresh in each round, because an insertion can
// shift blocks in the table.
void MoveAssignments(CBrenmoDoc& copy, int from, int to) {
  const CTask* source = copy.GetTask(from);
  const int count = source->AssignmentCount;
  for (int i = 0; i < count; ++i) {
    CAssignment assignment = *copy.GetAssignment(copy.GetTask(from)->FirstAssignment + i);
    const int risk = assignment.Risk;
    // Cleared before the insertion; otherwise both assignments would point at the same risk input.
    assignment.Risk = -1;
    if (!copy.InsertAssignment(to, assignment, 0)) continue;
    const CTask* target = copy.GetTask(to);
    const int made = target->FirstAssignment + target->AssignmentCount - 1;
    if (const CRisk* quantity = copy.GetRisk(risk)) {
      auto own = std::make_unique<CRisk>(*quantity);
      // The copied input has to name its new owner. Its assignment index counts within the task's
      // block, not within the table: for a block that starts at 40 and holds 3 assignments it is
      // 2, while `made` is 42.
      own->m_nTaskIndex = to;
      own->m_nAssignmentIndex = target->AssignmentCount - 1;
      own->m_owner.task = to;
      own->m_owner.taskKey = target->ID;
      own->m_owner.assignment = own->m_nAssignmentIndex;
      copy.GetAssignment(made)->Risk = copy.AddRisk(std::move(own));
    }
  }
  while (copy.GetTask(from)->AssignmentCount > 0) {
    const CTask* record = copy.GetTask(from);
    // A refused removal leaves the count as it was, so without the break the loop would not end.
    if (!copy.RemoveAssignment(from, copy.GetAssignment(record->FirstAssignment)->Resource, 0)) break;
  }
}

// Looks the type up by field name, so a caller passes just the name and a text, for numbers, costs
// and codes as well.
void SetRiskTaskText(CBrenmoDoc& copy, CTask& task, std::string_view field, std::string_view text) {
  copy.SetTaskUserFieldTextByName(task, field, FieldTypeOf(field), text, false);
}

void SetRiskTaskType(CBrenmoDoc& copy, CTask& task, std::string_view type) {
  SetRiskTaskText(copy, task, "RiskTaskType", type);
}

// Turns each value into text first and lets the field's type decide how it is stored. Amounts are
// formatted by the source plan, dates by the copy. The names used here must match the field table,
// or the value is written as text under a name the table doesn't create.
void WriteRiskTaskFields(ImpactedPlanState& state, CTask& task, CQualitativeRisk& risk) {
  CBrenmoDoc& copy = state.copy;
  const auto text = [&](std::string_view field, std::string_view value) { SetRiskTaskText(copy, task, field, value); };
  const std::string schedule = LoadResString(kStrScheduleImpact);
  const std::string cost = LoadResString(kStrCost);
  const CRiskPID* scheme = risk.Scheme();
  text("RiskTaskType", kRiskImpactType);
  text("RiskStatus", risk.GetStatusDisplayText());
  text("RiskID", risk.ID);
  text("RiskOwner", risk.Owner);
  text("RiskRBS", risk.RBS);
  text("RiskType", risk.GetTypeText());
  text("RiskTitle", risk.Title);
  // The position is also the assessment index: 0 reads the pre-mitigated probability, impacts and
  // score, 1 the post-mitigated ones.
  const char* prefixes[] = {"RiskPreMit", "RiskPostMit"};
  for (int i = 0; i < 2; ++i) {
    const std::string prefix = prefixes[i];
    text(prefix + "Probability", risk.GetProbabilityLevelName(i));
    text(prefix + "ScheduleImpact", risk.GetImpactLevelName(schedule, i));
    text(prefix + "CostImpact", risk.GetImpactLevelName(cost, i));
    text(prefix + "Score", std::to_string(risk.Assessment(i).Score));
  }
  text("RiskResponse", risk.GetResponseText(false));
  text("RiskResponseTitle", risk.ResponseTitle);
  text("RiskResponseTotalCost", state.source.FormatDecimalTrimmed(risk.SumActionCosts()));
  text("RiskDescription", risk.Description);
  text("RiskCause", risk.Cause);
  text("RiskEffect", risk.Effect);
  text("RiskNotes", risk.Notes);
  // The address of the level table may be taken only when there is a scheme; LevelName turns the
  // null pointer into an empty text.
  text("RiskManageability", LevelName(scheme != nullptr ? &scheme->manageabilityLevels : nullptr, risk.Manageability, true));
  text("RiskProximity", LevelName(scheme != nullptr ? &scheme->proximityLevels : nullptr, risk.ProximityLevel, true));
  text("RiskStartDate", DateText(copy, risk.StartDate, false));
  text("RiskFinishDate", DateText(copy, risk.EndDate, true));
  text("RiskExposure", state.source.FormatDecimalTrimmed(risk.Exposure));
  for (const CUserField& field : state.userFields) {
    // A register field for which this risk holds no value is skipped, so the task keeps what it
    // had there.
    const auto found = risk.UserFieldValues.find(field.ID);
    if (found != risk.UserFieldValues.end()) text("Risk" + field.Name, found->second.GetValueText());
  }
}

}  // namespace quel
