#include "exchange/xer/readers/xer_table_readers.h"

#include "exchange/xer/readers/xer_cost_and_risk_readers.h"
#include "exchange/xer/readers/xer_resource_and_code_readers.h"

namespace quel {

std::vector<std::function<void(XerImport&)>> XerTableReaders() {
  return {ReadXERProjects,      [](XerImport& xer) { ReadXERCalendars(xer); },
          ReadXERResources,     ReadXERRoles,
          ReadXERWBS,           ReadXERScheduleOptions,
          ReadXERUserFields,    ReadXERActivities,
          ReadXERActivityCodes, ReadXERRelationships,
          ReadXERAssignments,   ReadXERExpenses,
          ReadXERProjectRisks,  ApplyXERRiskMappings};
}

}  // namespace quel
