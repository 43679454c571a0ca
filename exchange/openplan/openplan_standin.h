#pragma once
// Deltek Open Plan as the Open Plan exchange drives it, standing in for the
// outside product: its automation object "opp.application" with Open
// Plan's dispatch ids over a SQLite database in Open Plan's object layout
// (openplan_schema.h). Each creation gives a new, not yet logged-in
// application object; the login opens the database that `databasePath`
// names at that moment. Calls of the application, database and project
// objects are written to the call log as "<object>.<id>" ("project.56").
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {
class ClassRegistry;
}

namespace quel::openplan {

inline constexpr const char* kOpenPlanProgId = "opp.application";
inline constexpr const char* kOpenPlanClassId = "{5B1D6C3E-7A42-4F0B-9E8D-2C4A6F1B3D57}";

class OpenPlanStandIn {
 public:
  explicit OpenPlanStandIn(std::function<std::filesystem::path()> databasePath);
  // Registers "opp.application" with a factory that makes objects of this
  // stand-in, which must outlive the registry's use of it.
  void Register(ClassRegistry& registry);
  Ref<Dispatch> CreateApplication();
  std::vector<std::string>& CallLog() { return callLog_; }
  int ApplicationsMade() const { return made_; }

 private:
  std::function<std::filesystem::path()> databasePath_;
  std::vector<std::string> callLog_;
  int made_ = 0;
};

}  // namespace quel::openplan
