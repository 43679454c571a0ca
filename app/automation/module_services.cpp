/*
 * Opens the modules' forms as Qt windows and fills the table of services the modules call back
 * into. A form arrives as a base-class window; its name picks a row from one of two tables, one
 * for modal forms and one for forms that stay open, and the row's function shows it over the
 * current parent window. ProgramModuleServices owns the window port, the spreadsheet factory and
 * the host table that points at both, and installs that table in its constructor. The application
 * context is captured by reference and has to outlive it.
 */
#include "app/automation/module_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>

#include <cstdio>
#include <string_view>

#include "core/application_context.h"
#include "exchange/olderplanner/mallor_batch_program.h"
#include "modules/critical_path_report/bookmark_tasks.h"
#include "modules/critical_path_report/crit_paths_dialog.h"
#include "modules/critical_path_report/path_report_form.h"
#include "modules/critical_path_report/ui/frm_bk.h"
#include "modules/critical_path_report/ui/frm_crit_paths_report.h"
#include "modules/critical_path_report/ui/frm_quel_grid_report.h"
#include "modules/duration_changer/change_durations_window.h"
#include "modules/duration_changer/ui/frm_change_dur.h"
#include "modules/mallor_export/mallor_export_window.h"
#include "modules/mallor_export/ui/frm_mallor_export.h"
#include "modules/openplan_bridge/open_plan_forms.h"
#include "modules/openplan_bridge/open_plan_import.h"
#include "modules/openplan_bridge/open_plan_update.h"
#include "modules/openplan_bridge/open_plan_writeback.h"
#include "modules/openplan_bridge/ui/open_plan_dialogs.h"
#include "modules/resource_tree/resource_tree_form.h"
#include "modules/resource_tree/ui/frm_resource_tree.h"
#include "modules/criticality_dist_report/criticality_profile_form.h"
#include "modules/criticality_dist_report/ui/frm_criticality_profile.h"
#include "modules/plan_comparer/compare_dialog.h"
#include "modules/plan_comparer/report_form.h"
#include "modules/plan_comparer/ui/frm_compare_plans.h"
#include "modules/plan_comparer/ui/frm_compare_plans_qg.h"
#include "modules/risk_factors/module_windows.h"
#include "modules/risk_factors/ui/risk_factors_windows.h"
#include "modules/arm_risk_feed/arm_forms.h"
#include "modules/arm_risk_feed/ui/arm_windows.h"
#include "modules/risk_database_saver/frm_options.h"
#include "modules/risk_database_saver/ui/publish_options_window.h"
#include "modules/sharepoint_risks/frm_db_login.h"
#include "modules/sharepoint_risks/ui/frm_db_login_window.h"
#include "modules/schedule_interchange/cefact_windows.h"
#include "modules/schedule_interchange/ui/cefact_windows_qt.h"
#include "modules/weather/ui/frm_weather.h"
#include "modules/weather/weather_window_model.h"
#include "platform/outside_program.h"
#include "platform/profile/mallor_ini_location.h"
#include "modules/user_field_linker/link_user_field_window.h"
#include "modules/user_field_linker/link_colors_window.h"
#include "modules/user_field_linker/set_links_window.h"
#include "modules/user_field_linker/ui/frm_link_user_field.h"
#include "modules/user_field_linker/ui/frm_link_colors.h"
#include "modules/user_field_linker/ui/frm_set_links.h"

