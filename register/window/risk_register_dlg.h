#pragma once
// The risk register window of one plan, its engine half: it owns the whole
// register while open (risks, scoring scheme, options, user field
// definitions, breakdown structure, risk id format), reads it from the plan
// when it opens and writes it back when the user saves or returns to the
// plan. The window that shows it implements IRiskRegisterWindow; without
// one the register works headless (tests, automation).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/commands/command_state.h"
#include "platform/xml/xml_document_wrapper.h"
#include "register/qualitative/qualitative_page_port.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/risk_columns.h"
#include "register/risk_pid.h"
#include "register/risk_rbs.h"
#include "register/user_field.h"
#include "register/window/register_options.h"
#include "register/window/register_window_host.h"

namespace quel {

class CBrenmoDoc;
class CRiskScoresDlg;
class CRiskRegisterQnt;
class CXmlNodeWrapper;
class IRegisterCommandHost;
struct ModuleWindowRequests;

// The plan texts of the register.
inline constexpr std::string_view kRegisterExtraData = "RR2-EXTRA";
inline constexpr std::string_view kRegisterOlderData = "RR2";
inline constexpr std::string_view kRegisterOldData = "RR2-OLD";
// The name the window position is stored under.
inline constexpr std::string_view kRegisterWindowName = "RiskRegisterDlg";
// The status filter of a new register: every status but Deleted.
inline constexpr int kRegisterDefaultStatusFilter = 31;

// The load-options choice.
enum RegisterLoadChoice : int {
  kRegisterLoadNone = 0,
  kRegisterLoadImport = 1,
  kRegisterLoadStandard = 2,
  kRegisterLoadWizard = 3,
};

using RegisterRiskList = std::vector<std::unique_ptr<CQualitativeRisk>>;

// A decimal integer at the start of the text (blanks first); 0 when the
// text does not start with one.
int ParseRegisterInt(std::string_view text);
// Where the tab control goes in a client area of cx by cy below a toolbar
// of the given height.
RegisterRect RegisterTabRect(int cx, int cy, int toolbarHeight);
// "RiskRegister/<name>": the user's copy in the application data folder
// when there is one, else the one in the program folder.
std::filesystem::path RegisterColumnSetFile(const std::filesystem::path& programFolder, std::string_view name);

class CRiskRegisterDlg {
 public:
  // Reads what needs no window: options, risk id format, the five standard
  // breakdown entries; asks the load options when the plan has no register.
  CRiskRegisterDlg(CBrenmoDoc* pDoc, bool buildMode);
  CRiskRegisterDlg(const CRiskRegisterDlg&) = delete;
  CRiskRegisterDlg& operator=(const CRiskRegisterDlg&) = delete;
  virtual ~CRiskRegisterDlg();

  // ---- The window (risk_register_dlg.cpp) ----
  void SetWindow(IRiskRegisterWindow* window) { window_ = window; }
  // Not owned; null: Build Impacted Risk Plan(s) does nothing.
  void SetBuildRunner(IRiskPlanBuildRunner* runner) { buildRunner_ = runner; }
  // Loads the register and restores the window state; false when the
  // window was ended at once (an older beta register, build mode).
  bool OnInitDialog();
  void OnSize(int cx, int cy);
  void ShowTab(int page);
  int GetSelectedTab() const { return selectedTab_; }
  void UpdateMenu();
  // Enabled and checked states of the menu and toolbar commands.
  CommandState QueryCommandState(int id) const;
  // Runs a command of the menu or toolbar; false when it has no handler.
  bool OnCommand(int id);
  void SetStatusText(const std::string& text);
  void SetModified(bool modified = true) { m_bModified = modified; }
  bool IsModified() const { return m_bModified; }
  void SetShowToolbar(bool show);
  bool GetShowToolbar() const { return m_bShowToolbar; }
  int GetToolbarHeight() const { return m_bShowToolbar ? 26 : 0; }
  bool CanLaunchWizard() const;
  // The ways out. Return to plan saves and ends; Save Register and Plan
  // saves both and stays; the close box (also Escape, and Enter where no
  // control takes it) asks when the register changed. False when the
  // window stays open.
  bool OnReturnToPlan();
  void OnSaveRegisterAndPlan();
  bool OnClose();
  // Tools > Build Impacted Risk Plan(s)...: on the quantitative page, the
  // register saved before and, once built, again; a build ends the window.
  void OnBuildRiskPlans();
  // View > Columns > Simple, Advanced (the shipped sets) and All.
  void OnColumnSet(int mode);

