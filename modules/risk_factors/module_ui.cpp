#include "modules/risk_factors/module_ui.h"

#include <dlfcn.h>

#include <filesystem>

namespace quel::riskfactors {

MessageAnswer HeadlessRiskFactorsUi::Message(const std::string& text, const std::string&, MessageButtons buttons) {
  lastMessage_ = text;
  return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

std::unique_ptr<RiskFactorsUi> LoadWindowsUi() {
  // The windows library stands beside this one.
  Dl_info self{};
  if (::dladdr(reinterpret_cast<void*>(&LoadWindowsUi), &self) == 0 || self.dli_fname == nullptr) return nullptr;
  const std::filesystem::path library =
      std::filesystem::path(self.dli_fname).parent_path() / "libRiskFactorsModuleUi.so";
  std::error_code error;
  if (!std::filesystem::exists(library, error)) return nullptr;
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  using Create = RiskFactorsUi* (*)();
  const auto create = reinterpret_cast<Create>(::dlsym(handle, "RiskFactorsModuleUiCreate"));
  return create != nullptr ? std::unique_ptr<RiskFactorsUi>(create()) : nullptr;
}

}  // namespace quel::riskfactors