namespace quel {
namespace {

// The program's window of each module form, by the form's name.
struct ModuleFormWindow {
  // Has to equal what the form's FormName() returns, character for character, or the form is not
  // found.
  std::string_view form;
  // Borrows the window by reference; the caller still owns it afterwards.
  void (*show)(ModuleWindow& window, QWidget* parent);
};

// Rows with a lambda cast the base reference to the form's concrete class; rows with a plain
// function pass it on unchanged. The name is the only check before the static_cast, so a row has
// to pair a name with the class that reports it: a wrong pairing still compiles and is undefined
// behaviour once shown. The first matching row wins, so a second row with the same name would
// never be reached.
constexpr ModuleFormWindow kModuleFormWindows[] = {
    {kCriticalityProfileFormName,
     [](ModuleWindow& window, QWidget* parent) {
       ShowCriticalityProfile(static_cast<CriticalityProfileForm&>(window), parent);
     }},
    {comparer::kCompareDialogFormName,
     [](ModuleWindow& window, QWidget* parent) {
       comparer::ShowComparePlansDialog(static_cast<comparer::ComparePlansDialog&>(window), parent);
     }},
    {comparer::kReportFormName,
     [](ModuleWindow& window, QWidget* parent) {
       comparer::ShowComparePlansReport(static_cast<comparer::ComparePlansReportForm&>(window), parent);
     }},
    {riskfactors::kCommandChooserFormName,
     [](ModuleWindow& window, QWidget* parent) {
       riskfactors::ShowCommandChooser(static_cast<riskfactors::CommandChooserForm&>(window), parent);
     }},
    {riskfactors::kOptionsFormName,
     [](ModuleWindow& window, QWidget* parent) {
       riskfactors::ShowRiskFactorOptions(static_cast<riskfactors::OptionsWindow&>(window), parent);
     }},
    {riskfactors::kDrivingRisksFormName,
     [](ModuleWindow& window, QWidget* parent) {
       riskfactors::ShowDrivingRisks(static_cast<riskfactors::DrivingRisksForm&>(window), parent);
     }},
    {userfields::kLinkColorsFormName,
     [](ModuleWindow& window, QWidget* parent) {
       userfields::ShowLinkColors(static_cast<userfields::LinkColorsWindow&>(window), parent);
     }},
    {userfields::kSetLinksFormName,
     [](ModuleWindow& window, QWidget* parent) {
       userfields::ShowSetLinks(static_cast<userfields::SetLinksWindow&>(window), parent);
     }},
    {riskfactors::kRiskFactorEditorFormName,
     [](ModuleWindow& window, QWidget* parent) {
       riskfactors::ShowRiskFactorEditor(static_cast<riskfactors::RiskFactorEditorForm&>(window), parent);
     }},
    {riskfactors::kAssignRiskFormName,
     [](ModuleWindow& window, QWidget* parent) {
       riskfactors::ShowAssignRiskFactors(static_cast<riskfactors::AssignRiskForm&>(window), parent);
     }},
    {weather::kWeatherFormName, weather::ShowWeatherWindow},
    {sharepoint::kDbLoginFormName,
     [](ModuleWindow& window, QWidget* parent) {
       sharepoint::ShowDbLogin(static_cast<sharepoint::FrmDbLogin&>(window), parent);
     }},
    {cefact::kOptionsFormName, cefact::ShowCefactOptions},
    {arm::kGetArmRisksFormName,
     [](ModuleWindow& window, QWidget* parent) {
       arm::ShowGetArmRisks(static_cast<arm::FrmGetArmRisks&>(window), parent);
     }},
    {arm::kProjectIdFormName,
     [](ModuleWindow& window, QWidget* parent) { arm::ShowAskId(static_cast<arm::FrmAskId&>(window), parent); }},
    {arm::kArmIdFormName,
     [](ModuleWindow& window, QWidget* parent) { arm::ShowAskId(static_cast<arm::FrmAskId&>(window), parent); }},
    {dbsaver::kPublishOptionsFormName,
     [](ModuleWindow& window, QWidget* parent) {
       dbsaver::ShowPublishOptions(static_cast<dbsaver::FrmPublishOptions&>(window), parent);
     }},
    {arm::kArmOptionsFormName,
     [](ModuleWindow& window, QWidget* parent) {
       arm::ShowArmOptions(static_cast<arm::FrmArmOptions&>(window), parent);
     }},
    {durations::kChangeDurationsFormName,
     [](ModuleWindow& window, QWidget* parent) {
       durations::ShowChangeDurations(static_cast<durations::ChangeDurationsWindow&>(window), parent);
     }},
    {mallor::kMallorExportFormName, mallor::ShowMallorExport},
    {openplan::kLoginFormName, openplan::ShowOpenPlanLogin},
    {openplan::kOptionsFormName, openplan::ShowOpenPlanOptions},
    {openplan::kProjectFormName, openplan::ShowOpenPlanProject},
    {openplan::kProjectsFormName, openplan::ShowOpenPlanProjects},
    {openplan::kImportProgressFormName, openplan::ShowOpenPlanImportProgress},
    {openplan::kUpdateFormName, openplan::ShowOpenPlanUpdate},
    {openplan::kUpdateProgressFormName, openplan::ShowOpenPlanUpdateProgress},
    {restree::kResourceTreeFormName,
     [](ModuleWindow& window, QWidget* parent) {
       restree::ShowResourceTree(static_cast<restree::ResourceTreeForm&>(window), parent);
     }},
    {critpath::kOptionsFormName,
     [](ModuleWindow& window, QWidget* parent) {
       critpath::ShowCritPathsReportDialog(static_cast<critpath::CritPathsReportDialog&>(window), parent);
     }},
    {critpath::kPathReportFormName,
     [](ModuleWindow& window, QWidget* parent) {
       critpath::ShowPathReport(static_cast<critpath::PathReportForm&>(window), parent);
     }},
    {critpath::kBookmarkFormName,
     [](ModuleWindow& window, QWidget* parent) {
       critpath::ShowBookmarkTasks(static_cast<critpath::BookmarkTasksForm&>(window), parent);
     }},
};

// The program's windows of the module forms that stay open beside it.
struct ModelessFormWindow {
  std::string_view form;
  // Receives ownership, since the form has to stay alive after ShowModeless has returned.
  void (*show)(std::unique_ptr<ModuleWindow> window, QWidget* parent);
};

// The two tables are searched separately: a form listed here is unknown to ShowModal unless it has
// a row there too. A new form belongs in the table that fits the way its module opens it.
constexpr ModelessFormWindow kModelessFormWindows[] = {
    {userfields::kLinkUserFieldFormName, userfields::ShowLinkUserFieldWindow},
    {cefact::kProgressFormName, cefact::ShowCefactProgress},
};

QString QtText(const std::string& text) { return QString::fromStdString(text); }

// The file the user chose in a dialog for opening (an existing file) or
// saving; empty when cancelled.
std::string ChooseModuleFile(QWidget* parent, const ModuleFileRequest& request, const std::string& folder, bool save) {
  QFileDialog dialog(parent, QtText(request.title), QtText(folder), QtText(request.filterName));
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Qt adds this suffix to a name typed without one: with the extension given as CSV, saving under
  // the name plan yields plan.csv.
  dialog.setDefaultSuffix(QtText(request.defaultExtension).toLower());
  // The second test keeps front() off an empty list. Both cases reach the module as the same empty
  // string, so it sees only that there is no file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace

// True says that a window function was found and has run, not that the user accepted the form.
bool QtModuleWindowPort::ShowModal(ModuleWindow& window) {
  for (const ModuleFormWindow& known : kModuleFormWindows)
    if (known.form == window.FormName()) {
      // The parent is asked for at each show, so the form goes over whatever window is current
      // then. Calling an empty std::function would throw, so an empty parent_ counts as no parent.
      known.show(window, parent_ ? parent_() : nullptr);
      return true;
    }
  return false;
}

// Ownership passes in with the argument whatever the outcome. A form without a row here is
// destroyed once the call is over, so after false the caller cannot offer the same object to
// ShowModal.
bool QtModuleWindowPort::ShowModeless(std::unique_ptr<ModuleWindow> window) {
  for (const ModelessFormWindow& known : kModelessFormWindows)
    if (known.form == window->FormName()) {
      // The name was compared before this move, and the return follows at once, so the loop never
      // calls FormName() through the emptied pointer.
      known.show(std::move(window), parent_ ? parent_() : nullptr);
      return true;
    }
  return false;
}

// Members are built in the order of their declaration, windows_ and excel_ before host_, and
// destroyed in reverse. The pointers host_ holds to the other two therefore stay valid for as long
// as host_ exists.
ProgramModuleServices::ProgramModuleServices(ApplicationContext& context, std::function<QWidget*()> parent)
    : windows_(std::move(parent)), excel_(context.Shell(), context.locale) {
  // These are addresses, not copies: the prompt belongs to the context, the other two are members
  // of this object. A copied ProgramModuleServices would carry pointers into the first one, which
  // the deleted copy operations rule out.
  host_.prompt = &context.Prompt();
  host_.excel = &excel_;
  host_.windows = &windows_;
  host_.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  // Pending events are handled inside the module's call, so user actions and timers can run before
  // it returns. A module that calls this has to expect plans and windows to have changed
  // afterwards.
  host_.processMessages = [] { QCoreApplication::processEvents(); };
  // The parent parameter was moved into windows_ by the initializer list, so it is fetched back
  // from there. The lambda keeps its own copy of the function and asks it for the window only when
  // a dialog opens.
  host_.chooseOpenFile = [parent = windows_.Parent()](const ModuleFileRequest& request) {
    return ChooseModuleFile(parent ? parent() : nullptr, request, std::string(), false);
  };
  // Unlike the chooser above, this one lets the module name the starting folder and pick between
  // opening and saving.
  host_.chooseFileIn = [parent = windows_.Parent()](const ModuleFileRequest& request, const std::string& folder,
                                                    bool save) {
    return ChooseModuleFile(parent ? parent() : nullptr, request, folder, save);
  };
  // Read from the options at each call, so a plan folder changed while the program runs is picked
  // up.
  host_.plansFolder = [&context] { return context.options.planPath; };
  // The path is taken as a local file, so a web address passed here would not be opened as one.
  host_.openPage = [](const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QtText(path)));
  };
  host_.showHelpTopic = [&context](const std::string& topic) { return ShowHelpTopic(context, topic); };
  // The stored batch program is read from the profile on each call, because the ini path is worked
  // out from it; a path kept from an earlier call could belong to another program.
  host_.mallorIniPath = [&context] {
    return MallorIniPath(context, StoredMallorBatchProgram(context.GetProfile())).string();
  };
  host_.findMallorBatchProgram = [&context] { return LocateMallorBatchProgram(context); };
  // Installed last, so a module that asks for the host finds the fields above already filled. The
  // command runner is not among them: it arrives separately through SetCommandRunner.
  SetModuleHost(&host_);
}

ProgramModuleServices::~ProgramModuleServices() {
  // Clears the global pointer only while it still refers to this object. If services A and then B
  // are built, B's host is the current one, and destroying A must not take it away from the
  // modules.
  if (CurrentModuleHost() == &host_) SetModuleHost(nullptr);
}

}  // namespace quel
