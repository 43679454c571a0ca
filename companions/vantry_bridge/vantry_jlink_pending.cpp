// The members of VantryJLink that are not built yet answer E_NOTIMPL.
#include "companions/vantry_bridge/vantry_jlink.h"

namespace quel {

HRESULT CVantryJLink::GetEPS(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetProjectList(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetProject(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetActivityCodeTypes(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetCalendars(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetResources(const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetResourceAssignments(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetActivities(const std::string&, Variant*, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetRelationships(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetActivityCodes(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::SetActivityValue(const std::string&, const std::string&, const std::string&, std::int32_t, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetFirstDBInstance(const std::string&, std::string*, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetNextDBInstance(std::string*, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::UpdateActivities() { return NotBuilt(); }
HRESULT CVantryJLink::GetWBS(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::SetProjectValue(const std::string&, const std::string&, const std::string&, std::int32_t, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::UpdateProject() { return NotBuilt(); }
HRESULT CVantryJLink::GetVersionNumber(std::int32_t, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetFirstUDFType(std::int32_t, std::string*, std::string*, std::string*, std::string*, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetNextUDFType(std::string*, std::string*, std::string*, std::string*, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::SetActivityUDFValue(const std::string&, const std::string&, const std::string&, std::int32_t, std::int32_t, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::SetProjectUDFValue(const std::string&, const std::string&, const std::string&, std::int32_t, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetHoursPerDay(double*) { return NotBuilt(); }
HRESULT CVantryJLink::BrowseTopLevelEPS(const std::string&, const std::string&, std::int16_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetOutOfSequenceScheduleType(const std::string&, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetRelationshipLagCalendar(const std::string&, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetStartToStartLagCalculationType(const std::string&, std::int16_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetCriticalActivityPathType(const std::string&, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetCriticalActivityFloatThreshold(const std::string&, double*) { return NotBuilt(); }
HRESULT CVantryJLink::GetProjectRisks(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::UpdateActivitiesBatch() { return NotBuilt(); }
HRESULT CVantryJLink::GetCodeValueObjectIdFieldName(const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetCodeValueFieldName(const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::ExportACTs(const std::string&, Variant*, std::int16_t, std::int16_t, std::int16_t, std::int16_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetActivityCodeAssignments(const std::string&, const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetUDFValues(const std::string&, const std::string&) { return NotBuilt(); }
HRESULT CVantryJLink::GetResourceRate(const std::string&, double*) { return NotBuilt(); }
HRESULT CVantryJLink::CreateDocument(const std::string&, const std::string&, const std::string&, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetRoles(const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetPortfolio(const std::string&, const std::string&, std::string*) { return NotBuilt(); }
HRESULT CVantryJLink::GetActivitiesViaArray(Variant*, const std::string&, std::int16_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetUseCalendarTimePeriods(std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::GetHoursPerWeek(double*) { return NotBuilt(); }

}  // namespace quel
