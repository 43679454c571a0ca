#pragma once
// The running program as the designer reaches it: its active plan (path,
// save, stored texts, title), its folder and its wait pointer. Every call
// throws ProgramCallError with the call's description when it fails,
// among others when no program runs or it refuses the call.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quel {

class ProgramCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IDesignerProgram {
 public:
  virtual ~IDesignerProgram() = default;
  // False, without an error, when no plan is open.
  virtual bool HasActivePlan() = 0;
  virtual std::string ActivePlanPath() = 0;
  virtual void SaveActivePlan() = 0;
  virtual std::string GetCustomData(std::string_view name) = 0;
  virtual std::string PlanTitle() = 0;
  virtual std::string ExePath() = 0;
  // Never fails.
  virtual void MouseWaitPointer(bool on) = 0;
};

// The program that serves "Quellarion8.Application", reached on first use
// (never started) and held until the designer ends.
std::unique_ptr<IDesignerProgram> ConnectDesignerProgram();

}  // namespace quel
