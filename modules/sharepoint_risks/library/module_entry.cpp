// The library's entry: the program's class registry calls it to create the
// module's class by its class id. The import itself is the program's code.
#include "modules/sharepoint_risks/cls_sharepoint.h"

extern "C" __attribute__((visibility("default"))) quel::Dispatch* SharepointRisksCreate(const char* classId) {
  return quel::sharepoint::CreateSharepoint(classId);
}
