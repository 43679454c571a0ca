#include "app/brenmo_app.h"
#include "app/enterprise/enterprise_commands.h"

#include "app/automation/automation_service.h"
#include "app/automation/client_command_run.h"
#include "app/automation/module_services.h"
#include "app/automation/qt_automation_host.h"
#include "platform/automation/ipc/socket_io.h"
#include "document/commands/module_call.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSocketNotifier>
#include <QScreen>
#include <QTimer>
#include <clocale>
#include <iostream>
#include <optional>
#include <unistd.h>

#include "app/distribution_graph_command.h"
#include "app/frame/splash_window.h"
#include "app/help/help_commands.h"
#include "platform/commands/command_state.h"
#include "app/shell/enterprise_tools_entry.h"
#include "app/shell/msp_template_install.h"
#include "app/shell/shell_file_types.h"
#include "app/shell/unattended_file_dialogs.h"
#include "app/string_ids.h"
#include "app/graphs/scatter_plot_command.h"
#include "app/tornado_graph_command.h"
#include "app/main_frame.h"
#include "app/plan_windows.h"
#include "app/automation/resident_modules.h"
#include "app/smart_open_dialog.h"
#include "app/import_options_command_table.h"
#include "app/risk_commands.h"
#include "app/plans/plan_autosave.h"
#include "app/plans/plan_document_list.h"
#include "app/plans/plan_importer.h"
#include "app/plans/plan_open_hub_events.h"
#include "app/plans/plan_opener.h"
#include "app/plans/plan_recovery.h"
#include "app/plans/plan_templates.h"
#include "app/plans/recent_file_list.h"
#include "app/shell/command_line_info.h"
#include "app/shell/program_folder_rules.h"
#include "app/shell/run_profile_values.h"
#include "app/termination_signals.h"
#include "app/view_printing.h"
#include "core/string_ids.h"
#include "exchange/olderplanner/mallor_batch_program.h"
#include "exchange/string_ids.h"
#include "platform/commands/command_ids.h"
#include "core/app/default_printer.h"
#include "core/app/headless_prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/plan_session.h"
#include "document/schedule_check/schedule_check_start.h"
#include "document/options/ui/options_command_table.h"
#include "document/planning_units/ui/planning_unit_dialogs.h"
#include "register/ui/register_load_options_dialog.h"
#include "exchange/ui/exchange_dialogs.h"
#include "exchange/projectserver/import/msp_server_plans.h"
#include "exchange/projectserver/ui/project_server_dialogs.h"
#include "app/interchange/schedule_interchange_commands.h"
#include "app/projectserver/project_server_commands.h"
#include "platform/widgets/progress_window.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_number_format.h"
#include "document/document_messages.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "document/plan_services/ui/plan_service_dialogs.h"
#include "document/risk/summary/ui/risk_correlation_inconsistencies_dialog.h"
#include "model/fields/link_dialog_columns.h"
#include "platform/ipc/hand_over_channel.h"
#include "platform/profile/options_profile.h"
#include "platform/files/user_work_folders.h"
#include "platform/profile/profile.h"
#include "platform/ui/qt_file_dialog_system.h"
#include "platform/ui/qt_message_pump.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_prompt.h"
#include "views/barchart/find/ui/find_in_columns_dialog.h"
#include "views/common/quel_splitter_view.h"
#include "exchange/olderplanner/mallor_import.h"
#include "views/common/ui/tab_title_dialog.h"
#include "views/common/ui/retrieve_view_options_dialog.h"
#include "views/common/version7/retrieve_view_request.h"
#include "platform/ui/qt_shell.h"
#include "platform/ui/pictures/qt_picture_port.h"
#include "platform/ui/widgets/dialog_help_key.h"
#include "risk/correlation/correlation_questions.h"

namespace quel {

namespace {
constexpr int kSplashShownMs = 2500;
constexpr int kOpenXerFile = 33415;
constexpr int kOpenMicrosoftProjectFile = 33307;
constexpr int kOpenMallorProject = 33289;
// File > Deltek: the Open Plan exchange module's import and options.
constexpr int kOpenDeltekProject = 33436;
constexpr int kDeltekOptions = 33656;
// Entries of the plan open filter, counted from 1.
constexpr int kMallorFilterEntry = 6;
constexpr int kXerFilterEntry = 8;
// How long a second start waits for a running program still starting.
constexpr std::chrono::seconds kHandOverPatience{10};
// How long an accepted connection may take to send its first byte.
constexpr std::chrono::milliseconds kConnectionOpeningPatience{2000};

// The running program has another working folder: it gets the full path.
std::string AbsolutePathText(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}
}  // namespace

CBrenmoApp::CBrenmoApp(std::vector<std::string> arguments, std::filesystem::path programFolder)
    : m_strProgramFolder(std::move(programFolder)),
      arguments_(std::move(arguments)),
      ini_(InitialisationFile::ForProgramFolder(m_strProgramFolder)),
      router_(mainFrameTarget_, applicationTarget_),
      module_([] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); }),
      serverSessions_(std::make_unique<quel::MspServerSessions>()) {}

CBrenmoApp::~CBrenmoApp() {
  ClosePlanDocuments();
  // The window goes before the Qt application it lives in.
  mainFrame_.reset();
  eventContext_.reset();
}

