#pragma once
// File > Import Risk Register...: the kinds of file the import prompt
// offers and how each is told apart, and the reading of an older text
// register from its file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quel {

// The register import module and the loader of the other spreadsheet form.
inline constexpr std::string_view kRegisterImportClass = "RegisterImport.clsRegisterImport";
inline constexpr std::string_view kArmRiskLoader = "RiskRegister/ArmRiskLoader";

enum class RegisterImportKind { None, Document, OlderText, Spreadsheet, ArmSpreadsheet };

// What the chosen file is, by its extension (any case, without its dot) and
// the prompt's 1-based filter entry: register documents (entry 1),
// spreadsheets for the import module (2), older text registers (3) and the
// other spreadsheet form (4). A spreadsheet under entry 1 or 3 is None.
RegisterImportKind ClassifyRegisterImport(std::string_view extension, int filterIndex);

// The file's lines joined into one text, each followed by CR LF, read as
// code page 1252 when they are no UTF-8; nothing when the file cannot be
// opened or read.
std::optional<std::string> ReadRegisterTextFile(const std::filesystem::path& file);

// Whether the text is an older register: its [Details] "Title" is exactly
// "Risk Register".
bool IsOlderRegisterText(std::string_view text);

class CBrenmoDoc;
// Whether the plan keeps its register in the older text form: "RR2"
// [Details] "Version" is "2.2".
bool IsOlderRegisterForm(CBrenmoDoc& document);

}  // namespace quel
