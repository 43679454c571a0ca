/*
 * Maps every business object kind to its database table and each exported element to the SQL that
 * yields its value, and translates values between stored and exported form. MappingOf builds the
 * whole table on its first call through BuildMappings and hands out references to it from then on.
 * SQL made at run time is kept in function-local static deques, because the mappings hold views
 * and pointers into it. A field with a dearer value carries its single subquery and also a
 * description of a cheaper way to the same value, so the two must agree. Translations rest on
 * positions in the code tables, read in both directions.
 */
#include "exchange/enterprise/export/business_objects.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <deque>
#include <stdexcept>

#include "core/text.h"
#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {
namespace {

using T = Translation;

// Stored codes in the order of their exported numbers.
constexpr std::array<std::string_view, 6> kActivityTypes = {"TT_Task", "TT_Rsrc", "TT_LOE",
                                                            "TT_Mile", "TT_FinMile", "TT_WBS"};
// The longest of the code tables. A code's position is its number in both directions, CS_MSO being
// 0 and CS_MANDFIN 8, so a code put in the middle would renumber all that follow; a new one
// belongs at the end.
constexpr std::array<std::string_view, 9> kConstraintTypes = {"CS_MSO",  "CS_MSOB", "CS_MSOA",      "CS_MEO",
                                                              "CS_MEOB", "CS_MEOA", "CS_ALAP",      "CS_MANDSTART",
                                                              "CS_MANDFIN"};
// PR_FS is 0, PR_FF 1, PR_SS 2 and PR_SF 3.
constexpr std::array<std::string_view, 4> kRelationshipTypes = {"PR_FS", "PR_FF", "PR_SS", "PR_SF"};
constexpr std::array<std::string_view, 3> kResourceTypes = {"RT_Labor", "RT_Equip", "RT_Mat"};
// N stands first so that a flag comes out as 0 for N and 1 for Y.
constexpr std::array<std::string_view, 2> kYesNoFlags = {"N", "Y"};


// Returns a pointer and a count because the tables differ in length and are therefore of different
// types. There is no default case, which lets a compiler warn about an enumerator that is not
// handled; one left out would fall through to the empty table below.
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
    case T::kResourceType:
      count = kResourceTypes.size();
      return kResourceTypes.data();
    case T::kYesNo:
      count = kYesNoFlags.size();
      return kYesNoFlags.data();
    case T::kNone:
    case T::kNumber:
      break;
  }
  // No table: with a count of 0 the callers' loops do not run, so the null pointer is not read.
  count = 0;
  return nullptr;
}

// SQL texts made while the mappings are built, kept for their views.
std::deque<std::string>& MadeSql() {
  // A deque leaves its elements where they are when it grows at the end. A vector would move the
  // strings, and views of short ones, whose characters lie inside the string object, would dangle.
  static std::deque<std::string> texts;
  return texts;
}
// Takes the text over and returns a view that lasts until the program's statics are destroyed.
// String literals need no keeping; anything put together with + does, since a view of the
// temporary would be dead by the end of the statement.
std::string_view Keep(std::string text) { return MadeSql().emplace_back(std::move(text)); }

// A deque for the same reason as the SQL texts: the field mappings hold pointers to its elements
// while more are added.
std::deque<JoinedValues>& MadeJoins() {
  static std::deque<JoinedValues> joins;
  return joins;
}
// Keeps a grouped query that several fields read their values from. The fields share it by
// pointer, so a join used by twelve fields is made once and handed to each, not made again per
// field.
const JoinedValues* KeepJoin(std::string alias, std::string key, std::string sql, std::string table) {
  return &MadeJoins().emplace_back(
      JoinedValues{Keep(std::move(alias)), Keep(std::move(key)), Keep(std::move(sql)), Keep(std::move(table))});
}

// One kind of numbered user field of the oldest interface (UserText1 ...):
// its stem, how many and the value column.
struct NamedFieldKind {
  // The number is put right behind the stem, counting from 1: "UserText" with a count of 2 gives
  // UserText1 and UserText2.
  const char* stem;
  int count;
  // The column of UDFVALUE that holds the value: udf_text, udf_number or udf_date.
  const char* valueColumn;
};

// Records the plain name and value column beside the field's SQL, so that the value can be
// identified without taking the subquery apart. The column goes in without a Keep, which suits the
// string literals the callers pass.
const NamedUserField* KeepNamed(std::string name, const char* valueColumn) {
  static std::deque<NamedUserField> named;
  return &named.emplace_back(NamedUserField{Keep(std::move(name)), valueColumn});
}