int CBrenmoApp::Run(int& argc, char** argv) {
  if (!InitInstance(argc, argv))
    return ExitInstance();
  QApplication::exec();
  return ExitInstance();
}

bool CBrenmoApp::InitInstance(int& argc, char** argv) {
  // The automation module is ready as soon as the application object is.
  m_bATLInitialised = true;
  profile_ = std::make_shared<Profile>(std::string(kDefaultProfileCompany), std::string(kDefaultProfileName));
  context_.SetProfile(profile_);
  context_.m_strProgramFolder = m_strProgramFolder;
  context_.iniStringReader = [this](std::string_view section, std::string_view key, std::string_view defaultValue) {
    return ini_.GetIniString(section, key, defaultValue);
  };

  m_strVersion = quel::kProgramVersion;
  quel::WriteStartValues(*profile_, m_strVersion, m_strProgramFolder);
  m_strSupportCaptureReport = m_strProgramFolder / "Others" / "SupportCapture.rpr";

  start_ = quel::ParseStartArguments(arguments_);
  const quel::StartAction action = quel::ClassifyStart(start_);
  if (action == quel::StartAction::PrintVersion) {
    std::cout << m_strVersion << std::endl;
    return false;
  }
  // Every start and "INSTALLRUN" register the program as the local server
  // of "Quellarion8.Application", so that clients can start it.
  const HandOverChannel endpoint(HandOverFolder(), "QUELLARION" + m_strVersion);
  quel::WriteProgramRegistration(m_strProgramFolder / "VarendelRiskAnalysis", endpoint.SocketPath());
  // Registration with the desktop needs no window; nothing is shown.
  if (action == quel::StartAction::InstallRun) {
    quel::RegisterShellFileTypes(quel::MimeSurroundingsFromEnvironment(m_strProgramFolder));
    return false;
  }
  const CCommandLineInfoQuel commandLine = ParseCommandLine(arguments_);
  if (action == quel::StartAction::Normal && !HandOverToRunningInstance(commandLine))
    return false;
  // A start for automation serves only as the one running program: when
  // another runs, its clients reach that one, and this start ends at once.
  if (action == quel::StartAction::Automation) {
    handOver_ = std::make_unique<HandOverChannel>(HandOverFolder(), "QUELLARION" + m_strVersion);
    if (handOver_->Claim() == HandOverChannel::Role::Second) {
      m_bSecondInstance = true;
      return false;
    }
  }

  if (QCoreApplication::instance() == nullptr)
    qtApplication_ = std::make_unique<QApplication>(argc, argv);
  quel::InstallDialogHelpKey();
  context_.SetMessagePump(std::make_shared<quel::QtMessagePump>());
  context_.SetShell(std::make_shared<quel::QtShell>());
  context_.SetPictures(std::make_shared<quel::QtPicturePort>());
  context_.waitCursorHook = [](bool busy) {
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  };
  // Qt takes the process locale from the environment; the engine writes and
  // reads numbers with the point whatever the user's locale, and takes the
  // user's symbols from the locale service.
  std::setlocale(LC_NUMERIC, "C");
  context_.locale = UserLocale::FromEnvironment();
  LoadSettings();
  DropDistributionAnalyzerDataAtStart(*this);
  // The module decides when the program ends (automation clients may keep
  // it after the main window closed).
  QApplication::setQuitOnLastWindowClosed(false);
  // Heard from the event loop, so the frame exists by then.
  quel::CloseOnTerminationSignals([this] { CloseBySignal(); });

  RegisterApplicationCommands();
  // Posted commands run from the event loop, never after this object died.
  eventContext_ = std::make_unique<QObject>();
  router_.SetPostWake([this] { QTimer::singleShot(0, eventContext_.get(), [this] { router_.RunPostedCommands(); }); });
  if (!CreateTemplateAndFrame())
    return false;
  prompt_->SetParentWindow(mainFrame_.get());
  findInColumns_->SetParent(mainFrame_.get());
  fileDialogs_->SetParentWindow(mainFrame_.get());
  CreatePlanDocuments();
  RegisterHandOverCommands();
  automationHost_ = std::make_unique<quel::QtAutomationHost>(
      context_, module_, [this] { return mainFrame_.get(); },
      [this](bool on) {
        m_bAutomationWaitCursor = on;
        if (mainFrame_) mainFrame_->UpdateCursor();
      });
  automationHost_->SetApplication(this);
  automation_ = std::make_unique<quel::AutomationService>(*automationHost_, module_, eventContext_.get());
  automation_->SetCommandRunner([this](std::int32_t command, std::function<void(bool)> answer) {
    quel::RunCommandForClient(eventContext_.get(), command, [this](int id) { return router_.Execute(id); },
                              std::move(answer));
  });
  moduleServices_ = std::make_unique<quel::ProgramModuleServices>(context_, [this] { return mainFrame_.get(); });
  moduleServices_->SetCommandRunner([this](int id) { return Router().Execute(id); });
  // The resident modules come through the class registry the automation
  // service has just filled; either may be missing.
  m_pRiskFactors = quel::CreateResidentModule(quel::kRiskFactorsModuleClassId);
  m_pWeatherCalendars = quel::CreateResidentModule(quel::kWeatherCalendarsModuleClassId);
  // With no window visible (a start for automation) messages take their
  // default answers and their texts become the last error.
  prompt_->SetUnattended([this] { return !mainFrame_ || !mainFrame_->isVisible(); },
                         std::make_shared<quel::HeadlessPrompt>(context_));
  ListenForHandOvers();

  context_.statusTextHook = [this](const std::string& text) {
    if (mainFrame_) mainFrame_->SetStatusPaneText(text, 0);
  };
  // The plans' finish, costs, filter and sort go to the panes beside the message.
  context_.planFinishPaneHook = [this](const std::string& text) {
    if (mainFrame_) mainFrame_->SetFinishText(text);
  };
  context_.filterSortPaneHook = [this](const std::string& filter, const std::string& sort) {
    if (mainFrame_) mainFrame_->SetFilterSortText(sort, filter);
  };
  context_.costPaneHook = [this](double actual, double remaining) {
    const CBrenmoDoc* plan = planWindows_ ? planWindows_->ActivePlan() : nullptr;
    if (!mainFrame_ || plan == nullptr) return;
    const PlanNumberFormat& format = plan->GetNumberFormat();
    mainFrame_->SetCostText([&format](double value) { return format.FormatCost(value); }, actual, remaining);
  };
  m_strProductName = LoadResString(kStrProductName);
  context_.events.SetStartupComplete(true);
  PostCommand(quel::commands::kUpdateTitle);
  QGuiApplication::setApplicationDisplayName(QString::fromStdString(m_strProductName));
  mainFrame_->RestorePlacement();
  // A start for automation keeps its window hidden until a client shows it.
  if (action != quel::StartAction::Automation)
    mainFrame_->show();
  // The splash stands over the window for a moment at a plain start; the
  // window itself is not held back behind it.
  if (action == quel::StartAction::Normal && start_.fileArgument.empty()) {
    splash_ = std::make_unique<CHalvexSplash>(*profile_, m_strVersion);
    splash_->show();
    QTimer::singleShot(kSplashShownMs, eventContext_.get(), [this] { splash_.reset(); });
  }

  context_.events.FireAfterStart();
  module_.Lock();
  module_.SetStartedForAutomation(action == quel::StartAction::Automation);

  m_nUncleanAutoSaves = quel::BeginRunRecord(*profile_);
  runRecorded_ = true;
  quel::RegisterWithSurroundings(*this);
  m_bStartedEmpty = false;
  // An automation start opens nothing.
  if (action == quel::StartAction::Normal && start_.fileArgument.empty())
    m_bStartedEmpty = true;
  else if (action == quel::StartAction::Normal && !commandLine.FileToOpen().empty())
    OpenDocumentFile(commandLine.FileToOpen());
  // An older planner's project named on the command line is imported once
  // the event loop runs, as a second start's would be.
  if (action == quel::StartAction::Normal && !commandLine.mallorProject.empty()) {
    pendingHandOvers_.push_back({quel::commands::kImportMallorFromCommandLine,
                                 {{"mallorproj", commandLine.mallorProject}, {"mallorprojdir", commandLine.mallorFolder}}});
    PostCommand(quel::commands::kImportMallorFromCommandLine);
  }
  // Enterprise projects named on the command line are imported the same way.
  if (action == quel::StartAction::Normal && !commandLine.vantryProjects.empty()) {
    pendingHandOvers_.push_back(VantryHandOverRequest(commandLine));
    PostCommand(quel::commands::kImportVantryFromCommandLine);
  }
  m_timeLastAutoSave = context_.Clock().Now();
  // Whatever the start opened, the copies of a crashed run are offered once
  // the event loop runs.
  // A start for automation offers none: the records stay for the next start.
  recoveryPending_ = m_nUncleanAutoSaves != 0;
  if (recoveryPending_ && action != quel::StartAction::Automation)
    PostCommand(quel::commands::kStartRecovery);

  // A user-field linker left marked as running by a crash is free again.
  profile_->WriteProfileString("VBASettings\\UserFieldLinker\\frmLinkUserField", "running", "false");
  return true;
}

