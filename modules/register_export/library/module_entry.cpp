// The library's entry: the program's class registry calls it to create the
// export's class by its class id. The export itself is the program's code;
// its windows are a library beside this one.
#include "modules/register_export/cls_register_export.h"

namespace {

quel::regexport::ExportUi* LoadWindowsLibrary() {
  using Create = quel::regexport::ExportUi* (*)();
  const auto create = reinterpret_cast<Create>(
      quel::SiblingLibrarySymbol(reinterpret_cast<const void*>(&LoadWindowsLibrary), "libRegisterExportUi.so", "RegisterExportUiCreate"));
  return create != nullptr ? create() : nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) quel::Dispatch* RegisterExportCreate(const char* classId) {
  return quel::regexport::CreateRegisterExport(classId, LoadWindowsLibrary);
}
