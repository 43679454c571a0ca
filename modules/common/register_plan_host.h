#pragma once
// What the register workbook modules ask of the program: its folder, the
// active plan, the plan's stored register texts and the wait pointer. The
// modules' own host goes through the program's object model (the program's
// in-process Application object); a refused call throws.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"
#include "platform/automation/ref.h"

namespace quel {

class RegisterPlanHost {
 public:
  virtual ~RegisterPlanHost() = default;
  virtual std::filesystem::path ExePath() = 0;
  virtual bool HasActivePlan() = 0;
  // The active plan's file; "" for a plan never saved.
  virtual std::string PlanPath() = 0;
  virtual void SavePlan() = 0;
  virtual std::string GetCustomData(std::string_view name) = 0;
  virtual void SaveCustomData(std::string_view name, std::string_view text) = 0;
  virtual void MouseWaitPointer(bool on) = 0;
};

class DispatchRegisterPlanHost final : public RegisterPlanHost {
 public:
  explicit DispatchRegisterPlanHost(Ref<Dispatch> application) : application_(std::move(application)) {}
  std::filesystem::path ExePath() override;
  bool HasActivePlan() override;
  std::string PlanPath() override;
  void SavePlan() override;
  std::string GetCustomData(std::string_view name) override;
  void SaveCustomData(std::string_view name, std::string_view text) override;
  void MouseWaitPointer(bool on) override;
  // Whether the program shows its window (a run then shows its own).
  bool ProgramVisible();

 private:
  Dispatch& ActivePlan();
  Ref<Dispatch> application_;
  Ref<Dispatch> plan_;
};

}  // namespace quel