void CBrenmoApp::LoadSettings() {
  prompt_ = std::make_shared<QtPrompt>();
  RegisterPlanServiceDialogs(*prompt_, context_);
  quel::RegisterPlanningUnitDialogs(*prompt_);
  quel::RegisterRiskRegisterDialogs(*prompt_);
  quel::RegisterExchangeDialogs(*prompt_, context_);
  quel::RegisterProjectServerDialogs(*prompt_, context_);
  prompt_->SetChoiceDialog(kInconsistentCorrelationsDialogId, AskInconsistentCorrelations);
  prompt_->SetTextDialog(CQuelSplitterView::kSheetTitleDialog, AskSheetTitle);
  prompt_->SetChoiceDialog(kRetrieveViewOptionsDialog, AskRetrieveViewOptions);
  context_.SetPrompt(prompt_);
  findInColumns_ = std::make_unique<quel::FindInColumnsHost>();
  fileDialogs_ = std::make_unique<QtFileDialogSystem>();
  // With no window visible (a start for automation) nobody answers a file
  // dialog either.
  unattendedFileDialogs_ = std::make_unique<quel::UnattendedFileDialogs>(
      *fileDialogs_, [this] { return !mainFrame_ || !mainFrame_->isVisible(); });
  context_.defaultPrinterLookup = [](std::string& name, std::string& port) { return LookUpProgramPrinter(name, port); };
  ReadDefaultPrinter(context_);
  InstallViewPrinting([this]() -> QWidget* { return MainFrame(); },
                      [this](std::string& path) {
                        CFilePrompt prompt(Context(), FileDialogs(), TypeFolderMemory());
                        const FilePromptResult chosen = prompt.PromptOpen(DocTypePicture, {}, {}, -1);
                        if (chosen.accepted == 0) return false;
                        path = chosen.path;
                        return true;
                      });
  LoadOptions(context_, *profile_, m_strVersion);
  MakeUserWorkFoldersAndReport(context_);
  LoadLinkDialogColumns(*profile_, m_linkDialogColumns);
  context_.LoadNameTables();
}

