#pragma once
// The module's settings, kept by the program under the module and section
// "RiskFactors", each a text with its default.
#include <string>

#include "platform/automation/dispatch.h"

namespace quel::riskfactors {

class ModuleSettings {
 public:
  explicit ModuleSettings(Dispatch& application) : application_(application) {}

  // The sample file under the program's folder unless one was chosen.
  std::string GetFileLocation();
  std::string GetOptionSetting();
  // On only for the exact text "TRUE".
  bool GetShowIterations();
  std::string GetAssignView();
  std::string GetDialogTop();
  std::string GetDialogLeft();
  std::string GetCalculationOption();

  void SaveFileLocation(const std::string& value);
  void SaveOptionSetting(const std::string& value);
  void SaveShowIterations(bool value);
  void SaveDialogTop(const std::string& value);
  void SaveDialogLeft(const std::string& value);
  void SaveCalculationOption(const std::string& value);

  // The program's folder.
  std::string ExePath();

 private:
  std::string Read(const char* key, const std::string& defaultValue);
  void Write(const char* key, const std::string& value);

  Dispatch& application_;
};

// The default risk factors file under a program folder.
std::string SampleRiskFactorsFile(const std::string& programFolder);

}  // namespace quel::riskfactors
