// The library's entry: the program's class registry calls it to create the
// module's class by its class id. The saver itself is the program's code.
#include "modules/risk_database_saver/cls_save_to_db.h"

extern "C" __attribute__((visibility("default"))) quel::Dispatch* RiskDatabaseSaverCreate(const char* classId) {
  return quel::dbsaver::CreateSaveToDb(classId);
}