std::string CBrenmoApp::GetIniString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
  return ini_.GetIniString(section, key, defaultValue);
}

bool CBrenmoApp::WriteIniString(std::string_view section, std::string_view key, std::string_view value) {
  return ini_.WriteIniString(section, key, value);
}

std::string CBrenmoApp::GetAppDataFolder(bool withSeparator) const {
  return quel::GetAppDataFolder(ini_, m_strProgramFolder, withSeparator);
}

std::string CBrenmoApp::GetToolMenuName() const {
  return quel::GetToolMenuName(ini_);
}

IFileDialogSystem& CBrenmoApp::FileDialogs() {
  if (unattendedFileDialogs_) return *unattendedFileDialogs_;
  if (!fileDialogs_) fileDialogs_ = std::make_unique<QtFileDialogSystem>();
  return *fileDialogs_;
}

std::string CBrenmoApp::OpenPlansFromDialog(std::string folder, int filterIndex) {
  folder = StripTrailingSeparators(std::move(folder));
  CFileOpenSaveDlg dialog(context_, FileDialogs(), typeFolders_);
  if (dialog.Open(DocTypePlan, LoadResString(kStrPlanOpenFilter), "", LoadResString(kStrOpenTitle), folder,
                  true, filterIndex) == 0)
    return {};
  std::string chosenFolder;
  while (const std::optional<std::string> path = dialog.GetNextPathName()) {
    if (chosenFolder.empty()) chosenFolder = std::filesystem::path(*path).parent_path().string();
    OpenPlanFile(*path, std::filesystem::path(*path).filename().string());
  }
  return chosenFolder;
}

void CBrenmoApp::OpenPlansInFormatFolder(std::string& formatFolder, int filterIndex) {
  const std::string* current = typeFolders_.Find(DocTypePlan);
  const std::optional<std::string> planFolder = current ? std::optional<std::string>(*current) : std::nullopt;
  if (!formatFolder.empty()) typeFolders_.Remember(DocTypePlan, formatFolder);
  // The folder the files came from, not where an imported plan was saved.
  if (std::string chosen = OpenPlansFromDialog({}, filterIndex); !chosen.empty()) formatFolder = std::move(chosen);
  if (planFolder) typeFolders_.Remember(DocTypePlan, *planFolder);
  else typeFolders_.Forget(DocTypePlan);
}

bool CBrenmoApp::OpenPlanFile(const std::string& path, const std::string& /*fileName*/) {
  if (path.empty() || OpenDocumentFile(path) == nullptr)
    return false;
  ReloadRecentFileList();
  return true;
}

// ---- Plans ------------------------------------------------------------------

void CBrenmoApp::CreatePlanDocuments() {
  recentFiles_ = std::make_unique<RecentFileList>(profile_.get());
  // A save under a new name enters the list as an opened plan does.
  recentFiles_->SetChangedHandler([this] {
    if (mainFrame_)
      mainFrame_->SetRecentFiles(recentFiles_->Entries());
  });
  plans_ = std::make_unique<PlanDocumentList>(context_, *recentFiles_);
  opener_ = std::make_unique<PlanOpener>(context_, *plans_);
  opener_->SetAppDataFolder(GetAppDataFolder(false));
  openEvents_ = std::make_unique<PlanOpenHubEvents>(context_.events);
  opener_->SetEvents(openEvents_.get());
  importer_ = std::make_unique<PlanImporter>(context_, *plans_, [this] { return quel::MakeImportProgressWindow(mainFrame_.get()); });
  opener_->SetImporter([this](const std::filesystem::path& path) { return importer_->Import(path); });
  planWindows_ = std::make_unique<PlanWindows>(*this, *plans_);
  autoSaver_ = std::make_unique<PlanAutoSaver>(context_, *plans_, m_timeLastAutoSave);
  RegisterPlanCommands();
  ReloadRecentFileList();
}

void CBrenmoApp::ClosePlanDocuments() {
  // The windows go before the plans they show.
  autoSaver_.reset();
  planWindows_.reset();
  opener_.reset();
  openEvents_.reset();
  importer_.reset();
  plans_.reset();
}