// The numbered user fields of the oldest interface (UserText1, ...): the
// value of the object's user field of that name (UDFTYPE.udf_type_name) for
// its table, of the lowest type id when several types share the name.
void AddNamedUserFields(std::vector<FieldMapping>& fields, const char* table, const char* idColumn,
                        std::initializer_list<NamedFieldKind> kinds) {
  for (const NamedFieldKind& kind : kinds)
    for (int i = 1; i <= kind.count; ++i) {
      const std::string name = kind.stem + std::to_string(i);
      // For UserText3 of an activity this looks for the UDFVALUE row whose fk_id is TASK.task_id
      // and whose type is named 'UserText3'. The test on table_name is needed because fk_id holds
      // ids of different tables: a project and an activity may both have the id 100.
      const std::string sql = std::string("(SELECT v.") + kind.valueColumn +
                              " FROM UDFVALUE v, UDFTYPE t WHERE v.fk_id = " + table + "." + idColumn +
                              " AND t.udf_type_id = v.udf_type_id AND t.table_name = '" + table +
                              "' AND t.udf_type_name = '" + name + "' ORDER BY v.udf_type_id LIMIT 1)";
      // The third text names every column that the subquery reads, in the "TABLE.column" list form
      // that CheckColumnsPresent takes; a column added to the SQL has to be added here too. The
      // two empty braces leave out the joins and the value read from them.
      fields.push_back({Keep(name), Keep(sql),
                        Keep(std::string("UDFVALUE.") + kind.valueColumn +
                             ",UDFVALUE.fk_id,UDFVALUE.udf_type_id,UDFTYPE.udf_type_id,UDFTYPE.table_name,"
                             "UDFTYPE.udf_type_name," + table + "." + idColumn),
                        T::kNone, {}, {}, KeepNamed(name, kind.valueColumn)});
    }
}

// The number a stored text holds; a text that is no number counts as none
// on both engines, as a cast would read it as 0 on one and stop the export
// on the other.
std::string AsNumber(std::string_view column) {
  // Makes "stored_number(r.act_cost)" of "r.act_cost". The cost sums and the duration percentage
  // put their columns through here, so that all of them treat unreadable text alike.
  return std::string(kStoredNumberFunction) + "(" + std::string(column) + ")";
}

// The sum of an activity's assignment costs (`column` of TASKRSRC) of one
// resource type; of all its assignments when the type is empty.
std::string AssignmentCostSum(std::string_view column, std::string_view resourceType) {
  // The subquery depends on the outer TASK row, so it fits only a query that has TASK in view.
  // With no matching assignment the sum is NULL, not 0.
  std::string sql = "(SELECT sum(" + AsNumber("r." + std::string(column)) + ") FROM TASKRSRC r";
  // Without a type the resource table is not joined, so assignments that name no resource, such as
  // those with just a role, count as well. The sums by type leave them out.
  if (resourceType.empty()) return sql + " WHERE r.task_id = TASK.task_id)";
  return sql + ", RSRC s WHERE r.task_id = TASK.task_id AND s.rsrc_id = r.rsrc_id AND s.rsrc_type = '" +
         std::string(resourceType) + "')";
}

// The counterpart of AssignmentCostSum for cost items. These have no resource type, so one table
// is enough; again NULL when the activity has none.
std::string ExpenseSum(std::string_view column) {
  return "(SELECT sum(" + AsNumber("c." + std::string(column)) + ") FROM PROJCOST c WHERE c.task_id = TASK.task_id)";
}

