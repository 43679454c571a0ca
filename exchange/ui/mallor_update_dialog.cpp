/*
 * Edits the mappings between plan fields and the older planner's items, and runs the update on
 * request. The widgets only mirror MallorUpdateModel: a slot passes the user's action to the model
 * and then redraws the affected part from it. Update Now prepares the batch file, starts the
 * outside program, waits in a nested event loop and finally accepts the dialog. As that loop keeps
 * delivering events, waiting_ makes the other slots return at once, and turns reject() into a
 * request to stop waiting.
 */
#include "exchange/ui/mallor_update_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/app/wait_cursor_scope.h"
#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_shell.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "exchange/olderplanner/mallor_batch_program.h"
#include "exchange/string_ids.h"
#include "exchange/ui/mallor_progress_window.h"
#include "exchange/ui/mapping_file_dialogs.h"
#include "platform/file_dialog_system.h"
#include "platform/outside_program.h"

namespace quel {
namespace {

// How often the wait asks whether the batch program has ended.
constexpr int kBatchProgramPollMs = 50;
// Characters the field and item lists show without widening.
constexpr int kMallorListWidth = 24;

QString MallorDialogText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The model is filled before ShowLists() reads it, and the widgets must all exist by then.
CMallorUpdateDlg::CMallorUpdateDlg(CBrenmoDoc& plan, QWidget* parent) : QDialog(parent), plan_(plan), model_(plan) {
  setWindowTitle(QStringLiteral("Varendel Mappings"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;

  mappings_ = new QGroupBox(QStringLiteral("Task Mappings"), this);
  auto* grid = new QGridLayout(mappings_);
  grid->addWidget(new QLabel(QStringLiteral("Quellarion field"), mappings_), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Varendel Activity Codes"), mappings_), 0, 2);
  rows_ = new QListWidget(mappings_);
  grid->addWidget(rows_, 1, 0, 1, 3);
  fields_ = new QComboBox(mappings_);
  items_ = new QComboBox(mappings_);
  for (QComboBox* list : {fields_, items_}) list->setMinimumContentsLength(kMallorListWidth);
  grid->addWidget(fields_, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("-->"), mappings_), 2, 1);
  grid->addWidget(items_, 2, 2);
  auto* rowButtons = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("&Add"), mappings_);
  remove_ = new QPushButton(QStringLiteral("&Remove"), mappings_);
  rowButtons->addWidget(add_);
  rowButtons->addWidget(remove_);
  rowButtons->addStretch(1);
  grid->addLayout(rowButtons, 3, 0, 1, 3);
  left->addWidget(mappings_);

  target_ = new QGroupBox(QStringLiteral("Target Project"), this);
  auto* targetGrid = new QGridLayout(target_);
  path_ = new QLineEdit(target_);
  path_->setReadOnly(true);
  project_ = new QLineEdit(target_);
  project_->setReadOnly(true);
  browse_ = new QPushButton(QStringLiteral("Browse..."), target_);
  targetGrid->addWidget(new QLabel(QStringLiteral("Path:"), target_), 0, 0);
  targetGrid->addWidget(path_, 0, 1);
  targetGrid->addWidget(new QLabel(QStringLiteral("Project:"), target_), 1, 0);
  targetGrid->addWidget(project_, 1, 1);
  targetGrid->addWidget(browse_, 1, 2);
  left->addWidget(target_);
  applyToNew_ = new QCheckBox(QStringLiteral("&Apply settings to all new plans"), this);
  left->addWidget(applyToNew_);
  layout->addLayout(left, 1);

  auto* buttons = new QVBoxLayout;
  updateNow_ = new QPushButton(QStringLiteral("&Update Now"), this);
  // Enter therefore starts the update; OK, which stores the settings without running it, has to be
  // chosen itself.
  updateNow_->setDefault(true);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  load_ = new QPushButton(QStringLiteral("&Load..."), this);
  save_ = new QPushButton(QStringLiteral("&Save..."), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  for (QPushButton* button : {updateNow_, ok, cancel, load_, save_, help}) buttons->addWidget(button);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  connect(add_, &QPushButton::clicked, this, &CMallorUpdateDlg::OnAdd);
  connect(remove_, &QPushButton::clicked, this, &CMallorUpdateDlg::OnRemove);
  connect(updateNow_, &QPushButton::clicked, this, &CMallorUpdateDlg::OnUpdateNow);
  connect(ok, &QPushButton::clicked, this, &CMallorUpdateDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CMallorUpdateDlg::reject);
  connect(load_, &QPushButton::clicked, this, &CMallorUpdateDlg::OnLoad);
  connect(save_, &QPushButton::clicked, this, &CMallorUpdateDlg::OnSave);
  connect(browse_, &QPushButton::clicked, this, &CMallorUpdateDlg::OnBrowse);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(plan_.Context(), "dlgf_UpdateMallor.html"); });

  model_.FillLists();
  ShowLists();
}

// Redraws everything from the model and drops all selections. Both combo boxes are sorted for
// display, so each entry carries its own key as item data and its position must not be used as
// one.
void CMallorUpdateDlg::ShowLists() {
  fields_->clear();
  for (const auto& [name, id] : model_.FieldChoices()) fields_->addItem(MallorDialogText(name), id);
  fields_->model()->sort(0);
  // Filling an empty combo box selects its first entry; -1 undoes that, so OnAdd() does nothing
  // until the user has picked both a field and an item.
  fields_->setCurrentIndex(-1);
  items_->clear();
  const std::vector<std::string> texts = model_.ItemTexts();
  // The index stored is the one before sorting. Texts "Zone" and "Area" are shown as Area, Zone
  // with data 1 and 0, so picking Area hands the model index 1.
  for (std::size_t index = 0; index < texts.size(); ++index)
    items_->addItem(MallorDialogText(texts[index]), static_cast<int>(index));
  items_->model()->sort(0);
  items_->setCurrentIndex(-1);
  ShowRows(-1);
  path_->setText(MallorDialogText(model_.Folder()));
  project_->setText(MallorDialogText(model_.Project()));
}

// Rows stay in the model's order, unsorted, because OnRemove() uses the list position as the
// model's row number. A selection of -1 leaves no row current.
void CMallorUpdateDlg::ShowRows(int selected) {
  rows_->clear();
  for (int row = 0; row < static_cast<int>(model_.Rows().size()); ++row)
    rows_->addItem(MallorDialogText(model_.RowText(row)));
  rows_->setCurrentRow(selected);
}

void CMallorUpdateDlg::OnAdd() {
  if (waiting_ || fields_->currentIndex() < 0 || items_->currentIndex() < 0) return;
  // A row the model refuses changes nothing on screen. After a successful add the last row is
  // selected: with four rows, that is index 3.
  if (model_.AddRow(fields_->currentData().toInt(), items_->currentData().toInt()))
    ShowRows(static_cast<int>(model_.Rows().size()) - 1);
}

void CMallorUpdateDlg::OnRemove() {
  if (waiting_ || rows_->currentRow() < 0) return;
  // RemoveRow() returns the row to select next, so the list is rebuilt with that selection.
  ShowRows(model_.RemoveRow(rows_->currentRow()));
}

void CMallorUpdateDlg::OnSave() {
  // Load and Save lie outside the two group boxes that OnUpdateNow() disables, so only this test
  // holds them back during an update.
  if (waiting_) return;
  SaveMappingFileAsked(plan_.Context(), DocTypeOlderPlannerMapping, this,
                       [this](const std::filesystem::path& path) { return model_.SaveMappingFile(path); });
}

void CMallorUpdateDlg::OnLoad() {
  if (waiting_) return;
  const std::optional<std::filesystem::path> path =
      AskMappingFileToLoad(plan_.Context(), DocTypeOlderPlannerMapping, this);
  // Nothing was chosen, so the mappings stay as they are and no message appears.
  if (!path) return;
  if (!model_.LoadMappingFile(*path)) {
    ShowDocumentMessage(plan_.Context(), LoadResString(kStrMallorMappingFileError));
    return;
  }
  // Only the rows are redrawn; the field and item lists keep their current choices.
  ShowRows(-1);
}

void CMallorUpdateDlg::OnBrowse() {
  if (waiting_) return;
  IPlanDocumentShell* shell = plan_.GetDocumentShell();
  IFileDialogSystem* dialogs = shell != nullptr ? shell->GetFileDialogSystem() : nullptr;
  // Without a document shell or its file dialogs there is nothing to ask with, and the button has
  // no effect.
  if (dialogs == nullptr) return;
  FileDialogRequest request;
  request.documentType = DocTypeOlderPlannerMapping;
  // Proposes the current project's own file: a project named PLAN gives PLANDIR.MALLOR in the
  // model's folder.
  request.fileName = (std::filesystem::path(model_.Folder()) / (model_.Project() + "DIR.MALLOR")).string();
  request.defaultExtension = "mallor";
  request.filter = LoadResString(kStrOlderPlannerFilter) + "|";
  const FileDialogAnswer answer = dialogs->Run(request);
  if (!answer.accepted || answer.paths.empty()) return;
  if (!model_.Browse(answer.paths.front())) {
    ShowDocumentMessage(plan_.Context(), LoadResString(kStrMallorInvalidPath));
    return;
  }
  // Another project can bring other items, so all lists are rebuilt along with the path and
  // project name.
  ShowLists();
}

void CMallorUpdateDlg::OnUpdateNow() {
  if (waiting_) return;
  // Windows that pump events (the warnings, the wait) must not start a
  // second update or change the rows meanwhile.
  waiting_ = true;
  // Cleared before each run, so that an Escape from an earlier wait cannot cut this one short.
  stopWaiting_ = false;
  mappings_->setEnabled(false);
  target_->setEnabled(false);
  ApplicationContext& context = plan_.Context();
  const MallorUpdateStart start = model_.PrepareUpdate();
  // The parent is this dialog's own parent, not the dialog itself: the dialog ends with the
  // update, and a child window would be destroyed with it before the warnings could be read.
  if (!start.warnings.empty()) ShowMallorUpdateWarnings(start.warnings, parentWidget());
  // When the batch file could not be written, the error is reported from the saved errno value and
  // no program is started. This path too goes on to accept() below.
  if (!start.written) {
    GetFileExceptionText(context, CFileException::FromErrno(start.writeError, start.batchFile.string()), true, false);
  } else {
    OutsideProgram program;
    if (StartMallorBatchProgram(context, start.program, start.batchFile, program)) WaitForBatchProgram(program);
  }
  mappings_->setEnabled(true);
  target_->setEnabled(true);
  // Must come before accept(), which returns without doing anything while waiting_ is set.
  waiting_ = false;
  accept();
}

// Polls the program on a timer inside a local event loop, so the windows keep repainting and
// Escape can arrive. An end is noticed at the next tick: a program that finishes 10 ms after one
// poll is seen about 40 ms later.
void CMallorUpdateDlg::WaitForBatchProgram(OutsideProgram& program) {
  WaitCursorScope cursor(plan_.Context());
  OutsideProgramResult result;
  QEventLoop loop;
  QTimer poll;
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (stopWaiting_ || program.HasEnded(result)) loop.quit();
  });
  poll.start(kBatchProgramPollMs);
  // A program that has already ended skips the loop. If Escape came before the wait began,
  // stopWaiting_ is already set and the first tick leaves the loop.
  if (!program.HasEnded(result)) loop.exec();
}

void CMallorUpdateDlg::accept() {
  // The OK button stays enabled during an update, so a click on it can arrive here from the nested
  // loop and must not close the dialog under OnUpdateNow().
  if (waiting_) return;
  model_.Ok(applyToNew_->isChecked());
  QDialog::accept();
}

void CMallorUpdateDlg::reject() {
  // The dialog stays open at this point. Once the loop ends, OnUpdateNow() goes on to accept(), so
  // stopping the wait still finishes through the model's Ok() and not its Cancel().
  if (waiting_) {
    stopWaiting_ = true;
    return;
  }
  model_.Cancel();
  QDialog::reject();
}

// Returns once the dialog is closed. No result is passed back, since accept() or reject() has told
// the model the outcome by then.
void ShowMallorUpdateDialog(CBrenmoDoc& plan, QWidget* parent) {
  CMallorUpdateDlg dialog(plan, parent);
  dialog.exec();
}

}  // namespace quel
