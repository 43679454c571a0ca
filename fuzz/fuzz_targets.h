#pragma once
// The fuzz targets: one per reader of outside input. Each takes one input
// as bytes and must return without a crash, a hang, an unbounded allocation
// or a sanitizer report, whatever the bytes; each also gives seed inputs
// made by the project's own writers.
//
// Every reader of outside input has a target here: a new reader (a plan
// exchange format, a settings file of a window) comes with its own, seeded
// from its writer, in the same change.
//
// The libFuzzer program (make fuzz) runs the target that QUEL_FUZZ_TARGET
// names; the test suite replays every target over its seeds and over the
// crashers kept in tests/data/fuzz/<target>/.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

struct FuzzTarget {
  const char* name;
  void (*run)(std::span<const std::uint8_t> input);
  std::vector<std::string> (*seeds)();
};

std::span<const FuzzTarget> GetFuzzTargets();
// Null when there is no target of that name.
const FuzzTarget* FindFuzzTarget(std::string_view name);

// Each target's entry points (one source file each).
void FuzzPlanLoader(std::span<const std::uint8_t> input);
std::vector<std::string> PlanLoaderSeeds();
void FuzzPlanV7(std::span<const std::uint8_t> input);
std::vector<std::string> PlanV7Seeds();
void FuzzResultsFile(std::span<const std::uint8_t> input);
std::vector<std::string> ResultsFileSeeds();
void FuzzCashFlowData(std::span<const std::uint8_t> input);
std::vector<std::string> CashFlowDataSeeds();
void FuzzFilterNativeForm(std::span<const std::uint8_t> input);
std::vector<std::string> FilterNativeFormSeeds();
void FuzzFilterXmlForm(std::span<const std::uint8_t> input);
std::vector<std::string> FilterXmlFormSeeds();
void FuzzRiskPointFile(std::span<const std::uint8_t> input);
std::vector<std::string> RiskPointFileSeeds();
void FuzzCalendarFile(std::span<const std::uint8_t> input);
std::vector<std::string> CalendarFileSeeds();
void FuzzSchemeFile(std::span<const std::uint8_t> input);
std::vector<std::string> SchemeFileSeeds();
void FuzzRegisterRisks(std::span<const std::uint8_t> input);
std::vector<std::string> RegisterRisksSeeds();
void FuzzRegisterDocument(std::span<const std::uint8_t> input);
std::vector<std::string> RegisterDocumentSeeds();
void FuzzOlderRegister(std::span<const std::uint8_t> input);
std::vector<std::string> OlderRegisterSeeds();
void FuzzMergeScript(std::span<const std::uint8_t> input);
std::vector<std::string> MergeScriptSeeds();
void FuzzAutomationMessage(std::span<const std::uint8_t> input);
std::vector<std::string> AutomationMessageSeeds();
void FuzzAutomationRegistration(std::span<const std::uint8_t> input);
std::vector<std::string> AutomationRegistrationSeeds();
void FuzzBtrieveFile(std::span<const std::uint8_t> input);
std::vector<std::string> BtrieveFileSeeds();
void FuzzMallorImportDriver(std::span<const std::uint8_t> input);
std::vector<std::string> MallorImportDriverSeeds();
void FuzzProfile(std::span<const std::uint8_t> input);
std::vector<std::string> ProfileSeeds();
void FuzzXmlReaders(std::span<const std::uint8_t> input);
std::vector<std::string> XmlReadersSeeds();
// A web service's answer (fault, rows, item ids).
void FuzzSoapResponse(std::span<const std::uint8_t> input);
std::vector<std::string> SoapResponseSeeds();
void FuzzXerTables(std::span<const std::uint8_t> input);
std::vector<std::string> XerTablesSeeds();
void FuzzMpxImport(std::span<const std::uint8_t> input);
std::vector<std::string> MpxImportSeeds();
void FuzzMpxImportDriver(std::span<const std::uint8_t> input);
std::vector<std::string> MpxImportDriverSeeds();
void FuzzSafranImportDriver(std::span<const std::uint8_t> input);
std::vector<std::string> SafranImportDriverSeeds();
void FuzzXerImportDriver(std::span<const std::uint8_t> input);
std::vector<std::string> XerImportDriverSeeds();
void FuzzXmlPlanImport(std::span<const std::uint8_t> input);
std::vector<std::string> XmlPlanImportSeeds();
void FuzzProjectXmlImport(std::span<const std::uint8_t> input);
std::vector<std::string> ProjectXmlImportSeeds();
void FuzzMsProjectFacade(std::span<const std::uint8_t> input);
std::vector<std::string> MsProjectFacadeSeeds();
void FuzzDefinitionFiles(std::span<const std::uint8_t> input);
std::vector<std::string> DefinitionFilesSeeds();
void FuzzArrangementFiles(std::span<const std::uint8_t> input);
std::vector<std::string> ArrangementFilesSeeds();
void FuzzViewLoad7(std::span<const std::uint8_t> input);
std::vector<std::string> ViewLoad7Seeds();
void FuzzBitmap(std::span<const std::uint8_t> input);
std::vector<std::string> BitmapSeeds();
void FuzzMenuActionFile(std::span<const std::uint8_t> input);
std::vector<std::string> MenuActionFileSeeds();
void FuzzStoredToolbars(std::span<const std::uint8_t> input);
std::vector<std::string> StoredToolbarsSeeds();
void FuzzInitialisationFile(std::span<const std::uint8_t> input);
std::vector<std::string> InitialisationFileSeeds();
void FuzzGraphSettings(std::span<const std::uint8_t> input);
std::vector<std::string> GraphSettingsSeeds();
void FuzzTaskStream(std::span<const std::uint8_t> input);
std::vector<std::string> TaskStreamSeeds();
void FuzzRichText(std::span<const std::uint8_t> input);
std::vector<std::string> RichTextSeeds();
void FuzzWorkbookReader(std::span<const std::uint8_t> input);
std::vector<std::string> WorkbookReaderSeeds();
void FuzzMspDatabase(std::span<const std::uint8_t> input);
std::vector<std::string> MspDatabaseSeeds();
// Texts assigned to a workbook cell by an automation client.
void FuzzEnteredText(std::span<const std::uint8_t> input);
std::vector<std::string> EnteredTextSeeds();
// A second start's request to the running program.
void FuzzHandOverRequest(std::span<const std::uint8_t> input);
std::vector<std::string> HandOverRequestSeeds();
// Register documents through the companions' XML helper.
void FuzzCompanionXml(std::span<const std::uint8_t> input);
std::vector<std::string> CompanionXmlSeeds();

