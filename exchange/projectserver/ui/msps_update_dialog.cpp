/*
 * Lays out the mapping dialog from Qt widgets and passes edits on to the model, which holds the
 * mappings. The constructor makes the widgets, loads the model and then fills the choice lists,
 * since three of the four show the model's tables. Adding, removing or loading mappings changes
 * the model first and then redraws both lists through ShowLists, so a list's row number is also
 * the index of the model's item. Update Now stores the task mappings, runs the write-back and,
 * when that ends normally, closes through accept(), which stores both sets of mappings.
 */
#include "exchange/projectserver/ui/msps_update_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <memory>

#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text/code_conversions.h"
#include "document/brenmo_doc.h"
#include "document/definitions/ui/definition_save_dialog.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "document/files/native/native_file_header.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/string_ids.h"
#include "exchange/ui/mallor_progress_window.h"
#include "platform/outside_program.h"

namespace quel {
namespace {

QString MspsDialogText(const std::string& text) { return QString::fromStdString(text); }

// One group: its list, the two choices with "-->" between them, Add and Remove.
struct MspsMappingGroup {
  // All six pointers are borrowed: the widgets belong to Qt's parent chain, which deletes them
  // with the dialog.
  QGroupBox* box;
  QListWidget* list;
  QComboBox* from;
  QComboBox* to;
  QPushButton* add;
  QPushButton* remove;
};

// The row counter lets one layout serve both groups. With headings they take row 0, the list row
// 1, the choices row 2 and the buttons row 3; without them everything moves up by one. Only
// fromHeading is tested, so the two headings are given together or not at all.
MspsMappingGroup MakeMspsMappingGroup(QWidget* parent, const char* title, const char* fromHeading,
                                      const char* toHeading) {
  MspsMappingGroup group{new QGroupBox(QString::fromUtf8(title), parent), nullptr, nullptr, nullptr, nullptr, nullptr};
  auto* grid = new QGridLayout(group.box);
  int row = 0;
  if (fromHeading != nullptr) {
    grid->addWidget(new QLabel(QString::fromUtf8(fromHeading), group.box), row, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(toHeading), group.box), row, 2);
    ++row;
  }
  group.list = new QListWidget(group.box);
  grid->addWidget(group.list, row++, 0, 1, 3);
  group.from = new QComboBox(group.box);
  group.to = new QComboBox(group.box);
  grid->addWidget(group.from, row, 0);
  grid->addWidget(new QLabel(QStringLiteral("-->"), group.box), row, 1);
  grid->addWidget(group.to, row++, 2);
  auto* buttons = new QHBoxLayout;
  group.add = new QPushButton(QStringLiteral("&Add"), group.box);
  group.remove = new QPushButton(QStringLiteral("Re&move"), group.box);
  buttons->addWidget(group.add);
  buttons->addWidget(group.remove);
  buttons->addStretch(1);
  grid->addLayout(buttons, row, 0, 1, 3);
  return group;
}

// Each entry's number travels as the item's data, so it survives the sort by name. Entries "Risk"
// (0) and "Cost" (1) are shown as Cost, Risk, and picking Cost still yields 1. Handlers must
// therefore read currentData(), not currentIndex(), to learn what was chosen.
void FillMspsChoices(QComboBox& box, const std::vector<std::pair<std::string, int>>& entries) {
  for (const auto& [name, data] : entries) box.addItem(MspsDialogText(name), data);
  box.model()->sort(0);
  // A combo box selects its first entry as soon as it gets one. Clearing that makes the user
  // choose, and the Add handlers take -1 as "nothing chosen".
  box.setCurrentIndex(-1);
}

// Pairs each name with its position in the definitions, because that position is what a mapping
// item stores as its target.
std::vector<std::pair<std::string, int>> MspsTargetNames(const std::vector<MspsDefinition>& definitions) {
  std::vector<std::pair<std::string, int>> names;
  for (std::size_t d = 0; d < definitions.size(); ++d) names.emplace_back(definitions[d].name, static_cast<int>(d));
  return names;
}

}  // namespace

