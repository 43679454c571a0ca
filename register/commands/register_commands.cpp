/*
 * Runs the register window's menu commands by numeric id. RunRegisterMenuCommand turns away
 * unknown ids, handles purge, help and three of the reports without a command host, and only then
 * fetches the host for dialogs, module calls and grid commands. Options, breakdown structure and
 * user fields run a host dialog over a copy or an editor object, go on only after OK and then
 * refresh the pages. Module calls that may close the window work with it through
 * m_moduleCloseRequest and m_bReopen.
 */
#include "register/commands/register_commands.h"

#include <algorithm>
#include <iterator>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "platform/outside_program.h"
#include "platform/profile/profile.h"
#include "register/commands/module_port.h"
#include "register/commands/register_command_host.h"
#include "register/commands/register_command_steps.h"
#include "register/commands/risk_id_dialog.h"
#include "register/exposure/build_exposure.h"
#include "register/qualitative/qualitative_page_port.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/fields/user_fields_dialog.h"
#include "register/rbs/risk_register_rbs.h"
#include "register/string_ids.h"
#include "register/window/register_menu.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

namespace c = register_cmd;

// The scheme source every scheme this program makes carries; another one
// locks the scheme's definition commands.
constexpr std::string_view kDefaultSchemeSource = "7.82";

// These ids count as register commands but have no action: 33599, for example, passes
// IsRegisterMenuCommand, reaches the default case of the switch and is still answered with true.
constexpr int kDoNothingCommands[] = {33599, 33600, 33598, 33593, 33586, 33640, 33611, 33613};

struct CrystalReport {
  int id;
  std::string_view method;
};

// The table has no 36006 and no 36007, so a test against the first and last id would accept
// commands without a method. The names go to the module as written, so their spelling is part of
// the call.
constexpr CrystalReport kCrystalReports[] = {
    {36002, "QualitativeReport"},          {36003, "RiskMatrixReport"},         {36004, "RiskScoringReport"},
    {36005, "ButterflyMatrixReport"},      {36008, "IncompleteMitigationReport"}, {36009, "PostMitgatedAboveNReport"},
    {36010, "PreMitgatedAboveNReport"},    {36011, "RiskImpactsReport"},        {36012, "RisksMitigatedDownReport"},
    {36013, "TopPostReport"},              {36014, "TopPreReport"},
};

ApplicationContext& RegisterContext(CRiskRegisterDlg& reg) { return reg.m_pDoc->Context(); }

// Each of the three receivers is tested for null, so this also works while a page or the host does
// not exist.
void RefreshRegisterPages(CRiskRegisterDlg& reg) {
  // The pages hold the risks they list: after risks, fields or options
  // changed they list the register again.
  if (IRegisterQualitativePage* page = reg.QualitativePage()) page->LoadRisks();
  if (reg.m_pQuant != nullptr) reg.m_pQuant->RebuildRiskGrid();
  if (IRegisterCommandHost* host = reg.GetCommandHost()) host->RefreshPages();
}

void OnPurgeDeleted(CRiskRegisterDlg& reg) {
  if (!reg.CheckSchemeEditable()) return;
  if (ShowDocumentMessage(RegisterContext(reg), LoadResString(kStrPurgeDeletedQuestion), PromptButtons::YesNo,
                          PromptIcon::Question, PromptResult::No)
          .result != PromptResult::Yes)
    return;
  // The risks are collected first, so the walk over m_listRisks has ended before DeleteRisk can
  // change that list.
  std::vector<const CQualitativeRisk*> deleted;
  for (const auto& risk : reg.m_listRisks)
    if (risk->Status == kRiskDeleted) deleted.push_back(risk.get());
  for (const CQualitativeRisk* risk : deleted) reg.DeleteRisk(*risk, false, false, true);
  RefreshRegisterPages(reg);
  reg.UpdateMenu();
}

void OnOptions(CRiskRegisterDlg& reg, IRegisterCommandHost& host) {
  // The dialog edits a copy, so cancelling leaves m_Options as it was.
  RR2Options copy = reg.m_Options;
  if (!host.RunOptionsDialog(copy)) return;
  reg.m_Options = copy;
  // The marks are computed from m_Options, so this has to follow the assignment and come before
  // the pages list the risks again.
  reg.MarkIncludedRisks();
  RefreshRegisterPages(reg);
  reg.SetModified(true);
}

void OnBreakdownStructure(CRiskRegisterDlg& reg, IRegisterCommandHost& host) {
  if (!reg.CheckSchemeEditable()) return;
  CRiskRegisterRBS editor(reg);
  editor.OnInitDialog();
  if (!host.RunBreakdownDialog(editor)) return;
  // Each risk keeps its path as text beside the GUID of its node. The text is fetched again
  // because editing the structure can change the path while the GUID stays the same.
  for (const auto& risk : reg.m_listRisks) risk->RBS = reg.GetRBSPath(risk->RBSGUID);
  RefreshRegisterPages(reg);
}

