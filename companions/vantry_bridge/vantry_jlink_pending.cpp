// The members of VantryJLink that are not built yet answer E_NOTIMPL.
#include "companions/vantry_bridge/vantry_jlink.h"

namespace quel {

HRESULT CVantryJLink::SetActivityValue(const std::string&, const std::string&, const std::string&, std::int32_t, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::UpdateActivities() { return NotBuilt(); }
HRESULT CVantryJLink::SetProjectValue(const std::string&, const std::string&, const std::string&, std::int32_t, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::UpdateProject() { return NotBuilt(); }
HRESULT CVantryJLink::SetActivityUDFValue(const std::string&, const std::string&, const std::string&, std::int32_t, std::int32_t, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::SetProjectUDFValue(const std::string&, const std::string&, const std::string&, std::int32_t, std::int32_t*) { return NotBuilt(); }
HRESULT CVantryJLink::UpdateActivitiesBatch() { return NotBuilt(); }

}  // namespace quel
