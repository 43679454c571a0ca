#pragma once
// The designer's main window as the engine keeps it (`frmReportForm`): the
// level catalogue with its five filter grids and ANY/ALL boxes, the field
// lists of the "Tabular Fields" tab, the layout choices and the report
// definition being edited. The window shows this state and forwards what
// the user does; where the designer must end, the engine throws
// DesignerEnded after the definition is safe.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "companions/report_designer/cls_level.h"
#include "companions/report_designer/designer_startup.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

class IDesignerProgram;
class IFileDialogSystem;
class IPrompt;
class QuelGrid;
class ShellPort;
class clsParams;
struct UserLocale;

inline constexpr int kReportTypeNone = 0;
inline constexpr int kReportTypeStandard = 1;
inline constexpr int kReportTypeTabular = 2;
inline constexpr int kReportTypeCustom = 3;

// The Layout tab's controls.
struct LayoutControls {
  int chosenOption = kReportTypeStandard;  // the option shown selected
  bool chkStdIndepthRiskInfo = true;
  bool chkStdRiskAssessment = true;
  bool chkStdMitActions = true;
  bool chkStdImpactedTasks = true;
  bool chkTabMitActions = true;
  bool chkTabImpactedTasks = true;
  bool chkIncludePageBreaks = false;
  bool standardBoxesEnabled = false;
  bool tabularBoxesEnabled = false;
  bool tabularFieldsTabEnabled = false;
  bool customControlsEnabled = false;  // style sheet button, its label, advanced options
  bool imgStdLayoutEnabled = true;
  bool imgTabLayoutEnabled = true;
  std::string lblStyleSheet = "Currently selected stylesheet =";
};

// The two lists of the "Tabular Fields" tab; -1 is no current item.
struct FieldSelectionLists {
  std::vector<std::string> available;
  std::vector<std::string> selected;
  int availableCurrent = -1;
  int selectedCurrent = -1;
};

// The command line: definition path, dialog folder, "/r", "/s".
struct DesignerCommandLine {
  std::string definition;
  std::string dialogFolder;
  bool build = false;
  bool closeAfterBuild = false;
};
DesignerCommandLine ParseDesignerCommandLine(std::string_view text);

struct DesignerPorts {
  IPrompt& prompt;
  IFileDialogSystem& dialogs;
  const UserLocale& locale;
  ShellPort& shell;
  // The running program; null when the designer has none (tests of the
  // window alone).
  IDesignerProgram* program = nullptr;
};

// What the last build handed its style sheet, kept for those who check it.
struct BuildRecord {
  std::vector<std::pair<std::string, std::string>> parameters;
  CXmlDocumentWrapper refined;
  CXmlDocumentWrapper filters;
  CXmlDocumentWrapper tableConfig;
  bool withTableConfig = false;
  std::filesystem::path output;
  std::string styleSheet;
  bool written = false;
};

class ReportDesigner {
 public:
  ReportDesigner(DesignerPorts ports, DesignerSession& session, const std::array<QuelGrid*, 5>& grids);

  // Window load: binds the grids, reads the command line and opens the
  // definition it names, or starts a new one (which asks for its name).
  // True when the build of "/r" is due.
  bool Load(const DesignerCommandLine& commandLine);
  // Window unload: the definition is saved and the running flag cleared.
  void Unload();

  // Filter grids (numbers 1 to 5) and their events.
  QuelGrid* Grid(int number) const;
  void OnCellClick(int gridNumber, int row, int col);
  void OnAfterEdit(int gridNumber, int row, int col);
  // Enter is discarded (the key set to 0).
  static void OnKeyPress(std::int16_t& keyAscii);
  void OnKeyUp(int gridNumber, std::int16_t keyCode);
  std::string GetAnyAllText(int gridNumber) const;
  void SetAnyAllText(int gridNumber, bool any);
  // The box text the user typed or picked.
  void SetAnyAllBoxText(int gridNumber, std::string_view text);
  bool GridShown(int gridNumber) const;

  // The "Tabular Fields" tab.
  const FieldSelectionLists& Lists() const { return lists_; }
  void SetAvailableCurrent(int index) { lists_.availableCurrent = index; }
  void SetSelectedCurrent(int index) { lists_.selectedCurrent = index; }
  void AddAll();
  void AddOne();
  void RemoveOne();
  void RemoveAll();
  void MoveUp();
  void MoveDown();
  std::vector<std::string> LevelNames() const;
  const std::string& LevelComboText() const { return levelComboText_; }
  // A level picked in `comboLevels`.
  void PickLevel(std::string_view name);

