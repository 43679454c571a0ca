/*
 * Keeps the settings as texts through two calls on the program's application object, which `Read`
 * and `Write` wrap. Each getter supplies its own default, and each saver must use the same key
 * text as its getter for the value to be found again.
 */
#include "modules/risk_factors/module_settings.h"

#include <filesystem>

#include "modules/risk_factors/host_plan.h"

namespace quel::riskfactors {

namespace {
constexpr const char* kModule = "RiskFactors";
constexpr const char* kSection = "RiskFactors";
}  // namespace

std::string SampleRiskFactorsFile(const std::string& programFolder) {
  return (std::filesystem::path(programFolder) / "Samples" / "SampleRiskFactors.xml").string();
}

// The default travels with the request, so it is the program's call that decides between the
// stored text and the default.
std::string ModuleSettings::Read(const char* key, const std::string& defaultValue) {
  return CallMethod(application_, "GetModuleSetting",
              {Variant::Text(kModule), Variant::Text(kSection), Variant::Text(key), Variant::Text(defaultValue)})
      .TextValue();
}

void ModuleSettings::Write(const char* key, const std::string& value) {
  CallMethod(application_, "SaveModuleSetting",
       {Variant::Text(kModule), Variant::Text(kSection), Variant::Text(key), Variant::Text(value)});
}

std::string ModuleSettings::ExePath() { return GetText(application_, "ExePath"); }

// The default is built before the setting is read, so this asks for `ExePath` even when a file
// location is stored.
std::string ModuleSettings::GetFileLocation() { return Read("FileLocation", SampleRiskFactorsFile(ExePath())); }
std::string ModuleSettings::GetOptionSetting() { return Read("OptionSetting", "2"); }
// The comparison is case-sensitive: "true" or "1" reads as off, so `SaveShowIterations` has to
// write exactly "TRUE".
bool ModuleSettings::GetShowIterations() { return Read("ShowIterations", "FALSE") == "TRUE"; }
std::string ModuleSettings::GetAssignView() { return Read("AssignView", "1"); }
std::string ModuleSettings::GetDialogTop() { return Read("Top", "180"); }
std::string ModuleSettings::GetDialogLeft() { return Read("Left", "20.25"); }
std::string ModuleSettings::GetCalculationOption() { return Read("CalculationOption", "1"); }

void ModuleSettings::SaveFileLocation(const std::string& value) { Write("FileLocation", value); }
void ModuleSettings::SaveOptionSetting(const std::string& value) { Write("OptionSetting", value); }
void ModuleSettings::SaveShowIterations(bool value) { Write("ShowIterations", value ? "TRUE" : "FALSE"); }
void ModuleSettings::SaveDialogTop(const std::string& value) { Write("Top", value); }
void ModuleSettings::SaveDialogLeft(const std::string& value) { Write("Left", value); }
void ModuleSettings::SaveCalculationOption(const std::string& value) { Write("CalculationOption", value); }

}  // namespace quel::riskfactors
