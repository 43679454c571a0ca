#pragma once
// The register window's menu commands beyond opening, saving and viewing:
// export, module calls, the definition dialogs, purge, options, the
// exposure plan and the reports.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
class CRiskRegisterDlg;

namespace register_cmd {
inline constexpr int kExportDatabase = 33663;
inline constexpr int kImportSharepoint = 33704;
inline constexpr int kImportArm = 33666;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kBreakdownStructure = 33684;
inline constexpr int kUserFields = 33606;
inline constexpr int kNextRiskId = 33608;
inline constexpr int kBuildExposure = 35872;
inline constexpr int kOptions = 33070;
inline constexpr int kReportMatrix = 33609;
inline constexpr int kReportScoring = 33610;
inline constexpr int kReportOrganizer = 33691;
inline constexpr int kHelpContents = 33581;
inline constexpr int kFirstCrystalReport = 36002;
inline constexpr int kLastCrystalReport = 36014;
}  // namespace register_cmd

// The commands of this file, which have handlers.
bool IsRegisterMenuCommand(int id);
// Runs one of them; false for any other id.
bool RunRegisterMenuCommand(CRiskRegisterDlg& reg, int id);

// The module classes the commands call.
inline constexpr std::string_view kRegisterExportClass = "RegisterExport.clsRegisterExport";
inline constexpr std::string_view kDatabaseSaverClass = "RiskDatabaseSaver.clsSaveTODB";
inline constexpr std::string_view kSharepointClass = "SharepointRisks.clsSharepoint";
inline constexpr std::string_view kArmClass = "ArmRiskFeed.clsARM";
inline constexpr std::string_view kCrystalReportsClass = "VDCrystalReports.CrystalReports";

// The Crystal report method of a command id; empty for an id without one.
std::string_view CrystalReportMethod(int id);

// The editor page: the template's first line with every marker replaced by
// the register document as a hidden data island.
std::string BuildRegisterEditorPage(std::string_view templateLine, std::string_view registerXml);

// A file text of the register's reports and programs, as the menus give it
// ("\RiskRegister\ReportOrganizer.exe"): its title (between the last folder
// separator and the last full stop) and its kind (its last three
// characters in lower case).
std::string RegisterReportTitle(std::string_view file);
std::string RegisterReportKind(std::string_view file);
// "LOGO_DIR": the profile's logo when it names something that exists, else
// the program's own.
std::filesystem::path RegisterReportLogo(const ApplicationContext& context);
// A program of the program folder named as the other system names it: the
// name as given when it exists, else without its ".exe".
std::filesystem::path RegisterProgramFile(const std::filesystem::path& program);

}  // namespace quel
