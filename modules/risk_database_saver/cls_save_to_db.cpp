/*
 * Offers PublishNow as a method callable by name and creates the class from its class id.
 */
#include "modules/risk_database_saver/cls_save_to_db.h"

#include "core/app/clock.h"
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/risk_database_saver/publish_run.h"

namespace quel::dbsaver {

clsSaveTODB::clsSaveTODB(Ref<Dispatch> application, const IClock* clock)
    : ModuleClass(kSaverProgId, "_clsSaveTODB", "{9A4E1C63-2F7B-4D58-A6E0-3B8C5D1F7E92}",
                  {{"PublishNow",
                    [this] {
                      // The members are read at call time, since this lambda is built before they
                      // are initialised.
                      const SystemClock system;
                      PublishNow(ProgramApplication(application_), clock_ != nullptr ? *clock_ : system);
                    }}}),
      application_(std::move(application)),
      clock_(clock) {}

Dispatch* CreateSaveToDb(const char* classId) {
  // A null or different id gives nullptr; letter case does not matter.
  if (classId == nullptr || !EqualsNoCase(classId, kSaverClassId)) return nullptr;
  return HandOverModuleObject(new clsSaveTODB());
}

}  // namespace quel::dbsaver