  // ---- The register document (register_document_write.cpp, _read.cpp) ----
  // Stores the register into the plan; false, keeping the stored text and
  // the modified mark, when the document could not be built.
  bool SaveRegister();
  // Builds the document: into the file when a path is given, else into
  // m_xmlRegister and `text`. False (message 9778) when it failed.
  bool BuildRegisterXml(const std::filesystem::path& target, std::string* text);
  void LoadRegister();
  void LoadRegisterXml(std::string_view text);
  void LoadRegisterFromNode(const CXmlNodeWrapper& riskRegister);
  void WriteRisks(CXmlNodeWrapper& parent);
  void WriteOptions(CXmlNodeWrapper& parent);
  void WritePID(CXmlNodeWrapper& parent);
  void WriteUserFields(CXmlNodeWrapper& parent);
  void WriteRBS(CXmlNodeWrapper& parent);
  virtual void WritePlanData(CXmlNodeWrapper& root);
  void ReadRisks(const CXmlNodeWrapper& risks);
  void ReadOptions(const CXmlNodeWrapper& options);
  void ReadUserFields(const CXmlNodeWrapper& definitions);
  void ReadRBS(const CXmlNodeWrapper& riskRegister);

  // ---- Window state in "RR2-EXTRA" (register_window_state.cpp) ----
  void SaveWindowState();
  void RestoreWindowState();
  void SaveRiskIDFormat();
  void ReadRiskIDFormat();

  // ---- Lists, risk ids, lookups (register_lists.cpp) ----
  CQualitativeRisk& AddRisk(std::string_view id);
  std::string GetNewRiskID() { return NextRiskID(); }
  std::string NextRiskID();
  bool IsRiskIDUnique(std::string_view id) const;
  bool IsRiskIDTaken(std::string_view id) const { return !IsRiskIDUnique(id); }
  CQualitativeRisk* FindRisk(std::string_view id) const;
  void ClearRisks();
  bool DeleteRisk(const CQualitativeRisk& risk, bool refresh, bool ask, bool remove);
  void RecalcAllScores();
  bool IsStatusShown(const CQualitativeRisk& risk) const;
  bool AreDeletedShown() const { return (m_nStatusFilter & 32) != 0; }
  // The rows of the risk grid: the risks the filter shows, in register order.
  std::vector<CQualitativeRisk*> GridRisks() const;
  void RebuildUserFieldMap();
  CUserField* FindUserField(std::string_view name);
  void RebuildRBSMap();
  CRiskRBS* FindRBS(std::string_view guid) const;
  std::string GetRBSPath(std::string_view guid) const;
  std::string FindRBSGuidByPath(std::string_view path) const;
  CRiskRBS* FindRBSByPath(std::string_view path) const { return FindRBS(FindRBSGuidByPath(path)); }
  void ClearRBS();
  void BuildRBSFromRisks();
  // The current risk of the pages; null when none.
  CQualitativeRisk* GetActiveRisk() const { return activeRisk_; }
  void SetActiveRisk(CQualitativeRisk* risk) { activeRisk_ = risk; }
  const RiskRegisterContext& RiskContext() const { return context_; }

  // ---- The wizard (register/wizard/register_wizard_launch.cpp) ----
  // Runs the wizard over this window: a cancelled wizard ends the window,
  // a finished one hands its risks to the register.
  void LaunchWizard();
  // File > Launch Risk Register Wizard...: only on an empty register.
  void OnLaunchWizardCommand();
  // The risks the wizard made join the register, their task impacts
  // computed again as the register computes them.
  void TakeWizardRisks(RegisterRiskList& risks);

  // The dialogs the window shows for Risk Scoring... and the wizard (the
  // wizard answers false when cancelled); without them (headless) those
  // commands change nothing.
  std::function<bool(CRiskScoresDlg&)> m_runScoringDialog;
  std::function<bool(RegisterRiskList&)> m_runWizard;
  // Show Risk Matrix...: refreshes and shows the matrix window.
  std::function<void()> m_showRiskMatrix;
  // The matrix window follows the risks: their cells again after a grid
  // edit, the whole matrix again after the rows were refreshed.
  std::function<void()> m_placeMatrixRisks;
  std::function<void()> m_refreshRiskMatrix;
  // Puts the waterfall chart on the clipboard as a picture.
  std::function<void()> m_copyWaterfallChart;

