// CImport::ReadMSPResources and CImport::ReadMSPAssignments: a plan
// resource per row of MSP_RESOURCES, costed through a sub-resource at its
// standard rate, and a plan assignment per row of MSP_ASSIGNMENTS.
#include <optional>
#include <string>

#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/msproject/dbimport/msp_db_frame.h"
#include "exchange/msproject/dbimport/msp_db_task_values.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"

namespace quel {
namespace {

// The statement fetches just these columns, so a column that the loop in ReadMSPResources reads
// has to be named here too.
constexpr const char* kMspResourceColumns =
    "RES_UID, RES_TYPE, RES_CAN_LEVEL, RES_ACCRUE_AT, RES_CAL_UID, RES_STD_RATE, RES_MAX_UNITS, RES_NAME, "
    "RES_MATERIAL_LABEL";
constexpr const char* kMspAssignmentColumns =
    "TASK_UID, RES_UID, ASSN_UNITS, ASSN_ACT_WORK, ASSN_BASE_WORK, ASSN_WORK, ASSN_REM_WORK";
// Material is also the value passed as the fallback when RES_TYPE is read.
constexpr int kMspMaterialResource = 0;
constexpr int kMspAccrueAtStart = 1;
constexpr int kMspAccrueAtEnd = 2;
// Work is stored in thousandths of a minute.
constexpr double kMspWorkPerHour = 60000.0;

}  // namespace

// Needs state.calendarIndex filled beforehand and fills state.resourceIndex with the plan index of
// each resource it appends. It has to run before ReadMSPAssignments, which finds resources by the
// IDs set here. The result is 0 only when the progress window stopped the read; rows that are
// skipped or refused still end in 1.
int CImport::ReadMSPResources(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_RESOURCES", kMspResourceColumns);
  if (!rows) return 0;
  // With only the costs imported the tasks carry them on system resources.
  if (state.mappings.costRes) return 1;
  CBrenmoDoc& plan = *document_;
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    const long uid = GetLongColumn(*rows, "RES_UID", 0);
    if (!IsMspItemUid(uid)) continue;
    // The unique id's text is the plan ID. When that ID is free the call fills the record with the
    // plan's defaults, so fields not set below keep those defaults.
    CResource resource;
    // A resource the plan has already is not made again.
    if (!plan.GetResourceOrDefaults(GetStringColumn(*rows, "RES_UID"), resource)) continue;
    // -1 means no calendar. Material resources keep it, and so does a work resource whose calendar
    // was not imported.
    resource.Calendar = -1;
    const bool material = GetShortColumn(*rows, "RES_TYPE", 0) == kMspMaterialResource;
    if (GetShortColumn(*rows, "RES_CAN_LEVEL", 0) != 0) resource.Level = true;
    if (material) {
      // Accrual 1 loads the cost at the front, 2 at the back and other codes spread it. Work
      // resources skip this branch and keep their default loading, which ReadMSPAssignments tests
      // later.
      const int accrue = GetShortColumn(*rows, "RES_ACCRUE_AT", 0);
      resource.DefaultLoading =
          accrue == kMspAccrueAtStart ? kLoadingFront : accrue == kMspAccrueAtEnd ? kLoadingBack : kLoadingSpread;
    } else {
      const auto calendar = state.calendarIndex.find(GetLongColumn(*rows, "RES_CAL_UID", 0));
      if (calendar != state.calendarIndex.end()) resource.Calendar = calendar->second;
    }
    resource.WorkCalendar = resource.Calendar;
    const double rate = GetDoubleColumn(*rows, "RES_STD_RATE", 0.0);
    const double units = GetDoubleColumn(*rows, "RES_MAX_UNITS", 0.0);
    // Zero units leave the supply at the plan's defaults instead of setting a constant supply of
    // nothing.
    if (units != 0.0) {
      resource.SupplyType = kSupplyConstant;
      resource.SupplyAmount = units;
    }
    resource.Description = GetStringColumn(*rows, "RES_NAME");
    const std::string label = GetStringColumn(*rows, "RES_MATERIAL_LABEL");
    if (material && !label.empty()) resource.Description += " /" + label;
    // The count before the append is the new resource's index: with 7 resources in the plan the
    // new one gets index 7. A refused append leaves no entry in state.resourceIndex.
    const int index = plan.GetRecords().GetResourceCount();
    if (!plan.AppendResource(resource)) continue;
    state.resourceIndex[uid] = index;
    // The standard rate becomes the amount of a labour or materials sub-resource, which carries
    // the cost. Without that default resource the new resource stays in the plan uncosted.
    const int rateResource = plan.GetDefaultCostResource(material ? kMaterialsResource : kLabourResource);
    if (rateResource >= 0) plan.AddSubResource(index, rateResource, rate, kSubResourceConstant);
  }
  return 1;
}

// Tasks and resources must be in the plan already: a row whose task or resource cannot be found is
// skipped without a message.
int CImport::ReadMSPAssignments(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_ASSIGNMENTS", kMspAssignmentColumns);
  if (!rows) return 0;
  CBrenmoDoc& plan = *document_;
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    int task = 0;
    if (!state.tasks.FindTaskByUid(GetLongColumn(*rows, "TASK_UID", 0), task)) continue;
    if (!IsMspItemUid(GetLongColumn(*rows, "RES_UID", 0))) continue;
    int resource = 0;
    if (!plan.FindResourceIndexById(GetStringColumn(*rows, "RES_UID"), resource)) continue;
    CAssignment assignment;
    // The defaults depend on the resource, so they are taken first and the imported amounts then
    // overwrite them.
    plan.NewAssignmentFromDefaults(assignment, resource);
    assignment.Amount = GetDoubleColumn(*rows, "ASSN_UNITS", 0.0);
    assignment.Actual = GetDoubleColumn(*rows, "ASSN_ACT_WORK", 0.0) / kMspWorkPerHour;
    // Work resources: the remaining hours per period of the task.
    if (plan.GetResource(resource)->DefaultLoading == kLoadingNormal) {
      // With 4800000 stored and 10 periods remaining, this is 80 hours and an amount of 8 per
      // period. A task of zero duration has no period to divide by and takes the whole 80. Either
      // result replaces the ASSN_UNITS amount set above.
      const double hours = GetDoubleColumn(*rows, "ASSN_REM_WORK", 0.0) / kMspWorkPerHour;
      const int duration = plan.GetTask(task)->RemainingDuration;
      assignment.Amount = duration != 0 ? hours / duration : hours;
    }
    assignment.Budget = GetDoubleColumn(*rows, "ASSN_BASE_WORK", 0.0) / kMspWorkPerHour;
    plan.InsertAssignment(task, assignment, kAssignmentGroupResources);
  }
  return 1;
}

}  // namespace quel
