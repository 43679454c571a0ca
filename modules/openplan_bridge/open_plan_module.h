#pragma once
// The Open Plan exchange's module-wide values (they live as long as the
// module is loaded and keep their values between exchanges) and the
// routines of its connection to Open Plan. Open Plan is reached by its
// automation object "opp.application" and dispatch ids; the program by its
// in-process automation object model.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel::openplan {

inline constexpr const char* kOpenPlanModuleTitle = "OpenPlanBridge";
inline constexpr const char* kLoginSettingsModule = "WelcomOpenPlan";
inline constexpr const char* kOptionsSettingsModule = "OPModule";
inline constexpr const char* kOpenPlanProjectNameDescription = "DO NOT EDIT - OPEN PLAN PROJECT NAME";

// One write-back mapping: the plan-side name and the Open Plan field code.
struct MappedItem {
  std::string strDescription;
  std::string strQuellarionField;
  std::string strOPField;
};

class OpenPlanUpdateProgress;

struct OpenPlanModule {
  // The program's Application, made on first use and kept.
  Ref<Dispatch> programApplication;
  Ref<Dispatch> OpenPlanApplication;
  Ref<Dispatch> OpenPlanProject;
  std::string OpenPlanUserId;
  // Held in memory only, never written anywhere.
  std::string OpenPlanPassword;
  bool RememberLogin = false;
  std::string SelectedProjectName;
  std::string PlanningUnitCode;
  bool LoginDialogClosed = true;

  // The import's values.
  Ref<Dispatch> ImportedPlan;
  std::unordered_map<std::string, std::string> ActivityTaskIndex;
  std::int16_t MinutesPerDay = 0;
  std::int32_t HoursPerDay = 0;
  std::int32_t DaysPerWeek = 0;
  std::int32_t DaysPerMonth = 0;
  bool warningsStarted = false;
  std::vector<std::string> ImportWarnings;
  double AssignmentCost = 0;
  // The new plan's sub-units per day and its calendars by name, kept as
  // the import adds them (every activity asks for its calendar).
  int planSubUnitsPerDay = 1;
  std::unordered_map<std::string, Ref<Dispatch>> planCalendars;

  // The write-back's values.
  std::vector<MappedItem> UpdateMappings;
  std::unordered_map<std::string, std::string> TaskIndex;
  // The open write-back progress dialog, which the run reports into.
  OpenPlanUpdateProgress* UpdateProgressDialog = nullptr;
};

// The module's one set of values, for its class's methods.
OpenPlanModule& TheOpenPlanModule();

Dispatch& ProgramApp(OpenPlanModule& module);
std::string GetModuleSettingText(OpenPlanModule& module, const std::string& moduleName, const std::string& section,
                                 const std::string& entry, const std::string& defaultValue);
void SaveModuleSettingText(OpenPlanModule& module, const std::string& moduleName, const std::string& section,
                           const std::string& entry, const std::string& value);

// Asks for the login, obtains Open Plan's application object and logs in;
// true when logged in.
bool LoginToOpenPlan(OpenPlanModule& module);
// Closes the open project (saving it first when asked) and ends the
// connection; acts only on what is set.
void CloseOpenPlan(OpenPlanModule& module, bool saveChanges);
// Text user field 1 of the program's active plan, with its description.
void SetPlanProjectName(OpenPlanModule& module, const std::string& projectName);
std::string GetPlanProjectName(Dispatch& plan);

// The module's message box.
void ShowOpenPlanMessage(const std::string& text, int icon);

}  // namespace quel::openplan
