/*
 * Gives the numbers of string-table texts names that code can pass to LoadResString, as the
 * smart-open dialog does for its captions, buttons and file filter. The constants are inline, so
 * every source file may include them without a duplicate definition. The numbers do not rise from
 * line to line (64184 is followed by 8963) and the runs have gaps, so a number has to be looked up
 * in the table, not counted on from its neighbour.
 */
#pragma once
// String-table numbers of the texts the app/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

inline constexpr unsigned int kStrToolMenuSection = 1814;
inline constexpr unsigned int kStrProductWebPage = 1815;
inline constexpr unsigned int kStrLotteryNotSilly = 64174;
inline constexpr unsigned int kStrFeedbackSite = 64175;
inline constexpr unsigned int kStrLegalNotices = 64176;
inline constexpr unsigned int kStrMenuProgramsRefused = 64178;
inline constexpr unsigned int kStrNoActivePlan = 64179;
inline constexpr unsigned int kStrMspTemplateInstallQuestion = 2179;
inline constexpr unsigned int kStrNoImportLog = 65128;
inline constexpr unsigned int kStrSidebarLinkUnavailable = 65129;
// The smart-open dialog uses this one text twice in its recover mode, as the window title and as
// the name of its single tab, so a change of wording shows in both places.
inline constexpr unsigned int kStrRecoverCaption = 64180;
inline constexpr unsigned int kStrRecoverTitleColumn = 64181;
inline constexpr unsigned int kStrRecoverOriginalColumn = 64182;
inline constexpr unsigned int kStrRecoverBackupColumn = 64183;
inline constexpr unsigned int kStrRecoverNote = 64184;
inline constexpr unsigned int kStrMacrosCategory = 8963;
inline constexpr unsigned int kStrMacroButton = 8964;
// From here to 64411 the numbers run without a gap, 22 in all; the next constant drops to 2994.
inline constexpr unsigned int kStrUserToolbarDefaultName = 64390;
inline constexpr unsigned int kStrToolbarNameEmpty = 64391;
inline constexpr unsigned int kStrToolbarNameTaken = 64392;
inline constexpr unsigned int kStrCustomizeCaption = 64393;
inline constexpr unsigned int kStrCustomizeToolbarsTab = 64394;
inline constexpr unsigned int kStrCustomizeCommandsTab = 64395;
inline constexpr unsigned int kStrCustomizeNewToolbar = 64396;
inline constexpr unsigned int kStrCustomizeRenameToolbar = 64397;
inline constexpr unsigned int kStrCustomizeDeleteToolbar = 64398;
inline constexpr unsigned int kStrCustomizeResetToolbar = 64399;
inline constexpr unsigned int kStrCustomizeClose = 64400;
inline constexpr unsigned int kStrNewToolbarCaption = 64401;
inline constexpr unsigned int kStrRenameToolbarCaption = 64402;
inline constexpr unsigned int kStrToolbarNameLabel = 64403;
inline constexpr unsigned int kStrCustomizeToolbarsLabel = 64404;
inline constexpr unsigned int kStrCustomizeCategoriesLabel = 64405;
inline constexpr unsigned int kStrCustomizeCommandsLabel = 64406;
inline constexpr unsigned int kStrCustomizeDragHint = 64407;
inline constexpr unsigned int kStrUserToolbarLimit = 64408;
inline constexpr unsigned int kStrDeleteToolbarQuestion = 64409;
inline constexpr unsigned int kStrResetToolbarQuestion = 64410;
inline constexpr unsigned int kStrStoredToolbarsUnread = 64411;
inline constexpr unsigned int kStrSidebarScheduleValidation = 2994;
inline constexpr unsigned int kStrSidebarDevelopRiskModel = 2995;
inline constexpr unsigned int kStrSidebarRunRiskAnalysis = 2996;
inline constexpr unsigned int kStrSidebarReviewResults = 2997;
inline constexpr unsigned int kStrAutoSaveTurnedOff = 6427;
inline constexpr unsigned int kStrBackupName = 6463;
inline constexpr unsigned int kStrRiskDataTitle = 6623;
inline constexpr unsigned int kStrCopyOf = 6894;
inline constexpr unsigned int kStrTaskDetailsTab = 8311;
inline constexpr unsigned int kStrWarningLevelPage = 8368;
inline constexpr unsigned int kStrSortFormat = 8971;
inline constexpr unsigned int kStrCostFormat = 8972;
inline constexpr unsigned int kStrTemplatePlanCaption = 8979;
inline constexpr unsigned int kStrProgramTemplateUsed = 8980;
inline constexpr unsigned int kStrBlankPlanCreated = 8981;
inline constexpr unsigned int kStrTaskDetailsCaption = 9805;
// Goes unchanged into the filter of a file dialog request when the user browses for a plan, so the
// text must keep the form that filters have there.
inline constexpr unsigned int kStrPlanFilesFilter = 64760;
inline constexpr unsigned int kStrNewPlanCaption = 64761;
inline constexpr unsigned int kStrTemplatesTab = 64762;
// The smart-open dialog shows this text as the tooltip of its template list, not as a column
// heading.
inline constexpr unsigned int kStrPlanTypeColumn = 64763;
inline constexpr unsigned int kStrBrowse = 64764;
inline constexpr unsigned int kStrOpenFormatNotAvailable = 64901;
inline constexpr unsigned int kStrEnterpriseNotAvailable = 64902;

}  // namespace quel
