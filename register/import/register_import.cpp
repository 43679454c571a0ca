/*
 * Replaces the risk register with one from a file the user picks. OnImportRiskRegister asks first,
 * marks the register modified and picks an importer by extension and filter entry. A register
 * document is loaded into the open window, while older text is stored with the plan and the window
 * ended so that it reads the text on opening again. Both spreadsheet routes end the window, leave
 * the path in the profile and hand the work to a module or a separate program.
 */
#include "register/import/register_import.h"

#include <libxml/tree.h>

#include <fstream>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/ini_text.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/file_prompt.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "platform/text/ansi_code_page.h"
#include "platform/text/code_page_text.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/commands/module_port.h"
#include "register/commands/register_command_host.h"
#include "register/commands/register_commands.h"
#include "register/qualitative/qualitative_page_port.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/register_format.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr std::string_view kImportProfileSection = "RiskRegister";
constexpr int kUtf8CodePage = 65001;
constexpr std::string_view kImportProfileKey = "ExcelImportPath";
constexpr std::string_view kOlderRegisterTitle = "Risk Register";

// The element's name as written, with its prefix ("p:name").
std::string QualifiedName(const CXmlNodeWrapper& element) {
  const xmlNode* node = element.GetInterface();
  if (node == nullptr || node->type != XML_ELEMENT_NODE) return {};
  std::string name = element.GetBaseName();
  // An element in a default namespace has a namespace but no prefix, and its name then stays bare.
  if (node->ns != nullptr && node->ns->prefix != nullptr)
    name = std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" + name;
  return name;
}

void ShowImportMessage(CRiskRegisterDlg& reg, unsigned int id, PromptIcon icon) {
  ShowDocumentMessage(reg.m_pDoc->Context(), LoadResString(id), PromptButtons::Ok, icon);
}

void WriteImportPath(CRiskRegisterDlg& reg, const std::string& path) {
  // Without a profile the path is simply not recorded.
  if (Profile* profile = reg.m_pDoc->Context().GetProfile())
    profile->WriteProfileString(kImportProfileSection, kImportProfileKey, path);
}

void ImportDocument(CRiskRegisterDlg& reg, const std::string& path) {
  ApplicationContext& context = reg.m_pDoc->Context();
  CXmlDocumentWrapper document(&context);
  const bool loaded = document.Load(path);
  // An invalid node stands in for the root of a file that failed to load, so one check below
  // covers both an unreadable file and a foreign one.
  const CXmlNodeWrapper root = loaded ? document.GetRoot() : CXmlNodeWrapper();
  const std::string rootName = std::string(kRiskRegisterRootPrefix) + ":" + std::string(kRiskRegisterRootName);
  // The name is compared with its prefix as written, so the right root name under another prefix,
  // or under none, is refused too.
  if (!root.IsValid() || QualifiedName(root) != rootName) {
    ShowImportMessage(reg, kStrNotRegisterFile, PromptIcon::Warning);
    return;
  }
  // A document the schema refuses leaves the register as it was; the
  // validation has told the user why.
  if (!document.ValidateAgainstSchema(context.m_strProgramFolder / std::string(kRiskRegisterSchemaFile),
                                      kRiskRegisterNamespace))
    return;
  const CXmlNodeWrapper riskRegister = FindRiskRegisterElement(document);
  if (!riskRegister.IsValid()) return;
  // The present risks go only now, after the load, the root name, the schema and the register
  // element have all been checked. The pages are reloaded after the new risks are in, since they
  // show what the register holds at that moment.
  reg.ClearRisks();
  reg.LoadRegisterFromNode(riskRegister);
  reg.ShowTab(kRegisterQualitativePage);
  if (IRegisterQualitativePage* page = reg.QualitativePage()) page->LoadRisks();
  if (reg.m_pQuant != nullptr) reg.m_pQuant->RebuildRiskGrid();
  if (IRegisterCommandHost* host = reg.GetCommandHost()) host->RefreshPages();
}

void ImportOlderText(CRiskRegisterDlg& reg, const std::string& path) {
  const std::optional<std::string> text = ReadRegisterTextFile(path);
  if (!text) {
    ShowImportMessage(reg, kStrImportFileNotOpened, PromptIcon::Error);
    return;
  }
  // Checked before anything is stored, so a text of another kind leaves the plan's texts and the
  // risks as they were.
  if (!IsOlderRegisterText(*text)) return;
  reg.m_pDoc->GetPlanTexts().SetPlanData(kRegisterOlderData, *text);
  reg.ShowTab(kRegisterQualitativePage);
  reg.ClearRisks();
  // The window opens again over the plan, which reads the stored text; the
  // register is not saved over it first.
  reg.EndForReopen();
}