CMSPSUpdateDlg::CMSPSUpdateDlg(CBrenmoDoc& plan, MspsUpdateServices services, QWidget* parent)
    : QDialog(parent), plan_(plan), services_(services), model_(plan) {
  setWindowTitle(QStringLiteral("Microsoft Project Server Mappings"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  const MspsMappingGroup tasks = MakeMspsMappingGroup(this, "Task Mappings", "Quellarion field", "Microsoft Task Codes");
  const MspsMappingGroup project = MakeMspsMappingGroup(this, "Project Mappings", nullptr, nullptr);
  taskList_ = tasks.list;
  taskField_ = tasks.from;
  taskTarget_ = tasks.to;
  projectList_ = project.list;
  resultField_ = project.from;
  projectTarget_ = project.to;
  left->addWidget(tasks.box, 2);
  left->addWidget(project.box, 1);
  applyToNew_ = new QCheckBox(QStringLiteral("&Apply settings to all new plans"), this);
  left->addWidget(applyToNew_);
  layout->addLayout(left, 1);

  auto* buttons = new QVBoxLayout;
  auto* updateNow = new QPushButton(QStringLiteral("&Update Now"), this);
  // Enter starts the update, not OK, unless another button has the focus.
  updateNow->setDefault(true);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* load = new QPushButton(QStringLiteral("&Load..."), this);
  auto* save = new QPushButton(QStringLiteral("&Save..."), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  for (QPushButton* button : {updateNow, ok, cancel, load, save, help}) buttons->addWidget(button);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  connect(tasks.add, &QPushButton::clicked, this, &CMSPSUpdateDlg::OnAddTaskMapping);
  connect(tasks.remove, &QPushButton::clicked, this, &CMSPSUpdateDlg::OnRemoveTaskMapping);
  connect(project.add, &QPushButton::clicked, this, &CMSPSUpdateDlg::OnAddProjectMapping);
  connect(project.remove, &QPushButton::clicked, this, &CMSPSUpdateDlg::OnRemoveProjectMapping);
  connect(updateNow, &QPushButton::clicked, this, &CMSPSUpdateDlg::OnUpdateNow);
  connect(ok, &QPushButton::clicked, this, &CMSPSUpdateDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CMSPSUpdateDlg::reject);
  connect(load, &QPushButton::clicked, this, &CMSPSUpdateDlg::OnLoadMappings);
  connect(save, &QPushButton::clicked, this, &CMSPSUpdateDlg::OnSaveMappings);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(plan_.Context(), "dlgf_UpdateMSPServer.html"); });

  // Must come before the choices are filled. After a failed load the task target list is empty, so
  // no task mapping can be added, and the model's store methods do nothing.
  model_.Load();
  FillMspsChoices(*taskField_, model_.PlanFields());
  FillMspsChoices(*taskTarget_, MspsTargetNames(model_.TaskDefinitions()));
  std::vector<std::pair<std::string, int>> results;
  // A result field's data is its own number, the one MspsResultStatistic later splits into
  // percentile or statistic.
  for (int r = 0; r < GetResultFieldCount(); ++r) results.emplace_back(GetResultFieldName(r), r);
  FillMspsChoices(*resultField_, results);
  FillMspsChoices(*projectTarget_, MspsTargetNames(model_.ProjectDefinitions()));
  ShowLists(-1, -1);
}

// Rebuilds both lists even when one changed. Clearing a list loses its current row, so callers
// read the row they want to keep while making the arguments, before this runs. A row of -1 leaves
// nothing selected.
void CMSPSUpdateDlg::ShowLists(int taskRow, int projectRow) {
  taskList_->clear();
  for (const std::string& line : model_.TaskLines()) taskList_->addItem(MspsDialogText(line));
  taskList_->setCurrentRow(taskRow);
  projectList_->clear();
  for (const std::string& line : model_.ProjectLines()) projectList_->addItem(MspsDialogText(line));
  projectList_->setCurrentRow(projectRow);
}

void CMSPSUpdateDlg::OnAddTaskMapping() {
  if (taskField_->currentIndex() < 0 || taskTarget_->currentIndex() < 0) return;
  model_.AddTaskMapping(taskField_->currentData().toInt(), taskTarget_->currentData().toInt());
  // The model appends, so the new mapping is the last row: with three items, row 2 is selected.
  ShowLists(static_cast<int>(model_.TaskItems().size()) - 1, projectList_->currentRow());
}

void CMSPSUpdateDlg::OnRemoveTaskMapping() {
  if (taskList_->currentRow() < 0) return;
  // The model answers with the row to select next, or -1 when the removed row was the last.
  ShowLists(model_.RemoveTaskMapping(taskList_->currentRow()), projectList_->currentRow());
}

void CMSPSUpdateDlg::OnAddProjectMapping() {
  if (resultField_->currentIndex() < 0 || projectTarget_->currentIndex() < 0) return;
  model_.AddProjectMapping(resultField_->currentData().toInt(), projectTarget_->currentData().toInt());
  ShowLists(taskList_->currentRow(), static_cast<int>(model_.ProjectItems().size()) - 1);
}

void CMSPSUpdateDlg::OnRemoveProjectMapping() {
  if (projectList_->currentRow() < 0) return;
  ShowLists(taskList_->currentRow(), model_.RemoveProjectMapping(projectList_->currentRow()));
}

// Writes the mappings as they stand in the dialog, including edits not yet stored in the plan.
void CMSPSUpdateDlg::OnSaveMappings() {
  CDocFileDlg dialog(plan_.Context(), DocTypeMspServerMapping, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::filesystem::path path = dialog.GetDefinitionPath();
  // Cleared so that an error number left by some earlier call is not reported as the cause. A
  // stream can also fail without setting errno, and EIO then stands in.
  errno = 0;
  if (!model_.SaveMappingFile(path))
    GetFileExceptionText(plan_.Context(), CFileException::FromErrno(errno != 0 ? errno : EIO, path.string()), true,
                         false);
}

void CMSPSUpdateDlg::OnLoadMappings() {
  CDocFileSelectorDlg dialog(plan_.Context(), DocTypeMspServerMapping, {}, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::filesystem::path path = dialog.GetSelectedPath();
  std::error_code error;
  // The error_code overload keeps a bad path from throwing. Both failures return before the lists
  // are touched, so the mappings shown stay as they were.
  if (!std::filesystem::is_regular_file(path, error) || !model_.LoadMappingFile(path)) {
    GetFileExceptionText(plan_.Context(), CFileException::FromErrno(ENOENT, path.string()), true, false);
    return;
  }
  // The items have been replaced, so the old row numbers mean nothing and no row is selected.
  ShowLists(-1, -1);
}

void CMSPSUpdateDlg::OnUpdateNow() {
  // Done before the run, so the task mappings stay in the plan even when the run stops early. The
  // project mappings wait for accept().
  model_.StoreTaskMappings();
  // Shared, because the progress window goes on showing the log after this method has returned.
  auto log = std::make_shared<MallorProgressLog>();
  if (!model_.TaskItems().empty()) {
    // The parent is the dialog's own parent, not the dialog. The dialog is a local variable of
    // ShowMspsUpdateDialog, and as its child the window would be destroyed together with it.
    progress_ = new CMallorImport(log, parentWidget());
    progress_->setWindowTitle(MspsDialogText(LoadResString(kStrMspUpdatingData)));
    progress_->Bar().setRange(0, MspsProgressMaximum(model_));
    progress_->show();
  }
  const bool done = UpdateProjectServer(model_, *log, services_);
  // The log stays on screen until the user closes it.
  if (progress_ != nullptr) progress_->CancelButton().setText(MspsDialogText(LoadResString(kStrCloseButton)));
  // A run that did not finish leaves the dialog open, so the user can change the mappings and
  // start again.
  if (done) accept();
}

// Both OK and a finished Update Now end here. Cancel goes to reject(), which stores nothing,
// though task mappings stored by an earlier Update Now remain in the plan.
void CMSPSUpdateDlg::accept() {
  model_.StoreMappings(applyToNew_->isChecked());
  QDialog::accept();
}

// Blocks until the dialog closes. The result is dropped because accept() has already stored what
// is to be kept.
void ShowMspsUpdateDialog(CBrenmoDoc& plan, const MspsUpdateServices& services, QWidget* parent) {
  CMSPSUpdateDlg dialog(plan, services, parent);
  dialog.exec();
}

}  // namespace quel
