/*
 * Holds the message texts and captions as compile-time views, so a string is built only when a
 * message is put together. The run and the workbook pass them to their own Tell helpers, where
 * kCaption is the usual caption. Some texts are not complete by themselves: kNotSaved gets its
 * reason through ReplaceParams, and kWriterFailed is a beginning that a description is appended
 * to.
 */
#pragma once
// The register export's own message texts and its caption.
#include <string_view>

namespace quel::regexport {

inline constexpr std::string_view kCaption = "RegisterExport";
inline constexpr std::string_view kNoWorkingKey = "No working key in 'Quellarion.ini' file.";
inline constexpr std::string_view kNoPlan = "No plan is loaded up in Quellarion.";
inline constexpr std::string_view kSavePlanFirst = "Please save the plan before continuing.";
inline constexpr std::string_view kNoRegisterXml = "A xml version of the risk register does not currently exist.";
inline constexpr std::string_view kSchemaCheckFailed = "Error in ValidateXMLDocumentWithSchema";
inline constexpr std::string_view kParserCaption = "MSXMLParser";
inline constexpr std::string_view kExcelNotLoaded = "There was a problem with loading up Microsoft Excel.";
inline constexpr std::string_view kCannotReplace =
    "There was a problem replacing the existing Excel file.  The problem may be caused by this file still being open "
    "in Excel.\r\nPlease close this file or select a different file name.";
inline constexpr std::string_view kNotSaved = "The workbook could not be saved: %x";
// ShowWriterFailure appends the exception's text directly, so the closing separator and its space
// have to stay: "bad row" is shown as "Error - bad row".
inline constexpr std::string_view kWriterFailed =
    "An error occurred saving risks to an excel file and so the export\r\nhas been cancelled.\r\n\r\nError - ";
inline constexpr std::string_view kCancelQuestion = "Are you sure you wish to cancel the export to Microsoft Excel?";
inline constexpr std::string_view kTextTooLong =
    "The text for cell %x of the sheet '%x' is longer than the 32,767 characters a cell holds.";
inline constexpr std::string_view kProgressCaption = "Exporting Risks to Microsoft Excel...";

}  // namespace quel::regexport
