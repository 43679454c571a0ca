#include "exchange/xer/readers/xer_table_readers.h"

#include "exchange/xer/readers/xer_cost_and_risk_readers.h"
#include "exchange/xer/readers/xer_resource_and_code_readers.h"

namespace quel {

std::vector<std::function<void(XerImport&)>> XerTableReaders() {
  // The filled values are taken off after the activity codes, which commit
  // the activities' user-field values in the same pass as their own.
  return {ReadXERProjects,         [](XerImport& xer) { ReadXERCalendars(xer); },
          ReadXERResources,        ReadXERRoles,
          ReadXERFilledValueMarks, ReadXERWBS,
          ReadXERScheduleOptions,  ReadXERUserFields,
          ReadXERActivities,       ReadXERActivityCodes,
          ClearXERFilledValues,    ReadXERRelationships,
          ReadXERAssignments,      ReadXERExpenses,
          ReadXERProjectRisks,     ApplyXERRiskMappings};
}

}  // namespace quel
