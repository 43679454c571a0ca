#pragma once
// What the application object keeps and engine code reads: the last error
// text, folders, the profile, the clock, the prompt, the user's locale and the
// name tables loaded at start. The Qt application owns one; each test builds
// its own. There is no global instance.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/active_plan.h"
#include "core/app/application_options.h"
#include "core/app/application_events.h"
#include "core/app/clock.h"
#include "core/fill_patterns.h"
#include "core/app/message_pump.h"
#include "core/prompt.h"
#include "core/app/shell_port.h"
#include "core/text/user_locale.h"

namespace quel {

class PicturePort;
class Profile;

// The hover tips of the Gantt views: one constraint tip and one cell tip
// at a time over all of them, with the task or row each was shown for.
struct HoverTipState {
  bool constraintShown = false;
  int constraintTask = -1;
  bool cellShown = false;
  int cellRow = -1;
};

class ApplicationContext {
 public:
  // A context with the system clock, a headless prompt, no profile and the
  // default locale; callers replace what they need.
  ApplicationContext();
  ~ApplicationContext();
  ApplicationContext(const ApplicationContext&) = delete;
  ApplicationContext& operator=(const ApplicationContext&) = delete;

  // Fills the name tables below from the string table and loads the fill
  // patterns; the application does this once at start, before any engine
  // code reads them.
  void LoadNameTables();


  IPrompt& Prompt() { return *prompt_; }
  void SetPrompt(std::shared_ptr<IPrompt> prompt) { prompt_ = std::move(prompt); }
  const IClock& Clock() const { return *clock_; }
  void SetClock(std::shared_ptr<IClock> clock) { clock_ = std::move(clock); }
  // The profile may be absent (tests of code that never reads it).
  Profile* GetProfile() const { return profile_.get(); }
  void SetProfile(std::shared_ptr<Profile> profile) { profile_ = std::move(profile); }
  // Processes the program's events while engine code waits; headless by
  // default.
  IMessagePump& MessagePump() { return *messagePump_; }
  void SetMessagePump(std::shared_ptr<IMessagePump> pump) { messagePump_ = std::move(pump); }
  quel::ShellPort& Shell() { return *shell_; }
  void SetShell(std::shared_ptr<quel::ShellPort> shell) { shell_ = std::move(shell); }
  // Raster pictures of drawings; null headless (no picture is written).
  PicturePort* Pictures() const { return pictures_.get(); }
  void SetPictures(std::shared_ptr<PicturePort> pictures) { pictures_ = std::move(pictures); }

  // The main window's status-bar text and wait cursor; without hooks
  // (headless) nothing shows.
  void SetStatusText(const std::string& text) const;
  void SetWaitCursor(bool busy) const;
  std::function<void(const std::string&)> statusTextHook;
  std::function<void(bool busy)> waitCursorHook;
  // The status bar's panes beside the message: the plan finish text, the
  // actual and remaining cost sums (the shell formats them), the filter and
  // sort names. Without hooks nothing shows.
  std::function<void(const std::string&)> planFinishPaneHook;
  std::function<void(double actual, double remaining)> costPaneHook;
  std::function<void(const std::string& filter, const std::string& sort)> filterSortPaneHook;

  // The plan of the active view; null when no plan is open or without a
  // provider (headless).
  const quel::ActivePlan* GetActivePlan() const;
  std::function<const quel::ActivePlan*()> activePlanProvider;

  // A value of the program's initialisation file; the default when the
  // value is missing or no reader is set.
  std::string GetIniString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  std::function<std::string(std::string_view section, std::string_view key, std::string_view defaultValue)>
      iniStringReader;

  // The time analysis is suspended program-wide (bulk edits, undo of
  // several edits, module commands): task writes then set provisional dates
  // and OnPlanDataChanged runs no analysis. Change it through
  // TimeAnalysisSuspension, which restores the value it found. The user's
  // "Manual Schedule Analysis" option suspends it too (F9 then schedules).
  bool IsTimeAnalysisSuspended() const { return timeAnalysisSuspended_ || options.analysis; }
  // The program's own suspension alone, which the scopes save and restore.
  bool IsTimeAnalysisSuspensionSet() const { return timeAnalysisSuspended_; }
  void SetTimeAnalysisSuspended(bool suspended) { timeAnalysisSuspended_ = suspended; }

  // The last error text, written by every error report and read back by
  // automation callers.
  std::string m_strLastError;
  // Set while an automation client opens a plan with its notes suppressed.
  bool m_bSuppressPlanNotes = false;
  // The folder of the program, without a trailing separator.
  std::filesystem::path m_strProgramFolder;
  // The "OtherPath" option: where style sheets and other files are looked up first.
  std::filesystem::path m_strOtherPath;
  ApplicationOptions options;
  HoverTipState hoverTips;
  // The default printer's name (the text "no default" when there is none)
  // and its port.
  std::string m_strDefaultPrinter;
  std::string m_strDefaultPrinterPort;
  // Looks up the system's default printer: false when there is none. Without
  // a lookup (headless) there is no printer.
  std::function<bool(std::string& name, std::string& port)> defaultPrinterLookup;
  UserLocale locale;
  // Month abbreviations: index 0 empty, 1-12 the months.
  std::array<std::string, 13> monthNames;
  // Lower-case names of task types 0-5.
  std::array<std::string, 6> lowerTaskTypeNames;
  // Full month names and upper-case abbreviations: index 0 empty, 1-12 the months.
  std::array<std::string, 13> fullMonthNames;
  std::array<std::string, 13> upperMonthNames;
  // Names of task types 0-5.
  std::array<std::string, 6> taskTypeNames;
  // Monday first.
  std::array<std::string, 7> weekdayAbbreviations;
  std::array<std::string, 7> weekdayNames;
  // "First" to "Fourth" and "Last".
  std::array<std::string, 5> ordinalWords;
  // The program's fourteen hatched fill patterns, 8x8 each.
  std::array<FillPattern, kFillPatternCount> fillPatterns{};
  // The application events; automation objects listen here.
  quel::ApplicationEventHub events;
  // Problems already reported in this run, each by a key its reporter
  // chooses, so that a pass repeated at every plan open reports each once.
  std::vector<std::string> reportedOnce;

 private:
  std::shared_ptr<IPrompt> prompt_;
  std::shared_ptr<IClock> clock_;
  std::shared_ptr<Profile> profile_;
  std::shared_ptr<quel::ShellPort> shell_;
  std::shared_ptr<PicturePort> pictures_;
  std::shared_ptr<IMessagePump> messagePump_;
  bool timeAnalysisSuspended_ = false;
};

// Holds the time analysis off for a scope and puts back the value it found,
// so that a user's standing suspension survives nested bulk edits.
class TimeAnalysisSuspension {
 public:
  explicit TimeAnalysisSuspension(ApplicationContext& context)
      : context_(context), saved_(context.IsTimeAnalysisSuspensionSet()) {
    context_.SetTimeAnalysisSuspended(true);
  }
  ~TimeAnalysisSuspension() { context_.SetTimeAnalysisSuspended(saved_); }
  TimeAnalysisSuspension(const TimeAnalysisSuspension&) = delete;
  TimeAnalysisSuspension& operator=(const TimeAnalysisSuspension&) = delete;
  // The value found on entry (restored on exit).
  bool WasSuspended() const { return saved_; }

 private:
  ApplicationContext& context_;
  bool saved_;
};

}  // namespace quel