void OnUserFields(CRiskRegisterDlg& reg, IRegisterCommandHost& host) {
  const int tab = reg.GetSelectedTab();
  if (!reg.CheckSchemeEditable()) return;
  CRiskRegisterUserFieldsDlg editor(reg);
  if (!host.RunUserFieldsDialog(editor)) return;
  reg.SetModified(true);
  // The loop below looks definitions up in this map, so the map has to be rebuilt first.
  reg.RebuildUserFieldMap();
  // The risks' values point at the definitions they belong to.
  for (const auto& risk : reg.m_listRisks)
    for (auto& [id, value] : risk->UserFieldValues) {
      // A value whose id no longer has a definition keeps its text and gets a null definition; it
      // is not removed from the risk.
      const auto definition = reg.m_mapUserFields.find(id);
      value = CRiskUserField(definition != reg.m_mapUserFields.end() ? definition->second : nullptr,
                             value.GetValueText());
    }
  reg.m_strUserTabName = editor.m_strTabName;
  if (IRegisterQualitativePage* page = reg.QualitativePage()) page->SetTabText(kQualUserPage, reg.m_strUserTabName);
  RefreshRegisterPages(reg);
  // Ends on the tab that was selected on entry, after passing through the quantitative page.
  reg.ShowTab(kRegisterQuantitativePage);
  reg.ShowTab(tab);
}

void OnNextRiskId(CRiskRegisterDlg& reg, IRegisterCommandHost& host) {
  CRiskRegisterRiskID editor(reg);
  editor.OnInitDialog();
  if (host.RunRiskIdDialog(editor)) reg.SetModified(true);
}

// An outside system loads risks into the plan's register texts. A module
// that closes the window through its close path has it opened again from
// the plan when it is done (or not); for one that does not, the window
// opens again from the plan, without saving over what the module wrote.
void OnImportFromModule(CRiskRegisterDlg& reg, IRegisterCommandHost& host, std::string_view progId) {
  const ModuleWindowRequests requests = reg.ModuleRequests();
  if (!CallRegisterModule(RegisterContext(reg), host.Modules(), ModuleCallForm::Busy, host.ModuleFlags(), progId, "Load",
                          &requests))
    return;
  // Closed and Refused both mean that the module used closeWindow, and then reopening is left to
  // its reopenWindow request. A failed call has already returned above and leaves the window as it
  // is.
  if (reg.m_moduleCloseRequest == CRiskRegisterDlg::ModuleCloseRequest::None) reg.EndForReopen();
}

}  // namespace

void OnBuildExposure(CRiskRegisterDlg& reg, IRegisterCommandHost& host) {
  // The command host is passed as the builder's plan host too, which works because
  // IRegisterCommandHost derives from IExposurePlanHost.
  CRiskRegisterBuildExposureDlg builder(reg.m_pDoc, reg, &host);
  const bool built = host.RunExposureDialog(builder);
  reg.m_pDoc->SetModifiedFlag(true);
  // The register went to the plan with the build: the window closes.
  if (built) reg.OnClose();
}

namespace {

void OnExportDatabase(CRiskRegisterDlg& reg, IRegisterCommandHost& host) {
  // A saver that is not installed ends the command silently.
  if (!host.Modules().IsRegistered(kDatabaseSaverClass)) return;
  // The saver closes the window through its close path and has it opened
  // again from the plan once the file was chosen.
  const ModuleWindowRequests requests = reg.ModuleRequests();
  // Unlike the imports, nothing follows the call: a saver that never asks for the close leaves the
  // window open.
  CallRegisterModule(RegisterContext(reg), host.Modules(), ModuleCallForm::Busy, host.ModuleFlags(), kDatabaseSaverClass,
                     "PublishNow", &requests);
}

}  // namespace

// The view points into the constant table, so it stays valid for the whole run. An empty view is
// how both callers recognise an id without a report.
std::string_view CrystalReportMethod(int id) {
  for (const CrystalReport& report : kCrystalReports)
    if (report.id == id) return report.method;
  return {};
}

// Keep this list in step with RunRegisterMenuCommand: an id handled there but not accepted here is
// turned away before it reaches its handler.
bool IsRegisterMenuCommand(int id) {
  switch (id) {
    case c::kExportRegister:
    case c::kExportDatabase:
    case c::kImportSharepoint:
    case c::kImportArm:
    case c::kCopy:
    case c::kPaste:
    case c::kBreakdownStructure:
    case c::kUserFields:
    case c::kNextRiskId:
    case c::kBuildExposure:
    case c::kPurgeDeleted:
    case c::kOptions:
    case c::kReportMatrix:
    case c::kReportScoring:
    case c::kReportOrganizer:
    case c::kHelpContents:
      return true;
    default:
      break;
  }
  return !CrystalReportMethod(id).empty() ||
         std::find(std::begin(kDoNothingCommands), std::end(kDoNothingCommands), id) != std::end(kDoNothingCommands);
}

