#pragma once
// The module's public class clsARM: `Load` fetches the project's risks
// from the ARM web service into the plan's register; `GetARMRiskInfo`,
// `CreateProjectSummary`, `AppendRisks`, `Transform` and `MinsPerSubUnit`
// are its steps, callable on their own.
#include "modules/common/module_class.h"
#include "platform/automation/ref.h"

namespace quel::arm {

inline constexpr const char* kArmProgId = "ArmRiskFeed.clsARM";
inline constexpr const char* kArmClassId = "{7C2E9A14-3B58-4D61-A0F7-91E6B4C2D8A5}";

class clsARM final : public ModuleClass {
 public:
  // Without an application the class takes the program's on first use.
  explicit clsARM(Ref<Dispatch> application = nullptr);
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& arguments) override;
  const InterfaceInfo& Interface() const override { return interface_; }

 private:
  Dispatch& Application();

  Ref<Dispatch> application_;
  InterfaceInfo interface_;
};

Dispatch* CreateArm(const char* classId);

}  // namespace quel::arm