// The costs of an activity by kind: labour, non-labour (equipment), material
// from its assignments by resource type, expenses from its cost items.
// Exports sum them in one pass per table; the assignments are walked
// activity by activity in stored order (the assignment table first), as
// the single sums walk them, so that the sums come out the same to the
// last digit.
void AddActivityCosts(std::vector<FieldMapping>& fields) {
  // An empty resourceType marks the kind whose costs come from PROJCOST; the others are found
  // through the type of the assigned resource.
  struct Kind {
    const char* label;
    const char* resourceType;
  };
  const Kind kinds[] = {{"Labor", "RT_Labor"}, {"NonLabor", "RT_Equip"}, {"Material", "RT_Mat"}, {"Expense", ""}};
  struct Measure {
    const char* prefix;
    const char* column;
  };
  // Both baseline measures read target_cost, so four measures need three summed columns.
  const Measure measures[] = {{"Remaining", "remain_cost"}, {"Actual", "act_cost"},
                              {"BaselinePlanned", "target_cost"}, {"Baseline1Planned", "target_cost"}};
  // Has to hold every column named in the measures above: the joined queries offer just these
  // sums, and a measure of another column would ask them for one they do not have.
  const char* const costColumns[] = {"remain_cost", "act_cost", "target_cost"};
  std::string typedSums, expenseSums;
  for (const char* column : costColumns) {
    // One sum per column and resource type, nine in all, named like "act_cost_nonlabor". The value
    // text put together further down forms the same name from the same parts, so a change to one
    // needs the same change to the other. A CASE without ELSE gives NULL, which sum skips; a type
    // with no assignments therefore ends as NULL, as in the single subquery.
    for (const Kind& kind : kinds)
      if (*kind.resourceType != '\0')
        typedSums += std::string(", sum(CASE WHEN s.rsrc_type = '") + kind.resourceType + "' THEN " +
                     AsNumber(std::string("r.") + column) + " END) AS " + column + "_" + MakeLower(kind.label);
    // Keeps the source column's own name, since there is no kind to tell apart:
    // "activity_expenses.act_cost".
    expenseSums += ", sum(" + AsNumber(std::string("c.") + column) + ") AS " + column;
  }
  // The text {scope} is no SQL and has to be replaced by a condition before the query runs. The
  // order of the rows matters because adding doubles is not associative: (0.1 + 0.2) + 0.3 gives
  // 0.6000000000000001, while 0.1 + (0.2 + 0.3) gives 0.6. In SQLite, CROSS JOIN keeps the planner
  // from swapping the two tables.
  const JoinedValues* byType =
      KeepJoin("activity_resource_costs", "r.task_id",
               "SELECT r.task_id AS id" + typedSums +
                   " FROM TASKRSRC r CROSS JOIN RSRC s WHERE s.rsrc_id = r.rsrc_id AND {scope} GROUP BY r.task_id",
               "TASKRSRC");
  const JoinedValues* expenses =
      KeepJoin("activity_expenses", "c.task_id",
               "SELECT c.task_id AS id" + expenseSums + " FROM PROJCOST c WHERE {scope} GROUP BY c.task_id", "PROJCOST");
  // A query of its own for the planned total: it does not join RSRC, so it also counts assignments
  // without a resource, which the sums by type drop.
  const JoinedValues* assigned =
      KeepJoin("activity_assignment_costs", "r.task_id",
               "SELECT r.task_id AS id, sum(" + AsNumber("r.target_cost") +
                   ") AS target_cost FROM TASKRSRC r WHERE {scope} GROUP BY r.task_id",
               "TASKRSRC");
  // Needed by the typed costs alone. Expense fields list just PROJCOST columns and so ask nothing
  // of the resource tables.
  const std::string rsrcNeeds = "RSRC.rsrc_id,RSRC.rsrc_type,";
  // Four measures by four kinds give sixteen fields, named like "RemainingLaborCost" or
  // "Baseline1PlannedExpenseCost".
  for (const Measure& measure : measures)
    for (const Kind& kind : kinds) {
      const bool expense = *kind.resourceType == '\0';
      const std::string sql = expense ? ExpenseSum(measure.column) : AssignmentCostSum(measure.column, kind.resourceType);
      const std::string needs = expense ? std::string("PROJCOST.task_id,PROJCOST.") + measure.column
                                        : rsrcNeeds + "TASKRSRC.task_id,TASKRSRC.rsrc_id,TASKRSRC." + measure.column;
      const JoinedValues* joined = expense ? expenses : byType;
      // Where the joined query offers the same number that the subquery in sql works out.
      // ActualNonLaborCost, for instance, reads "activity_resource_costs.act_cost_nonlabor".
      const std::string value = std::string(joined->alias) + "." + measure.column +
                                (expense ? std::string() : "_" + MakeLower(kind.label));
      // Each piece goes through Keep because the strings of this loop are gone after the pass. The
      // join is passed as a pointer into its deque and needs no copy.
      fields.push_back({Keep(std::string(measure.prefix) + kind.label + "Cost"), Keep(sql), Keep(needs), T::kNumber,
                        {joined}, Keep(value)});
    }
  const std::string resources = AssignmentCostSum("target_cost", ""), expenseTotal = ExpenseSum("target_cost");
  // Tells an activity without costs from one whose costs are 0. With 120 from assignments and NULL
  // from expenses the total is 120; with NULL from both it stays NULL, and the activity has no
  // total to write. Without the COALESCE calls one missing side would turn the whole sum into
  // NULL.
  const auto total = [](const std::string& resourceSum, const std::string& expenseSum) {
    return "CASE WHEN " + resourceSum + " IS NULL AND " + expenseSum + " IS NULL THEN NULL ELSE COALESCE(" +
           resourceSum + ", 0) + COALESCE(" + expenseSum + ", 0) END";
  };
  // Used twice with the same rule, once over the two subqueries and once over the columns of the
  // two joins, so both ways give the same total. It can exceed the four BaselinePlanned costs
  // together: with 100 of labour, 50 assigned to a role without a resource and 20 of expenses it
  // is 170, while the parts add up to 120.
  fields.push_back({"PlannedTotalCost", Keep(total(resources, expenseTotal)),
                    "TASKRSRC.task_id,TASKRSRC.target_cost,PROJCOST.task_id,PROJCOST.target_cost", T::kNumber,
                    {assigned, expenses},
                    Keep(total(std::string(assigned->alias) + ".target_cost",
                               std::string(expenses->alias) + ".target_cost"))});
}