  // ---- Menu commands (../commands/) ----
  void SetCommandHost(IRegisterCommandHost* host) { commandHost_ = host; }
  IRegisterCommandHost* GetCommandHost() const { return commandHost_; }
  // True when the scheme is this program's own; otherwise message 9773.
  bool CheckSchemeEditable();
  // A report style sheet, report design or program, by the file's kind.
  void RunReport(const std::string& file);
  // Each risk's mark of taking part in the quantitative analysis.
  void MarkIncludedRisks();
  void EndWindow(int result) {
    if (window_ != nullptr) window_->EndDialog(result);
  }
  // Ends the window so that it opens again from the plan texts.
  void EndForReopen();
  // The window's requests for a module started from it (module_port.h):
  // its close path, and the reopening from the plan once the module returns.
  ModuleWindowRequests ModuleRequests();
  // File > Import Risk Register... (../import/): replaces the register with
  // one read from a document, an older text register or a spreadsheet.
  void OnImportRiskRegister();
  // The installation's entries of the Reports and Custom menus, read again
  // at every menu opening, and their commands (../commands/).
  void OnInitMenu();
  // The older text form of the register (../import/older_register.cpp).
  void LoadOlderRegister();
  void ReadOlderRisks(std::string_view text);
  void ReadOlderActions(std::string_view text);
  void ReadOlderHistory(std::string_view text);
  void ReadOlderOptions(std::string_view text);
  void OnCustomReport(int id);
  void OnCustomModule(int id);
  std::vector<std::string> m_arrCustomReports;
  std::vector<std::string> m_arrCustomModules;
  // What the register's risks and impacts format and read through.
  RiskRegisterContext& Context() { return context_; }
  // The qualitative page, whose grid holds the risk order; null headless.
  void SetQualitativePage(IRegisterQualitativePage* page) { qualPage_ = page; }
  IRegisterQualitativePage* QualitativePage() const { return qualPage_; }

  // The register, as the Parts name its members.
  CBrenmoDoc* m_pDoc;
  bool m_bBuildMode;
  RR2Options m_Options;
  int m_nStatusFilter = kRegisterDefaultStatusFilter;
  CRiskPID m_PID;
  int m_nLoadChoice = kRegisterLoadNone;
  bool m_bModified = false;
  std::unordered_map<std::string, CRiskRBS*> m_mapRBS;
  std::vector<std::unique_ptr<CRiskRBS>> m_listRBS;
  std::unordered_map<std::string, CUserField*> m_mapUserFields;
  UserFieldDefinitions m_listUserFields;
  std::string m_strUserTabName;
  RegisterRiskList m_listRisks;
  CXmlDocumentWrapper m_xmlRegister;
  std::string m_strRiskIDPref;
  int m_nRiskIDNum = 1;
  int m_nRiskIDInc = 1;
  int m_nRiskIDNumLen = 3;
  bool m_bRebuildCustomMenu = false;
  bool m_bShowToolbar = false;
  int m_cxClient = 0;
  int m_cyClient = 0;
  // The qualitative page's column set and tab, the quantitative page's two
  // sub-tab selections: kept here until those pages hold them.
  CRiskColumns m_Columns;
  int m_nQualTab = 0;
  int m_nQuant1 = 0;
  int m_nQuant2 = 0;
  // The window ended to be opened again over the same plan.
  bool m_bReopen = false;
  // What became of a module's request to close the window while the module
  // ran (ModuleRequests).
  enum class ModuleCloseRequest { None, Closed, Refused };
  ModuleCloseRequest m_moduleCloseRequest = ModuleCloseRequest::None;
  // The Quantitative page.
  std::unique_ptr<CRiskRegisterQnt> m_pQuant;

 private:
  void AddStandardRBS();
  void AddStandardUserFields();

  RiskRegisterContext context_;
  IRiskRegisterWindow* window_ = nullptr;
  IRegisterCommandHost* commandHost_ = nullptr;
  IRiskPlanBuildRunner* buildRunner_ = nullptr;
  int selectedTab_ = kRegisterQualitativePage;
  CQualitativeRisk* activeRisk_ = nullptr;
  IRegisterQualitativePage* qualPage_ = nullptr;
};

}  // namespace quel
