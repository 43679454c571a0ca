#include "exchange/enterprise/export/business_objects.h"

#include <array>
#include <cctype>
#include <climits>
#include <stdexcept>

namespace quel::enterprise {
namespace {

using T = Translation;

// Stored codes in the order of their exported numbers.
constexpr std::array<std::string_view, 6> kActivityTypes = {"TT_Task", "TT_Rsrc", "TT_LOE",
                                                            "TT_Mile", "TT_FinMile", "TT_WBS"};
constexpr std::array<std::string_view, 9> kConstraintTypes = {"CS_MSO",  "CS_MSOB", "CS_MSOA",      "CS_MEO",
                                                              "CS_MEOB", "CS_MEOA", "CS_ALAP",      "CS_MANDSTART",
                                                              "CS_MANDFIN"};
constexpr std::array<std::string_view, 4> kRelationshipTypes = {"PR_FS", "PR_FF", "PR_SS", "PR_SF"};


const std::string_view* CodesOf(Translation translation, std::size_t& count) {
  switch (translation) {
    case T::kActivityType:
      count = kActivityTypes.size();
      return kActivityTypes.data();
    case T::kConstraintType:
      count = kConstraintTypes.size();
      return kConstraintTypes.data();
    case T::kRelationshipType:
      count = kRelationshipTypes.size();
      return kRelationshipTypes.data();
    case T::kNone:
      break;
  }
  count = 0;
  return nullptr;
}

std::vector<ObjectMapping> BuildMappings() {
  std::vector<ObjectMapping> list;
  list.push_back({BusinessObject::kEps, "EPS", "EPS", "EPS.eps_id", "",
                  {{"ObjectId", "EPS.eps_id", "EPS.eps_id"},
                   {"ParentObjectId", "EPS.parent_eps_id", "EPS.parent_eps_id"},
                   {"Id", "EPS.eps_short_name", "EPS.eps_short_name"},
                   {"Name", "EPS.eps_name", "EPS.eps_name"},
                   {"SequenceNumber", "EPS.seq_num", "EPS.seq_num"}}});
  // A project's name is the name of its project node in the WBS, as the
  // XER import reads it; the short name where it has none.
  list.push_back({BusinessObject::kProject, "Project", "PROJECT", "PROJECT.proj_id", "PROJECT.proj_id",
                  {{"ObjectId", "PROJECT.proj_id", "PROJECT.proj_id"},
                   {"ParentEPSObjectId", "PROJECT.eps_id", "PROJECT.eps_id"},
                   {"Id", "PROJECT.proj_short_name", "PROJECT.proj_short_name"},
                   {"Name",
                    "COALESCE((SELECT w.wbs_name FROM PROJWBS w WHERE w.proj_id = PROJECT.proj_id AND "
                    "w.proj_node_flag = 'Y' ORDER BY length(w.wbs_id), w.wbs_id LIMIT 1), PROJECT.proj_short_name)",
                    "PROJECT.proj_short_name,PROJWBS.wbs_name,PROJWBS.proj_id,PROJWBS.proj_node_flag"},
                   {"StartDate", "PROJECT.plan_start_date", "PROJECT.plan_start_date"},
                   {"FinishDate", "PROJECT.plan_end_date", "PROJECT.plan_end_date"},
                   {"DataDate", "PROJECT.last_recalc_date", "PROJECT.last_recalc_date"},
                   {"CalendarObjectId", "PROJECT.clndr_id", "PROJECT.clndr_id"},
                   {"ExportFlag", "PROJECT.export_flag", "PROJECT.export_flag"}}});
  list.push_back({BusinessObject::kWbs, "WBS", "PROJWBS", "PROJWBS.wbs_id", "PROJWBS.proj_id",
                  {{"ObjectId", "PROJWBS.wbs_id", "PROJWBS.wbs_id"},
                   {"ParentObjectId", "PROJWBS.parent_wbs_id", "PROJWBS.parent_wbs_id"},
                   {"ProjectObjectId", "PROJWBS.proj_id", "PROJWBS.proj_id"},
                   {"ProjectId", "(SELECT p.proj_short_name FROM PROJECT p WHERE p.proj_id = PROJWBS.proj_id LIMIT 1)",
                    "PROJECT.proj_short_name,PROJECT.proj_id"},
                   {"Code", "PROJWBS.wbs_short_name", "PROJWBS.wbs_short_name"},
                   {"Name", "PROJWBS.wbs_name", "PROJWBS.wbs_name"},
                   {"SequenceNumber", "PROJWBS.seq_num", "PROJWBS.seq_num"},
                   {"IsProjectNode", "PROJWBS.proj_node_flag", "PROJWBS.proj_node_flag"}}});
  list.push_back({BusinessObject::kActivity, "Activity", "TASK", "TASK.task_id", "TASK.proj_id",
                  {{"ObjectId", "TASK.task_id", "TASK.task_id"},
                   {"Id", "TASK.task_code", "TASK.task_code"},
                   {"Name", "TASK.task_name", "TASK.task_name"},
                   {"RemainingDuration", "TASK.remain_drtn_hr_cnt", "TASK.remain_drtn_hr_cnt"},
                   {"BaselinePlannedDuration", "TASK.target_drtn_hr_cnt", "TASK.target_drtn_hr_cnt"},
                   {"CalendarObjectId", "TASK.clndr_id", "TASK.clndr_id"},
                   {"Type", "TASK.task_type", "TASK.task_type", T::kActivityType},
                   {"ActualStartDate", "TASK.act_start_date", "TASK.act_start_date"},
                   {"ActualFinishDate", "TASK.act_end_date", "TASK.act_end_date"},
                   {"PlannedStartDate", "TASK.target_start_date", "TASK.target_start_date"},
                   {"PlannedFinishDate", "TASK.target_end_date", "TASK.target_end_date"},
                   {"PrimaryConstraintType", "TASK.cstr_type", "TASK.cstr_type", T::kConstraintType},
                   {"PrimaryConstraintDate", "TASK.cstr_date", "TASK.cstr_date"},
                   {"EarlyStartDate", "TASK.early_start_date", "TASK.early_start_date"},
                   {"LateStartDate", "TASK.late_start_date", "TASK.late_start_date"},
                   {"EarlyFinishDate", "TASK.early_end_date", "TASK.early_end_date"},
                   {"LateFinishDate", "TASK.late_end_date", "TASK.late_end_date"},
                   {"ResumeDate", "TASK.resume_date", "TASK.resume_date"},
                   {"BaselineStartDate", "TASK.target_start_date", "TASK.target_start_date"},
                   {"BaselineFinishDate", "TASK.target_end_date", "TASK.target_end_date"},
                   {"WBSObjectId", "TASK.wbs_id", "TASK.wbs_id"},
                   {"WBSCode", "(SELECT w.wbs_short_name FROM PROJWBS w WHERE w.wbs_id = TASK.wbs_id LIMIT 1)",
                    "PROJWBS.wbs_short_name,PROJWBS.wbs_id"},
                   {"ProjectObjectId", "TASK.proj_id", "TASK.proj_id"}}});
  list.push_back({BusinessObject::kRelationship, "Relationship", "TASKPRED", "TASKPRED.task_pred_id", "TASKPRED.proj_id",
                  {{"ObjectId", "TASKPRED.task_pred_id", "TASKPRED.task_pred_id"},
                   {"Lag", "TASKPRED.lag_hr_cnt", "TASKPRED.lag_hr_cnt"},
                   {"PredecessorActivityObjectId", "TASKPRED.pred_task_id", "TASKPRED.pred_task_id"},
                   {"PredecessorProjectObjectId", "TASKPRED.pred_proj_id", "TASKPRED.pred_proj_id"},
                   {"SuccessorActivityObjectId", "TASKPRED.task_id", "TASKPRED.task_id"},
                   {"SuccessorProjectObjectId", "TASKPRED.proj_id", "TASKPRED.proj_id"},
                   {"Type", "TASKPRED.pred_type", "TASKPRED.pred_type", T::kRelationshipType}}});
  list.push_back({BusinessObject::kResource, "Resource", "RSRC", "RSRC.rsrc_id", "",
                  {{"ObjectId", "RSRC.rsrc_id", "RSRC.rsrc_id"},
                   {"ParentObjectId", "RSRC.parent_rsrc_id", "RSRC.parent_rsrc_id"},
                   {"CalendarObjectId", "RSRC.clndr_id", "RSRC.clndr_id"},
                   {"Id", "RSRC.rsrc_short_name", "RSRC.rsrc_short_name"},
                   {"Name", "RSRC.rsrc_name", "RSRC.rsrc_name"},
                   {"PricePerUnit",
                    "(SELECT r.cost_per_qty FROM RSRCRATE r WHERE r.rsrc_id = RSRC.rsrc_id ORDER BY r.start_date DESC "
                    "LIMIT 1)",
                    "RSRCRATE.cost_per_qty,RSRCRATE.rsrc_id,RSRCRATE.start_date"},
                   {"ResourceType", "RSRC.rsrc_type", "RSRC.rsrc_type"},
                   {"PrimaryRoleObjectId", "RSRC.role_id", "RSRC.role_id"}}});
  list.push_back({BusinessObject::kResourceAssignment, "ResourceAssignment", "TASKRSRC", "TASKRSRC.taskrsrc_id",
                  "TASKRSRC.proj_id",
                  {{"ObjectId", "TASKRSRC.taskrsrc_id", "TASKRSRC.taskrsrc_id"},
                   {"ActivityObjectId", "TASKRSRC.task_id", "TASKRSRC.task_id"},
                   {"ProjectObjectId", "TASKRSRC.proj_id", "TASKRSRC.proj_id"},
                   {"ResourceObjectId", "TASKRSRC.rsrc_id", "TASKRSRC.rsrc_id"},
                   {"RoleObjectId", "TASKRSRC.role_id", "TASKRSRC.role_id"},
                   {"PricePerUnit", "TASKRSRC.cost_per_qty", "TASKRSRC.cost_per_qty"},
                   {"ActualUnits", "TASKRSRC.act_reg_qty", "TASKRSRC.act_reg_qty"},
                   {"RemainingUnits", "TASKRSRC.remain_qty", "TASKRSRC.remain_qty"},
                   {"RemainingUnitsPerTime", "TASKRSRC.remain_qty_per_hr", "TASKRSRC.remain_qty_per_hr"},
                   {"PlannedUnits", "TASKRSRC.target_qty", "TASKRSRC.target_qty"},
                   {"ActualCost", "TASKRSRC.act_cost", "TASKRSRC.act_cost"},
                   {"RemainingCost", "TASKRSRC.remain_cost", "TASKRSRC.remain_cost"},
                   {"PlannedCost", "TASKRSRC.target_cost", "TASKRSRC.target_cost"},
                   {"IsCostUnitsLinked", "TASKRSRC.cost_qty_link_flag", "TASKRSRC.cost_qty_link_flag"},
                   {"ResourceCurveObjectId", "TASKRSRC.curv_id", "TASKRSRC.curv_id"}}});
  list.push_back({BusinessObject::kCalendar, "Calendar", "CALENDAR", "CALENDAR.clndr_id", "",
                  {{"ObjectId", "CALENDAR.clndr_id", "CALENDAR.clndr_id"},
                   {"Name", "CALENDAR.clndr_name", "CALENDAR.clndr_name"},
                   {"IsDefault", "CALENDAR.default_flag", "CALENDAR.default_flag"},
                   {"ProjectObjectId", "CALENDAR.proj_id", "CALENDAR.proj_id"},
                   {"BaseCalendarObjectId", "CALENDAR.base_clndr_id", "CALENDAR.base_clndr_id"},
                   {"Type", "CALENDAR.clndr_type", "CALENDAR.clndr_type"},
                   {"HoursPerDay", "CALENDAR.day_hr_cnt", "CALENDAR.day_hr_cnt"},
                   {"HoursPerWeek", "CALENDAR.week_hr_cnt", "CALENDAR.week_hr_cnt"},
                   {"CalendarData", "CALENDAR.clndr_data", "CALENDAR.clndr_data"}}});
  list.push_back({BusinessObject::kActivityCodeType, "ActivityCodeType", "ACTVTYPE", "ACTVTYPE.actv_code_type_id", "",
                  {{"ObjectId", "ACTVTYPE.actv_code_type_id", "ACTVTYPE.actv_code_type_id"},
                   {"Name", "ACTVTYPE.actv_code_type", "ACTVTYPE.actv_code_type"},
                   {"ProjectObjectId", "ACTVTYPE.proj_id", "ACTVTYPE.proj_id"},
                   {"SequenceNumber", "ACTVTYPE.seq_num", "ACTVTYPE.seq_num"}}});
  list.push_back({BusinessObject::kActivityCode, "ActivityCode", "ACTVCODE", "ACTVCODE.actv_code_id",
                  "ACTVCODE.actv_code_type_id",
                  {{"ObjectId", "ACTVCODE.actv_code_id", "ACTVCODE.actv_code_id"},
                   {"CodeTypeObjectId", "ACTVCODE.actv_code_type_id", "ACTVCODE.actv_code_type_id"},
                   {"ParentObjectId", "ACTVCODE.parent_actv_code_id", "ACTVCODE.parent_actv_code_id"},
                   {"CodeValue", "ACTVCODE.short_name", "ACTVCODE.short_name"},
                   {"Description", "ACTVCODE.actv_code_name", "ACTVCODE.actv_code_name"},
                   {"SequenceNumber", "ACTVCODE.seq_num", "ACTVCODE.seq_num"}}});
  list.push_back(
      {BusinessObject::kActivityCodeAssignment, "ActivityCodeAssignment", "TASKACTV", "TASKACTV.task_id",
       "TASKACTV.proj_id",
       {{"ActivityObjectId", "TASKACTV.task_id", "TASKACTV.task_id"},
        {"ActivityCodeTypeObjectId", "TASKACTV.actv_code_type_id", "TASKACTV.actv_code_type_id"},
        {"ActivityCodeTypeName",
         "(SELECT t.actv_code_type FROM ACTVTYPE t WHERE t.actv_code_type_id = TASKACTV.actv_code_type_id LIMIT 1)",
         "ACTVTYPE.actv_code_type,ACTVTYPE.actv_code_type_id"},
        {"ActivityCodeObjectId", "TASKACTV.actv_code_id", "TASKACTV.actv_code_id"},
        {"ProjectObjectId", "TASKACTV.proj_id", "TASKACTV.proj_id"}}});
  list.push_back({BusinessObject::kUdfValue, "UDFValue", "UDFVALUE", "UDFVALUE.fk_id", "",
                  {{"ForeignObjectId", "UDFVALUE.fk_id", "UDFVALUE.fk_id"},
                   {"UDFTypeObjectId", "UDFVALUE.udf_type_id", "UDFVALUE.udf_type_id"},
                   {"ProjectObjectId", "UDFVALUE.proj_id", "UDFVALUE.proj_id"},
                   {"Text", "UDFVALUE.udf_text", "UDFVALUE.udf_text"},
                   {"Double", "UDFVALUE.udf_number", "UDFVALUE.udf_number"},
                   {"StartDate", "UDFVALUE.udf_date", "UDFVALUE.udf_date"}}});
  list.push_back({BusinessObject::kProjectRisk, "ProjectRisk", "PROJRISK", "PROJRISK.risk_id", "PROJRISK.proj_id",
                  {{"ObjectId", "PROJRISK.risk_id", "PROJRISK.risk_id"},
                   {"Name", "PROJRISK.risk_name", "PROJRISK.risk_name"},
                   {"ImpactProbability", "PROJRISK.prbly_pct", "PROJRISK.prbly_pct"},
                   {"ProjectObjectId", "PROJRISK.proj_id", "PROJRISK.proj_id"},
                   {"ProjectId", "(SELECT p.proj_short_name FROM PROJECT p WHERE p.proj_id = PROJRISK.proj_id LIMIT 1)",
                    "PROJECT.proj_short_name,PROJECT.proj_id"}}});
  list.push_back({BusinessObject::kRole, "Role", "ROLES", "ROLES.role_id", "",
                  {{"ObjectId", "ROLES.role_id", "ROLES.role_id"},
                   {"ParentObjectId", "ROLES.parent_role_id", "ROLES.parent_role_id"},
                   {"Id", "ROLES.role_short_name", "ROLES.role_short_name"},
                   {"Name", "ROLES.role_name", "ROLES.role_name"}}});
  list.push_back({BusinessObject::kProjectPortfolio, "ProjectPortfolio", "PORTFOLIO", "PORTFOLIO.pfolio_id", "",
                  {{"ObjectId", "PORTFOLIO.pfolio_id", "PORTFOLIO.pfolio_id"},
                   {"Name", "PORTFOLIO.pfolio_name", "PORTFOLIO.pfolio_name"},
                   {"Description", "PORTFOLIO.pfolio_descr", "PORTFOLIO.pfolio_descr"}}});
  return list;
}

}  // namespace

const FieldMapping* ObjectMapping::Find(std::string_view name) const {
  for (const FieldMapping& field : fields)
    if (field.element.size() == name.size() &&
        std::equal(name.begin(), name.end(), field.element.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return &field;
  return nullptr;
}

const ObjectMapping& MappingOf(BusinessObject kind) {
  static const std::vector<ObjectMapping> mappings = BuildMappings();
  for (const ObjectMapping& mapping : mappings)
    if (mapping.kind == kind) return mapping;
  throw std::logic_error("no mapping for a business object");
}

std::string TranslateStored(std::string_view stored, Translation translation) {
  std::size_t count = 0;
  const std::string_view* codes = CodesOf(translation, count);
  for (std::size_t i = 0; i < count; ++i)
    if (codes[i] == stored) return std::to_string(i);
  return std::string(stored);
}

std::optional<std::string> StoredOfExported(std::string_view exported, Translation translation) {
  if (translation == Translation::kNone) return std::string(exported);
  std::size_t count = 0;
  const std::string_view* codes = CodesOf(translation, count);
  for (std::size_t i = 0; i < count; ++i)
    if (std::to_string(i) == exported) return std::string(codes[i]);
  return std::nullopt;
}

std::string IdOfText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return std::to_string(value);
}

}  // namespace quel::enterprise
