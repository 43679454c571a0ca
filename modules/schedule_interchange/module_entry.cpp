// The library's entry: the program's class registry calls it to create the
// module's class by its class id.
#include "core/text.h"
#include "modules/schedule_interchange/cefact_module.h"

extern "C" __attribute__((visibility("default"))) quel::Dispatch* ScheduleInterchangeCreate(const char* classId) {
  if (classId == nullptr || !quel::EqualsNoCase(classId, quel::cefact::kClassId)) return nullptr;
  return quel::cefact::CreateCefactObject();
}
