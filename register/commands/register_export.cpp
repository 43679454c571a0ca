#include <cerrno>
#include <fstream>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "platform/files/atomic_file.h"
#include "platform/profile/profile.h"
#include "register/commands/module_port.h"
#include "register/commands/register_command_host.h"
#include "register/commands/register_command_steps.h"
#include "register/commands/register_commands.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr std::string_view kEditorMarker = "</PLACECEHOLDER>";
constexpr std::string_view kEditorTemplate = "RiskRegister/RiskRegisterEditor.hta";
constexpr std::string_view kExportProfileSection = "RiskRegister";

// The cause's text, then the file it is about.
void ShowFileError(ApplicationContext& context, int osError, const std::filesystem::path& file) {
  const std::string cause = GetFileExceptionText(context, CFileException::FromErrno(osError, file.string()), true, true);
  ShowDocumentMessage(context, cause + "\n\n" + file.string(), PromptButtons::Ok, PromptIcon::Error);
}

void ExportRegisterEditor(CRiskRegisterDlg& reg, const std::filesystem::path& target) {
  ApplicationContext& context = reg.m_pDoc->Context();
  const std::filesystem::path templateFile = context.m_strProgramFolder / std::string(kEditorTemplate);
  std::ifstream in(templateFile);
  if (!in) {
    ShowFileError(context, errno != 0 ? errno : ENOENT, templateFile);
    return;
  }
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string xml;
  if (!reg.BuildRegisterXml({}, &xml)) return;
  std::string error;
  if (!WriteFileAtomically(target, BuildRegisterEditorPage(line, xml), error))
    ShowDocumentMessage(context, error, PromptButtons::Ok, PromptIcon::Error);
}

void ExportRegisterWorkbook(CRiskRegisterDlg& reg, IRegisterCommandHost& host, const std::filesystem::path& target) {
  ApplicationContext& context = reg.m_pDoc->Context();
  reg.SaveRegister();
  reg.EndWindow(kRegisterEndCancel);
  if (Profile* profile = context.GetProfile()) profile->WriteProfileString(kExportProfileSection, "ExcelExportPath", target.string());
  if (CallRegisterModule(context, host.Modules(), ModuleCallForm::ModalSwitch, host.ModuleFlags(), kRegisterExportClass,
                         "Launch")) {
    reg.m_bReopen = true;
    reg.SetStatusText(LoadResString(kStrExportComplete));
  }
}

}  // namespace

std::string BuildRegisterEditorPage(std::string_view templateLine, std::string_view registerXml) {
  // The document keeps its own declaration: the page is written as UTF-8.
  const std::string island = "<xml id=\"RRE\" style=\"display:none;\">" + std::string(registerXml) + "</xml>";
  std::string page;
  std::size_t from = 0;
  for (std::size_t at = templateLine.find(kEditorMarker); at != std::string_view::npos;
       at = templateLine.find(kEditorMarker, from)) {
    page.append(templateLine.substr(from, at - from));
    page.append(island);
    from = at + kEditorMarker.size();
  }
  page.append(templateLine.substr(from));
  return page;
}

void OnExportRegister(CRiskRegisterDlg& reg, IRegisterCommandHost& host) {
  const std::filesystem::path target = host.PromptExportFile();
  if (target.empty()) return;
  const std::string extension = target.has_extension() ? target.extension().string().substr(1) : std::string();
  if (extension == "rrx")
    reg.BuildRegisterXml(target, nullptr);
  else if (extension == "hta")
    ExportRegisterEditor(reg, target);
  else if (extension == "xlsx")
    ExportRegisterWorkbook(reg, host, target);
  else if (extension == "xls")
    // The 97-2003 format cannot be written: the same name gets the current one.
    ExportRegisterWorkbook(reg, host, std::filesystem::path(target).replace_extension(".xlsx"));
}

}  // namespace quel
