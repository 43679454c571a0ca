/*
 * Builds the mapping window in code, fills it from the model and sends each button back to the
 * model. The list is redrawn from the model after an add, a remove or a load, so its row numbers
 * can be handed back as positions in the model's mappings. OK and Update Now both store the
 * mappings and the two check boxes; Cancel closes without that step. Update Now then hides the
 * dialog and runs the update under a progress window that can outlive it.
 */
#include "exchange/msproject/ui/msp_update_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/native/native_file_header.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/string_ids.h"
#include "exchange/ui/mallor_progress_window.h"
#include "exchange/ui/mapping_file_dialogs.h"
#include "platform/outside_program.h"

namespace quel {
namespace {

// fromStdString reads the bytes as UTF-8, so the model's texts have to come in that encoding.
QString MspDialogText(const std::string& text) { return QString::fromStdString(text); }

// The add-in companion is the Microsoft Project with a window here.
void OpenInMspCompanion(ApplicationContext& context, const std::string& file) {
  // Opening the project is an extra after the update: when the program folder holds no companion,
  // the function returns without a message.
  const std::filesystem::path program = context.m_strProgramFolder / "MspRiskAddin";
  std::error_code error;
  // The overload with an error code does not throw; a failed lookup gives false and counts as no
  // companion.
  if (!std::filesystem::exists(program, error)) return;
  OutsideProgram companion;
  std::string problem;
  companion.Start(program, {file}, problem);
}

}  // namespace

CMSPUpdateDlg::CMSPUpdateDlg(CBrenmoDoc& plan, QWidget* parent) : QDialog(parent), plan_(plan), model_(plan) {
  setWindowTitle(QStringLiteral("Microsoft Project Mappings"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* fileRow = new QHBoxLayout;
  file_ = new QLineEdit(this);
  file_->setReadOnly(true);
  fileRow->addWidget(new QLabel(QStringLiteral("File to update:"), this));
  fileRow->addWidget(file_, 1);
  left->addLayout(fileRow);

  auto* group = new QGroupBox(QStringLiteral("Task Mappings"), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Quellarion field"), group), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Microsoft Task Codes"), group), 0, 2);
  mappings_ = new QListWidget(group);
  grid->addWidget(mappings_, 1, 0, 1, 3);
  planFields_ = new QComboBox(group);
  mspFields_ = new QComboBox(group);
  grid->addWidget(planFields_, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("-->"), group), 2, 1);
  grid->addWidget(mspFields_, 2, 2);
  auto* rowButtons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("&Add"), group);
  auto* remove = new QPushButton(QStringLiteral("&Remove"), group);
  openAfter_ = new QCheckBox(QStringLiteral("Open project in MSP after Update"), group);
  rowButtons->addWidget(add);
  rowButtons->addWidget(remove);
  rowButtons->addWidget(openAfter_);
  rowButtons->addStretch(1);
  grid->addLayout(rowButtons, 3, 0, 1, 3);
  left->addWidget(group);
  applyToNew_ = new QCheckBox(QStringLiteral("&Apply settings to all new plans"), this);
  left->addWidget(applyToNew_);
  layout->addLayout(left, 1);

  auto* buttons = new QVBoxLayout;
  auto* updateNow = new QPushButton(QStringLiteral("&Update Now"), this);
  // Enter starts the update unless another button has the focus.
  updateNow->setDefault(true);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* load = new QPushButton(QStringLiteral("L&oad..."), this);
  auto* save = new QPushButton(QStringLiteral("S&ave..."), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  auto* advanced = new QPushButton(QStringLiteral("Advanced..."), this);
  advanced->hide();
  for (QPushButton* button : {updateNow, ok, cancel, load, save, help, advanced}) buttons->addWidget(button);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  connect(add, &QPushButton::clicked, this, &CMSPUpdateDlg::OnAddMapping);
  connect(remove, &QPushButton::clicked, this, &CMSPUpdateDlg::OnRemoveMapping);
  connect(updateNow, &QPushButton::clicked, this, &CMSPUpdateDlg::OnUpdateNow);
  // This runs the override below, which stores the mappings; Cancel goes to the base reject, which
  // does not.
  connect(ok, &QPushButton::clicked, this, &CMSPUpdateDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CMSPUpdateDlg::reject);
  connect(load, &QPushButton::clicked, this, &CMSPUpdateDlg::OnLoadMappings);
  connect(save, &QPushButton::clicked, this, &CMSPUpdateDlg::OnSaveMappings);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(plan_.Context(), "dlgf_UpdateMSP.html"); });

  openAfter_->setChecked(MspUpdateModel::OpenAfterUpdateSetting(plan));
  // The callback must be in place before UpdateMSPFile runs. It captures the dialog, which owns
  // the model.
  model_.SetOpenInProject([this](const std::string& file) { OpenInMspCompanion(plan_.Context(), file); });
  model_.Load();
  // The id travels as item data because the sort below changes the row numbers: a field added
  // first may end up in row 7 and still give its own id.
  for (const auto& [name, id] : model_.PlanFields()) planFields_->addItem(MspDialogText(name), id);
  planFields_->model()->sort(0);
  // Adding to an empty combo box selects its first item, so the selection is cleared last.
  // OnAddMapping takes -1 as "nothing chosen".
  planFields_->setCurrentIndex(-1);
  for (const auto& [name, position] : model_.MspFields()) mspFields_->addItem(MspDialogText(name), position);
  mspFields_->model()->sort(0);
  mspFields_->setCurrentIndex(-1);
  file_->setText(MspDialogText(model_.Source()));
  ShowMappings(-1);
}

