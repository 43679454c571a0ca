// The library's entry: the program's class registry calls it to create the
// import's class by its class id. The import itself is the program's code;
// its windows are a library beside this one.
#include "modules/register_import/cls_register_import.h"

namespace {

quel::regimport::ImportUi* LoadWindowsLibrary() {
  using Create = quel::regimport::ImportUi* (*)();
  const auto create = reinterpret_cast<Create>(
      quel::SiblingLibrarySymbol(reinterpret_cast<const void*>(&LoadWindowsLibrary), "libRegisterImportUi.so", "RegisterImportUiCreate"));
  return create != nullptr ? create() : nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) quel::Dispatch* RegisterImportCreate(const char* classId) {
  return quel::regimport::CreateRegisterImport(classId, LoadWindowsLibrary);
}