// Shows the locked message itself, so a caller only has to return on false. It has to run before
// anything is changed.
bool CRiskRegisterDlg::CheckSchemeEditable() {
  if (m_PID.source == kDefaultSchemeSource) return true;
  ShowDocumentMessage(m_pDoc->Context(), LoadResString(kStrSchemeLocked), PromptButtons::Ok, PromptIcon::Warning);
  return false;
}

// The threshold itself is included: with the option on and a limit of 10, a score of 10 is marked
// and 9 is not. With the option off every risk is marked.
void CRiskRegisterDlg::MarkIncludedRisks() {
  for (const auto& risk : m_listRisks)
    risk->MeetsScoreThreshold =
        !m_Options.IncludeRisksWithScore || risk->PreMitigation.Score >= m_Options.IncludeRisksWithScoreNum;
}

// Starts a new module call: the close state goes back to None, so an answer from an earlier call
// cannot be taken for this one. Both functions capture this and must not be used after the dialog
// object is gone.
ModuleWindowRequests CRiskRegisterDlg::ModuleRequests() {
  m_moduleCloseRequest = ModuleCloseRequest::None;
  ModuleWindowRequests requests;
  requests.closeWindow = [this] {
    // Once the window has closed, a repeated request answers true without running OnClose again.
    // After a refusal the next request tries the close path once more.
    if (m_moduleCloseRequest != ModuleCloseRequest::Closed)
      m_moduleCloseRequest = OnClose() ? ModuleCloseRequest::Closed : ModuleCloseRequest::Refused;
    return m_moduleCloseRequest == ModuleCloseRequest::Closed;
  };
  // Only records the wish; nothing is opened while the module is still running.
  requests.reopenWindow = [this] { m_bReopen = true; };
  return requests;
}

// Ends the window without OnClose, so nothing is saved over the plan's register texts. Without a
// window only the flag is set.
void CRiskRegisterDlg::EndForReopen() {
  m_bReopen = true;
  if (window_ != nullptr) window_->EndDialog(kRegisterEndCancel);
}

// The result tells whether the id belongs to these commands, not whether the command succeeded: a
// cancelled dialog or a failed module call also gives true.
bool RunRegisterMenuCommand(CRiskRegisterDlg& reg, int id) {
  if (!IsRegisterMenuCommand(id)) return false;
  // Purge, help and the three reports below come before the host is fetched, so they also run when
  // there is none.
  if (id == c::kPurgeDeleted) {
    OnPurgeDeleted(reg);
    return true;
  }
  if (id == c::kHelpContents) {
    ShowHelpTopic(RegisterContext(reg), "RiskRegister.html");
    return true;
  }
  if (id == c::kReportMatrix || id == c::kReportScoring || id == c::kReportOrganizer) {
    reg.RunReport(id == c::kReportMatrix    ? "\\RiskMatrix.xsl"
                  : id == c::kReportScoring ? "\\RiskScoring.xsl"
                                            : "\\RiskRegister\\ReportOrganizer.exe");
    return true;
  }
  IRegisterCommandHost* host = reg.GetCommandHost();
  // Without a window around it the register has no dialogs to show.
  if (host == nullptr) return true;
  // Report ids have no case in the switch below, so they have to be caught here.
  if (const std::string_view method = CrystalReportMethod(id); !method.empty()) {
    // The report module is not delivered with the program: its result is
    // not looked at.
    host->Modules().CallMethod(kCrystalReportsClass, method);
    return true;
  }
  switch (id) {
    case c::kExportRegister:
      OnExportRegister(reg, *host);
      break;
    case c::kExportDatabase:
      OnExportDatabase(reg, *host);
      break;
    case c::kImportSharepoint:
      OnImportFromModule(reg, *host, kSharepointClass);
      break;
    case c::kImportArm:
      OnImportFromModule(reg, *host, kArmClass);
      break;
    case c::kCopy:
      host->CopyFocusedGrid();
      break;
    case c::kPaste:
      host->PasteFocusedGrid();
      break;
    case c::kBreakdownStructure:
      OnBreakdownStructure(reg, *host);
      break;
    case c::kUserFields:
      OnUserFields(reg, *host);
      break;
    case c::kNextRiskId:
      OnNextRiskId(reg, *host);
      break;
    case c::kOptions:
      OnOptions(reg, *host);
      break;
    case c::kBuildExposure:
      OnBuildExposure(reg, *host);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace quel
