/*
 * Acts as Microsoft Project towards the add-in: a task sheet, menus and a tool bar over automation
 * objects that hold the active project. Add-in commands arrive as table rows and run dialogs on
 * those objects, while the file commands load, save and close the project. FillTaskSheet() redraws
 * the sheet from the project, and edited task names are the one thing the sheet writes back.
 * modified_ records unsaved changes from both sides. Menus and tool bar are built from a command
 * bar model shared with the add-in, so they must be rebuilt after it connects.
 */
#include "companions/msp_addin/ui/msp_host_window.h"

#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QTableWidget>
#include <QThread>
#include <QToolBar>

#include <chrono>

#include "companions/common/ui/frm_progress.h"
#include "companions/common/ui/frm_text_progress.h"
#include "companions/msp_addin/addin_messages.h"
#include "companions/msp_addin/addin_settings.h"
#include "companions/msp_addin/open_in_main_program.h"
#include "companions/msp_addin/schedule_checker/schedule_checker.h"
#include "companions/msp_addin/progress_wizard/progress_wizard_command.h"
#include "companions/msp_addin/planning_units/planning_units.h"
#include "companions/msp_addin/risk_views.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/ui/frm_bk.h"
#include "companions/msp_addin/ui/frm_wizard.h"
#include "companions/msp_addin/ui/frm_open_quelly_opt.h"
#include "companions/msp_addin/ui/frm_planning_units.h"
#include "companions/msp_addin/ui/frm_quick_risk.h"
#include "companions/msp_addin/ui/frm_schedule_checker.h"
#include "companions/msp_addin/ui/addin_faces.h"
#include "exchange/msproject/facade/msp_task_fields.h"
#include "platform/automation/dispatch.h"

