/*
 * Fills the register window's custom menus from XML lists and runs the entry the user picks.
 * OnInitMenu reads the lists into m_arrCustomReports and m_arrCustomModules and hands the captions
 * to the window; OnCustomReport and OnCustomModule turn a command id back into an index into these
 * arrays. An id is the first id of its range plus the entry's place in the file, so an entry that
 * is skipped leaves its slot empty and does not shift the others.
 */
#include "register/commands/register_custom_menus.h"

#include <system_error>

#include "core/app/macro_hooks.h"
#include "core/application_context.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "platform/profile/initialisation_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr std::string_view kReportExtension = ".xrb";

// The error code overload keeps a path that cannot be queried from throwing; it counts as missing,
// and so does a folder.
bool CustomFileExists(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The root of the menu file; empty when it is missing or does not load.
CXmlNodeWrapper LoadCustomMenuRoot(CXmlDocumentWrapper& document, const std::filesystem::path& file) {
  if (!CustomFileExists(file) || !document.Load(file.string())) return {};
  return document.GetRoot();
}

// A report file as the report manager writes it: a full path, or one under
// the program folder that starts with a backslash.
std::filesystem::path ResolveReportFile(const std::filesystem::path& programFolder, const std::string& location) {
  if (CustomFileExists(location)) return location;
  // "\RiskRegister\A.xrb" becomes "RiskRegister/A.xrb". The leading separators have to go because
  // joining a rooted path with operator/ would discard the program folder.
  std::string relative = location;
  for (char& c : relative)
    if (c == '\\') c = '/';
  while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
  const std::filesystem::path underProgram = programFolder / relative;
  return !relative.empty() && CustomFileExists(underProgram) ? underProgram : std::filesystem::path();
}

// The caption of a report entry: its menu name up to ".xrb", which the
// report manager writes after the title; the whole name when it has none.
std::string ReportCaption(const std::string& menuName) {
  // "Top risks.xrb" gives "Top risks". The search is case-sensitive and cuts at the first match,
  // so anything after the extension is dropped too.
  const std::size_t at = menuName.find(kReportExtension);
  return at == std::string::npos ? menuName : menuName.substr(0, at);
}

}  // namespace

bool IsCustomReportCommand(int id) { return id >= kFirstCustomReport && id < kFirstCustomReport + kCustomReportCount; }

bool IsCustomModuleCommand(int id) { return id >= kFirstCustomModule && id < kFirstCustomModule + kCustomModuleCount; }

std::vector<RegisterMenuEntry> ReadCustomReports(const std::filesystem::path& programFolder,
                                                 std::vector<std::string>& files) {
  // Every slot is emptied first, so a file from an earlier read cannot stay behind an id that is
  // no longer listed.
  files.assign(kCustomReportCount, std::string());
  std::vector<RegisterMenuEntry> items;
  CXmlDocumentWrapper document;
  // The report organizer keeps the user's own copy of the list (the
  // program folder is read-only once installed); it comes first.
  const std::filesystem::path userCopy =
      std::filesystem::path(GetAppDataFolder(InitialisationFile::ForProgramFolder(programFolder), programFolder, false)) /
      "RiskRegister" / "CustomReports.xml";
  CXmlNodeWrapper root = LoadCustomMenuRoot(document, userCopy);
  // The two lists are not merged: the program's list is read only when the user's copy is missing
  // or does not load. A copy that loads without reports gives an empty menu.
  if (!root.IsValid()) root = LoadCustomMenuRoot(document, programFolder / "RiskRegister" / "CustomReports.xml");
  if (!root.IsValid()) return items;
  const CXmlNodeListWrapper reports = root.SelectNodes("RRReport");
  // The index counts skipped entries as well. If the second report has no file, the third still
  // gets kFirstCustomReport + 2 and slot 2. Reports past kCustomReportCount are ignored, as they
  // have no id.
  for (int i = 0; i < reports.GetCount() && i < kCustomReportCount; ++i) {
    const CXmlNodeWrapper report = reports.GetItem(i);
    const std::string menuName = report.GetChildText("MenuName");
    if (menuName.empty()) continue;
    const std::filesystem::path file = ResolveReportFile(programFolder, report.GetChildText("FileLocation"));
    if (file.empty()) continue;
    items.push_back({kFirstCustomReport + i, ReportCaption(menuName)});
    files[static_cast<std::size_t>(i)] = file.string();
  }
  return items;
}

std::vector<RegisterMenuEntry> ReadCustomModules(const std::filesystem::path& programFolder,
                                                 std::vector<std::string>& modules) {
  modules.assign(kCustomModuleCount, std::string());
  std::vector<RegisterMenuEntry> items;
  CXmlDocumentWrapper document;
  const CXmlNodeWrapper root = LoadCustomMenuRoot(document, programFolder / "RiskRegister" / "CustomMods.xml");
  if (!root.IsValid()) return items;
  const CXmlNodeListWrapper entries = root.SelectNodes("CustomMod");
  for (int i = 0; i < entries.GetCount() && i < kCustomModuleCount; ++i) {
    const CXmlNodeWrapper entry = entries.GetItem(i);
    const std::string menuName = entry.GetChildText("MenuName");
    if (menuName.empty()) continue;
    // The element name is spelled so in the files installations keep.
    const std::string method = entry.GetChildText("MedthodName");
    items.push_back({kFirstCustomModule + i, menuName});
    // Module and method share one slot as "module;method", which OnCustomModule splits at the
    // semicolon, so a module name must not contain one.
    modules[static_cast<std::size_t>(i)] = entry.GetChildText("ModuleName") + ";" + method;
  }
  return items;
}

void CRiskRegisterDlg::OnInitMenu() {
  const std::filesystem::path& folder = m_pDoc->Context().m_strProgramFolder;
  // The report list is read again on each call, so a change to the file shows the next time this
  // runs.
  const std::vector<RegisterMenuEntry> reports = ReadCustomReports(folder, m_arrCustomReports);
  m_arrCustomModules.assign(kCustomModuleCount, std::string());
  if (!m_bRebuildCustomMenu) {
    if (window_ != nullptr) window_->SetCustomMenuItems(reports, nullptr);
    return;
  }
  const std::vector<RegisterMenuEntry> modules = ReadCustomModules(folder, m_arrCustomModules);
  if (window_ != nullptr) window_->SetCustomMenuItems(reports, &modules);
}

void CRiskRegisterDlg::OnCustomReport(int id) {
  if (!IsCustomReportCommand(id)) return;
  const std::size_t index = static_cast<std::size_t>(id - kFirstCustomReport);
  // The size test covers a call before the array was filled, and the empty test covers an entry
  // that was skipped.
  if (index < m_arrCustomReports.size() && !m_arrCustomReports[index].empty()) RunReport(m_arrCustomReports[index]);
}

void CRiskRegisterDlg::OnCustomModule(int id) {
  if (!IsCustomModuleCommand(id)) return;
  const std::size_t index = static_cast<std::size_t>(id - kFirstCustomModule);
  if (index >= m_arrCustomModules.size()) return;
  // An empty slot, or an entry without a module name, gives no module and ends the command here. A
  // missing method does not stop it.
  const std::string module = GetToken(m_arrCustomModules[index], 0, U';');
  if (module.empty()) return;
  // The hook's result tells nothing here.
  RunMacroEvent(m_pDoc->Context(), kMacroSection, GetToken(m_arrCustomModules[index], 1, U';'), module);
}

}  // namespace quel