// Rebuilds the whole list in the order of the model's lines; -1 leaves no row selected.
void CMSPUpdateDlg::ShowMappings(int selected) {
  mappings_->clear();
  for (const std::string& line : model_.Lines()) mappings_->addItem(MspDialogText(line));
  mappings_->setCurrentRow(selected);
}

void CMSPUpdateDlg::OnAddMapping() {
  if (planFields_->currentIndex() < 0 || mspFields_->currentIndex() < 0) return;
  // A mapping the model refuses leaves the list and its selection alone. An accepted one becomes
  // the selected last row, row 2 of three.
  if (model_.AddMapping(planFields_->currentData().toInt(), mspFields_->currentData().toInt()))
    ShowMappings(static_cast<int>(model_.Items().size()) - 1);
}

void CMSPUpdateDlg::OnRemoveMapping() {
  if (mappings_->currentRow() < 0) return;
  // The model answers with the row to select after the removal.
  ShowMappings(model_.RemoveMapping(mappings_->currentRow()));
}

void CMSPUpdateDlg::OnSaveMappings() {
  SaveMappingFileAsked(plan_.Context(), DocTypeMspMapping, this,
                       [this](const std::filesystem::path& path) { return model_.SaveMappingFile(path); });
}

void CMSPUpdateDlg::OnLoadMappings() {
  const std::optional<std::filesystem::path> path = AskMappingFileToLoad(plan_.Context(), DocTypeMspMapping, this);
  // Without a path the present mappings stay as they are.
  if (!path) return;
  if (!model_.LoadMappingFile(*path)) {
    ReportMappingFileNotFound(plan_.Context(), *path);
    return;
  }
  ShowMappings(-1);
}

void CMSPUpdateDlg::OnUpdateNow() {
  // Read once, so the stored setting, the save and the update all follow the same choice.
  const bool openAfter = openAfter_->isChecked();
  model_.StoreMappings(applyToNew_->isChecked(), openAfter);
  // The plan is saved only when the project will be opened afterwards. A failed save is reported
  // and the update still runs.
  if (openAfter && !plan_.SavePlan()) ShowDocumentMessage(plan_.Context(), LoadResString(kStrMspPlanNotSaved));
  hide();
  auto log = std::make_shared<MallorProgressLog>();
  // The parent is the dialog's own parent, not the dialog, which ends with ShowMspUpdateDialog
  // while this window may stay open on its log. The log is shared for the same reason.
  progress_ = new CMallorImport(log, parentWidget());
  progress_->setWindowTitle(MspDialogText(LoadResString(kStrMspUpdatingData)));
  // One step for each mapping of each task and one more: 3 mappings and 40 tasks give a range of 0
  // to 121.
  progress_->Bar().setRange(0, static_cast<int>(model_.Items().size()) * plan_.GetTaskCount() + 1);
  if (!model_.Items().empty()) progress_->show();
  if (model_.UpdateMSPFile(*log, openAfter) != 0) {
    // The log stays on screen until the user closes it.
    progress_->CancelButton().setText(MspDialogText(LoadResString(kStrCloseButton)));
  } else {
    // A result of 0 leaves no log to keep open; the pointer is cleared so that ProgressWindow does
    // not return a deleted window.
    delete progress_;
    progress_ = nullptr;
  }
  // The base accept is called because the override would store the mappings a second time.
  QDialog::accept();
}

void CMSPUpdateDlg::accept() {
  model_.StoreMappings(applyToNew_->isChecked(), openAfter_->isChecked());
  QDialog::accept();
}

void ShowMspUpdateDialog(CBrenmoDoc& plan, QWidget* parent) {
  CMSPUpdateDlg dialog(plan, parent);
  dialog.exec();
}

}  // namespace quel
