/*
 * Reads and writes the module's web-service settings in the current user's registry. Both
 * directions build their path with ArmSettingsKey, so they meet in the same key, and a missing
 * value comes back as kNotFound for ReadArmSettings to interpret.
 */
#include "modules/arm_risk_feed/arm_settings.h"

#include "companions/common/registry_access.h"
#include "core/text.h"

namespace quel::arm {
namespace {

std::string ReadArmValue(const std::string& keyName, const char* value) {
  return GetRegValue(RegistryRoot::CurrentUser, ArmSettingsKey(keyName), value, kNotFound);
}

}  // namespace

std::string ArmSettingsKey(const std::string& keyName) { return "Software\\Quellarion Software\\" + keyName + "\\ARM"; }

ArmSettings ReadArmSettings(const std::string& keyName) {
  ArmSettings settings;
  // A missing address keeps the kNotFound marker, on which GetARMRiskInfo opens the options first.
  // The two IDs fall back to "1" instead.
  settings.url = ReadArmValue(keyName, "EnterpriseRiskURL");
  const std::string instance = ReadArmValue(keyName, "EnterpriseInstanceID");
  const std::string area = ReadArmValue(keyName, "EnterpriseBusinessAreaID");
  settings.instanceId = instance == kNotFound ? "1" : instance;
  settings.businessAreaId = area == kNotFound ? "1" : area;
  const std::string store = MakeLower(ReadArmValue(keyName, "StoreRequests"));
  // Lower case lets the "True" written by StoreArmSettings count as on; a text outside these four
  // means off.
  settings.storeRequests = store == "true" || store == "yes" || store == "-1" || store == "1";
  return settings;
}

void StoreArmSettings(const std::string& keyName, const ArmSettings& settings) {
  const std::string key = ArmSettingsKey(keyName);
  SetRegValue(RegistryRoot::CurrentUser, key, "EnterpriseRiskURL", kRegSz, settings.url);
  SetRegValue(RegistryRoot::CurrentUser, key, "EnterpriseInstanceID", kRegSz, settings.instanceId);
  SetRegValue(RegistryRoot::CurrentUser, key, "EnterpriseBusinessAreaID", kRegSz, settings.businessAreaId);
  SetRegValue(RegistryRoot::CurrentUser, key, "StoreRequests", kRegSz,
              std::string(settings.storeRequests ? "True" : "False"));
}

}  // namespace quel::arm