namespace quel {

namespace {

// The columns shown while no template table is applied. "Name" must keep this spelling, because
// the sheet compares with it to decide which cells can be edited.
const char* const kSheetFields[] = {"ID", "Name", "Duration", "Start", "Finish"};
// Project XML has no keywords text: the add-in's options travel in an
// element of its own namespace, which the stand-in keeps as it is.
constexpr char kKeywordsElement[] = "qra:Keywords";
// The prefix in the element's name means nothing without this declaration, so SetProjectKeywords()
// adds both when it creates the element.
constexpr char kKeywordsNamespaceAttribute[] = "xmlns:qra";
constexpr char kKeywordsNamespace[] = "urn:quellarion:msproject-addin";
constexpr char kHostTitle[] = "Microsoft Project";

// A column's title: the alias the global template gives a custom field,
// else the field's name.
std::string SheetColumnTitle(std::string_view field, const MspTemplate& global) {
  // Only a custom field is looked up for an alias. A built-in field such as Start, an unknown name
  // and a custom field with no alias show the field text itself.
  if (const MspTaskField* known = FindMspTaskFieldByName(field); known && IsMspCustomField(*known)) {
    const std::string alias = global.AliasOf(known->constant);
    if (!alias.empty())
      return alias;
  }
  return std::string(field);
}

// A task's field as Microsoft Project writes it ("5 days", "Yes"); empty for
// a field the stand-in does not know.
std::string SheetCellText(Dispatch& task, std::string_view field) {
  const MspTaskField* known = FindMspTaskFieldByName(field);
  if (!known)
    return {};
  // GetField takes the field's number, not its name. A failed call gives an empty cell and no
  // message.
  const InvokeResult text = CallMember(task, "GetField", InvokeKind::Method, {Variant::I4(known->constant)});
  return Succeeded(text.hr) ? text.value.TextValue() : std::string();
}

int CurrentYear() {
  // year_month_day is built from whole days, so the time of day is cut off first. The clock counts
  // in UTC.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

// Waits with the progress window until the started program answers.
bool WaitWithProgress(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  frmProgress progress;
  progress.setWindowTitle(QStringLiteral("Varendel Risk Analysis"));
  // One step of the bar is 100 ms: a limit of 30 seconds gives a range of 300, and after 12.5
  // seconds the position is 125.
  progress.SetProgressRange(static_cast<int>(limit.count() / 100), QStringLiteral("Starting Varendel Risk Analysis..."));
  progress.show();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < limit.count()) {
    if (ready())
      return true;
    progress.SetPos(static_cast<int>(clock.elapsed() / 100));
    QThread::msleep(200);
  }
  // Asked once more after the limit, since the program may have answered during the last 200 ms
  // sleep. It also gives a limit of zero one try.
  return ready();
}

}  // namespace

// template_ is built from application_, and addin_ from prompt_, settings_ and addinFolder_.
// Members are built in the order the class declares them, not in the order of this list, so each
// must be declared before those that use it.
MspHostWindow::MspHostWindow(std::filesystem::path addinFolder, IPrompt* prompt)
    : addinFolder_(std::move(addinFolder)),
      prompt_(prompt ? *prompt : static_cast<IPrompt&>(ownPrompt_)),
      application_(MakeRef<MspApplication>()),
      template_(MakeRef<MspTemplateApplication>(Ref<Dispatch>(application_.Get()))),
      addin_(prompt_, settings_, addinFolder_, [this](const AddinCommandRow& row) { RunAddinCommand(row); }) {
  ownPrompt_.SetParentWindow(this);
  setWindowTitle(QStringLiteral("Microsoft Project"));
  resize(900, 560);
  sheet_ = new QTableWidget(0, 0, this);
  sheet_->verticalHeader()->hide();
  sheet_->horizontalHeader()->setStretchLastSection(true);
  setCentralWidget(sheet_);
  connect(sheet_, &QTableWidget::cellChanged, this, &MspHostWindow::OnTaskNameEdited);
  BuildHostMenus();
  ShowCommandBars();
}

// closeEvent() disconnects a window that is closed; this covers one destroyed without closing. The
// test keeps the add-in from being disconnected twice.
MspHostWindow::~MspHostWindow() {
  if (addin_.IsConnected())
    addin_.AddinInstance_OnDisconnection();
}

void MspHostWindow::BuildHostMenus() {
  fileMenu_ = new QMenu(QStringLiteral("&File"), this);
  fileMenu_->addAction(QStringLiteral("&New"), this, [this] { NewProject(); });
  fileMenu_->addAction(QStringLiteral("&Open..."), this, [this] { OpenProjectAsked(); });
  fileMenu_->addAction(QStringLiteral("&Save"), this, [this] { Save(); });
  fileMenu_->addAction(QStringLiteral("Save &As..."), this, [this] { SaveAs(); });
  fileMenu_->addAction(QStringLiteral("&Close"), this, [this] { CloseProject(); });
  fileMenu_->addSeparator();
  fileMenu_->addAction(QStringLiteral("E&xit"), this, [this] { close(); });
  toolsMenu_ = new QMenu(QStringLiteral("&Tools"), this);
  toolsMenu_->addAction(QStringLiteral("Checks before opening..."), this, [this] { ShowOpenChecks(); });
  windowMenu_ = new QMenu(QStringLiteral("&Window"), this);
  windowMenu_->addAction(QStringLiteral("&Tool Bar"), this, [this] {
    if (addinToolBar_)
      addinToolBar_->setVisible(!addinToolBar_->isVisible());
  });
  helpMenu_ = new QMenu(QStringLiteral("&Help"), this);
  CommandBar& menuBar = bars_.ActiveMenuBar();
  // The model gets a popup for each host menu, so that the add-in's own menus can stand among
  // them. ShowCommandBars() knows these popups by their tags and puts in the Qt menus made above;
  // a new host menu therefore needs its tag there too, or it is drawn as an add-in menu.
  for (const char* tag : {"File", "Tools", "Window", "Help"}) {
    CommandBarControl& popup = menuBar.AddControl(ControlType::Popup, tag, 0, false);
    popup.tag = tag;
    popup.caption = std::string("&") + tag;
  }
}

void MspHostWindow::ShowCommandBars() {
  // The bar is emptied so that this method can run again when the model has changed. The host
  // menus belong to the window, survive this and are added back below.
  menuBar()->clear();
  for (const auto& control : bars_.ActiveMenuBar().Controls()) {
    if (control->type != ControlType::Popup || !control->visible)
      continue;
    if (control->tag == "File" || control->tag == "Tools" || control->tag == "Window" || control->tag == "Help") {
      menuBar()->addMenu(control->tag == "File"     ? fileMenu_
                         : control->tag == "Tools"  ? toolsMenu_
                         : control->tag == "Window" ? windowMenu_
                                                    : helpMenu_);
      continue;
    }
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(control->caption));
    for (const auto& button : control->popup->Controls()) {
      if (button->beginGroup)
        menu->addSeparator();
      QAction* action = menu->addAction(AddinFaceIcon(button->face), QString::fromStdString(button->caption));
      action->setEnabled(button->enabled);
      // The slot keeps a plain pointer into the model, so the control has to live as long as a
      // click on this action is possible. After controls are removed, this method must run again.
      const CommandBarControl* clicked = button.get();
      connect(action, &QAction::triggered, this, [this, clicked] { addin_.MenuBar_ButtonClick(*clicked); });
    }
  }
  // Only the first bar is shown: the loop breaks after one pass. Its Qt tool bar is made on the
  // first call and later only emptied and refilled, so it keeps its place in the window.
  for (const auto& bar : bars_.Bars()) {
    if (!addinToolBar_) {
      // A bar after the first row starts a row of its own.
      if (bar->rowIndex > 1)
        addToolBarBreak();
      addinToolBar_ = addToolBar(QString::fromStdString(bar->Name()));
      addinToolBar_->setObjectName(QString::fromStdString(bar->Name()));
      addinToolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    addinToolBar_->clear();
    for (const auto& button : bar->Controls()) {
      if (button->beginGroup)
        addinToolBar_->addSeparator();
      // An icon-only tool button without an icon shows its text, so the empty icon is what makes a
      // caption button readable.
      QAction* action = addinToolBar_->addAction(button->style == ButtonStyle::Caption ? QIcon() : AddinFaceIcon(button->face),
                                                 QString::fromStdString(button->caption));
      action->setToolTip(QString::fromStdString(button->caption));
      const CommandBarControl* clicked = button.get();
      connect(action, &QAction::triggered, this, [this, clicked] { addin_.ToolBar_ButtonClick(*clicked); });
    }
    addinToolBar_->setVisible(bar->visible);
    break;
  }
}

void MspHostWindow::closeEvent(QCloseEvent* event) {
  if (addin_.IsConnected()) {
    // Visibility and position go into the model before the disconnection, while the add-in still
    // has its bar. isHidden() tells whether the bar itself was hidden; isVisible() would also be
    // false whenever the window is not on screen.
    if (CommandBar* bar = addin_.ToolBar(); bar && addinToolBar_) {
      bar->visible = !addinToolBar_->isHidden();
      bar->left = addinToolBar_->x();
    }
    addin_.AddinInstance_OnDisconnection();
  }
  event->accept();
}

void MspHostWindow::RunAddinCommand(const AddinCommandRow& row) {
  switch (row.command) {
    case AddinCommand::OpenInMainProgram: {
      OpenInMainProgramPorts ports{*this, prompt_, WaitWithProgress};
      OpenInMainProgram(ports, addin_.Settings(), mainProgram_);
      break;
    }
    case AddinCommand::QuickRisk: {
      const std::shared_ptr<MspProjectData> project = Project();
      if (!project)
        break;
      AddinSettings settings;
      LoadAddinSettings(settings, addinFolder_, prompt_);
      // The application passed is template_, not application_: the dialog ends by showing a risk
      // view, and FillTaskSheet() reads the applied table from template_.
      frmQ4PQuickRisk dialog(Ref<Dispatch>(template_.Get()), application_->ProjectObject(project),
                             settings.profileKey, prompt_, this, this);
      // OK closes the dialog only after its percentages were accepted, so this result means the
      // estimates were handed to the project. Cancel leaves modified_ and the sheet alone.
      if (dialog.exec() == QDialog::Accepted) {
        modified_ = true;
        FillTaskSheet();
      }
      break;
    }
    case AddinCommand::ProgressWizard:
      RunWizard();
      break;
    case AddinCommand::DurationInputs:
    case AddinCommand::ProbabilisticInputs:
    case AddinCommand::Criticality:
    case AddinCommand::FiftyPercent:
    case AddinCommand::EightyPercent:
    case AddinCommand::FinishDates:
      // The row carries the view's name, so one branch serves all six commands. The sheet is
      // refilled because the applied table decides its columns.
      ShowRiskView(*template_, row.riskView);
      FillTaskSheet();
      break;
    case AddinCommand::About:
      ShowAbout(prompt_, CurrentYear());
      break;
    default:
      break;
  }
}

void MspHostWindow::ShowOpenChecks() {
  OpenCheckCommands commands;
  commands.planningUnits = [this] { RunPlanningUnits(); };
  commands.progressWizard = [this] { RunWizard(); };
  commands.scheduleChecker = [this] { RunScheduleCheck(); };
  frmOpenQuellyOpt dialog(std::move(commands), unattended_, this);
  dialog.exec();
}

void MspHostWindow::RunScheduleCheck() {
  const std::shared_ptr<MspProjectData> project = Project();
  // The add-in's settings as every one of its commands reads them first.
  AddinSettings settings;
  LoadAddinSettings(settings, addinFolder_, prompt_);
  // The empty members are the callbacks assigned below. They must be in place before the command
  // at the end runs, as it reaches the dialogs of this window through them.
  ScheduleCheckerPorts ports{prompt_, *shell_, settings.profileKey, {}, {}, {}, {}};
  ports.askOptions = [this](ScheduleCheckerOptions& options, bool& visibleOnly) {
    frmScheduleChecker dialog(settings_, prompt_, this);
    dialog.exec();
    // Both results are copied after Cancel as well; the returned value is what tells the two cases
    // apart. They are read here because the dialog is gone once the callback returns.
    options = dialog.Options();
    visibleOnly = dialog.VisibleTasksOnly();
    return !dialog.m_bCancel;
  };
  // The sheet shows every task of the project: no filter hides any.
  ports.visibleTasks = [this, project] { return ProjectTaskRows(*application_->ProjectObject(project)); };
  ports.showProgress = [this](const std::vector<std::string>& lines, const std::function<void(ITextProgress&)>& job) {
    frmTextProgress window(QStringLiteral("Schedule Checker Progress"), this);
    // The lines and the job go in before exec(), which blocks until the window ends.
    for (const std::string& line : lines)
      window.AddToDo(line);
    window.SetJob(job);
    window.exec();
  };
  ports.bookmark = [this](const std::vector<std::string>& bookmarks, Dispatch& plan) {
    frmBK window(this);
    window.Initialize(bookmarks, Ref<Dispatch>(&plan));
    window.exec();
    // Set whenever the bookmark window was shown, whatever the user did in it.
    modified_ = true;
  };
  // With no project open the command still runs and receives null for it.
  RunScheduleCheckerCommand(*this, ports, unattended_, Ref<Dispatch>(application_.Get()),
                            project ? application_->ProjectObject(project) : nullptr);
}

void MspHostWindow::RunPlanningUnits() {
  const std::shared_ptr<MspProjectData> project = Project();
  PlanningUnitsPorts ports{*this, prompt_, {}, UserLocale::FromEnvironment()};
  ports.show = [this](Ref<Dispatch> application, Ref<Dispatch> plan, const std::string& path) {
    frmPlanningUnitsWindow window(*this, prompt_, this);
    window.Initialise(std::move(application), std::move(plan), path);
    window.exec();
  };
  ShowPlanningUnits(ports, Ref<Dispatch>(template_.Get()), project ? application_->ProjectObject(project) : nullptr,
                    unattended_);
  // Refilled after every run, since ticked rows may have new durations.
  FillTaskSheet();
}

void MspHostWindow::RunWizard() {
  // Held so that it can be compared after the run. The same object then means the project was
  // changed in place and counts as modified; another one means it was loaded anew. Holding it also
  // keeps the old object alive, so a new project cannot appear at the same address and pass for
  // it.
  const std::shared_ptr<MspProjectData> before = Project();
  const bool ran = RunProgressWizard(
      *this, prompt_, *shell_, Ref<Dispatch>(application_.Get()), before ? application_->ProjectObject(before) : nullptr,
      [this](frmWizard& wizard) {
        frmWizardWindow window(wizard, this);
        window.ShowModal();
      },
      unattended_);
  if (!ran)
    return;
  // Cancel reopened the file: what the window shows is the file again.
  modified_ = Project() == before;
  FillTaskSheet();
}

std::shared_ptr<MspProjectData> MspHostWindow::Project() const { return application_->ActiveProject(); }

bool MspHostWindow::OpenProject(const std::filesystem::path& file) {
  std::string error;
  // On failure modified_ and the sheet stay as they were. An empty error text is replaced by one
  // that names the file.
  if (!application_->OpenFile(file, error)) {
    ShowAddinMessage(prompt_, error.empty() ? "The file '" + file.string() + "' could not be opened." : error,
                     PromptIcon::Error, PromptButtons::Ok, kHostTitle);
    return false;
  }
  modified_ = false;
  FillTaskSheet();
  return true;
}

void MspHostWindow::NewProject() {
  // The result is not looked at: the sheet is redrawn from whatever project is active afterwards.
  CallMember(*application_, "FileNew", InvokeKind::Method);
  modified_ = false;
  FillTaskSheet();
}

void MspHostWindow::OpenProjectAsked() {
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                                    QStringLiteral("Project XML (*.xml);;All Files (*)"));
  if (!file.isEmpty())
    OpenProject(file.toStdString());
}

