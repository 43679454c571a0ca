#pragma once
// The direct path of the import: the register document built straight from
// the rows of the workbook's sheets (risks, actions, task impacts,
// quantitative rows, history), with the parts of the register the hidden
// "Options" sheet carries, then stored as the plan's "RR2-XML". Problems
// met on the way go to an error log the user is offered at the end. A
// section that fails stores nothing: the plan's register stays as it was.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "modules/register_import/xml/xml_build_context.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
class ExcelWorksheet;
class RegisterProgress;
}  // namespace quel

namespace quel::regimport {

class RegisterImportRun;

// The columns the Options sheet gives the variable parts of the sheets at.
struct SheetLayout {
  int preProbCol = 0, preScoreCol = 0, postProbCol = 0, postScoreCol = 0;
  int actionProbCol = 0, actionScoreCol = 0, userFieldFirstCol = 0, userFieldLastCol = 0;
};

// The rows of a sheet's section: from the row below the header to the last
// row with a key before three empty key cells in a row.
struct SectionRows {
  int first = 0;
  int last = -1;
  int count = 0;
};
// None when the sheet is missing or has no header row (a text key cell, or
// with `numbersCount` any key cell).
std::optional<SectionRows> ScanSection(ExcelWorksheet* sheet, int keyColumn, bool numbersCount, const UserLocale& locale);

class DirectRegisterBuild {
 public:
  DirectRegisterBuild(RegisterImportRun& run, RegisterProgress& progress);

  // The build sequence; true when it stored the register.
  bool BuildRegisterXml();
  // The log offered after the build: asks, writes it to the user's
  // temporary folder and opens it.
  void OfferErrorLog();

  // How often the rows looked things up: the user field definitions are
  // resolved once per risk section, risks by ID through the hash map.
  struct LookupCounts {
    int definitionResolutions = 0;
    long riskLookups = 0;
  };
  const LookupCounts& Lookups() const { return lookups_; }

  const std::string& ErrorLogText() const { return errorLog_; }
  bool ImportHadErrors() const { return hadErrors_; }
  CXmlDocumentWrapper& Document() { return document_; }

 private:
  bool CreateBasicStructure();
  bool WriteOptionsSection();
  bool WriteDefinitionSections();
  bool ImportRiskRows(bool history);
  bool ImportActionRows();
  bool ImportTaskImpactRows();
  bool ImportQuantitativeRows();
  bool DoFinalCalculations();
  void ResolveBreakdownGuids();
  bool StoreRegister();

  void LogSection(std::string_view title);
  void LogError(std::string_view message);
  void Tell(std::string_view text);
  bool AskYesNo(const std::string& question);
  std::string Cell(ExcelWorksheet* sheet, int row, int column) const;
  // The first risk of that ID in document order; empty when none.
  CXmlNodeWrapper FindRisk(const std::string& id) const;
  void AddOrReplaceRisk(CXmlNodeWrapper risk);
  void AddRiskHistory(CXmlNodeWrapper entry, const std::string& riskId, const std::string& auditDate);
  // The element of the Options sheet's cell when it holds exactly that element.
  std::optional<CXmlDocumentWrapper> OptionsFragment(int row, std::string_view element) const;

  RegisterImportRun& run_;
  RegisterProgress& progress_;
  CXmlDocumentWrapper document_;
  std::unique_ptr<LevelPositionLookup> levels_;
  std::unique_ptr<XmlBuildContext> context_;
  CXmlNodeWrapper riskRegister_;
  CXmlNodeWrapper risks_;
  std::unordered_map<std::string, CXmlNodeWrapper> riskById_;
  mutable LookupCounts lookups_;
  std::string layoutVersion_;
  std::optional<SheetLayout> layout_;
  std::string errorLog_;
  bool hadErrors_ = false;
  // Set once the plan took the new register text.
  bool registerStored_ = false;
};

// The direct path as the run takes it: the build under the progress, then
// the error log offered.
void RunDirectBuild(RegisterImportRun& run);

}  // namespace quel::regimport
