/*
 * Holds the fixed texts that the import run and its reading paths show to the user, together with
 * the name the record path stores its data under.
 */
#pragma once
// The register import's own message texts and its caption.
#include <string_view>

namespace quel::regimport {

inline constexpr std::string_view kCaption = "RegisterImport";
inline constexpr std::string_view kNoWorkingKey = "No working key in 'Quellarion.ini' file.";
inline constexpr std::string_view kNoPlan = "No plan is loaded up in Quellarion.";
inline constexpr std::string_view kSavePlanFirst = "Please save the plan before continuing.";
inline constexpr std::string_view kNoExcel = "You need Microsoft excel to do this.";
// ReplaceParams fills in the placeholders, here the workbook path first and the application's
// error second. A changed wording has to keep that order.
inline constexpr std::string_view kWorkbookUnreadable = "The workbook '%x' could not be read: %x";
// Shown only when both sheets are missing; either one is enough to go on.
inline constexpr std::string_view kNoRegisterSheets =
    "The workbook '%x' holds no risk register: it has neither an \"Options\" nor a \"Qualitative Risks\" sheet.";

inline constexpr std::string_view kNoColumnLayout =
    "The workbook's Options sheet has no column layout (cells B16 to B23); nothing was imported.";
inline constexpr std::string_view kRegisterUnchanged = "The risk register was not changed.";
inline constexpr std::string_view kBuildStopped = "The import stopped because of an unexpected error: %x";

}  // namespace quel::regimport

namespace quel::regimport {

// The record path: the older register text and its messages.
inline constexpr std::string_view kRecordRegisterData = "RR2";
// Covers a failed read, while the next text is for a register that was read but could not be
// written.
inline constexpr std::string_view kRisksNotLoaded = "Quellarion was unable to load the risks from Excel.";
inline constexpr std::string_view kRegisterNotWritten =
    "The risk register could not be written: %x. The plan's register was not changed.";

}  // namespace quel::regimport
