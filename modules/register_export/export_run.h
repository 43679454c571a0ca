#pragma once
// One export of the active plan's risk register to a workbook: the
// start-up checks, the register document, the workbook, then the sheets
// written in order under the progress of the run, and the finish. Every
// outcome is told to the user; nothing is reported to the caller.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "modules/register_export/export_cells.h"
#include "modules/register_export/export_host.h"
#include "modules/common/register_progress.h"
#include "modules/register_export/export_workbook.h"
#include "modules/register_export/lookup_lists.h"
#include "modules/register_export/register_elements.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class IPrompt;
class ExcelFactory;

namespace regexport {



// Ends a writer when the user confirmed a cancel: the workbook is already
// finished and must not be touched again.
struct ExportCancelled {};

// Where the variable columns of the risk sheets are, for the options
// sheet (0 until the writer of their sheet set them).
struct ColumnMap {
  int riskCurProbCol = 0;
  int riskCurScoreCol = 0;
  int riskTarProbCol = 0;
  int riskTarScoreCol = 0;
  int mitActPostProbCol = 0;
  int mitActPostScoreCol = 0;
  int riskUserFieldOneCol = 0;
  int riskUserFieldTwoCol = 0;
};

// What the sheet writers read and write.
struct ExportContext {
  ExportContext(ExportWorkbook& book, ExportProgress& runProgress, CXmlDocumentWrapper& registerDocument)
      : workbook(book), progress(runProgress), document(registerDocument) {}

  ExportWorkbook& workbook;
  ExportProgress& progress;
  CXmlDocumentWrapper& document;
  std::string currencyFormat;
  RegisterElements elements;
  RegisterLookupLists lists;
  // The register's `Risk` elements, in document order.
  std::vector<CXmlNodeWrapper> riskNodes;
  CXmlNodeWrapper optionsNode;
  ColumnMap columns;
  DropDownListStore listStore;

  // The item report of a writer, which throws ExportCancelled after a
  // confirmed cancel.
  void Report(int item, const std::string& label);
};

// A sheet writer: throws on any failure (std::exception's text is the
// error's description).
using SheetWriter = std::function<void(ExportContext&)>;

struct SheetWriters {
  SheetWriter qualitativeRisks;
  SheetWriter riskActions;
  SheetWriter riskHistory;
  SheetWriter quantitativeRisks;
  SheetWriter taskImpacts;
  SheetWriter options;
  SheetWriter pid;
};
// The writers of the six sheets.
SheetWriters StandardSheetWriters();


struct ExportServices {
  ExportHost& host;
  IPrompt& prompt;
  ExcelFactory& excel;
  ExportProgressView& view;
};

class RegisterExportRun {
 public:
  explicit RegisterExportRun(ExportServices services, SheetWriters writers = StandardSheetWriters());

  // The whole run, from the checks to the finished workbook.
  void StartExport();

  bool ReadRegistryRoot(std::string& root);
  bool LoadRegisterDocument();
  // The workbook path the register window stored, under the profile of
  // the working key.
  std::filesystem::path ReadExportPath() const;
  // The body run under the progress; true when every sheet was written.
  bool ExportRiskRegister(ExportProgress& progress);

  const std::string& RegistryRootKey() const { return registryRoot_; }
  const std::filesystem::path& SchemaPath() const { return schemaPath_; }
  CXmlDocumentWrapper& RegisterDocument() { return document_; }
  ExportWorkbook& Workbook() { return workbook_; }

 private:
  bool CheckPlanLoaded();
  bool CheckPlanSaved();
  bool ValidateRegister();
  void ShowWriterFailure(const std::string& description);

  ExportServices services_;
  SheetWriters writers_;
  std::string registryRoot_;
  std::filesystem::path schemaPath_;
  CXmlDocumentWrapper document_;
  ExportWorkbook workbook_;
};

// "<CRLF>" markers become line feeds, from the start, case-sensitively.
std::string& ExpandLineBreaks(std::string& text);

}  // namespace regexport
}  // namespace quel
