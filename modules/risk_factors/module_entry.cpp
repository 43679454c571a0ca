// The library's entry: the program's class registry calls it to create the
// module's class by its class id.
#include "core/text.h"
#include "modules/risk_factors/risk_factors_module.h"

extern "C" __attribute__((visibility("default"))) quel::Dispatch* RiskFactorsModuleCreate(const char* classId) {
  if (classId == nullptr || !quel::EqualsNoCase(classId, quel::riskfactors::kModuleClassId)) return nullptr;
  return quel::HandOverModuleObject(new quel::riskfactors::clsRiskFactorsModule());
}