// The filters of the enterprise bridge's exports.
void FuzzEnterpriseFilter(std::span<const std::uint8_t> input);
std::vector<std::string> EnterpriseFilterSeeds();
// An XER file loaded into an enterprise database and its rows exported.
void FuzzEnterpriseDatabase(std::span<const std::uint8_t> input);
std::vector<std::string> EnterpriseDatabaseSeeds();
// The bridge's answer documents, read by the enterprise import.
void FuzzBridgeAnswer(std::span<const std::uint8_t> input);
std::vector<std::string> BridgeAnswerSeeds();
// The bridge's calendar answers, read by the enterprise import's calendars.
void FuzzCalendarAnswer(std::span<const std::uint8_t> input);
std::vector<std::string> CalendarAnswerSeeds();
// The exports of the bundled XER files, loaded into a new database: the
// answers the bridge gives for them (every kind of object at once, or its
// calendars alone, as the calendars' answer holds them).
std::vector<std::string> ExportedBusinessObjectFiles();
std::vector<std::string> ExportedCalendarAnswers();

// Stops the fuzzer with a report when a reader breaks a promise that
// returning normally would hide (a round trip that changes what it read).
[[noreturn]] void FuzzFailure(const char* what);

// The input as a file of that name in the process's own scratch folder
// (removed at exit), for readers that read files.
std::filesystem::path WriteFuzzFile(std::string_view name, std::span<const std::uint8_t> input);

}  // namespace quel
