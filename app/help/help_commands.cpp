/*
 * Connects the Help menu's command ids to their actions and performs the program's start-up
 * registrations. Each handler is a small lambda that holds the application by reference and reads
 * folders, profile and version when the command runs, so the application must outlive the command
 * target. Update handlers decide separately whether a command is enabled. The start-up function is
 * independent of the commands but shares the recording and update check calls with them.
 */
#include "app/help/help_commands.h"

#include "app/help/about_dialog.h"
#include "app/brenmo_app.h"
#include "app/shell/enterprise_tools_entry.h"
#include "app/shell/shell_file_types.h"
#include "app/shell/support_commands.h"
#include "core/application_context.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/profile/initialisation_file.h"
#include "platform/profile/registry_values.h"

namespace quel {

namespace {

constexpr int kStartRecording = 33669;
constexpr int kRecordingPlaceholder = 33670;
constexpr int kSelectRecordingProfile = 33671;
constexpr int kStopRecording = 33698;
constexpr int kShowInstallFolder = 35825;
constexpr int kShowAppDataFolder = 35822;
constexpr int kShowTempFolder = 35823;
constexpr int kEditIniFile = 35824;
constexpr int kWebPage = 33257;
constexpr int kFeedback = 33624;
constexpr int kCheckForUpdates = 33469;
constexpr int kAbout = 57664;
constexpr int kNoPlanPlaceholder = 33217;
constexpr int kAlwaysPlaceholder = 33218;
constexpr int kPrintScreen = 33205;

// Gathered anew for each command, so a folder changed since registration is the one used. The last
// member is the user's copy of the initialisation file, found from the program folder.
SupportFolders FoldersOf(CBrenmoApp& app) {
  return {app.m_strProgramFolder, app.GetAppDataFolder(false), app.Context().options.tempFolder,
          InitialisationFile::ForProgramFolder(app.m_strProgramFolder).UserCopy()};
}

// The update check has no effect; it exists for its two callers.
void CheckForUpdates(bool /*manual*/) {}

}  // namespace

void RegisterHelpCommands(CBrenmoApp& app, CommandTarget& target) {
  // A callable instead of a copied path, so the folder is read when a recording starts.
  const auto programFolder = [&app] { return app.m_strProgramFolder; };
  target.OnCommand(kStartRecording, [programFolder](int) { StartSupportRecording(programFolder()); });
  target.OnCommand(kSelectRecordingProfile, [programFolder](int) { SelectRecordingProfile(programFolder()); });
  target.OnCommand(kStopRecording, [&app](int) { StopSupportRecording(app.GetProfile()); });
  // Both ways to start a recording share one condition, which is worked out again at each state
  // update.
  for (int id : {kStartRecording, kSelectRecordingProfile})
    target.OnUpdate(id, [&app](CommandState& state) {
      state.Enable(CanStartRecording(app.GetProfile(), IsBlackBoxInstalled()));
    });
  target.OnUpdate(kStopRecording, [&app](CommandState& state) { state.Enable(CanStopRecording(app.GetProfile())); });
  target.OnCommand(kRecordingPlaceholder, [](int) {});
  target.OnUpdate(kRecordingPlaceholder, [](CommandState&) {});

  target.OnCommand(kShowInstallFolder, [&app](int) { ShowInstallFolder(app.Context().Shell(), FoldersOf(app)); });
  target.OnCommand(kShowAppDataFolder, [&app](int) { ShowAppDataFolder(app.Context().Shell(), FoldersOf(app)); });
  target.OnCommand(kShowTempFolder, [&app](int) { ShowTempFolder(app.Context().Shell(), FoldersOf(app)); });
  target.OnCommand(kEditIniFile, [&app](int) { EditIniFile(app.Context().Shell(), FoldersOf(app)); });
  target.OnCommand(kWebPage, [&app](int) { OpenWebPage(app.Context().Shell()); });
  target.OnCommand(kFeedback,
                   [&app](int) { OpenFeedbackPage(app.Context().Shell(), app.GetProfile(), app.m_strVersion); });
  target.OnCommand(kCheckForUpdates, [](int) { CheckForUpdates(true); });

  target.OnCommand(kAbout, [&app](int) {
    // The dialog can live on the stack because exec returns only after it has closed.
    CAbout about(app.GetProfile(), app.m_strVersion, app.m_strProgramFolder);
    about.exec();
  });
  target.OnUpdate(kAbout, [](CommandState& state) { DisableCmdWhileEditing(state, true); });

  // These three do nothing when run. The two placeholders get an update handler below;
  // kPrintScreen gets none here.
  for (int id : {kNoPlanPlaceholder, kAlwaysPlaceholder, kPrintScreen}) target.OnCommand(id, [](int) {});
  target.OnUpdate(kNoPlanPlaceholder,
                  [&app](CommandState& state) { DisableCmdWhileEditing(state, !app.IsAnyPlanOpen()); });
  target.OnUpdate(kAlwaysPlaceholder, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
}

void RegisterWithSurroundings(CBrenmoApp& app) {
  RegisterShellFileTypes(MimeSurroundingsFromEnvironment(app.m_strProgramFolder));
  const InitialisationFile ini = InitialisationFile::ForProgramFolder(app.m_strProgramFolder);
  // An empty value counts as the interface not being installed, and the enterprise tools entry is
  // then left out.
  if (!GetMachineRegString("Software\\Varendel\\5.0\\IAPI", "APIJARS", "").empty())
    RegisterAsVantryExternalApplication(app.Context(), ini,
                                        {app.m_strProgramFolder, app.GetAppDataFolder(false)});
  // The two switches have opposite defaults: without an entry, CheckForUpdates counts as TRUE and
  // AlwaysStart as FALSE. The answer is compared with the exact text TRUE, so a value such as 1
  // counts as no.
  if (app.GetIniString("NewUserDefaults", "CheckForUpdates", "TRUE") == "TRUE") CheckForUpdates(false);
  if (app.GetIniString("BlackBox", "AlwaysStart", "FALSE") == "TRUE") StartSupportRecording(app.m_strProgramFolder);
}

}  // namespace quel
