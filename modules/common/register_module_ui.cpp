/*
 * Looks up a symbol in a library lying in the same folder as the loaded file that contains a given
 * address.
 */
#include "modules/common/register_module_ui.h"

#include <dlfcn.h>

#include <filesystem>

namespace quel {

void* SiblingLibrarySymbol(const void* anchor, const char* library, const char* symbol) {
  Dl_info self{};
  if (::dladdr(anchor, &self) == 0 || self.dli_fname == nullptr) return nullptr;
  const std::filesystem::path file = std::filesystem::path(self.dli_fname).parent_path() / library;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return nullptr;
  // The handle stays open, as the symbol is valid only while its library is loaded.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle != nullptr ? ::dlsym(handle, symbol) : nullptr;
}

}  // namespace quel