CBrenmoDoc* CBrenmoApp::OpenDocumentFile(const std::filesystem::path& path) {
  m_bStartedEmpty = false;
  if (!opener_)
    return nullptr;
  // A plan this program has open already is shown, not opened again (its
  // own lock would take it for somebody else's).
  if (CBrenmoDoc* open = FindOpenPlan(path)) {
    if (QMdiSubWindow* window = planWindows_ ? planWindows_->WindowOf(*open) : nullptr) {
      if (CMainFrame* frame = MainFrame()) frame->PlanArea()->setActiveSubWindow(window);
    }
    return open;
  }
  CBrenmoDoc* plan = opener_->OpenDocumentFile(path);
  ReloadRecentFileList();
  return plan;
}

CBrenmoDoc* CBrenmoApp::FindOpenPlan(const std::filesystem::path& path) const {
  if (!plans_ || path.empty()) return nullptr;
  for (const auto& plan : plans_->Plans()) {
    std::error_code error;
    if (!plan->GetPathName().empty() && std::filesystem::equivalent(plan->GetPathName(), path, error)) return plan.get();
  }
  return nullptr;
}

void CBrenmoApp::OnNewPlan() {
  if (!opener_)
    return;
  m_bStartedEmpty = false;
  opener_->NewPlan();
  ReloadRecentFileList();
  m_timeLastAutoSave = context_.Clock().Now();
}

void CBrenmoApp::OnNewPlanDialog() {
  if (!opener_)
    return;
  CSmartOpen dialog(context_, FileDialogs(), mainFrame_.get());
  const SmartOpenChoice choice = dialog.Run();
  // A cancelled dialog changes nothing, not even the autosave clock.
  if (choice.mode == SmartOpenMode::Cancelled)
    return;
  m_bStartedEmpty = false;
  ActOnNewPlanChoice(*opener_, choice);
  ReloadRecentFileList();
  m_timeLastAutoSave = context_.Clock().Now();
}

void CBrenmoApp::OpenRecentFile(int index) {
  if (!recentFiles_)
    return;
  recentFiles_->Reload();
  const std::vector<std::string>& entries = recentFiles_->Entries();
  if (index < 0 || index >= static_cast<int>(entries.size()))
    return;
  OpenDocumentFile(entries[static_cast<std::size_t>(index)]);
}

void CBrenmoApp::ReloadRecentFileList() {
  if (!recentFiles_)
    return;
  recentFiles_->Reload();
  if (mainFrame_)
    mainFrame_->SetRecentFiles(recentFiles_->Entries());
}

// ---- One running program per user and version --------------------------------

bool CBrenmoApp::HandOverToRunningInstance(const CCommandLineInfoQuel& commandLine) {
  handOver_ = std::make_unique<HandOverChannel>(HandOverFolder(), "QUELLARION" + m_strVersion);
  // Without a private folder the program runs on its own rather than not at all.
  if (handOver_->Claim() != HandOverChannel::Role::Second)
    return true;
  m_bSecondInstance = true;

  namespace cmd = quel::commands;
  HandOverRequest request;
  // Companions still read the documented profile values; the enterprise
  // password travels over the user's own socket only, never into the profile.
  if (!commandLine.mallorProject.empty()) {
    request.command = cmd::kImportMallorFromCommandLine;
    request.values = {{"mallorproj", commandLine.mallorProject}, {"mallorprojdir", commandLine.mallorFolder}};
    for (const auto& [key, value] : request.values)
      profile_->WriteProfileString("varendel", key, value);
  } else if (!commandLine.vantryProjects.empty()) {
    request = VantryHandOverRequest(commandLine);
    for (const auto& [key, value] : request.values)
      if (key != "vantryPasswd") profile_->WriteProfileString("varendel", key, value);
  } else if (!commandLine.FileToOpen().empty()) {
    request.command = cmd::kOpenFileFromCommandLine;
    request.values = {{"FileOpenName", AbsolutePathText(commandLine.FileToOpen())}};
    profile_->WriteProfileString("cmdInfo", "FileOpenName", request.values.front().second);
  } else {
    request.command = cmd::kShowMainWindow;
  }
  if (handOver_->Send(request, kHandOverPatience))
    return false;
  // The running program ended meanwhile: this start takes its place.
  if (handOver_->Claim() == HandOverChannel::Role::Second)
    return false;
  m_bSecondInstance = false;
  return true;
}

void CBrenmoApp::ListenForHandOvers() {
  if (!handOver_ || handOver_->ListenDescriptor() < 0)
    return;
  auto* notifier = new QSocketNotifier(handOver_->ListenDescriptor(), QSocketNotifier::Read, eventContext_.get());
  QObject::connect(notifier, &QSocketNotifier::activated, eventContext_.get(), [this] {
    while (true) {
      quel::FileDescriptor connection = handOver_->AcceptConnection();
      if (!connection.IsOpen())
        break;
      // A hand-over starts with its command's digits; anything else opens
      // an automation connection.
      if (automation_ && quel::OpensAutomationConnection(connection.Get(), kConnectionOpeningPatience)) {
        automation_->AddConnection(std::move(connection));
        continue;
      }
      if (std::optional<HandOverRequest> request = HandOverChannel::ReadRequest(connection.Get())) {
        if (HandOverChannel::AwaitsAnswer(*request)) {
          AnswerHandOverSoon(std::move(*request), std::move(connection));
          continue;
        }
        pendingHandOvers_.push_back(std::move(*request));
        PostCommand(pendingHandOvers_.back().command);
      }
    }
  });
}

