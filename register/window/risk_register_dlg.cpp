/*
 * Drives the register window: the constructor reads options and formats, OnInitDialog loads the
 * register and restores the view, and OnCommand runs menu commands until one of the ways out ends
 * the window. OnCommand asks QueryCommandState first, then hands the work to the selected page, a
 * dialog callback or another member. ShowTab sets selectedTab_, which the command states, the add
 * and step commands and the build follow. The window and the qualitative page must be set before
 * OnInitDialog, which skips their steps when they are null.
 */
#include "register/window/risk_register_dlg.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "register/commands/register_commands.h"
#include "register/commands/register_custom_menus.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/register_format.h"
#include "register/risk_audit_item.h"
#include "register/string_ids.h"
#include "register/window/register_load_options.h"
#include "register/window/register_menu.h"
#include "register/scoring/risk_scoring_command.h"
#include "register/window/register_status_filter.h"

namespace quel {
namespace {

constexpr std::string_view kRegisterProfileSection = "RR2";
// The only older-form version the register reads.
constexpr std::string_view kRegisterFormVersion = "2.2";

Profile* RegisterProfile(CBrenmoDoc& document) { return document.Context().GetProfile(); }

}  // namespace

// pDoc must not be null, as the initialisers already dereference it. context_ is given the address
// of m_PID, so m_PID has to stay declared before it in the class.
CRiskRegisterDlg::CRiskRegisterDlg(CBrenmoDoc* pDoc, bool buildMode)
    : m_pDoc(pDoc), m_bBuildMode(buildMode), m_PID(pDoc), context_{*pDoc, &m_PID, false} {
  const Profile* profile = RegisterProfile(*m_pDoc);
  m_bShowToolbar = profile != nullptr && profile->GetProfileInt(kRegisterProfileSection, "ShowToolbar", 0) != 0;
  m_Options = ReadRegisterOptionsProfile(profile);
  context_.impactsAsPercent = m_Options.ShowImpactsAsPercent;
  ReadRiskIDFormat();
  m_strUserTabName = profile != nullptr ? profile->GetProfileString(kRegisterProfileSection, "UserTabName", "User Defined")
                                        : std::string("User Defined");
  AddStandardRBS();
  // Comes after the options, id format and breakdown entries are set, because the page receives
  // this register while it is still being constructed.
  m_pQuant = std::make_unique<CRiskRegisterQnt>(*this, profile);
  // Only the choice is recorded here; OnInitDialog acts on it once the empty register is on show.
  if (m_pDoc->GetPlanTexts().GetPlanData(kRiskRegisterPlanData).empty())
    m_nLoadChoice = RunRegisterLoadOptions(m_pDoc->Context());
}

// Defined here because the header only forward-declares CRiskRegisterQnt, and unique_ptr needs the
// complete type to delete it.
CRiskRegisterDlg::~CRiskRegisterDlg() = default;

void CRiskRegisterDlg::AddStandardRBS() {
  for (const char* name : {"Political", "Organizational", "Commercial", "Environmental", "Technical"})
    m_listRBS.push_back(std::make_unique<CRiskRBS>(name, name, ""));
  // The map holds plain pointers to entries owned by m_listRBS, so it has to be rebuilt whenever
  // the list changes.
  RebuildRBSMap();
}

void CRiskRegisterDlg::AddStandardUserFields() {
  // The loop relies on the five string ids being consecutive. The map of pointers is rebuilt only
  // after the list has stopped growing.
  for (unsigned int id = kStrUserText1; id <= kStrUserText5; ++id) m_listUserFields.emplace_back(LoadResString(id));
  RebuildUserFieldMap();
}

bool CRiskRegisterDlg::OnInitDialog() {
  m_bRebuildCustomMenu = true;
  ApplicationContext& context = m_pDoc->Context();
  // A plan without a stored version gets the fallback "2.2" and passes. Any other version ends the
  // window before the register is loaded.
  if (m_pDoc->GetPlanDataValue(kRegisterOlderData, "Details", "Version", kRegisterFormVersion) != kRegisterFormVersion) {
    ShowDocumentMessage(context, LoadResString(kStrRegisterBetaVersion), PromptButtons::Ok, PromptIcon::Warning);
    if (window_ != nullptr) window_->EndDialog(kRegisterEndCancel);
    return false;
  }
  AddStandardUserFields();
  // Read before the qualitative page loads its risks, since the filter decides which of them the
  // grid lists.
  m_nStatusFilter = ParseRegisterInt(
      m_pDoc->GetPlanDataValue(kRegisterExtraData, "Status", "Filter", std::to_string(kRegisterDefaultStatusFilter)));
  LoadRegister();
  m_pQuant->LoadColumnWidths();
  // Goes first although RestoreWindowState may choose another page: this page runs
  // RecalcAllScores, and the quantitative page compares those scores with its threshold.
  ShowTab(kRegisterQualitativePage);
  RestoreWindowState();
  if (qualPage_ != nullptr) {
    qualPage_->LoadRisks();
    qualPage_->LoadColumnWidths();
  }
  if (window_ != nullptr) {
    window_->SetToolbarVisible(m_bShowToolbar);
    window_->RestoreWindowPosition(std::string(kRegisterWindowName));
  }
  UpdateMenu();
  if (m_nLoadChoice == kRegisterLoadImport) {
    // The load options are not asked again should the import open the
    // register anew.
    Profile* profile = context.GetProfile();
    // The user's setting is remembered here and written back after the import; when none was
    // stored, 1 is written back.
    const int showLoadOptions = profile != nullptr ? profile->GetProfileInt("RiskRegister", "ShowLoadOptionsDlg", 1) : 1;
    if (profile != nullptr) profile->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    OnImportRiskRegister();
    if (profile != nullptr) profile->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", showLoadOptions);
    return true;
  }
  if (m_nLoadChoice == kRegisterLoadWizard) {
    LaunchWizard();
    return true;
  }
  // Build mode runs the build at once and ends the window whatever the outcome. With no risks the
  // window opens as usual.
  if (m_bBuildMode && !m_listRisks.empty()) {
    OnBuildRiskPlans();
    if (window_ != nullptr) window_->EndDialog(kRegisterEndCancel);
    return false;
  }
  if (window_ != nullptr)
    window_->SetResultsPageAvailable(!m_pDoc->GetPlanDataValue(kRegisterOlderData, "RiskResults", "1", "").empty());
  return true;
}

// For a client area of 800 by 600 and a toolbar of 26 this gives left 4, top 30, width 792, height
// 546. The tabs then end at 576, four pixels above the status line that OnSize places at 580.
RegisterRect RegisterTabRect(int cx, int cy, int toolbarHeight) {
  return {4, toolbarHeight + 4, cx - 8, cy - (toolbarHeight + 28)};
}

void CRiskRegisterDlg::OnSize(int cx, int cy) {
  // The size is kept even without a window, because the toolbar command lays the controls out
  // again from these values.
  m_cxClient = cx;
  m_cyClient = cy;
  if (window_ == nullptr) return;
  window_->PlaceControls(RegisterTabRect(cx, cy, GetToolbarHeight()), {3, cy - 20, cx - 6, 19});
}

void CRiskRegisterDlg::ShowTab(int page) {
  if (page < kRegisterQualitativePage || page > kRegisterResultsPage) page = kRegisterQualitativePage;
  if (page == kRegisterQualitativePage) {
    RecalcAllScores();
  } else if (page == kRegisterQuantitativePage) {
    // The marks are set before the grid is rebuilt. With the option on and a threshold of 10, a
    // score of 9 fails and 10 passes; with it off, every risk passes.
    for (const auto& risk : m_listRisks)
      risk->MeetsScoreThreshold =
          !m_Options.IncludeRisksWithScore || risk->PreMitigation.Score >= m_Options.IncludeRisksWithScoreNum;
    m_pQuant->RebuildRiskGrid();
  }
  // Must be set before UpdateMenu, because the command states depend on the selected tab.
  selectedTab_ = page;
  if (window_ != nullptr) window_->ShowPage(page);
  UpdateMenu();
}

void CRiskRegisterDlg::UpdateMenu() {
  if (window_ == nullptr) return;
  window_->RefreshCommandStates();
  const RegisterCustomMenu custom = ReadRegisterCustomMenu(m_pDoc->Context().m_strProgramFolder);
  if (custom.remove) m_bRebuildCustomMenu = false;
  // With neither a removal nor a caption, the Custom menu is left as it is.
  if (custom.remove || !custom.caption.empty()) window_->SetCustomMenu(custom.remove, custom.caption);
}

CommandState CRiskRegisterDlg::QueryCommandState(int id) const {
  namespace c = register_cmd;
  CommandState state(id);
  // The results page counts as not qualitative, so it gets the same command states as the
  // quantitative page.
  const bool qualitative = selectedTab_ == kRegisterQualitativePage;
  // rule is the register's own condition and stays true for commands without one. A command is
  // enabled only when IsRegisterCommandBuilt agrees as well.
  bool rule = true;
  switch (id) {
    case c::kLaunchWizard:
      rule = CanLaunchWizard();
      break;
    case c::kShowQualitative:
      state.SetCheck(qualitative ? 1 : 0);
      break;
    case c::kShowQuantitative:
      state.SetCheck(qualitative ? 0 : 1);
      break;
    case 33586:
    case 33593:
    case c::kDeleteRiskPlan:
      rule = !qualitative;
      break;
    case 33595:
    case c::kRefreshMenu:
    case c::kPurgeDeleted:
      rule = qualitative;
      break;
    case c::kColumnsSimple:
    case c::kColumnsAdvanced:
    case c::kColumnsAll:
    case c::kColumnsCustom: {
      // Indexed by ColumnMode, so the order matters: mode 1 checks kColumnsAdvanced. A mode
      // outside 0 to 3 checks none of the four.
      constexpr int kByMode[] = {c::kColumnsSimple, c::kColumnsAdvanced, c::kColumnsAll, c::kColumnsCustom};
      const int mode = m_Columns.ColumnMode;
      state.SetCheck(mode >= 0 && mode < 4 && kByMode[mode] == id ? 1 : 0);
      break;
    }
    case c::kToolbarSwitch:
      state.SetCheck(m_bShowToolbar ? 1 : 0);
      break;
    default:
      break;
  }
  state.Enable(rule && IsRegisterCommandBuilt(id));
  return state;
}

bool CRiskRegisterDlg::OnCommand(int id) {
  namespace c = register_cmd;
  // Disabled commands are refused here too, however they arrive, so the cases below can rely on
  // the conditions in QueryCommandState.
  if (!QueryCommandState(id).enabled) return false;
  switch (id) {
    case c::kReturnToPlan:
      OnReturnToPlan();
      return true;
    case c::kSaveRegisterAndPlan:
      OnSaveRegisterAndPlan();
      return true;
    case c::kAbout:
      ShowDocumentMessage(m_pDoc->Context(), LoadResString(kStrRegisterAbout), PromptButtons::Ok, PromptIcon::Information);
      return true;
    case c::kToolbarSwitch:
      SetShowToolbar(!GetShowToolbar());
      // The toolbar height switches between 0 and 26, so the tabs have to be placed again within
      // the last known size.
      OnSize(m_cxClient, m_cyClient);
      return true;
    case c::kShowQualitative:
      ShowTab(kRegisterQualitativePage);
      return true;
    case c::kShowQuantitative:
      ShowTab(kRegisterQuantitativePage);
      return true;
    case c::kRefreshMenu:
      UpdateMenu();
      return true;
    // The page of the selected tab adds and steps.
    case c::kAddNewRisk:
      // On the results page neither branch applies: the command does nothing but still counts as
      // handled, as do the two step commands below.
      if (selectedTab_ == kRegisterQuantitativePage) m_pQuant->AddNewRisk();
      else if (selectedTab_ == kRegisterQualitativePage && qualPage_ != nullptr) qualPage_->AddNewRisk();
      return true;
    case c::kSelectPreviousRisk:
      if (selectedTab_ == kRegisterQuantitativePage) m_pQuant->SelectPreviousRisk();
      else if (selectedTab_ == kRegisterQualitativePage && qualPage_ != nullptr) qualPage_->SelectPreviousRisk();
      return true;
    case c::kSelectNextRisk:
      if (selectedTab_ == kRegisterQuantitativePage) m_pQuant->SelectNextRisk();
      else if (selectedTab_ == kRegisterQualitativePage && qualPage_ != nullptr) qualPage_->SelectNextRisk();
      return true;
    case c::kDeleteRiskPlan:
      m_pQuant->DeleteActiveRiskPlan();
      return true;
    case c::kColumnsSimple:
      OnColumnSet(kRiskColumnsSimple);
      return true;
    case c::kColumnsAdvanced:
      OnColumnSet(kRiskColumnsAdvanced);
      return true;
    case c::kColumnsAll:
      OnColumnSet(kRiskColumnsAll);
      return true;
    case c::kBuildRiskPlans:
      OnBuildRiskPlans();
      return true;
    case c::kStatusFilter:
      // The grid lists the statuses chosen; the filter is window state and
      // leaves the register unmodified.
      if (AskStatusFilter(m_pDoc->Context(), m_nStatusFilter)) {
        if (qualPage_ != nullptr) qualPage_->LoadRisks();
        UpdateMenu();
      }
      return true;
    case c::kColumnsCustom:
      if (qualPage_ != nullptr && qualPage_->ChooseCustomColumns()) {
        m_Columns.ColumnMode = kRiskColumnsCustom;
        qualPage_->RebuildColumns();
        // Unlike the status filter, a new column choice marks the register as changed, so OnClose
        // will ask about saving it.
        SetModified(true);
        UpdateMenu();
      }
      return true;
    case c::kRiskScoring:
      if (m_runScoringDialog) RunRiskScoringCommand(*this, m_runScoringDialog);
      return true;
    case c::kLaunchWizard:
      OnLaunchWizardCommand();
      return true;
    case c::kImportRegister:
      OnImportRiskRegister();
      return true;
    case c::kShowRiskMatrix:
      if (m_showRiskMatrix) m_showRiskMatrix();
      return true;
    case c::kCopyWaterfallChart:
      if (m_copyWaterfallChart) m_copyWaterfallChart();
      return true;
    default:
      // Custom reports and modules are recognised by a test on the id instead of a case label.
      // Whatever neither test claims goes to RunRegisterMenuCommand, whose answer becomes the
      // result.
      if (IsCustomReportCommand(id)) {
        OnCustomReport(id);
        return true;
      }
      if (IsCustomModuleCommand(id)) {
        OnCustomModule(id);
        return true;
      }
      return RunRegisterMenuCommand(*this, id);
  }
}

void CRiskRegisterDlg::SetStatusText(const std::string& text) {
  if (window_ != nullptr) window_->SetStatusLine(text);
}

void CRiskRegisterDlg::SetShowToolbar(bool show) {
  m_bShowToolbar = show;
  if (window_ != nullptr) window_->SetToolbarVisible(show);
  UpdateMenu();
}

bool CRiskRegisterDlg::CanLaunchWizard() const {
  // Both conditions count: a register emptied in this window still refuses the wizard while the
  // plan holds stored register text.
  return m_listRisks.empty() && m_pDoc->GetPlanTexts().GetPlanData(kRiskRegisterPlanData).empty();
}

bool CRiskRegisterDlg::OnReturnToPlan() {
  // Saving comes first, so a failure leaves the window open with its state and position not yet
  // stored.
  if (!SaveRegister()) return false;
  SaveWindowState();
  if (window_ != nullptr) {
    window_->StoreWindowPosition(std::string(kRegisterWindowName));
    window_->EndDialog(kRegisterEndOk);
  }
  return true;
}

void CRiskRegisterDlg::OnSaveRegisterAndPlan() {
  if (qualPage_ != nullptr) qualPage_->SaveColumnWidths();
  m_pQuant->SaveColumnWidths();
  // The plan is saved only when the register was stored into it.
  if (SaveRegister()) m_pDoc->SavePlan();
}

void CRiskRegisterDlg::OnBuildRiskPlans() {
  if (selectedTab_ == kRegisterQualitativePage) ShowTab(kRegisterQuantitativePage);
  // Each step runs only if the one before succeeded. The first save puts the current register into
  // the plan before the dialog runs, and the second stores what the build changed. A missing
  // runner, a failed save or a dialog closed without building leaves the window open.
  if (buildRunner_ != nullptr && SaveRegister() && buildRunner_->RunBuildDialog(*this) && SaveRegister()) {
    SaveWindowState();
    if (window_ != nullptr) {
      window_->StoreWindowPosition(std::string(kRegisterWindowName));
      window_->EndDialog(kRegisterEndOk);
    }
  }
  m_pDoc->SetModifiedFlag(true);
}

bool CRiskRegisterDlg::OnClose() {
  if (m_bModified) {
    const PromptResult answer = ShowDocumentMessage(m_pDoc->Context(), LoadResString(kStrSaveRegisterChanges),
                                                    PromptButtons::YesNoCancel, PromptIcon::Question, PromptResult::Yes)
                                    .result;
    if (answer == PromptResult::Cancel) return false;
    // A register that could not be stored stays open rather than be lost.
    if (answer == PromptResult::Yes && !SaveRegister()) return false;
  }
  // Also reached after the answer No: the register changes are dropped, but tabs, filter and
  // column widths are still stored.
  SaveWindowState();
  if (window_ != nullptr) {
    window_->StoreWindowPosition(std::string(kRegisterWindowName));
    window_->EndDialog(kRegisterEndOk);
  }
  return true;
}

}  // namespace quel