// A user field value's number or date under the element of its type.
std::string_view UdfValueOfType(const char* column, const char* types) {
  // Gives the column's value when the row's type is in the quoted list, otherwise NULL for want of
  // an ELSE. A udf_number of 12 whose type is FT_MONEY thus appears under Cost and has no value
  // under Integer or Double. LIMIT 1 keeps the inner query to one row, as a scalar subquery must
  // be, should a type id occur twice.
  return Keep(std::string("CASE WHEN (SELECT t.logical_data_type FROM UDFTYPE t WHERE t.udf_type_id = "
                          "UDFVALUE.udf_type_id LIMIT 1) IN (") +
              types + ") THEN UDFVALUE." + column + " END");
}
// Shared by the five typed fields, so each asks for both value columns although it reads one of
// them.
constexpr std::string_view kUdfTypedNeeds =
    "UDFVALUE.udf_number,UDFVALUE.udf_date,UDFVALUE.udf_type_id,UDFTYPE.udf_type_id,UDFTYPE.logical_data_type";

// An activity's duration percent done.
constexpr PercentDone kActivityDurationDone{"TASK.target_drtn_hr_cnt", "TASK.remain_drtn_hr_cnt",
                                            "stored_number(TASK.target_drtn_hr_cnt)",
                                            "stored_number(TASK.remain_drtn_hr_cnt)"};
// The constants above have to spell the function's name out, while AsNumber takes it from
// kStoredNumberFunction. Renaming the function without changing them stops the build here instead
// of leaving the two forms of the percentage to differ.
static_assert(kActivityDurationDone.wholeNumber.starts_with(kStoredNumberFunction) &&
              kActivityDurationDone.remainingNumber.starts_with(kStoredNumberFunction));
// The Id of the project an object belongs to: its short name.
constexpr LookedUpValue kWbsProjectId{"PROJWBS.proj_id", "SELECT p.proj_id, p.proj_short_name FROM PROJECT p",
                                      "p.proj_id"};
// The same project query as for WBS elements, keyed by the risk's own project column. It has to
// give what the ProjectId subquery of ProjectRisk gives.
constexpr LookedUpValue kRiskProjectId{"PROJRISK.proj_id", "SELECT p.proj_id, p.proj_short_name FROM PROJECT p",
                                       "p.proj_id"};
// An activity's WBS code: the short name of its WBS element.
constexpr LookedUpValue kActivityWbsCode{
    "TASK.wbs_id", "SELECT w.wbs_id, w.wbs_short_name FROM PROJWBS w", "w.wbs_id",
    "SELECT w.wbs_id, w.wbs_short_name, w.rowid, (SELECT min(o.rowid) FROM PROJWBS o WHERE o.wbs_id = w.wbs_id) FROM "
    "PROJWBS w WHERE w.proj_id = $1"};