void CBrenmoApp::AnswerHandOverSoon(HandOverRequest request, quel::FileDescriptor connection) {
  // Run from the event loop, as a posted command runs, and then answered:
  // the companion waits for the command to be done (within its own limit).
  auto waiting = std::make_shared<quel::FileDescriptor>(std::move(connection));
  QTimer::singleShot(0, eventContext_.get(), [this, request = std::move(request), waiting]() mutable {
    if (request.command == quel::commands::kRaiseMainWindow) {
      std::string screen;
      if (mainFrame_) {
        mainFrame_->raise();
        mainFrame_->activateWindow();
        if (mainFrame_->screen() != nullptr) screen = mainFrame_->screen()->name().toStdString();
      }
      HandOverChannel::Answer(waiting->Get(), screen);
      return;
    }
    pendingHandOvers_.push_back(request);
    const std::size_t before = pendingHandOvers_.size();
    const bool ran = router_.Execute(request.command);
    // A command without a hand-over handler leaves its request unread.
    if (pendingHandOvers_.size() == before) pendingHandOvers_.pop_back();
    HandOverChannel::Answer(waiting->Get(), ran ? "1" : "0");
  });
}

void CBrenmoApp::RegisterHandOverCommands() {
  namespace cmd = quel::commands;
  for (int id : {cmd::kOpenFileFromCommandLine, cmd::kShowMainWindow, cmd::kImportMallorFromCommandLine,
                 cmd::kImportVantryFromCommandLine, cmd::kOpenMspFile}) {
    applicationTarget_.OnCommand(id, [this](int command) {
      // The oldest request of this command; a companion that only posted
      // the command left its values in the profile.
      HandOverRequest request{command, {}};
      const auto found = std::find_if(pendingHandOvers_.begin(), pendingHandOvers_.end(),
                                      [command](const HandOverRequest& waiting) { return waiting.command == command; });
      if (found != pendingHandOvers_.end()) {
        request = std::move(*found);
        pendingHandOvers_.erase(found);
      }
      OnHandOverRequest(request);
    });
  }
}

void CBrenmoApp::OnHandOverRequest(const HandOverRequest& request) {
  namespace cmd = quel::commands;
  switch (request.command) {
    case cmd::kOpenFileFromCommandLine: {
      std::string path = request.Value("FileOpenName");
      if (path.empty())
        path = profile_->GetProfileString("cmdInfo", "FileOpenName", "");
      profile_->WriteProfileString("cmdInfo", "FileOpenName", "");
      std::error_code error;
      if (!path.empty() && std::filesystem::exists(path, error))
        OpenDocumentFile(path);
      break;
    }
    case cmd::kShowMainWindow:
      if (mainFrame_) {
        mainFrame_->showMaximized();
        mainFrame_->raise();
        mainFrame_->activateWindow();
      }
      break;
    case cmd::kImportMallorFromCommandLine: {
      const std::string folder = request.Value("mallorprojdir");
      const std::string project = request.Value("mallorproj");
      if (!folder.empty() && !project.empty()) OpenDocumentFile(quel::MallorProjectFilePath(folder, project, "dir").string());
      break;
    }
    case cmd::kOpenMspFile: {
      // The add-in leaves the file in the profile before it posts the
      // command; an empty path lets the import ask for one.
      std::string path = request.Value("ProjPath");
      if (path.empty())
        path = profile_->GetProfileString("MspRiskAddin", "ProjPath", "");
      if (importer_)
        importer_->Import(path, true);
      break;
    }
    case cmd::kImportVantryFromCommandLine:
      ImportHandedOverVantryProjects(*this, request);
      break;
    default:
      break;
  }
}

void CBrenmoApp::OfferRecovery() {
  if (!opener_ || recovering_)
    return;
  recovering_ = true;
  CSmartOpen dialog(context_, FileDialogs(), *opener_,
                    ReadRecoveryList(*profile_, m_nUncleanAutoSaves, context_.options.autoSave != 0),
                    mainFrame_.get());
  dialog.Run();
  recovering_ = false;
  // A run ended by a signal while the copies were offered has not had its
  // user's answer: they stay for the next start.
  if (!endingBySignal_)
    recoveryPending_ = false;
  ReloadRecentFileList();
  m_timeLastAutoSave = context_.Clock().Now();
}

void CBrenmoApp::AutoSaveModifiedPlans() {
  // Held off until the start-up is complete, and while the last run's
  // copies are offered: a restored plan must not overwrite one not yet seen.
  if (autoSaver_ && runRecorded_ && mainFrame_ && !recovering_ && !recoveryPending_)
    autoSaver_->Pass(mainFrame_->AreBarsHidden());
}