  // The Layout tab.
  const LayoutControls& Layout() const { return layout_; }
  LayoutControls& EditLayout() { return layout_; }
  void ChooseStandardLayout();
  void ChooseTabularLayout();
  void ChooseCustomLayout();
  int ReportType() const { return reportType_; }
  const std::string& StyleSheetPath() const { return styleSheetPath_; }
  bool ContentFlag() const { return contentFlag_; }

  // The definition.
  bool SaveReportDefinition();
  void LoadReportDefinition(const std::string& path);
  bool AskReportFileName();
  void ResetCriteria(bool isNew);
  void StoreChosenFields();
  std::shared_ptr<clsColumn> ColumnFromField(const clsLevel& level, std::string_view fieldName) const;
  // The report's levels as the grids and lists hold them; none without a
  // filter level.
  std::shared_ptr<clsLevels> CollectReportLevels() const;
  const std::string& DefinitionPath() const { return definitionPath_; }
  bool DefinitionSaved() const { return definitionSaved_; }
  bool NameRefused() const { return nameRefused_; }
  const std::string& WindowTitle() const { return windowTitle_; }
  // The parameters element of the custom layout; none until one is read or made.
  bool HasParameters() const { return hasParameters_; }
  // A document whose root is `Parameters`.
  const CXmlDocumentWrapper& Parameters() const { return parameters_; }
  void SetParameters(CXmlDocumentWrapper parameters) {
    parameters_ = std::move(parameters);
    hasParameters_ = true;
  }

  const clsLevels& Catalogue() const { return session_.catalogue.levels; }
  DesignerSession& Session() { return session_; }
  const DesignerCommandLine& CommandLine() const { return commandLine_; }
  IPrompt& Prompt() { return ports_.prompt; }
  IFileDialogSystem& Dialogs() { return ports_.dialogs; }
  const UserLocale& Locale() const { return ports_.locale; }

  // "&Build Report": selects the risks, writes the HTML beside the plan and
  // shows it. After a build of "/r;/s" CloseRequested() is true.
  void BuildReport();
  bool CloseRequested() const { return closeRequested_; }
  const BuildRecord& LastBuild() const { return lastBuild_; }
  // The tabular layout's table configuration (`MyTables`), saving the definition first.
  void BuildTableConfig();
  CXmlNodeWrapper TableNodeForLevel(CXmlDocumentWrapper& document, const clsLevel& level);
  bool ChosenColumnsFlag() const { return chosenColumns_; }
  const CXmlDocumentWrapper& TableConfig() const { return tableConfig_; }
  bool HasTableConfig() const { return hasTableConfig_; }
  // The custom layout's "Load StyleSheet" picker.
  void PickCustomStyleSheet();

  // Runs the end steps and throws DesignerEnded.
  [[noreturn]] void EndDesigner();

 private:
  void ApplyLayout(int type);
  void AddLayoutRowsAndParams(clsParams& params);
  void RunBuild(const std::shared_ptr<clsLevels>& levels, clsParams& params, bool noRiskCondition);
  void ShowReportInBrowser(const std::filesystem::path& file);
  void ShowLevelLists(std::string_view name);
  bool ReadLevelsInto(const CXmlNodeWrapper& root, std::vector<std::shared_ptr<clsLevel>>& read) const;

  DesignerPorts ports_;
  DesignerSession& session_;
  std::array<QuelGrid*, 5> grids_;
  std::array<std::string, 6> anyAll_{"", "", "ANY", "ANY", "ANY", "ANY"};
  std::vector<std::string> logicWords_{"And", "Or"};
  DesignerCommandLine commandLine_;
  FieldSelectionLists lists_;
  LayoutControls layout_;
  int reportType_ = kReportTypeNone;
  std::string styleSheetPath_;
  bool contentFlag_ = true;
  std::string currentLevel_;
  std::string levelComboText_;
  std::string definitionPath_;
  bool definitionSaved_ = true;
  bool nameRefused_ = false;
  std::string windowTitle_ = "Risk Register Report Designer";
  CXmlDocumentWrapper parameters_;
  bool hasParameters_ = false;
  CXmlDocumentWrapper tableConfig_;
  bool hasTableConfig_ = false;
  bool chosenColumns_ = false;
  CXmlDocumentWrapper filterSummary_;
  bool closeRequested_ = false;
  BuildRecord lastBuild_;
};

}  // namespace quel
