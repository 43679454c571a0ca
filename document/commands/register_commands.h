#pragma once
// The document's side of the risk register commands: showing the register,
// building an impacted risk plan from it, and the register report commands
// that open it. An impacted risk plan has no register of its own: both
// commands offer to turn to the plan it was built from.
#include <filesystem>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;

// What the register commands need of the program around the plan.
class IRiskRegisterHost {
 public:
  virtual ~IRiskRegisterHost() = default;
  // Opens the plan file, or activates it when it is open; null when it
  // could not be opened.
  virtual CBrenmoDoc* OpenDocumentFile(const std::filesystem::path& path) = 0;
  // Every open plan.
  virtual std::vector<CBrenmoDoc*> OpenPlans() = 0;
  // Runs the register window over the plan until it closes, in register
  // (kRegisterMode) or build (kBuildMode) mode.
  virtual void RunRegisterWindow(CBrenmoDoc& plan, int mode) = 0;
  // Set while the register window is open: modules started from it may call
  // the automation interface.
  virtual bool& ModuleCallFlag() = 0;
  // Whether an impacted risk plan was built from the plan's register since
  // last asked; asking clears it.
  virtual bool TakeImpactedPlanBuilt(CBrenmoDoc& plan) = 0;
  // The plan's automation object raises AfterBuildImpactedRiskPlan.
  virtual void AfterBuildImpactedRiskPlan(CBrenmoDoc& /*plan*/) {}
};

inline constexpr int kRegisterMode = 0;
inline constexpr int kBuildMode = 1;

// The source plan an impacted risk plan was built from; empty otherwise.
std::filesystem::path ImpactedPlanSource(CBrenmoDoc& plan);

void ShowRiskRegister(CBrenmoDoc& plan, IRiskRegisterHost& host);
// Leaves the plan's modified flag as it was before the window opened.
void BuildImpactedRiskPlan(CBrenmoDoc& plan, IRiskRegisterHost& host);
// A register report command: its module event, then the register.
void RunRegisterEventCommand(CBrenmoDoc& plan, IRiskRegisterHost& host, std::string_view event);

}  // namespace quel