// Entries are filled by position: kind, element, table, id column, scope column, fields. A field
// is its element, SQL expression and needed columns, then if wanted a translation, joins, the
// value read from them, a named user field, a looked-up value and a percentage. The empty braces
// and nullptr in some entries just reach a later position. A plain column appears twice, as the
// expression and as the need.
std::vector<ObjectMapping> BuildMappings() {
  std::vector<ObjectMapping> list;
  // The empty fifth text means that the kind has no scope column; resources, calendars, code
  // types, user field values, roles and portfolios are like this as well.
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
                   // The calendar new activities of the project take: the project's own.
                   {"ActivityDefaultCalendarObjectId", "PROJECT.clndr_id", "PROJECT.clndr_id"},
                   {"ExportFlag", "PROJECT.export_flag", "PROJECT.export_flag"},
                   {"CriticalActivityFloatLimit", "PROJECT.critical_drtn_hr_cnt", "PROJECT.critical_drtn_hr_cnt"},
                   {"LastSummarizedDate", "PROJECT.last_tasksum_date", "PROJECT.last_tasksum_date"},
                   // The project's place among its siblings: that of its project node.
                   {"SequenceNumber",
                    "(SELECT w.seq_num FROM PROJWBS w WHERE w.proj_id = PROJECT.proj_id AND w.proj_node_flag = 'Y' "
                    "ORDER BY length(w.wbs_id), w.wbs_id LIMIT 1)",
                    "PROJWBS.seq_num,PROJWBS.proj_id,PROJWBS.proj_node_flag"}}});
  // Has to run before the next push_back, as list.back() is the project's entry just until then.
  AddNamedUserFields(list.back().fields, "PROJECT", "proj_id", {{"UserText", 2, "udf_text"}});
  // ProjectId comes with its subquery and with kWbsProjectId, two ways to the same short name.
  // IsProjectNode has no translation, so it leaves as the stored flag and not as 0 or 1.
  list.push_back({BusinessObject::kWbs, "WBS", "PROJWBS", "PROJWBS.wbs_id", "PROJWBS.proj_id",
                  {{"ObjectId", "PROJWBS.wbs_id", "PROJWBS.wbs_id"},
                   {"ParentObjectId", "PROJWBS.parent_wbs_id", "PROJWBS.parent_wbs_id"},
                   {"ProjectObjectId", "PROJWBS.proj_id", "PROJWBS.proj_id"},
                   {"ProjectId", "(SELECT p.proj_short_name FROM PROJECT p WHERE p.proj_id = PROJWBS.proj_id LIMIT 1)",
                    "PROJECT.proj_short_name,PROJECT.proj_id,PROJWBS.proj_id", T::kNone, {}, {}, nullptr, &kWbsProjectId},
                   {"Code", "PROJWBS.wbs_short_name", "PROJWBS.wbs_short_name"},
                   {"Name", "PROJWBS.wbs_name", "PROJWBS.wbs_name"},
                   {"SequenceNumber", "PROJWBS.seq_num", "PROJWBS.seq_num"},
                   {"IsProjectNode", "PROJWBS.proj_node_flag", "PROJWBS.proj_node_flag"}}});
  // Several elements share a column: planned and baseline dates both read target_start_date and
  // target_end_date. DurationPercentComplete is the part of the target no longer remaining: a
  // target of 80 hours with 20 left gives (80 - 20) * 100 / 80 = 75. A target of 0 or none has no
  // value, which also keeps the division from meeting a zero.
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
                    "PROJWBS.wbs_short_name,PROJWBS.wbs_id,TASK.wbs_id", T::kNone, {}, {}, nullptr,
                    &kActivityWbsCode},
                   {"ProjectObjectId", "TASK.proj_id", "TASK.proj_id"},
                   {"SuspendDate", "TASK.suspend_date", "TASK.suspend_date"},
                   {"DurationType", "TASK.duration_type", "TASK.duration_type"},
                   {"DurationPercentComplete",
                    Keep("CASE WHEN " + AsNumber("TASK.target_drtn_hr_cnt") + " > 0 THEN (" +
                         AsNumber("TASK.target_drtn_hr_cnt") + " - " + AsNumber("TASK.remain_drtn_hr_cnt") +
                         ") * 100 / " + AsNumber("TASK.target_drtn_hr_cnt") + " END"),
                    "TASK.target_drtn_hr_cnt,TASK.remain_drtn_hr_cnt", T::kNumber, {}, {}, nullptr, nullptr,
                    &kActivityDurationDone}}});
  AddActivityCosts(list.back().fields);
  // Adds 34 fields. UserInteger and UserNumber read the same udf_number column and differ by the
  // type name alone, as do the start and end dates with udf_date.
  AddNamedUserFields(list.back().fields, "TASK", "task_id",
                     {{"UserStartDate", 5, "udf_date"},
                      {"UserEndDate", 5, "udf_date"},
                      {"UserText", 8, "udf_text"},
                      {"UserInteger", 8, "udf_number"},
                      {"UserNumber", 8, "udf_number"}});
  // The scope is the project of the successor: proj_id goes with task_id, the predecessor's
  // project is in pred_proj_id. A link between two projects is therefore found under the one its
  // successor belongs to.
  list.push_back({BusinessObject::kRelationship, "Relationship", "TASKPRED", "TASKPRED.task_pred_id", "TASKPRED.proj_id",
                  {{"ObjectId", "TASKPRED.task_pred_id", "TASKPRED.task_pred_id"},
                   {"Lag", "TASKPRED.lag_hr_cnt", "TASKPRED.lag_hr_cnt"},
                   {"PredecessorActivityObjectId", "TASKPRED.pred_task_id", "TASKPRED.pred_task_id"},
                   {"PredecessorProjectObjectId", "TASKPRED.pred_proj_id", "TASKPRED.pred_proj_id"},
                   {"SuccessorActivityObjectId", "TASKPRED.task_id", "TASKPRED.task_id"},
                   {"SuccessorProjectObjectId", "TASKPRED.proj_id", "TASKPRED.proj_id"},
                   {"Type", "TASKPRED.pred_type", "TASKPRED.pred_type", T::kRelationshipType}}});
  // PricePerUnit takes the rate with the latest start_date. IsLabor tests for NULL before the
  // ELSE, since a resource without a type would otherwise come out as 'false' instead of having no
  // value.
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
                   {"ResourceType", "RSRC.rsrc_type", "RSRC.rsrc_type", T::kResourceType},
                   {"IsLabor", "CASE WHEN RSRC.rsrc_type = 'RT_Labor' THEN 'true' WHEN RSRC.rsrc_type IS NULL THEN NULL "
                    "ELSE 'false' END", "RSRC.rsrc_type"},
                   {"PrimaryRoleObjectId", "RSRC.role_id", "RSRC.role_id"}}});
  // The details of the resource and the role are looked up by the ids in the assignment; where an
  // id is empty or has no row, the subquery yields NULL and the field has no value.
  // RemainingDuration is the assignment's own, not the activity's.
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
                   {"IsCostUnitsLinked", "TASKRSRC.cost_qty_link_flag", "TASKRSRC.cost_qty_link_flag", T::kYesNo},
                   {"ResourceCurveObjectId", "TASKRSRC.curv_id", "TASKRSRC.curv_id"},
                   {"RemainingDuration", "TASKRSRC.remain_drtn_hr_cnt", "TASKRSRC.remain_drtn_hr_cnt"},
                   {"CalendarObjectId", "(SELECT s.clndr_id FROM RSRC s WHERE s.rsrc_id = TASKRSRC.rsrc_id LIMIT 1)",
                    "RSRC.clndr_id,RSRC.rsrc_id"},
                   {"ResourceId", "(SELECT s.rsrc_short_name FROM RSRC s WHERE s.rsrc_id = TASKRSRC.rsrc_id LIMIT 1)",
                    "RSRC.rsrc_short_name,RSRC.rsrc_id"},
                   {"ResourceName", "(SELECT s.rsrc_name FROM RSRC s WHERE s.rsrc_id = TASKRSRC.rsrc_id LIMIT 1)",
                    "RSRC.rsrc_name,RSRC.rsrc_id"},
                   {"ResourceType", "(SELECT s.rsrc_type FROM RSRC s WHERE s.rsrc_id = TASKRSRC.rsrc_id LIMIT 1)",
                    "RSRC.rsrc_type,RSRC.rsrc_id", T::kResourceType},
                   {"RoleId", "(SELECT o.role_short_name FROM ROLES o WHERE o.role_id = TASKRSRC.role_id LIMIT 1)",
                    "ROLES.role_short_name,ROLES.role_id"},
                   {"RoleName", "(SELECT o.role_name FROM ROLES o WHERE o.role_id = TASKRSRC.role_id LIMIT 1)",
                    "ROLES.role_name,ROLES.role_id"}}});
  // The project is an ordinary field here, not the scope. Flags, type and calendar data leave as
  // they are stored, with no translation.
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
  // The one kind scoped by something other than a project: its scope id is that of a code type.
  list.push_back({BusinessObject::kActivityCode, "ActivityCode", "ACTVCODE", "ACTVCODE.actv_code_id",
                  "ACTVCODE.actv_code_type_id",
                  {{"ObjectId", "ACTVCODE.actv_code_id", "ACTVCODE.actv_code_id"},
                   {"CodeTypeObjectId", "ACTVCODE.actv_code_type_id", "ACTVCODE.actv_code_type_id"},
                   {"ParentObjectId", "ACTVCODE.parent_actv_code_id", "ACTVCODE.parent_actv_code_id"},
                   {"CodeValue", "ACTVCODE.short_name", "ACTVCODE.short_name"},
                   {"Description", "ACTVCODE.actv_code_name", "ACTVCODE.actv_code_name"},
                   {"SequenceNumber", "ACTVCODE.seq_num", "ACTVCODE.seq_num"}}});
  // The id column is the activity's, and an activity can have a row for each code type. One id may
  // thus pick several objects, so it must not be taken as unique.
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
  // Here the id is that of the object the value belongs to, so it repeats for each user field the
  // object has a value of. Text is given whatever the type; the five fields after it have a value
  // just when the type matches.
  list.push_back({BusinessObject::kUdfValue, "UDFValue", "UDFVALUE", "UDFVALUE.fk_id", "",
                  {{"ForeignObjectId", "UDFVALUE.fk_id", "UDFVALUE.fk_id"},
                   {"UDFTypeObjectId", "UDFVALUE.udf_type_id", "UDFVALUE.udf_type_id"},
                   {"ProjectObjectId", "UDFVALUE.proj_id", "UDFVALUE.proj_id"},
                   {"Text", "UDFVALUE.udf_text", "UDFVALUE.udf_text"},
                   {"Integer", UdfValueOfType("udf_number", "'FT_INT'"), kUdfTypedNeeds},
                   {"StartDate", UdfValueOfType("udf_date", "'FT_START_DATE'"), kUdfTypedNeeds},
                   {"FinishDate", UdfValueOfType("udf_date", "'FT_END_DATE'"), kUdfTypedNeeds},
                   {"Double", UdfValueOfType("udf_number", "'FT_FLOAT_2_DECIMALS'"), kUdfTypedNeeds},
                   {"Cost", UdfValueOfType("udf_number", "'FT_MONEY'"), kUdfTypedNeeds}}});
  list.push_back({BusinessObject::kProjectRisk, "ProjectRisk", "PROJRISK", "PROJRISK.risk_id", "PROJRISK.proj_id",
                  {{"ObjectId", "PROJRISK.risk_id", "PROJRISK.risk_id"},
                   {"Name", "PROJRISK.risk_name", "PROJRISK.risk_name"},
                   {"Description", "PROJRISK.risk_descr", "PROJRISK.risk_descr"},
                   {"ImpactProbability", "PROJRISK.prbly_pct", "PROJRISK.prbly_pct"},
                   {"ProjectObjectId", "PROJRISK.proj_id", "PROJRISK.proj_id"},
                   {"ProjectId", "(SELECT p.proj_short_name FROM PROJECT p WHERE p.proj_id = PROJRISK.proj_id LIMIT 1)",
                    "PROJECT.proj_short_name,PROJECT.proj_id,PROJRISK.proj_id", T::kNone, {}, {}, nullptr,
                    &kRiskProjectId}}});
  list.push_back({BusinessObject::kRole, "Role", "ROLES", "ROLES.role_id", "",
                  {{"ObjectId", "ROLES.role_id", "ROLES.role_id"},
                   {"ParentObjectId", "ROLES.parent_role_id", "ROLES.parent_role_id"},
                   {"Id", "ROLES.role_short_name", "ROLES.role_short_name"},
                   {"Name", "ROLES.role_name", "ROLES.role_name"}}});
  // The member projects are no fields of this entry, as they are several to a portfolio.
  list.push_back({BusinessObject::kProjectPortfolio, "ProjectPortfolio", "PORTFOLIO", "PORTFOLIO.pfolio_id", "",
                  {{"ObjectId", "PORTFOLIO.pfolio_id", "PORTFOLIO.pfolio_id"},
                   {"Name", "PORTFOLIO.pfolio_name", "PORTFOLIO.pfolio_name"},
                   {"Description", "PORTFOLIO.pfolio_descr", "PORTFOLIO.pfolio_descr"},
                   {"Type", "PORTFOLIO.pfolio_type", "PORTFOLIO.pfolio_type"},
                   {"UserObjectId", "PORTFOLIO.user_id", "PORTFOLIO.user_id"}}});
  return list;
}

}  // namespace

