#pragma once
// The application object: the start-up sequence, the event loop, and the
// services every part of the program reaches through it (context, profile,
// command routing, the automation module, the main window). One per run; it
// is passed to whoever needs it, never reached through a global.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/brenmo_module.h"
#include "app/shell/main_frame_close.h"
#include "app/shell/resident_module.h"
#include "app/shell/start_arguments.h"
#include "core/application_context.h"
#include "document/files/file_dialog_record.h"
#include "model/fields/field_name.h"
#include "platform/profile/initialisation_file.h"
#include "platform/commands/command_router.h"
#include "platform/commands/command_target.h"

class QApplication;
class QObject;

namespace quel {

class CBrenmoDoc;
class CHalvexSplash;
class CMainFrame;
class AutomationService;
class ProgramModuleServices;
class HandOverChannel;
class FileDescriptor;
struct CCommandLineInfoQuel;
struct HandOverRequest;
class PlanAutoSaver;
class PlanDocumentList;
class PlanImporter;
class MspServerSessions;
class PlanOpenHubEvents;
class PlanOpener;
class PlanWindows;
class QtFileDialogSystem;
class UnattendedFileDialogs;
class RecentFileList;
class FindInColumnsHost;
class QtAutomationHost;
class QtPrompt;
class RiskCommands;

class CBrenmoApp : public quel::IMainFrameCloseHost {
 public:
  // `arguments` without the program name; `programFolder` holds the
  // executable and the program's Others, Templates, Samples folders.
  CBrenmoApp(std::vector<std::string> arguments, std::filesystem::path programFolder);
  ~CBrenmoApp() override;
  CBrenmoApp(const CBrenmoApp&) = delete;
  CBrenmoApp& operator=(const CBrenmoApp&) = delete;

  // Start-up, event loop, shut-down; the process's exit code.
  int Run(int& argc, char** argv);
  // The start-up sequence; false ends the program without an event loop.
  // The steps before the window need no display.
  bool InitInstance(int& argc, char** argv);
  int ExitInstance();

  ApplicationContext& Context() { return context_; }
  Profile& GetProfile() { return *profile_; }
  quel::CommandRouter& Router() { return router_; }
  quel::CommandTarget& ApplicationTarget() { return applicationTarget_; }
  quel::CommandTarget& MainFrameTarget() { return mainFrameTarget_; }
  quel::CBrenmoModule& Module() { return module_; }
  CMainFrame* MainFrame() { return mainFrame_.get(); }
  // The start-up splash while it shows; null otherwise.
  CHalvexSplash* Splash() { return splash_.get(); }
  // The plan's risk run commands and their windows.
  RiskCommands* RiskRunCommands() { return riskCommands_.get(); }
  // The one Find in Columns dialog of the program and its search history.
  FindInColumnsHost& FindInColumns() { return *findInColumns_; }

  // ---- Settings outside the profile ----
  std::string GetIniString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  bool WriteIniString(std::string_view section, std::string_view key, std::string_view value);
  std::string GetAppDataFolder(bool withSeparator) const;
  std::string GetToolMenuName() const;

  // ---- Files ----
  // The plan open dialog (several files, started in `folder` or, when it is
  // empty, where plans were last chosen, else in the plans folder); each
  // chosen file is handed to OpenPlanFile.
  // The folder of the files chosen; empty when the dialog was cancelled.
  std::string OpenPlansFromDialog(std::string folder, int filterIndex = 0);
  // The open dialog on one format's files, starting in that format's own
  // folder (when one is known) and remembering it; the plan dialogs' folder
  // stays what it was.
  void OpenPlansInFormatFolder(std::string& formatFolder, int filterIndex);
  // Opens one chosen plan file; false when it could not be opened.
  bool OpenPlanFile(const std::string& path, const std::string& fileName);
  // Every open of a plan file by path passes here (plan_opener.h); null
  // when nothing opened.
  CBrenmoDoc* OpenDocumentFile(const std::filesystem::path& path);
  // The host port the automation objects reach the program through.
  QtAutomationHost* AutomationHostPort() const { return automationHost_.get(); }
  // A new plan from the template "New Plan.plan" without asking.
  void OnNewPlan();
  // File > New: the smart-open dialog offers the templates and any plan
  // file as the base of the new plan.
  void OnNewPlanDialog();
  // Opens entry `index` of the recent-file list.
  void OpenRecentFile(int index);
  void ReloadRecentFileList();
  // One autosave pass; run by the main window's timer.
  void AutoSaveModifiedPlans();
  // After a run that did not end cleanly: offers its autosaved copies.
  void OfferRecovery();
  // A second start hands its request to the running program and ends:
  // false then. True for the first start, which listens for requests.
  bool HandOverToRunningInstance(const CCommandLineInfoQuel& commandLine);
  // Runs a request handed over by a second start or a companion.
  void OnHandOverRequest(const HandOverRequest& request);

