#include "app/enterprise/enterprise_commands.h"

#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <iostream>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_document_list.h"
#include "app/shell/command_line_info.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/commands/import_log_command.h"
#include "document/document_messages.h"
#include "exchange/enterprise/dialogs/enterprise_import_command.h"
#include "exchange/enterprise/dialogs/import_settings.h"
#include "exchange/enterprise/dialogs/ui/import_settings_dialog.h"
#include "exchange/enterprise/dialogs/ui/project_list_dialog.h"
#include "exchange/enterprise/dialogs/ui/vantry_login_dialog.h"
#include "exchange/enterprise/dialogs/ui/vantry_mappings_dialog.h"
#include "exchange/enterprise/dialogs/vantry_mappings_model.h"
#include "exchange/enterprise/writeback/vantry_write_back.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/ui/mallor_progress_window.h"
#include "exchange/enterprise/import/project_filter.h"
#include "exchange/string_ids.h"
#include "exchange/ui/exchange_dialogs.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/files/private_folder.h"
#include "platform/ipc/hand_over_channel.h"
#include "platform/profile/initialisation_file.h"
#include "platform/profile/profile.h"
#include "platform/profile/registry_values.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr int kOpenVantryProject = 33286;
constexpr int kConnectionWizard = 33288;
constexpr int kEditDefaultImportMappings = 33290;

// The application as the import command sees it.
class AppIntegrationHost final : public enterprise::IIntegrationHost {
 public:
  explicit AppIntegrationHost(CBrenmoApp& app)
      : app_(app), installedIni_({}, app.m_strProgramFolder / kIniFileName) {}
  Profile& GetProfile() override { return app_.GetProfile(); }
  std::string GetInstalledIniString(std::string_view key, std::string_view defaultValue) override {
    return installedIni_.GetIniString("Varendel", key, defaultValue);
  }
  std::string GetMachineValue(std::string_view key, std::string_view valueName) override {
    return GetMachineRegString(key, valueName, "");
  }
  std::filesystem::path ProgramFolder() override { return app_.m_strProgramFolder; }
  std::filesystem::path AppDataFolder() override { return app_.GetAppDataFolder(false); }
  std::string ToolMenuName() override { return app_.GetToolMenuName(); }
  void StartConnectionWizard() override { ::quel::StartConnectionWizard(app_); }
  void ShowMessage(const std::string& text) override {
    ShowDocumentMessage(app_.Context(), text, PromptButtons::Ok, PromptIcon::Information);
  }

 private:
  CBrenmoApp& app_;
  InitialisationFile installedIni_;
};

// The plans an enterprise import makes belong to the import until it ends.
class AppImportPlans final : public IImportHost {
 public:
  explicit AppImportPlans(PlanDocumentList& plans) : plans_(plans) {}
  ~AppImportPlans() override {
    for (CBrenmoDoc* plan : made_) plans_.EndImportOf(*plan);
  }
  AppImportPlans(const AppImportPlans&) = delete;
  AppImportPlans& operator=(const AppImportPlans&) = delete;
  CBrenmoDoc* CreateDocument() override {
    CBrenmoDoc& plan = plans_.Create();
    plans_.BeginImportOf(plan);
    made_.push_back(&plan);
    return &plan;
  }
  void CloseDocument(CBrenmoDoc& plan) override {
    plans_.EndImportOf(plan);
    std::erase(made_, &plan);
    plans_.Discard(plan);
  }
  IFileDialogSystem* GetFileDialogSystem() override { return plans_.GetFileDialogSystem(); }
  FileDialogFolders* GetRememberedFolders() override { return plans_.GetRememberedFolders(); }
  void ShowImportWarnings(CBrenmoDoc& plan) override { ::quel::ShowImportWarnings(plan); }

 private:
  PlanDocumentList& plans_;
  std::vector<CBrenmoDoc*> made_;
};

void OnEditDefaultImportMappings(CBrenmoApp& app) {
  AppIntegrationHost host(app);
  const std::string method = app.GetProfile().GetProfileString("Varendel", "ConnectionMethod", "");
  if (MakeUpper(method) == "NATIVE" && !enterprise::CheckNativeBootstrapFile(host)) return;
  const std::filesystem::path working = enterprise::ImportFoldersIn(PerUserFolderPlace("Quellarion")).working;
  std::error_code error;
  std::filesystem::create_directories(working, error);
  int files = 0;
  enterprise::CVantryImportUDFMappings settings(
      {.context = app.Context(),
       .mode = enterprise::CVantryImportUDFMappings::kSettingsMode,
       .url = {},
       .projects = std::nullopt,
       .bridge = nullptr,
       .programFolder = app.m_strProgramFolder,
       .workingFile =
           [&](std::string_view prefix) { return working / (std::string(prefix) + std::to_string(++files) + ".xml"); },
       .login =
           [&app](enterprise::VantryLoginModel& model) {
             return enterprise::CVantryLogin(model, app.MainFrame()).exec() == QDialog::Accepted;
           },
       .createBridge = {}});
  if (settings.Start()) enterprise::RunImportSettingsDialog(settings, app.MainFrame());
}

// Keeps the update's window open while its Close button is off: neither
// Escape nor the close box ends it half-way.
class RunningUpdateWindowGuard final : public QObject {
 public:
  explicit RunningUpdateWindowGuard(CMallorImport& window) : QObject(&window), window_(window) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || window_.CancelButton().isEnabled()) return false;
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  }

 private:
  CMallorImport& window_;
};

}  // namespace

