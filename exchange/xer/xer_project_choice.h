#pragma once
// The choice that opens an XER import: which of the file's projects flagged
// for export to import (one, or all under a combined name), the planning
// unit, the hours of a working day, organising by the project's WBS and the
// workspace template. It is asked through the context's choice prompt as a
// typed request; the rules of the dialog (what is enabled, what OK accepts,
// what is stored) are the functions below, shared with the dialog that
// shows it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class ApplicationContext;
class XerTableAccess;
struct ChoicePromptAnswer;
struct ChoicePromptRequest;

// The dialog template of the choice.
inline constexpr int kXerProjectChoiceDialog = 2539;

inline constexpr int kXerPlanDays = 0;
inline constexpr int kXerPlanHours = 1;
inline constexpr int kXerPlanQuarterHours = 2;

struct XerProjectEntry {
  std::string name;
  int projectId = 0;
};

struct XerProjectChoice {
  // From the profile when the choice is made.
  int codePage = 0;
  bool allProjects = false;
  bool organiseByWbs = false;
  int planningUnit = kXerPlanDays;
  std::string hoursPerDay = "8";
  std::filesystem::path workspace;
  // The flagged projects, sorted by name as the list shows them, the entry
  // chosen (-1 none) and how many were listed.
  std::vector<XerProjectEntry> projects;
  int selected = -1;
  int listedProjectCount = 0;
  // Set by OK.
  std::string selectedProjectName;
  int selectedProjectId = 0;
  std::string combinedProjectName;
};

// Which controls are enabled in a state.
struct XerProjectControls {
  bool projectList = true;
  bool combinedName = false;
  bool allProjects = true;
  bool hoursPerDay = true;
};

// The stored choices (profile section "Varendel"); nothing chosen yet.
XerProjectChoice ReadXerProjectChoice(const ApplicationContext& context);

// Lists the projects of the file's PROJECT table whose "export_flag" is
// "Y", names decoded from the choice's code page, and opens the choice:
// all projects unticked unless exactly one project is listed, which is then
// selected with all projects ticked. The workspace falls back to the
// program's "Varendel.wkspc" when its file cannot be read.
void OpenXerProjectChoice(const ApplicationContext& context, XerTableAccess& file, XerProjectChoice& choice);

// The all-projects and planning-unit rules.
XerProjectControls GetXerProjectControls(const XerProjectChoice& choice);

// The hours text as a number (blanks around it allowed); false for any
// other text.
bool ReadXerHoursPerDay(std::string_view text, double& hours);

// 0 when OK accepts the choice; else the message refusing it (8613 no
// project chosen, 8614 hours not a number from 1 to 24).
unsigned int CheckXerProjectChoice(const XerProjectChoice& choice);

// OK: takes the chosen project and writes the choices to the profile.
void AcceptXerProjectChoice(ApplicationContext& context, XerProjectChoice& choice);

// The request showing the choice (dialog 2539): groups project list and
// planning unit; checks all projects and WBS; edits combined name and
// hours. Without a user it answers OK when OK would accept the opening
// state, else Cancel.
ChoicePromptRequest MakeXerProjectRequest(const XerProjectChoice& choice);
// Takes the answer's selections, checks and texts into the choice.
void TakeXerProjectAnswer(const ChoicePromptAnswer& answer, XerProjectChoice& choice);

// Asks until OK is accepted (a refused OK shows its message and asks again
// with the state as left) or the request is cancelled: true on OK, the
// choices then stored.
bool AskXerProjectChoice(ApplicationContext& context, XerProjectChoice& choice);

}  // namespace quel
