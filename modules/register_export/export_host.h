#pragma once
// What the export asks of the program: its folder, the active plan, the
// plan's stored register text and its wait pointer. The module's own host
// goes through the program's object model; a failed call throws.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel::regexport {

class ExportHost {
 public:
  virtual ~ExportHost() = default;
  virtual std::filesystem::path ExePath() = 0;
  virtual bool HasActivePlan() = 0;
  // The active plan's file; "" for a plan never saved.
  virtual std::string PlanPath() = 0;
  virtual void SavePlan() = 0;
  virtual std::string GetCustomData(std::string_view name) = 0;
  virtual void MouseWaitPointer(bool on) = 0;
};

}  // namespace quel::regexport