void OnUpdateVantryProject(CBrenmoApp& app, CBrenmoDoc& plan) {
  QPointer<CMallorImport> progress;
  enterprise::VantryWriteBackRun run{
      plan,
      {.login = [&app](enterprise::VantryLoginModel& model) {
         return enterprise::CVantryLogin(model, app.MainFrame()).exec() == QDialog::Accepted;
       },
       .mappings = [&app, &plan](enterprise::VantryMappingsModel& model) {
         return enterprise::CVantryJMappingsUDFDlg(model, plan, app.MainFrame()).exec();
       },
       .showProgress = [&app, &progress](std::shared_ptr<MallorProgressLog> log, int maximum) {
         auto* window = new CMallorImport(std::move(log), app.MainFrame());
         window->setWindowTitle(QString::fromStdString(LoadResString(kStrVantryUpdateCaption)));
         window->CancelButton().setText(QString::fromStdString(LoadResString(kStrCloseButton)));
         window->CancelButton().setEnabled(false);
         window->Bar().setRange(0, maximum);
         window->installEventFilter(new RunningUpdateWindowGuard(*window));
         window->show();
         progress = window;
       },
       .finished = [&progress] {
         // The log stays on screen until the user closes it.
         if (CMallorImport* window = progress.data()) window->CancelButton().setEnabled(true);
       }}};
  enterprise::UpdateVantryProject(run);
}

void StartConnectionWizard(CBrenmoApp& app) {
  const std::filesystem::path wizard = app.m_strProgramFolder / "VantryConnectionWizard";
  std::error_code error;
  if (!std::filesystem::exists(wizard, error)) return;
  QProcess process;
  process.setProgram(QString::fromStdString(wizard.string()));
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  process.start();
  if (!process.waitForStarted()) return;
  loop.exec();
}

void OnOpenVantryProject(CBrenmoApp& app, const std::optional<enterprise::HandedOverLogin>& handedOver) {
  PlanDocumentList* plans = app.Plans();
  if (plans == nullptr) return;
  AppIntegrationHost integration(app);
  AppImportPlans importPlans(*plans);
  enterprise::EnterpriseImportRun run{
      .context = app.Context(),
      .integration = integration,
      .plans = importPlans,
      .makeProgressWindow = [&app] { return MakeImportProgressWindow(app.MainFrame()); },
      .privateTempFolder = PerUserFolderPlace("Quellarion"),
      .setImportRunning = [plans](bool running) { plans->SetEnterpriseImportRunning(running); },
      .handedOver = handedOver,
      .bridge = enterprise::DefaultBridgePlace(),
      .saveAsTarget = std::nullopt,
      .dialogs = {.login = [&app](enterprise::VantryLoginModel& model) {
                    return enterprise::CVantryLogin(model, app.MainFrame()).exec() == QDialog::Accepted;
                  },
                  .projects = [&app](enterprise::ProjectSelectionModel& model) {
                    return enterprise::CVantryv4JProjectListDlg(model, app.MainFrame()).exec() == QDialog::Accepted;
                  },
                  .settings = [&app](enterprise::CVantryImportUDFMappings& model) {
                    return enterprise::RunImportSettingsDialog(model, app.MainFrame());
                  }},
  };
  enterprise::RunEnterpriseImportCommand(run);
}

HandOverRequest VantryHandOverRequest(const CCommandLineInfoQuel& commandLine) {
  std::string password = commandLine.vantryPassword;
  if (password == "-") {
    password.clear();
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
  }
  return {commands::kImportVantryFromCommandLine,
          {{"vantryProj", commandLine.vantryProjects},
           {"vantryUser", commandLine.vantryUser},
           {"vantryDB", commandLine.vantryDatabase},
           {"vantryPasswd", password}}};
}

void ImportHandedOverVantryProjects(CBrenmoApp& app, const HandOverRequest& request) {
  Profile& profile = app.GetProfile();
  // A companion that only posted the command left its values in the profile.
  const auto value = [&](std::string_view key) {
    const std::string given = request.Value(key);
    return given.empty() ? profile.GetProfileString("Varendel", key, "") : given;
  };
  const std::string ids = value("vantryProj");
  if (ids.empty() || ids == kAwaitingValue) return;
  const std::optional<std::vector<int>> projects = enterprise::ParseProjectIdList(ids);
  if (!projects) {
    ShowDocumentMessage(app.Context(), Format(LoadResString(kStrVantryBadProjectList), ids));
    return;
  }
  enterprise::HandedOverLogin login{value("vantryUser"), request.Value("vantryPasswd"), value("vantryDB")};
  {
    ProfileWriteBatch batch(&profile);
    profile.WriteProfileString("Varendel", "LastProj", enterprise::BuildProjectFilter(*projects));
    profile.WriteProfileString("Varendel", "LastVantryUser", login.user);
    profile.WriteProfileString("Varendel", "LastVantryDB", MakeUpper(login.database));
    profile.WriteProfileInt("Varendel", "Direct", 1);
  }
  // "Direct" goes back to 0 on every way out.
  struct DirectOff {
    Profile& profile;
    ~DirectOff() { profile.WriteProfileInt("Varendel", "Direct", 0); }
  } directOff{profile};
  OnOpenVantryProject(app, login);
}

void RegisterEnterpriseCommands(CBrenmoApp& app, CommandTarget& target) {
  target.OnCommand(kOpenVantryProject, [&app](int) { OnOpenVantryProject(app); });
  target.OnUpdate(kOpenVantryProject, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  target.OnCommand(kConnectionWizard, [&app](int) { StartConnectionWizard(app); });
  target.OnCommand(kEditDefaultImportMappings, [&app](int) { OnEditDefaultImportMappings(app); });
}

}  // namespace quel
