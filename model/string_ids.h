/*
 * Names string-table numbers so that model code can pass them to LoadResString without bare
 * figures. The constants hold no text; they stand in rising order of number and no number appears
 * twice. Being inline constexpr, they can be included by many source files without clashing
 * definitions. The monitor code takes its two prompt texts from here, while the caption it uses,
 * kStrApplicationTitle, is not among these names.
 */
#pragma once
// String-table numbers of the texts the model/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

inline constexpr unsigned int kStrEntirePlan = 1901;
inline constexpr unsigned int kStrNewTaskDescription = 1912;
inline constexpr unsigned int kStrDefault = 2215;
inline constexpr unsigned int kStrPrecedingTask = 2216;
inline constexpr unsigned int kStrSucceedingTask = 2217;
inline constexpr unsigned int kStrNoCalendar = 2218;
inline constexpr unsigned int kStrIsBlank = 2999;
inline constexpr unsigned int kStrAm = 3022;
inline constexpr unsigned int kStrPm = 3023;
inline constexpr unsigned int kStrAnd = 6144;
inline constexpr unsigned int kStrCalendarRangeWarning = 6233;
// The four link-type texts do not form one run: 6387 and 6388 stand apart from 6399 and 6400, and
// 6389 is the loop text. Pick them by name, since counting up from the first would reach another
// text.
inline constexpr unsigned int kStrFinishToFinishLink = 6387;
inline constexpr unsigned int kStrFinishToStartLink = 6388;
inline constexpr unsigned int kStrWillCauseLoop = 6389;
inline constexpr unsigned int kStrStartToFinishLink = 6399;
inline constexpr unsigned int kStrStartToStartLink = 6400;
inline constexpr unsigned int kStrUsedByTasks = 6933;
inline constexpr unsigned int kStrUsedAsSubResource = 6934;
inline constexpr unsigned int kStrUsedByBoth = 6935;
inline constexpr unsigned int kStrCanStretchList = 7211;
inline constexpr unsigned int kStrConstraintList = 7296;
inline constexpr unsigned int kStrLoadingNames = 7528;
inline constexpr unsigned int kStrCriticalList = 8044;
inline constexpr unsigned int kStrWarningsList = 8046;
inline constexpr unsigned int kStrSummaryLink = 8258;
inline constexpr unsigned int kStrIgnored = 8316;
inline constexpr unsigned int kStrActualMarker = 8320;
inline constexpr unsigned int kStrConstraintMarker = 8321;
inline constexpr unsigned int kStrNone = 8339;
inline constexpr unsigned int kStrTooManyCriteria = 8340;
inline constexpr unsigned int kStrDataDate = 8342;
inline constexpr unsigned int kStrBadField = 8343;
inline constexpr unsigned int kStrMissingElement = 8350;
inline constexpr unsigned int kStrUnreadableValue = 8351;
inline constexpr unsigned int kStrCompleted = 8493;
inline constexpr unsigned int kStrInProgress = 8494;
inline constexpr unsigned int kStrNotStarted = 8495;
inline constexpr unsigned int kStrUnknownField = 8700;
inline constexpr unsigned int kStrTaskNotFound = 8744;
inline constexpr unsigned int kStrLinkTypeWord = 8802;
inline constexpr unsigned int kStrRiskRunning = 8912;
inline constexpr unsigned int kStrAlreadyAttached = 8913;
inline constexpr unsigned int kStrParentOfItself = 8914;
inline constexpr unsigned int kStrTaskIsMonitor = 8915;
inline constexpr unsigned int kStrParentIsMonitor = 8916;
inline constexpr unsigned int kStrLinksInTheWay = 8917;
inline constexpr unsigned int kStrContinue = 8918;
inline constexpr unsigned int kStrWeeksLetter = 9780;
inline constexpr unsigned int kStrDaysLetter = 9781;
inline constexpr unsigned int kStrHoursLetter = 9782;
inline constexpr unsigned int kStrMinutesLetter = 9783;
inline constexpr unsigned int kStrSystemResource = 9807;
// Text of the OK/Cancel warning in MakeMonitorTask, loaded only when that call shows messages.
inline constexpr unsigned int kStrLinksWillGo = 9993;
// Text of the yes/no question in RemoveMonitorTask, loaded only when the call asks and the task
// has an entry.
inline constexpr unsigned int kStrRemoveMonitor = 9994;

}  // namespace quel