void CBrenmoApp::RegisterPlanCommands() {
  namespace cmd = quel::commands;
  applicationTarget_.OnCommand(cmd::kFileNew, [this](int) { OnNewPlanDialog(); });
  applicationTarget_.OnCommand(cmd::kFileNewFromTemplate, [this](int) { OnNewPlan(); });
  applicationTarget_.OnCommand(cmd::kStartRecovery, [this](int) { OfferRecovery(); });
  for (int i = 0; i < cmd::kFileRecentCount; ++i)
    applicationTarget_.OnCommand(cmd::kFileRecentFirst + i, [this, i](int) { OpenRecentFile(i); });

  const auto withActivePlan = [this](auto action) {
    return [this, action](int) {
      if (CBrenmoDoc* plan = planWindows_ ? planWindows_->ActivePlan() : nullptr)
        action(*plan);
    };
  };
  applicationTarget_.OnCommand(cmd::kFileSave, withActivePlan([](CBrenmoDoc& plan) {
    if (!plan.GetSession().IsHeld()) plan.OnFileSave();
  }));
  applicationTarget_.OnCommand(cmd::kFileSaveAs, withActivePlan([](CBrenmoDoc& plan) {
    if (!plan.GetSession().IsHeld()) plan.OnFileSaveAs();
  }));
  applicationTarget_.OnCommand(cmd::kFileClose, withActivePlan([this](CBrenmoDoc& plan) { plans_->Close(plan); }));
  for (int id : {cmd::kFileSave, cmd::kFileSaveAs}) {
    applicationTarget_.OnUpdate(id, [this](quel::CommandState& state) {
      const CBrenmoDoc* plan = planWindows_ ? planWindows_->ActivePlan() : nullptr;
      // Not while the write-back holds the plan: its dates then read in the update's form.
      state.Enable(plan != nullptr && plan->IsSaveEnabled() && !plan->GetSession().IsHeld());
    });
  }
  applicationTarget_.OnUpdate(cmd::kFileClose, [this](quel::CommandState& state) {
    const CBrenmoDoc* plan = planWindows_ ? planWindows_->ActivePlan() : nullptr;
    state.Enable(plan != nullptr && !plan->IsRiskRunning() && !quel::IsScheduleCheckRunning(*plan) &&
                 !plan->GetSession().IsHeld());
  });
  applicationTarget_.OnCommand(quel::kDistributionGraphCommand, withActivePlan([this](CBrenmoDoc& plan) {
    quel::OpenDistributionGraph(*this, plan, mainFrame_.get());
  }));
  applicationTarget_.OnUpdate(quel::kDistributionGraphCommand, [this](quel::CommandState& state) {
    state.Enable(planWindows_ && planWindows_->ActivePlan() != nullptr);
  });
  applicationTarget_.OnCommand(quel::kTornadoGraphCommand, withActivePlan([this](CBrenmoDoc& plan) {
    quel::OpenTornadoGraph(*this, plan, mainFrame_.get());
  }));
  applicationTarget_.OnUpdate(quel::kTornadoGraphCommand, [this](quel::CommandState& state) {
    state.Enable(planWindows_ && planWindows_->ActivePlan() != nullptr);
  });
  applicationTarget_.OnCommand(quel::kScatterPlotCommand, withActivePlan([this](CBrenmoDoc& plan) {
    quel::OpenScatterPlot(*this, plan, mainFrame_.get());
  }));
  applicationTarget_.OnUpdate(quel::kScatterPlotCommand, [this](quel::CommandState& state) {
    state.Enable(planWindows_ && planWindows_->ActivePlan() != nullptr);
  });
  quel::RegisterImportOptionsCommands(applicationTarget_, context_);
  quel::RegisterSystemOptionsCommand(
      applicationTarget_, context_, [this] { return planWindows_ ? planWindows_->ActivePlan() : nullptr; },
      [this] {
        std::vector<CBrenmoDoc*> open;
        for (const auto& plan : plans_->Plans()) open.push_back(plan.get());
        return open;
      },
      [this]() -> QWidget* { return mainFrame_.get(); });
  riskCommands_ = std::make_unique<quel::RiskCommands>(*this);
  // The plan's own risk commands come with its window's command table.
  riskCommands_->RegisterWithoutPlan(applicationTarget_);
}

bool CBrenmoApp::CreateTemplateAndFrame() {
  mainFrame_ = std::make_unique<CMainFrame>(*this);
  if (!mainFrame_->Create())
    return false;
  quel::WriteRunningMarker(*profile_, static_cast<long>(::getpid()));
  quel::DeleteEnterpriseDirect(*profile_);
  return true;
}

void CBrenmoApp::CloseBySignal() {
  // The close would take the plan an import is filling, so it waits for the
  // import to end. A question the import waits on is answered Cancel: the
  // session is ending and no one is left to answer it, and a cancelled
  // import leaves its file as it was.
  if (IsAnyPlanBeingImported()) {
    if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      question->reject();
    constexpr int kImportPollMilliseconds = 250;
    QTimer::singleShot(kImportPollMilliseconds, eventContext_.get(), [this] { CloseBySignal(); });
    return;
  }
  // Only a close that went through ends the run: when a plan is kept open
  // the program goes on, and the user's answers count again.
  endingBySignal_ = true;
  if (mainFrame_ && !mainFrame_->close())
    endingBySignal_ = false;
}