// Compares without regard to case, so "objectid" finds ObjectId. The sizes are compared first
// because std::equal is given just one end and would read past a shorter element. The pointer
// leads into this mapping's own fields, and is null for a name that is not mapped.
const FieldMapping* ObjectMapping::Find(std::string_view name) const {
  for (const FieldMapping& field : fields)
    if (field.element.size() == name.size() &&
        std::equal(name.begin(), name.end(), field.element.begin(), [](char a, char b) {
          // tolower is undefined for negative values other than EOF, which a plain char beyond
          // ASCII may be; hence the casts.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return &field;
  return nullptr;
}

// Throws when a kind has no entry, so a new enumerator needs one in BuildMappings. The reference
// stays good until the program's statics are destroyed, as the list is not changed once built.
const ObjectMapping& MappingOf(BusinessObject kind) {
  // C++ runs this initialiser once even if several threads arrive together. The deques behind Keep
  // are filled during that run alone and so have no lock of their own.
  static const std::vector<ObjectMapping> mappings = BuildMappings();
  for (const ObjectMapping& mapping : mappings)
    if (mapping.kind == kind) return mapping;
  throw std::logic_error("no mapping for a business object");
}

// Works without allocating: the result is a view into stored, into number or into the static
// digits. Both arguments' characters therefore have to outlive its use.
std::string_view ExportedOfStored(std::string_view stored, Translation translation, ExportedNumberText& number) {
  if (translation == Translation::kNumber) {
    double value = 0;
    const auto read = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    // Anything not read as a number to its very end is left as it stands: "12 h" stops after 12,
    // and an empty text does not start at all.
    if (read.ec != std::errc() || read.ptr != stored.data() + stored.size()) return stored;
    // Writes the shortest text that reads back as the same double, so "8.50" becomes "8.5". It
    // does not depend on the locale.
    const auto written = std::to_chars(number.data(), number.data() + number.size(), value);
    return std::string_view(number.data(), static_cast<std::size_t>(written.ptr - number.data()));
  }
  // A one-character view into this text serves as the exported number, which limits a table to ten
  // codes.
  static constexpr std::string_view kDigits = "0123456789";
  std::size_t count = 0;
  const std::string_view* codes = CodesOf(translation, count);
  // Checks the longest table; another one that outgrows it would need the same check.
  static_assert(kConstraintTypes.size() <= kDigits.size());
  // CS_MEO stands at position 3 of the constraint types and so gives "3".
  for (std::size_t i = 0; i < count; ++i)
    if (codes[i] == stored) return kDigits.substr(i, 1);
  // Reached with no translation, where the count is 0, and with a code the table does not know;
  // both leave unchanged.
  return stored;
}

// Copies the result into a string, because the view may point into the local buffer, which ends
// with this function.
std::string TranslateStored(std::string_view stored, Translation translation) {
  ExportedNumberText number;
  return std::string(ExportedOfStored(stored, translation, number));
}

// The way back, with one difference: a number without a code gives nullopt, whereas
// ExportedOfStored lets an unknown code through. "2" as an activity type gives TT_LOE, "6" gives
// nothing.
std::optional<std::string> StoredOfExported(std::string_view exported, Translation translation) {
  // These two have no table and would otherwise end as nullopt below. A number's text is passed on
  // as written, not brought back to the form it was stored in.
  if (translation == Translation::kNone || translation == Translation::kNumber) return std::string(exported);
  std::size_t count = 0;
  const std::string_view* codes = CodesOf(translation, count);
  // Compares texts, not values, so "03" or " 3" does not match position 3.
  for (std::size_t i = 0; i < count; ++i)
    if (std::to_string(i) == exported) return std::string(codes[i]);
  return std::nullopt;
}

// Brings an id to one plain spelling, so that ids can be compared as texts: " 12x" gives "12",
// "-007" gives "-7", and a text with no digits at its start gives "0". It does not fail on any
// input.
std::string IdOfText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  // Takes one sign at most; in "+-5" the minus then ends the number before it has a digit, and the
  // result is 0.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    value = value * 10 + (text[at] - '0');
    // Held at 2147483648, one above INT_MAX, so that the next multiplication by ten cannot
    // overflow however many digits follow. The extra one is needed for INT_MIN, which is reached
    // by negating it.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  // Applied after the sign: "99999999999" ends as 2147483647 and "-99999999999" as -2147483648.
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return std::to_string(value);
}

}  // namespace quel::enterprise
