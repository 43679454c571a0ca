#pragma once
// The "Plan Options" dialog's engine half (COptionsPlan): a working copy of
// the plan options it edits on its six pages, the rules its controls follow
// while it is open, and the checks of OK in their order. Nothing reaches
// the plan before OK has passed every check (CommitPlanOptions).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/plan_settings.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

enum class PlanOptionsPage : int { Date = 0, Time = 1, Currency = 2, Preferences = 3, DefaultTask = 4, Scheduling = 5 };
inline constexpr int kPlanOptionsPageCount = 6;

// The box OK puts the focus in when it refuses.
enum class PlanOptionsField : int {
  None,
  StartWeek,
  CurrencyDecimals,
  HoursPerDay,
  DaysPerWeek,
  StartTime,
  DecimalSymbol,
};

// The lag calendar combos, by link type.
enum LagCalendarLink : int { kLagSS = 0, kLagSF = 1, kLagFS = 2, kLagFF = 3 };

struct PlanOptionsEdit {
  // Date.
  int dateFormat = 0;
  int timeFormat = 0;
  bool addAsterisks = true;
  bool addA = true;
  int startWeek = 1;
  int weekDay = 0;
  int fiscalStartMonth = 0;
  std::array<std::string, 12> monthTexts;
  std::string weekText;
  // Time.
  int durFormat = 2;
  bool showLabel = false;
  bool showSubUnit = false;
  int durDecimals = 0;
  double hoursPerDay = 8.0;
  double daysPerWeek = 5.0;
  bool useCalendarTimePeriods = false;
  // Minutes after midnight, a multiple of 30.
  int defaultStartMinutes = 540;
  // Currency.
  std::string currency;
  int currencyPlacement = 0;
  int currencyDecimals = 2;
  std::string decimalSymbol;
  std::string thousandsSeparator;
  // Preferences.
  bool enteredPComUpdatesRDUR = false;
  bool linkMLtoRemDur = false;
  bool linkMLtoResAss = false;
  bool linkMLtoSubRes = false;
  // Default task.
  PlanDefaultTask defaultTask;
  // Scheduling.
  bool progressOverride = true;
  bool actualStartForSS = false;
  std::array<int, 4> lagCalendars{kLagCalendarPredecessor, kLagCalendarPredecessor, kLagCalendarSuccessor,
                                  kLagCalendarSuccessor};
  int stretch = 1;
  bool zeroDurationHammocks = false;
  int criticalityMethod = 0;
  int criticalFloat = 0;
  int veryCriticalFloat = 0;
  // "Use as default for all new plans".
  bool useAsDefault = false;
};

// One entry of a combo: its text and the code it stands for.
struct PlanOptionsChoice {
  std::string text;
  int code = 0;
};

// What OK decided: accepted, or the page and box to show.
struct PlanOptionsVerdict {
  bool accepted = false;
  PlanOptionsPage page = PlanOptionsPage::Date;
  PlanOptionsField focus = PlanOptionsField::None;
  // False when the refusal leaves the page as it is.
  bool showPage = false;
};

class COptionsPlan {
 public:
  // The working copy of the plan's options; a stored start time between the
  // half hours opens rounded down.
  explicit COptionsPlan(CBrenmoDoc& plan);

  CBrenmoDoc& Plan() const { return plan_; }
  PlanOptionsEdit& Edit() { return edit_; }
  const PlanOptionsEdit& Edit() const { return edit_; }

  // ---- Date ----
  // The start-week arrows jump over 0: the value after a turn from
  // `previous` that reached `stepped`.
  static int StepStartWeek(int previous, int stepped);
  // Leaving a month box: letters only (8379 shown otherwise).
  bool CheckMonthText(std::string_view text) const;
  static bool IsMonthText(std::string_view text);

  // ---- Time ----
  // "Minute", "Hour" or "Day" for duration formats 1 to 3.
  static std::string SubUnitCaption(int durFormat);
  // The duration text of 13, 29 or 117 sub-units by the dialog's current
  // settings; empty while hours or days are out of range.
  std::string DurationExample() const;
  // The picker shows minutes only in a plan of quarter hours.
  bool StartTimeShowsMinutes() const;
  // Hour and minute taken from the picker, the minutes rounded down to 30.
  void SetStartTime(int hour, int minute);
  int FinishMinutes() const;
  // "%d : %0*d" of the finish time.
  std::string FinishTimeText() const;

  // ---- Default task ----
  // Leaving the ID box: a template "AB125+5"; edit error 27 otherwise.
  // Returns the text to show again (upper case), or nothing when refused.
  bool SetDefaultTaskId(std::string_view text, std::string* shown);
  // The remaining duration as the plan reads durations; the text shown
  // again in the plan's format when accepted.
  bool SetDefaultTaskDuration(std::string_view text, std::string* shown);
  std::string DefaultTaskDurationText() const;
  // 0 to 100; edit error 13 otherwise.
  bool SetDefaultTaskPriority(std::string_view text);
  // "<No Calendar>" (-1) and the plan's calendars by index.
  std::vector<PlanOptionsChoice> CalendarChoices() const;

  // ---- Scheduling ----
  // No Calendar, Succeeding Task, Preceding Task, then the calendars (1, 2 ...).
  std::vector<PlanOptionsChoice> LagCalendarChoices() const;
  // "Reset to defaults": the predecessor's calendar for S-S and S-F, the
  // successor's for F-S and F-F.
  void ResetLagCalendars();
  static bool LimitsEnabled(int method) { return method != 2; }
  // "A task is Critical when <method> <= " and "and Very Critical when <method> < ".
  static std::string CriticalLabel(int method);
  static std::string VeryCriticalLabel(int method);
  // The limits kept in order after one of them changed.
  void SetCriticalFloat(int value);
  void SetVeryCriticalFloat(int value);

  // ---- OK ----
  // The checks of OK in their order, with their messages; on a refusal the
  // edit may hold a corrected value (an empty decimal symbol becomes ".").
  PlanOptionsVerdict CheckOk();

 private:
  ApplicationContext& Context() const;

  CBrenmoDoc& plan_;
  PlanOptionsEdit edit_;
};

// Copies an accepted working copy into the plan, writes it to the profile
// and the application's defaults when "Use as default" is checked, and
// reschedules (link ends, time analysis, views, task box).
void CommitPlanOptions(COptionsPlan& dialog);

// After OK or Cancel: an empty decimal symbol becomes the user's, and the
// plan's regional-number flag follows its separators.
void FinishPlanOptions(CBrenmoDoc& plan);

// The profile values of "Use as default for all new plans"; 8378 is shown,
// and the four lag calendars left out, when one names a calendar.
void WritePlanOptionsDefaults(ApplicationContext& context, const PlanOptionsEdit& edit,
                              const std::array<std::string, 12>& monthNames);

}  // namespace quel
