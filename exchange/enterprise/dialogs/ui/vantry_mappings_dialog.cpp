#include "exchange/enterprise/dialogs/ui/vantry_mappings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>

#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/definitions/ui/definition_save_dialog.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "document/files/native/native_file_header.h"
#include "exchange/string_ids.h"
#include "platform/outside_program.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/widgets/tab_stop_list.h"

namespace quel::enterprise {
namespace {

constexpr int kNoAnswer = 7;
// Both lists line up their "field\t-->  field" lines at these stops.
constexpr int kListTabStopUnits = 120;

QString VantryDialogText(const std::string& text) { return QString::fromStdString(text); }

// A sorted drop-down list whose items carry their values; nothing chosen.
QComboBox* MakeVantryChoiceBox(QWidget* parent, const std::vector<MappingChoice>& choices) {
  auto* box = new QComboBox(parent);
  for (const MappingChoice& choice : choices) box->addItem(VantryDialogText(choice.text), choice.value);
  box->setCurrentIndex(-1);
  return box;
}

}  // namespace

CVantryJMappingsUDFDlg::CVantryJMappingsUDFDlg(VantryMappingsModel& model, CBrenmoDoc& plan, QWidget* parent)
    : QDialog(parent), model_(model), plan_(plan) {
  setWindowTitle(QStringLiteral("Varendel Mappings"));
  const std::string message = model_.Load();

  auto* tasks = new QGroupBox(QStringLiteral("Task Mappings"), this);
  auto* taskGrid = new QGridLayout(tasks);
  taskGrid->addWidget(new QLabel(QStringLiteral("Quellarion field"), tasks), 0, 0);
  taskGrid->addWidget(new QLabel(QStringLiteral("Varendel field"), tasks), 0, 2);
  taskList_ = new QListWidget(tasks);
  SetListTabStops(*taskList_, kListTabStopUnits);
  taskGrid->addWidget(taskList_, 1, 0, 1, 3);
  planField_ = MakeVantryChoiceBox(tasks, model_.PlanFields());
  activityField_ = MakeVantryChoiceBox(tasks, model_.ActivityFields());
  taskGrid->addWidget(planField_, 2, 0);
  taskGrid->addWidget(new QLabel(QStringLiteral("-->"), tasks), 2, 1);
  taskGrid->addWidget(activityField_, 2, 2);
  auto* addTask = new QPushButton(QStringLiteral("&Add"), tasks);
  auto* removeTask = new QPushButton(QStringLiteral("Re&move"), tasks);
  taskGrid->addWidget(addTask, 3, 0, Qt::AlignLeft);
  taskGrid->addWidget(removeTask, 3, 2, Qt::AlignLeft);

  auto* project = new QGroupBox(QStringLiteral("Project Mappings"), this);
  auto* projectGrid = new QGridLayout(project);
  projectList_ = new QListWidget(project);
  SetListTabStops(*projectList_, kListTabStopUnits);
  projectGrid->addWidget(projectList_, 0, 0, 1, 3);
  resultCode_ = MakeVantryChoiceBox(project, model_.ResultCodes());
  projectField_ = MakeVantryChoiceBox(project, model_.ProjectFields());
  projectGrid->addWidget(resultCode_, 1, 0);
  projectGrid->addWidget(new QLabel(QStringLiteral("-->"), project), 1, 1);
  projectGrid->addWidget(projectField_, 1, 2);
  auto* addProject = new QPushButton(QStringLiteral("&Add"), project);
  auto* removeProject = new QPushButton(QStringLiteral("Re&move"), project);
  projectGrid->addWidget(addProject, 2, 0, Qt::AlignLeft);
  projectGrid->addWidget(removeProject, 2, 2, Qt::AlignLeft);
  projectControls_[0] = addProject;
  projectControls_[1] = removeProject;
  projectControls_[2] = resultCode_;
  projectControls_[3] = projectField_;

  applyToNew_ = new QCheckBox(QStringLiteral("&Apply settings to all new plans"), this);
  auto* left = new QVBoxLayout;
  left->addWidget(tasks, 2);
  left->addWidget(project, 1);
  left->addWidget(applyToNew_);

  auto* updateNow = new QPushButton(QStringLiteral("&Update Now"), this);
  updateNow->setDefault(true);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* load = new QPushButton(QStringLiteral("&Load..."), this);
  auto* save = new QPushButton(QStringLiteral("&Save..."), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  auto* right = new QVBoxLayout;
  for (QPushButton* button : {updateNow, ok, cancel}) right->addWidget(button);
  right->addSpacing(24);
  right->addWidget(load);
  right->addWidget(save);
  right->addStretch(1);
  right->addWidget(help);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  connect(addTask, &QPushButton::clicked, this, &CVantryJMappingsUDFDlg::OnAddTaskMapping);
  connect(removeTask, &QPushButton::clicked, this, &CVantryJMappingsUDFDlg::OnRemoveTaskMapping);
  connect(addProject, &QPushButton::clicked, this, &CVantryJMappingsUDFDlg::OnAddProjectMapping);
  connect(removeProject, &QPushButton::clicked, this, &CVantryJMappingsUDFDlg::OnRemoveProjectMapping);
  connect(updateNow, &QPushButton::clicked, this, &CVantryJMappingsUDFDlg::OnUpdateNow);
  connect(ok, &QPushButton::clicked, this, &CVantryJMappingsUDFDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CVantryJMappingsUDFDlg::reject);
  connect(load, &QPushButton::clicked, this, &CVantryJMappingsUDFDlg::OnLoadMappings);
  connect(save, &QPushButton::clicked, this, &CVantryJMappingsUDFDlg::OnSaveMappings);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(plan_.Context(), "dlgf_UpdateVantry.html"); });

