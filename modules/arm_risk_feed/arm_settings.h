#pragma once
// The ARM web service's settings per user: under the current user's
// "Software\Quellarion Software\<key name>\ARM" the service address, the
// instance and business area every request names, and whether requests are
// kept as files. A missing address reads "Not Found": the service is not
// set up.
#include <string>

namespace quel::arm {

inline constexpr const char* kNotFound = "Not Found";

struct ArmSettings {
  std::string url = kNotFound;
  std::string instanceId = "1";
  std::string businessAreaId = "1";
  bool storeRequests = false;
};

std::string ArmSettingsKey(const std::string& keyName);
// The four values; "1" for a missing instance or business area, false for
// a store flag that is no yes/no text.
ArmSettings ReadArmSettings(const std::string& keyName);
void StoreArmSettings(const std::string& keyName, const ArmSettings& settings);

}  // namespace quel::arm
