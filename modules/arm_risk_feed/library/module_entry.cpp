// The library's entry: the program's class registry calls it to create the
// module's class by its class id. The module itself is the program's code.
#include "modules/arm_risk_feed/cls_arm.h"

extern "C" __attribute__((visibility("default"))) quel::Dispatch* ArmRiskFeedCreate(const char* classId) {
  return quel::arm::CreateArm(classId);
}