  // The open plans and their windows; null before the main window exists.
  PlanDocumentList* Plans() { return plans_.get(); }
  PlanImporter* Importer() { return importer_.get(); }
  // The brokers of the plans checked out from Project Server in this run.
  MspServerSessions& ServerSessions() { return *serverSessions_; }
  PlanWindows* GetPlanWindows() { return planWindows_.get(); }
  // The host port of the program's automation objects.
  QtAutomationHost* GetAutomationHost() { return automationHost_.get(); }
  // The open plan whose file is `path`, or null.
  CBrenmoDoc* FindOpenPlan(const std::filesystem::path& path) const;
  // The system's file dialogs and the folders they remembered by document
  // type during this run.
  IFileDialogSystem& FileDialogs();
  FileDialogFolders& TypeFolderMemory() { return typeFolders_; }

  // Puts the text into the status bar's first pane at once.
  bool SetStatusText(const std::string& text);
  // Queues the command for the event loop.
  void PostCommand(int id);
  // A window of the program is modal, unless the program itself set the
  // suppress flag around a module call; automation calls are refused then.
  bool IsModalWindowOpen() const;

  // What the main window's closing asks of the open plans.
  bool IsAnyPlanRunningRiskAnalysis() const override;
  bool IsAnyPlanBeingImported() const override;
  bool CloseAllPlans() override;
  bool IsAnyPlanOpen() const override;
  void StopResidentModules() override;

  std::string m_strVersion;
  std::string m_strProductName;
  std::filesystem::path m_strProgramFolder;
  std::filesystem::path m_strSupportCaptureReport;
  bool m_bSecondInstance = false;
  int m_nUncleanAutoSaves = 0;
  bool m_bStartedEmpty = false;
  bool m_bRunningModuleCommand = false;
  bool m_bATLInitialised = false;
  // Set by automation clients: the main window shows the wait cursor.
  bool m_bAutomationWaitCursor = false;
  bool g_bSuppressModalFlag = false;
  std::chrono::system_clock::time_point m_timeLastAutoSave;
  std::unique_ptr<quel::IResidentModule> m_pWeatherCalendars;
  std::unique_ptr<quel::IResidentModule> m_pRiskFactors;
  // The columns of the link dialogs.
  std::vector<CFieldName> m_linkDialogColumns;

 private:
  bool CreateTemplateAndFrame();
  void RegisterApplicationCommands();
  // A termination signal closes the main window as its close box does.
  void CloseBySignal();
  void LoadSettings();
  void CreatePlanDocuments();
  void RegisterPlanCommands();
  void ClosePlanDocuments();
  void ListenForHandOvers();
  void RegisterHandOverCommands();
  void AnswerHandOverSoon(HandOverRequest request, quel::FileDescriptor connection);

  std::vector<std::string> arguments_;
  quel::StartArguments start_;
  ApplicationContext context_;
  std::shared_ptr<Profile> profile_;
  InitialisationFile ini_;
  std::shared_ptr<QtPrompt> prompt_;
  std::unique_ptr<FindInColumnsHost> findInColumns_;
  std::unique_ptr<QtFileDialogSystem> fileDialogs_;
  std::unique_ptr<quel::UnattendedFileDialogs> unattendedFileDialogs_;
  FileDialogFolders typeFolders_;
  // The folders the XER and older-planner open commands last used.
  std::string xerFolder_;
  std::string mallorProjectFolder_;
  quel::CommandTarget applicationTarget_;
  quel::CommandTarget mainFrameTarget_;
  quel::CommandRouter router_;
  quel::CBrenmoModule module_;
  std::unique_ptr<QApplication> qtApplication_;
  std::unique_ptr<QObject> eventContext_;
  std::unique_ptr<CMainFrame> mainFrame_;
  std::unique_ptr<CHalvexSplash> splash_;
  std::unique_ptr<RecentFileList> recentFiles_;
  std::unique_ptr<PlanDocumentList> plans_;
  std::unique_ptr<PlanOpener> opener_;
  std::unique_ptr<PlanOpenHubEvents> openEvents_;
  std::unique_ptr<PlanImporter> importer_;
  std::unique_ptr<MspServerSessions> serverSessions_;
  std::unique_ptr<PlanWindows> planWindows_;
  std::unique_ptr<PlanAutoSaver> autoSaver_;
  std::unique_ptr<HandOverChannel> handOver_;
  // The automation server on the hand-over socket, on its host port.
  std::unique_ptr<QtAutomationHost> automationHost_;
  std::unique_ptr<AutomationService> automation_;
  // The prompt, log and windows modules use; gone before the automation.
  std::unique_ptr<ProgramModuleServices> moduleServices_;
  // Its windows belong to the main window: it goes first.
  std::unique_ptr<RiskCommands> riskCommands_;
  // Handed-over requests waiting for their posted command, oldest first.
  std::vector<HandOverRequest> pendingHandOvers_;
  // No copies are made while the last run's copies are being offered.
  bool recovering_ = false;
  // Set from a start after an unclean end until its copies have been offered.
  bool recoveryPending_ = false;
  // A termination signal is closing the program.
  bool endingBySignal_ = false;
  // This run wrote Shutdown/OK = 1, so only it may mark a clean end.
  bool runRecorded_ = false;
};

}  // namespace quel
