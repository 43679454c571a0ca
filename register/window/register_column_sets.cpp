/*
 * Switches the register between all columns and two stored sets, taking a set file from the user's
 * folder if it is there and from the program folder otherwise. The new mode is recorded before the
 * qualitative page rebuilds its columns.
 */
#include <filesystem>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "platform/profile/initialisation_file.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

std::filesystem::path RegisterColumnSetFile(const std::filesystem::path& programFolder, std::string_view name) {
  const std::filesystem::path relative = std::filesystem::path("RiskRegister") / std::string(name);
  // A copy the user keeps comes before the installed one.
  const std::filesystem::path userCopy =
      std::filesystem::path(GetAppDataFolder(InitialisationFile::ForProgramFolder(programFolder), programFolder, false)) /
      relative;
  std::error_code error;
  // The error_code form does not throw; a path that cannot be examined counts as having no user
  // copy.
  if (std::filesystem::is_regular_file(userCopy, error)) return userCopy;
  return programFolder / relative;
}

void CRiskRegisterDlg::OnColumnSet(int mode) {
  ApplicationContext& context = m_pDoc->Context();
  if (mode == kRiskColumnsAll) {
    m_Columns.ColumnStates.clear();
  } else {
    // Any mode other than all and simple takes the advanced set.
    const char* name = mode == kRiskColumnsSimple ? "SimpleColumns.xml" : "AdvancedColumns.xml";
    m_Columns.LoadFromFile(RegisterColumnSetFile(context.m_strProgramFolder, name), context.Prompt());
  }
  m_Columns.ColumnMode = mode;
  if (qualPage_ != nullptr) qualPage_->RebuildColumns();
  SetModified(true);
  UpdateMenu();
}

}  // namespace quel
