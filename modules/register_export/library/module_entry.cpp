// The library's entry: the program's class registry calls it to create the
// export's class by its class id. The export itself is the program's code;
// its windows are a library beside this one.
#include <dlfcn.h>

#include <filesystem>

#include "modules/register_export/cls_register_export.h"

namespace {

quel::regexport::ExportUi* LoadWindows() {
  Dl_info self{};
  if (::dladdr(reinterpret_cast<void*>(&LoadWindows), &self) == 0 || self.dli_fname == nullptr) return nullptr;
  const std::filesystem::path library = std::filesystem::path(self.dli_fname).parent_path() / "libRegisterExportUi.so";
  std::error_code error;
  if (!std::filesystem::exists(library, error)) return nullptr;
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  using Create = quel::regexport::ExportUi* (*)();
  const auto create = reinterpret_cast<Create>(::dlsym(handle, "RegisterExportUiCreate"));
  return create != nullptr ? create() : nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) quel::Dispatch* RegisterExportCreate(const char* classId) {
  return quel::regexport::CreateRegisterExport(classId, LoadWindows);
}