void MspHostWindow::CloseProject() {
  if (!Project())
    return;
  CallMember(*application_, "FileClose", InvokeKind::Method, {Variant::I4(0)});
  modified_ = false;
  FillTaskSheet();
}

void MspHostWindow::FillTaskSheet() {
  // Each setItem() below fires cellChanged. Without this flag OnTaskNameEdited() would write the
  // texts straight back into the project and mark it modified.
  filling_ = true;
  const std::shared_ptr<MspProjectData> project = Project();
  if (!project)
    template_->ClearAppliedTable();
  // Holds the field name behind each column, because a header may show an alias instead.
  // OnTaskNameEdited() uses it to find out what was edited.
  sheetFields_.clear();
  QStringList headers;
  const std::optional<MspTemplateTable>& table = template_->AppliedTable();
  if (table) {
    const MspTemplate& global = template_->GlobalTemplate().Content();
    for (const MspTemplateColumn& column : table->columns) {
      sheetFields_.push_back(column.field);
      headers << QString::fromStdString(SheetColumnTitle(column.field, global));
    }
  } else {
    for (const char* field : kSheetFields) {
      sheetFields_.emplace_back(field);
      headers << QString::fromLatin1(field);
    }
  }
  // clear() takes the headers away as well, so the labels follow it. They also follow the column
  // count, because labels beyond the existing columns are dropped.
  sheet_->clear();
  sheet_->setColumnCount(static_cast<int>(sheetFields_.size()));
  sheet_->setHorizontalHeaderLabels(headers);
  const int rows = project ? project->TaskCount() : 0;
  sheet_->setRowCount(rows);
  const Ref<Dispatch> tasks = project ? MspObjectOf(*application_->ProjectObject(project), "Tasks") : nullptr;
  for (int row = 0; row < rows; ++row) {
    // Sheet rows count from 0 and tasks from 1, so row 4 shows task 5. A negative record means no
    // task at that position; its row stays, empty and locked, and the tasks after it keep their
    // places.
    const int record = project->TaskRecordAt(row + 1);
    const Ref<Dispatch> task = record < 0 ? nullptr : MspItem(*tasks, row + 1);
    for (int column = 0; column < static_cast<int>(sheetFields_.size()); ++column) {
      const std::string& field = sheetFields_[static_cast<std::size_t>(column)];
      const std::string text = task ? SheetCellText(*task, field) : std::string();
      auto* item = new QTableWidgetItem(QString::fromStdString(text));
      // Only the name of an existing task can be edited, which is exactly what OnTaskNameEdited()
      // accepts.
      if (field != "Name" || record < 0)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      sheet_->setItem(row, column, item);
    }
  }
  setWindowTitle(project ? QStringLiteral("Microsoft Project - %1").arg(QString::fromStdString(project->Name()))
                         : QStringLiteral("Microsoft Project"));
  filling_ = false;
}

