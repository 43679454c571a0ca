/*
 * Gives the string-table numbers names, so that code asks for a text without repeating its number.
 * A caller hands the name to LoadResString, as OnFormatTimescale does with kStrTimescaleUndo for
 * its undo description and the CCustomBars constructor with kStrDefaultDescription. The constants
 * are inline constexpr, so many source files can include the header without clashing definitions.
 * The number is the key into the table: if one side changes alone, the name fetches a different
 * text or none.
 */
#pragma once
// String-table numbers of the texts the views/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

// The list is not in numeric order: 6951 stands before 6506, and 6857 follows 64200. Search for
// the number itself before adding a name, as two names with the same number would compile without
// complaint.
inline constexpr unsigned int kStrDataDateKinds = 2028;
inline constexpr unsigned int kStrRightClickToEdit = 2055;
inline constexpr unsigned int kStrDefaultDescription = 2127;
inline constexpr unsigned int kStrPrintingPage = 6449;
inline constexpr unsigned int kStrUnlinkTasksUndo = 6951;
inline constexpr unsigned int kStrTotals = 6506;
inline constexpr unsigned int kStrPrinterUnavailable = 6851;
inline constexpr unsigned int kStrTooOld = 6853;
inline constexpr unsigned int kStrNoPrinterDc = 6855;
inline constexpr unsigned int kStrProblemPrinting = 6945;
inline constexpr unsigned int kStrCalculateModeNames = 7527;
inline constexpr unsigned int kStrStyleNames = 7529;
inline constexpr unsigned int kStrInsertSheet = 8285;
inline constexpr unsigned int kStrInsertView = 8286;
inline constexpr unsigned int kStrReplaceView = 8287;
inline constexpr unsigned int kStrReplaceViewQuestion = 8296;
inline constexpr unsigned int kStrLabelBlockTooWide = 8313;
inline constexpr unsigned int kStrAddLink = 8413;
inline constexpr unsigned int kStrPertFontTooSmall = 8540;
inline constexpr unsigned int kStrClearCellsUndo = 8570;
inline constexpr unsigned int kStrNoRowOnPage = 8542;
inline constexpr unsigned int kStrTooManyPages = 8543;
inline constexpr unsigned int kStrResGraphFontTooSmall = 8544;
inline constexpr unsigned int kStrNoLineOnPage = 8545;
// Setting and cancelling have texts of their own, 8581 and 8582 here and 8762 and 8763 for the
// barchart, so a caller has to choose by the current state.
inline constexpr unsigned int kStrResGraphIgnoreFilter = 8581;
inline constexpr unsigned int kStrResGraphCancelIgnoreFilter = 8582;
inline constexpr unsigned int kStrTimescaleUndo = 8584;
inline constexpr unsigned int kStrCalculatingTotal = 8688;
inline constexpr unsigned int kStrBestFit = 8689;
inline constexpr unsigned int kStrDissolveOneTaskOnly = 8752;
inline constexpr unsigned int kStrDissolveTask = 8753;
inline constexpr unsigned int kStrCutCellsUndo = 8747;
inline constexpr unsigned int kStrFillDownUndo = 8755;
inline constexpr unsigned int kStrMultipleLinksUndo = 8756;
inline constexpr unsigned int kStrBarchartIgnoreFilter = 8762;
inline constexpr unsigned int kStrBarchartCancelIgnoreFilter = 8763;
inline constexpr unsigned int kStrUnknownFieldCell = 8766;
inline constexpr unsigned int kStrLogicViewFilter = 8777;
inline constexpr unsigned int kStrBookmarkedOnlyFilter = 8778;
inline constexpr unsigned int kStrSplitOneTaskOnly = 8779;
inline constexpr unsigned int kStrFinishStartWord = 8804;
inline constexpr unsigned int kStrFinishFinishWord = 8805;
inline constexpr unsigned int kStrRemoveSheetQuestion = 8969;
inline constexpr unsigned int kStrIdHeading = 9740;
// Numbers from here on can exceed 32767, the largest being 65321. They fit an unsigned 16-bit
// value but not a signed one.
inline constexpr unsigned int kStrDefaultViewsUnreadable = 64162;
inline constexpr unsigned int kStrNoChosenPage = 64200;
inline constexpr unsigned int kStrLinkUndo = 8615;
inline constexpr unsigned int kStrMustDateMove = 6857;
inline constexpr unsigned int kStrSpreadResourcesStretch = 8616;
inline constexpr unsigned int kStrNudgeDateTip = 8617;
inline constexpr unsigned int kStrColumnWidthUndo = 65321;
inline constexpr unsigned int kStrReplaceWorkspace = 64883;
inline constexpr unsigned int kStrAddTextBoxUndo = 6822;
inline constexpr unsigned int kStrAddPictureUndo = 6823;
// The undo and redo texts of one action need not be neighbours: adding uses 6824 and 6847,
// deleting 6848 and 6829, editing 6849 and 6850. Take both by name and do not derive one from the
// other.
inline constexpr unsigned int kStrTextBoxAddUndoClosed = 6824;
inline constexpr unsigned int kStrTextBoxAddRedoClosed = 6847;
inline constexpr unsigned int kStrDeleteTextBoxUndo = 6825;
inline constexpr unsigned int kStrDeletePictureUndo = 6826;
inline constexpr unsigned int kStrTextBoxDeleteUndoClosed = 6848;
inline constexpr unsigned int kStrTextBoxDeleteRedoClosed = 6829;
inline constexpr unsigned int kStrModifyTextBoxUndo = 6827;
inline constexpr unsigned int kStrModifyPictureUndo = 6828;
inline constexpr unsigned int kStrTextBoxEditUndoClosed = 6849;
inline constexpr unsigned int kStrTextBoxEditRedoClosed = 6850;
inline constexpr unsigned int kStrCustomBarsUndo = 6838;
inline constexpr unsigned int kStrRowHeightUndo = 6839;
inline constexpr unsigned int kStrIncreaseDurationUndo = 8686;
inline constexpr unsigned int kStrDecreaseDurationUndo = 8687;
inline constexpr unsigned int kStrSortAscendingUndo = 8770;
inline constexpr unsigned int kStrSortDescendingUndo = 8771;
inline constexpr unsigned int kStrAscendingWord = 8772;
inline constexpr unsigned int kStrDescendingWord = 8773;
// These two are 8774 and 8776, not consecutive, so the second cannot be reached by adding 1.
inline constexpr unsigned int kStrSortByColumnName = 8774;
inline constexpr unsigned int kStrSortByColumnsName = 8776;
inline constexpr unsigned int kStrFindNoMatches = 8348;
inline constexpr unsigned int kStrFindMatchOf = 8349;

}  // namespace quel
