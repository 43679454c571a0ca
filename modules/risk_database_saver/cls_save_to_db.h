#pragma once
// The module's public class clsSaveTODB: `PublishNow` publishes the active
// plan's risk register into a reporting database the user chooses.
#include "modules/common/module_class.h"
#include "platform/automation/ref.h"

namespace quel {
class IClock;
}

namespace quel::dbsaver {

inline constexpr const char* kSaverProgId = "RiskDatabaseSaver.clsSaveTODB";
inline constexpr const char* kSaverClassId = "{2D9F4B17-8E63-4A05-B1C7-6F3E0A9D5C28}";

class clsSaveTODB final : public ModuleClass {
 public:
  // Without an application the class takes the program's on first use;
  // without a clock, the system's.
  explicit clsSaveTODB(Ref<Dispatch> application = nullptr, const IClock* clock = nullptr);

 private:
  Ref<Dispatch> application_;
  const IClock* clock_;
};

Dispatch* CreateSaveToDb(const char* classId);

}  // namespace quel::dbsaver