void MspHostWindow::OnTaskNameEdited(int row, int column) {
  const std::shared_ptr<MspProjectData> project = Project();
  if (filling_ || !project || column < 0 || static_cast<std::size_t>(column) >= sheetFields_.size() ||
      sheetFields_[static_cast<std::size_t>(column)] != "Name")
    return;
  const int record = project->TaskRecordAt(row + 1);
  if (record < 0)
    return;
  // Written directly into the task's record, without an automation call. The cell already shows
  // the new text, so the sheet needs no refill.
  SetChildText(project->TaskRecord(record), "Name", sheet_->item(row, column)->text().toStdString());
  modified_ = true;
}

bool MspHostWindow::HasActiveProject() { return Project() != nullptr; }

// No value means that no project is open; an empty text means a project without stored keywords.
std::optional<std::string> MspHostWindow::ProjectKeywords() {
  const std::shared_ptr<MspProjectData> project = Project();
  if (!project)
    return std::nullopt;
  const XmlElement* keywords = project->File().Root().FindChild(kKeywordsElement);
  return keywords ? keywords->text : std::string();
}

bool MspHostWindow::SetProjectKeywords(const std::string& keywords) {
  const std::shared_ptr<MspProjectData> project = Project();
  if (!project)
    return false;
  XmlElement& root = project->File().Root();
  XmlElement* element = root.FindChild(kKeywordsElement);
  if (!element) {
    element = &root.AppendChild(kKeywordsElement);
    element->SetAttribute(kKeywordsNamespaceAttribute, kKeywordsNamespace);
  }
  // Compared first, so that storing the same text again does not mark the project as modified.
  if (element->text != keywords) {
    element->text = keywords;
    modified_ = true;
  }
  return true;
}
long MspHostWindow::TaskCount() { return Project() ? Project()->TaskCount() : 0; }

