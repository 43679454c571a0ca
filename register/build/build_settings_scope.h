#pragma once
// The application settings a build switches while it edits and opens plan
// copies: the time analysis becomes manual, backup saving stops and plans
// with macros open without a warning. Whatever way the build ends, the
// scope puts back what it found.
namespace quel {

class ApplicationContext;

class BuildSettingsScope {
 public:
  explicit BuildSettingsScope(ApplicationContext& context);
  ~BuildSettingsScope();
  BuildSettingsScope(const BuildSettingsScope&) = delete;
  BuildSettingsScope& operator=(const BuildSettingsScope&) = delete;

 private:
  ApplicationContext& context_;
  bool manualAnalysis_;
  bool analysisSuspended_;
  int autoSave_;
  bool hadMacroLevel_ = false;
  int macroLevel_ = 0;
};

}  // namespace quel