  ShowLists(-1, -1);
  if (!model_.ProjectPartEnabled()) {
    for (QWidget* control : projectControls_) control->setEnabled(false);
    projectList_->setEnabled(false);
  }
  if (!message.empty()) QMessageBox::warning(this, windowTitle(), VantryDialogText(message));
}

void CVantryJMappingsUDFDlg::ShowLists(int taskRow, int projectRow) {
  taskList_->clear();
  for (const std::string& line : model_.TaskLines()) taskList_->addItem(VantryDialogText(line));
  taskList_->setCurrentRow(taskRow);
  projectList_->clear();
  for (const std::string& line : model_.ProjectLines()) projectList_->addItem(VantryDialogText(line));
  projectList_->setCurrentRow(projectRow);
}

void CVantryJMappingsUDFDlg::OnAddTaskMapping() {
  if (planField_->currentIndex() < 0 || activityField_->currentIndex() < 0) return;
  model_.AddTaskMapping(planField_->currentData().toInt(), activityField_->currentData().toInt());
  ShowLists(static_cast<int>(model_.TaskLines().size()) - 1, projectList_->currentRow());
}

void CVantryJMappingsUDFDlg::OnRemoveTaskMapping() {
  if (taskList_->currentRow() < 0) return;
  ShowLists(model_.RemoveTaskMapping(taskList_->currentRow()), projectList_->currentRow());
}

void CVantryJMappingsUDFDlg::OnAddProjectMapping() {
  if (resultCode_->currentIndex() < 0 || projectField_->currentIndex() < 0) return;
  model_.AddProjectMapping(resultCode_->currentData().toInt(), projectField_->currentData().toInt());
  ShowLists(taskList_->currentRow(), static_cast<int>(model_.ProjectLines().size()) - 1);
}

void CVantryJMappingsUDFDlg::OnRemoveProjectMapping() {
  if (projectList_->currentRow() < 0 || !model_.ProjectPartEnabled()) return;
  ShowLists(taskList_->currentRow(), model_.RemoveProjectMapping(projectList_->currentRow()));
}

void CVantryJMappingsUDFDlg::OnSaveMappings() {
  CDocFileDlg dialog(plan_.Context(), DocTypeEnterpriseMapping, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::filesystem::path path = dialog.GetDefinitionPath();
  errno = 0;
  if (!model_.SaveMappingFile(path))
    GetFileExceptionText(plan_.Context(), CFileException::FromErrno(errno != 0 ? errno : EIO, path.string()), true,
                         false);
}

void CVantryJMappingsUDFDlg::OnLoadMappings() {
  CDocFileSelectorDlg dialog(plan_.Context(), DocTypeEnterpriseMapping, {}, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::filesystem::path path = dialog.GetSelectedPath();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    GetFileExceptionText(plan_.Context(), CFileException::FromErrno(ENOENT, path.string()), true, false);
    return;
  }
  // A file that cannot be read leaves both lists as they were.
  if (!model_.LoadMappingFile(path)) {
    QMessageBox::warning(this, windowTitle(), VantryDialogText(LoadResString(7400)));
    return;
  }
  ShowLists(-1, -1);
}

void CVantryJMappingsUDFDlg::OnUpdateNow() {
  CDontTellMeAgainDlg warning(plan_.Context(), QStringLiteral("Varendel Update"),
                              VantryDialogText(LoadResString(kStrVantryUpdateWarning)),
                              QStringLiteral("VantryUpdateWarning"), 4, this);
  if (warning.DoModal() == kNoAnswer) return;
  model_.SaveDefaults(applyToNew_->isChecked());
  done(kVantryUpdateNow);
}

void CVantryJMappingsUDFDlg::accept() {
  model_.SaveDefaults(applyToNew_->isChecked());
  QDialog::accept();
}

}  // namespace quel::enterprise
