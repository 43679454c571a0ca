#pragma once
// Command ids that the application shell itself handles or names. Views and
// dialogs define their own beside their handlers.
namespace quel::commands {

inline constexpr int kNoPlanMenu = 5004;
inline constexpr int kPlanMenu = 5005;

inline constexpr int kFileNew = 33421;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileNewFromTemplate = 57600;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
// The nine entries of the recent-file list, first to last.
inline constexpr int kFileRecentFirst = 57616;
inline constexpr int kFileRecentCount = 9;
inline constexpr int kAppExit = 57665;
inline constexpr int kOpenSamples = 35960;

inline constexpr int kHelpContents = 57667;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kDefaultHelp = 57671;
inline constexpr int kTutorials = 33264;

inline constexpr int kUpdateTitle = 33583;
inline constexpr int kReloadMenuActions = 33219;
inline constexpr int kStartRecovery = 1816;
// Requests handed over by a second start or a companion.
inline constexpr int kImportMallorFromCommandLine = 33311;
inline constexpr int kImportVantryFromCommandLine = 33426;
inline constexpr int kOpenFileFromCommandLine = 33690;
inline constexpr int kShowMainWindow = 33331;
// A companion asks the program to come forward and answers the name of the
// screen its window is on (the report browser, after a go-to-task).
inline constexpr int kRaiseMainWindow = 39990;
// "OpenMSPFile": the Microsoft Project add-in's file (MspRiskAddin/ProjPath).
inline constexpr int kOpenMspFile = 35840;

// Undo and redo: the Edit menu's items, the plan window's keys and the
// undo list (Alt+/).
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kUndoKey = 33171;
inline constexpr int kRedoKey = 33172;
inline constexpr int kUndoList = 33161;

inline constexpr int kEditTaskDetails = 33037;
inline constexpr int kViewTaskDetails = 35843;
inline constexpr int kViewSidebar = 33593;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kCustomize = 33187;

inline constexpr int kWindowNew = 57648;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTileHorizontal = 57651;
inline constexpr int kWindowTileVertical = 57652;

// Toolbars, by the id that also shows or hides them.
inline constexpr int kStandardToolbar = 1860;
inline constexpr int kRiskToolbar = 1824;
inline constexpr int kPlanToolbar = 1821;
inline constexpr int kGanttToolbar = 35796;
inline constexpr int kMicrosoftProjectToolbar = 1820;
inline constexpr int kVarendelToolbar = 1823;
inline constexpr int kFormatToolbar = 1822;
inline constexpr int kLogicViewToolbar = 35800;
inline constexpr int kPertChartToolbar = 35799;
inline constexpr int kResourceToolbar = 35798;
inline constexpr int kTimescaleToolbar = 35797;
inline constexpr int kPlaceholderToolbar = 1870;
// The user toolbars' show-or-hide commands, one per toolbar the user made.
inline constexpr int kFirstUserToolbar = 33438;
inline constexpr int kUserToolbarCount = 10;

}  // namespace quel::commands