void ImportSpreadsheet(CRiskRegisterDlg& reg, IRegisterCommandHost& host, const std::string& path) {
  reg.EndWindow(kRegisterEndCancel);
  WriteImportPath(reg, path);
  // The module writes the plan's register through automation while this
  // window is still modal; it finds the path in the profile.
  if (!CallRegisterModule(reg.m_pDoc->Context(), host.Modules(), ModuleCallForm::ModalSwitch, host.ModuleFlags(),
                          kRegisterImportClass, "Launch"))
    return;
  // Reached only when the module call succeeded; otherwise neither the reopen flag nor the
  // completion text is set.
  reg.m_bReopen = true;
  reg.SetStatusText(LoadResString(kStrImportComplete));
}

void ImportArmSpreadsheet(CRiskRegisterDlg& reg, const std::string& path) {
  reg.EndWindow(kRegisterEndCancel);
  WriteImportPath(reg, path);
  ApplicationContext& context = reg.m_pDoc->Context();
  const std::filesystem::path loader = RegisterProgramFile(context.m_strProgramFolder / std::string(kArmRiskLoader));
  std::error_code error;
  // The overload with an error code does not throw: a path that cannot be examined counts as
  // missing, and no program is started. The loader gets the chosen path directly, besides the copy
  // in the profile.
  if (std::filesystem::exists(loader, error)) context.Shell().StartProgram(loader, path, context.m_strProgramFolder);
}

}  // namespace

RegisterImportKind ClassifyRegisterImport(std::string_view extension, int filterIndex) {
  const std::string kind = MakeLower(std::string(extension));
  if (kind == "rrx" || kind == "xml") return RegisterImportKind::Document;
  if (kind == "txt") return RegisterImportKind::OlderText;
  // The filter entry matters for workbooks alone, because two forms share their extensions. "XLSX"
  // is a Spreadsheet under entry 2 and an ArmSpreadsheet under entry 4, whereas "xml" is a
  // Document under every entry.
  const bool workbook = kind == "xlsx" || kind == "xls";
  if (workbook && filterIndex == 2) return RegisterImportKind::Spreadsheet;
  if (workbook && filterIndex == 4) return RegisterImportKind::ArmSpreadsheet;
  return RegisterImportKind::None;
}

std::optional<std::string> ReadRegisterTextFile(const std::filesystem::path& file) {
  std::error_code error;
  // On some platforms a stream opens on a directory without an error, so directories are turned
  // away beforehand.
  if (std::filesystem::is_directory(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  for (std::string line; std::getline(in, line);) {
    // Binary mode leaves the line ends as stored. Cutting the CR and adding CR LF gives the same
    // text for files with LF or CR LF ends, and a last line without an end gains one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line;
    text += "\r\n";
  }
  // Reaching the end of the file also stops getline, but sets no bad bit; only a real read error
  // does.
  if (in.bad()) return std::nullopt;
  // The older program wrote its registers in the Western code page; bytes
  // that are no UTF-8 would make the register document of the first save
  // unreadable.
  if (!text.empty() && DecodeCodePageBytes(text, kUtf8CodePage).empty()) return AnsiToUtf8(text);
  return text;
}

bool IsOlderRegisterText(std::string_view text) {
  return GetIniTextValue(text, "Details", "Title", "") == kOlderRegisterTitle;
}

void CRiskRegisterDlg::OnImportRiskRegister() {
  ApplicationContext& context = m_pDoc->Context();
  if (ShowDocumentMessage(context, LoadResString(kStrImportReplaceQuestion), PromptButtons::YesNo, PromptIcon::Question,
                          PromptResult::No)
          .result != PromptResult::Yes)
    return;
  IRegisterCommandHost* host = GetCommandHost();
  // Without a window around it the register has no file prompt.
  if (host == nullptr) return;
  const FilePromptResult chosen = host->PromptImportFile();
  // No chosen file ends the import here, before the register is marked as modified.
  if (chosen.path.empty()) return;
  SetModified(true);
  switch (ClassifyRegisterImport(chosen.extension, chosen.filterIndex)) {
    case RegisterImportKind::Document:
      ImportDocument(*this, chosen.path);
      break;
    case RegisterImportKind::OlderText:
      ImportOlderText(*this, chosen.path);
      break;
    case RegisterImportKind::Spreadsheet:
      ImportSpreadsheet(*this, *host, chosen.path);
      break;
    case RegisterImportKind::ArmSpreadsheet:
      ImportArmSpreadsheet(*this, chosen.path);
      break;
    case RegisterImportKind::None:
      break;
  }
}

}  // namespace quel
