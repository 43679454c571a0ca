#include "fuzz/fuzz_targets.h"

#include "tests/support/temp_config_dir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace quel {
namespace {

constexpr FuzzTarget kTargets[] = {
    {"plan_loader", FuzzPlanLoader, PlanLoaderSeeds},
    {"plan_v7", FuzzPlanV7, PlanV7Seeds},
    {"results_file", FuzzResultsFile, ResultsFileSeeds},
    {"cash_flow_data", FuzzCashFlowData, CashFlowDataSeeds},
    {"filter_native_form", FuzzFilterNativeForm, FilterNativeFormSeeds},
    {"filter_xml_form", FuzzFilterXmlForm, FilterXmlFormSeeds},
    {"profile", FuzzProfile, ProfileSeeds},
    {"xml_readers", FuzzXmlReaders, XmlReadersSeeds},
    {"soap_response", FuzzSoapResponse, SoapResponseSeeds},
    {"xer_tables", FuzzXerTables, XerTablesSeeds},
    {"mpx_import", FuzzMpxImport, MpxImportSeeds},
    {"mpx_import_driver", FuzzMpxImportDriver, MpxImportDriverSeeds},
    {"xer_import_driver", FuzzXerImportDriver, XerImportDriverSeeds},
    {"safran_import_driver", FuzzSafranImportDriver, SafranImportDriverSeeds},
    {"xml_plan_import", FuzzXmlPlanImport, XmlPlanImportSeeds},
    {"project_xml_import", FuzzProjectXmlImport, ProjectXmlImportSeeds},
    {"msproject_facade", FuzzMsProjectFacade, MsProjectFacadeSeeds},
    {"definition_files", FuzzDefinitionFiles, DefinitionFilesSeeds},
    {"arrangement_files", FuzzArrangementFiles, ArrangementFilesSeeds},
    {"view_load7", FuzzViewLoad7, ViewLoad7Seeds},
    {"bitmap", FuzzBitmap, BitmapSeeds},
    {"initialisation_file", FuzzInitialisationFile, InitialisationFileSeeds},
    {"menu_action_file", FuzzMenuActionFile, MenuActionFileSeeds},
    {"stored_toolbars", FuzzStoredToolbars, StoredToolbarsSeeds},
    {"graph_settings", FuzzGraphSettings, GraphSettingsSeeds},
    {"task_stream", FuzzTaskStream, TaskStreamSeeds},
    {"risk_point_file", FuzzRiskPointFile, RiskPointFileSeeds},
    {"calendar_file", FuzzCalendarFile, CalendarFileSeeds},
    {"scheme_file", FuzzSchemeFile, SchemeFileSeeds},
    {"register_risks", FuzzRegisterRisks, RegisterRisksSeeds},
    {"register_document", FuzzRegisterDocument, RegisterDocumentSeeds},
    {"older_register", FuzzOlderRegister, OlderRegisterSeeds},
    {"rich_text", FuzzRichText, RichTextSeeds},
    {"workbook_reader", FuzzWorkbookReader, WorkbookReaderSeeds},
    {"msp_database", FuzzMspDatabase, MspDatabaseSeeds},
    {"entered_text", FuzzEnteredText, EnteredTextSeeds},
    {"hand_over_request", FuzzHandOverRequest, HandOverRequestSeeds},
    {"companion_xml", FuzzCompanionXml, CompanionXmlSeeds},
    {"merge_script", FuzzMergeScript, MergeScriptSeeds},
    {"automation_message", FuzzAutomationMessage, AutomationMessageSeeds},
    {"automation_registration", FuzzAutomationRegistration, AutomationRegistrationSeeds},
    {"btrieve_file", FuzzBtrieveFile, BtrieveFileSeeds},
    {"mallor_import_driver", FuzzMallorImportDriver, MallorImportDriverSeeds},
    {"enterprise_filter", FuzzEnterpriseFilter, EnterpriseFilterSeeds},
    {"enterprise_database", FuzzEnterpriseDatabase, EnterpriseDatabaseSeeds},
    {"bridge_answer", FuzzBridgeAnswer, BridgeAnswerSeeds},
    {"calendar_answer", FuzzCalendarAnswer, CalendarAnswerSeeds},
};

}  // namespace

std::span<const FuzzTarget> GetFuzzTargets() { return kTargets; }

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : kTargets) {
    if (name == target.name) return &target;
  }
  return nullptr;
}

std::filesystem::path WriteFuzzFile(std::string_view name, std::span<const std::uint8_t> input) {
  // Made on first use, removed with its files at exit.
  static const TempDir folder;
  const std::filesystem::path file = folder.path() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  return file;
}

void FuzzFailure(const char* what) {
  std::fprintf(stderr, "fuzz target failure: %s\n", what);
  std::abort();
}

}  // namespace quel

// FreeXL hands iconv a length past its buffer on some damaged .xls files.
// The .xls reader runs FreeXL in a child process of its own, whose end it
// reports as a damaged workbook (platform/spreadsheet/xls_reader.cpp): the
// fault is the library's and stays in the child. AddressSanitizer's check in
// the iconv interceptor would count it as a finding of `workbook_reader`, so
// checks made in interceptors called through libfreexl are suppressed; our
// own code, in the child or not, is never called through it and is still
// checked.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUEL_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QUEL_FUZZ_ASAN)
extern "C" const char* __asan_default_suppressions();
extern "C" const char* __asan_default_suppressions() { return "interceptor_via_lib:libfreexl.so\n"; }
#endif
