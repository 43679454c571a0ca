/*
 * Gives names to string-table numbers so that code can pass them to LoadResString instead of bare
 * figures. The compiler sees only plain integers: a wrong number still builds and at run time
 * yields a different text, or an empty one if the table has no such entry. Entries stand in
 * ascending order, which makes a duplicate easy to spot.
 */
#pragma once
// String-table numbers of the texts the core/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

// These numbers are also the keys of language overlay files, so renumbering a text here and in the
// table detaches existing translations from it.
inline constexpr unsigned int kStrProductName = 1833;
inline constexpr unsigned int kStrBaseline = 1857;
inline constexpr unsigned int kStrProbability = 1895;
inline constexpr unsigned int kStrPlan = 1959;
inline constexpr unsigned int kStrDateFormatExamples = 1982;
inline constexpr unsigned int kStrCanStretchNormalOnly = 2219;
inline constexpr unsigned int kStrWeekdayNames = 2817;
inline constexpr unsigned int kStrOrdinalWords = 2818;
inline constexpr unsigned int kStrTaskNameBadCharacters = 6190;
inline constexpr unsigned int kStrActualDatesAfterDataDate = 6224;
inline constexpr unsigned int kStrResourceAssignedTwice = 6225;
inline constexpr unsigned int kStrPercentOutOfRange = 6236;
inline constexpr unsigned int kStrInvalidDurationValue = 6242;
inline constexpr unsigned int kStrSummaryMustBeDemoted = 6253;
inline constexpr unsigned int kStrNotACalendarFile = 6263;
inline constexpr unsigned int kStrNotAFilterFile = 6264;
inline constexpr unsigned int kStrNotAPageSetupFile = 6265;
inline constexpr unsigned int kStrNotAPlanFile = 6266;
// Neighbouring names need not have neighbouring numbers: 6267 is not named here, so adding 1 to
// kStrNotAPlanFile does not lead to this text. Use the names rather than arithmetic.
inline constexpr unsigned int kStrNotASortFile = 6268;
inline constexpr unsigned int kStrNotAViewFile = 6272;
inline constexpr unsigned int kStrAssignmentFormatIncorrect = 6277;
inline constexpr unsigned int kStrResourceDoesNotExist = 6281;
inline constexpr unsigned int kStrBlankTaskId = 6288;
inline constexpr unsigned int kStrTaskNameNotUnique = 6292;
inline constexpr unsigned int kStrDateOutsideRange = 6299;
inline constexpr unsigned int kStrErrorAlert = 6300;
inline constexpr unsigned int kStrDiskFull = 6320;
inline constexpr unsigned int kStrNoPrinterInstalled = 6536;
inline constexpr unsigned int kStrPercentageLagNotAllowed = 6558;
inline constexpr unsigned int kStrApplicationTitle = 6566;
inline constexpr unsigned int kStrNotASheetFile = 7293;
inline constexpr unsigned int kStrNotAWorkspaceFile = 7294;
inline constexpr unsigned int kStrPercentCompleteNames = 7320;
inline constexpr unsigned int kStrWeekdayAbbreviations = 7500;
inline constexpr unsigned int kStrMonthAbbreviations = 7501;
// The step from 7501 to 7503 is a gap as well, not a slip in the sequence.
inline constexpr unsigned int kStrMonthNames = 7503;
inline constexpr unsigned int kStrTaskTypeNames = 7534;
inline constexpr unsigned int kStrPercentCompleteTypeNotValid = 7549;
inline constexpr unsigned int kStrUnknown = 8438;
inline constexpr unsigned int kStrUserText = 8693;
inline constexpr unsigned int kStrUserInteger = 8694;
inline constexpr unsigned int kStrUserDecimal = 8695;
inline constexpr unsigned int kStrUserStartDateNumbered = 8696;
inline constexpr unsigned int kStrUserFinishDateNumbered = 8697;
inline constexpr unsigned int kStrSummaryFinishFinish = 8806;
inline constexpr unsigned int kStrSummaryStartStart = 8807;
inline constexpr unsigned int kStrNothing = 8808;
inline constexpr unsigned int kStrUnsupported = 8809;
inline constexpr unsigned int kStrUserNumber = 8811;
inline constexpr unsigned int kStrNoDefaultPrinter = 8978;
// Too large for a signed 16-bit integer, which ends at 32767, so keep such numbers in unsigned
// int. It still lies within the 65535 that LoadStringOverlay accepts.
inline constexpr unsigned int kStrNotAnInteger = 64130;
inline constexpr unsigned int kStrIntegerRange = 64131;

}  // namespace quel
