/*
 * Puts the application into build mode for the lifetime of one object: the constructor copies the
 * current settings into members before it overwrites them, and the destructor writes the copies
 * back.
 */
#include "register/build/build_settings_scope.h"

#include "core/application_context.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

constexpr const char* kMacroSection = "Macro";
constexpr const char* kMacroLevelKey = "Security";
constexpr int kNeverWarn = 2;
// Passed as the default when the macro level is read, so that an absent key can be told from a
// stored one.
constexpr int kNoValue = -1;

}  // namespace

BuildSettingsScope::BuildSettingsScope(ApplicationContext& context)
    : context_(context),
      manualAnalysis_(context.options.analysis),
      analysisSuspended_(context.IsTimeAnalysisSuspensionSet()),
      autoSave_(context.options.autoSave) {
  context_.options.analysis = true;
  context_.SetTimeAnalysisSuspended(true);
  context_.options.autoSave = 0;
  if (Profile* profile = context_.GetProfile()) {
    macroLevel_ = profile->GetProfileInt(kMacroSection, kMacroLevelKey, kNoValue);
    hadMacroLevel_ = true;
    profile->WriteProfileInt(kMacroSection, kMacroLevelKey, kNeverWarn);
  }
}

BuildSettingsScope::~BuildSettingsScope() {
  context_.options.analysis = manualAnalysis_;
  context_.SetTimeAnalysisSuspended(analysisSuspended_);
  context_.options.autoSave = autoSave_;
  Profile* profile = context_.GetProfile();
  if (!hadMacroLevel_ || profile == nullptr) return;
  // A key that was absent before goes away again; writing -1 instead would leave a stored value
  // behind.
  if (macroLevel_ == kNoValue)
    profile->DeleteValue(kMacroSection, kMacroLevelKey);
  else
    profile->WriteProfileInt(kMacroSection, kMacroLevelKey, macroLevel_);
}

}  // namespace quel