// Also empty when the project's full name has no folder part. Save() takes that as a project
// without a file and turns to SaveAs().
std::string MspHostWindow::FolderPath() {
  return Project() ? Project()->FullName().parent_path().string() : std::string();
}

std::string MspHostWindow::FullName() { return Project() ? Project()->FullName().string() : std::string(); }

// Two tests follow, because neither covers the other: the owner's write bit shows a file marked
// read-only even to a superuser, for whom access() succeeds, and access() finds a file that this
// user may not write although its owner may.
bool MspHostWindow::ReadOnly() {
  const std::string file = FullName();
  std::error_code error;
  // This overload reports through error instead of throwing. No project, a missing file and one
  // that cannot be examined all count as not read-only.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (file.empty() || error || !std::filesystem::exists(status))
    return false;
  // The file's own write permission, as a file manager shows it.
  return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none ||
         ::access(file.c_str(), W_OK) != 0;
}

void MspHostWindow::SaveAs() {
  if (!Project())
    return;
  // An answer set beforehand takes the place of the file dialog.
  std::filesystem::path file = saveAsAnswer_;
  if (file.empty()) {
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), QString(),
                                                        QStringLiteral("Project XML (*.xml)"));
    if (chosen.isEmpty())
      return;
    file = chosen.toStdString();
  }
  // The call can succeed and still return false, so both are tested before modified_ is cleared.
  // Save() relies on that flag, as this method returns nothing.
  const InvokeResult saved = CallMember(*application_, "FileSaveAs", InvokeKind::Method, {Variant::Text(file.string())});
  if (Succeeded(saved.hr) && saved.value.BoolValue())
    modified_ = false;
  FillTaskSheet();
}

bool MspHostWindow::Save() {
  const std::shared_ptr<MspProjectData> project = Project();
  if (!project)
    return false;
  // SaveAs() gives no result, so success is read from the state it leaves: the flag cleared and a
  // folder known. Both are needed, since an unchanged new project has a clear flag even when the
  // dialog was cancelled.
  if (FolderPath().empty()) {
    SaveAs();
    return !modified_ && !FolderPath().empty();
  }
  std::string error;
  // On failure the method returns before modified_ is cleared, so the changes still count as
  // unsaved.
  if (!project->File().Save(project->FullName(), error)) {
    ShowAddinMessage(prompt_, error, PromptIcon::Error, PromptButtons::Ok, kHostTitle);
    return false;
  }
  modified_ = false;
  return true;
}

void MspHostWindow::RestoreHostWindow() {
  // Read before the window is minimised, so that a maximised window comes back maximised. Passing
  // through the minimised state makes the window manager restore the window, where raise() alone
  // may be ignored.
  const Qt::WindowStates state = windowState();
  show();
  setWindowState(Qt::WindowMinimized);
  setWindowState(state);
  raise();
}

}  // namespace quel