void CBrenmoApp::RegisterApplicationCommands() {
  // Exit closes the main window as its close box does.
  applicationTarget_.OnCommand(quel::commands::kAppExit, [this](int) {
    if (mainFrame_)
      mainFrame_->close();
  });
  applicationTarget_.OnCommand(quel::commands::kFileOpen, [this](int) { OpenPlansFromDialog({}); });
  // The open dialog on one format's files: XER, or Microsoft Project XML.
  applicationTarget_.OnCommand(kOpenXerFile, [this](int) { OpenPlansInFormatFolder(xerFolder_, kXerFilterEntry); });
  applicationTarget_.OnCommand(kOpenMallorProject, [this](int) {
    if (mallorProjectFolder_.empty()) mallorProjectFolder_ = quel::MallorProjectFolder(context_);
    OpenPlansInFormatFolder(mallorProjectFolder_, kMallorFilterEntry);
  });
  // A Microsoft Project import: its dialog opens on Project XML files, and
  // what is chosen there is read through Microsoft Project.
  applicationTarget_.OnCommand(kOpenMicrosoftProjectFile, [this](int) {
    if (!importer_) return;
    m_bStartedEmpty = false;
    quel::ImportOptions options;
    options.importType = quel::kImportEntryMsProject;
    importer_->Import({}, false, options);
    ReloadRecentFileList();
  });
  for (const auto& [command, method] : {std::pair{kOpenDeltekProject, "LoadOpenPlan"}, std::pair{kDeltekOptions, "ShowOPOptions"}}) {
    applicationTarget_.OnCommand(command, [this, method = method](int) {
      m_bStartedEmpty = false;
      quel::CallModuleMethod(context_, g_bSuppressModalFlag, "OpenPlanBridge.clsOpenPlan", method);
    });
    applicationTarget_.OnUpdate(command, [](quel::CommandState& state) { quel::DisableCmdWhileEditing(state, true); });
  }
  applicationTarget_.OnCommand(quel::kAddToolbarsToMsProjectCommand, [this](int) {
    quel::InstallIntoMicrosoftProject(context_.Prompt(), m_strProductName, m_strProgramFolder);
  });
  applicationTarget_.OnUpdate(quel::kAddToolbarsToMsProjectCommand,
                              [](quel::CommandState& state) { quel::DisableCmdWhileEditing(state, true); });
  applicationTarget_.OnCommand(quel::commands::kOpenSamples,
                               [this](int) { OpenPlansFromDialog(quel::SamplesFolder(m_strProgramFolder).string()); });
  // Any plan's analysis holds the program open, not only the active plan's:
  // closing would destroy a plan mid-run.
  applicationTarget_.OnUpdate(quel::commands::kAppExit, [this](quel::CommandState& state) {
    quel::DisableCmdWhileEditing(state, !IsAnyPlanRunningRiskAnalysis());
  });
  quel::RegisterHelpCommands(*this, applicationTarget_);
  quel::RegisterEnterpriseCommands(*this, applicationTarget_);
  quel::RegisterProjectServerCommands(*this, applicationTarget_);
  quel::RegisterScheduleInterchangeCommands(*this, applicationTarget_);
}

int CBrenmoApp::ExitInstance() {
  // The resident modules hold the program's objects: they go first.
  StopResidentModules();
  // The brokers of checked-out plans are objects of a module.
  serverSessions_.reset();
  // Clients lose their objects before the plans and windows go.
  moduleServices_.reset();
  automation_.reset();
  automationHost_.reset();
  ClosePlanDocuments();
  // Only the run that marked itself running marks a clean end: a start that
  // printed the version or handed over must not clear a running program's
  // marker or the recovery records of a crashed one.
  // A crashed run's copies that were never offered stay for the next start,
  // with the count of records it left.
  if (!m_bSecondInstance && runRecorded_ && profile_) {
    if (recoveryPending_)
      profile_->WriteProfileInt("Shutdown", "OK", m_nUncleanAutoSaves);
    else
      quel::WriteCleanShutdown(*profile_);
  }
  riskCommands_.reset();
  splash_.reset();
  mainFrame_.reset();
  m_bATLInitialised = false;
  return 0;
}

bool CBrenmoApp::SetStatusText(const std::string& text) {
  if (mainFrame_)
    mainFrame_->SetStatusText(text);
  return true;
}

void CBrenmoApp::PostCommand(int id) { router_.Post(id); }

bool CBrenmoApp::IsModalWindowOpen() const {
  return QApplication::activeModalWidget() != nullptr && !g_bSuppressModalFlag;
}

bool CBrenmoApp::IsAnyPlanRunningRiskAnalysis() const { return plans_ && plans_->IsAnyPlanRunningRiskAnalysis(); }

bool CBrenmoApp::IsAnyPlanBeingImported() const { return plans_ && plans_->IsAnyPlanBeingImported(); }

bool CBrenmoApp::CloseAllPlans() { return !plans_ || plans_->CloseAll(); }

bool CBrenmoApp::IsAnyPlanOpen() const { return plans_ && plans_->IsAnyPlanOpen(); }

void CBrenmoApp::StopResidentModules() {
  for (auto* module : {&m_pRiskFactors, &m_pWeatherCalendars}) {
    if (*module) {
      (*module)->LaunchStopQuellarion();
      module->reset();
    }
  }
}

}  // namespace quel
