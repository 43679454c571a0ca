#pragma once
// The module's public class clsSharepoint: `Load` imports the Project
// Server risk list of the active plan's project into its register;
// `Encrypt` and `Decrypt` give the password's stored form and back.
#include "modules/common/module_class.h"
#include "modules/sharepoint_risks/sharepoint_run.h"
#include "platform/automation/ref.h"

namespace quel::sharepoint {

inline constexpr const char* kSharepointProgId = "SharepointRisks.clsSharepoint";
inline constexpr const char* kSharepointClassId = "{4B7E2D91-6C3A-4F85-9E1B-D2A05C8F7B63}";

class clsSharepoint final : public ModuleClass {
 public:
  // Without an application the class takes the program's on first use.
  explicit clsSharepoint(Ref<Dispatch> application = nullptr, SharepointRunPlaces places = {});
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& arguments) override;
  const InterfaceInfo& Interface() const override { return interface_; }

  void Load();

 private:
  Ref<Dispatch> application_;
  SharepointRunPlaces places_;
  InterfaceInfo interface_;
};

// The class for the registry's entry of the module library; none for
// another class id.
Dispatch* CreateSharepoint(const char* classId);

}  // namespace quel::sharepoint
