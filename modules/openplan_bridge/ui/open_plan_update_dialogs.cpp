#include "modules/openplan_bridge/ui/open_plan_update_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "modules/openplan_bridge/open_plan_update.h"
#include "modules/openplan_bridge/open_plan_writeback.h"
#include "modules/openplan_bridge/ui/open_plan_dialogs.h"

namespace quel::openplan {

frmUpdate::frmUpdate(OpenPlanUpdateForm& form, QWidget* parent)
    : QDialog(parent),
      form_(form),
      lstMappedFields_(new QTreeWidget),
      cmbQuellarion_(new QComboBox),
      cmbOpenPlan_(new QComboBox),
      chkApplyAll_(new QCheckBox(QStringLiteral("Apply settings to all new plans"))) {
  SetOpenPlanDialogFrame(*this, "Deltek Open Plan Mappings", 9405, 6615);
  PlaceTwips(*this, new QLabel(QString::fromStdString(form.ProjectLabel())), "lblProject", 120, 120, 6135, 255);
  PlaceTwips(*this, new QLabel(QStringLiteral("Quellarion field")), "lblQuellarionField", 120, 600, 1815, 255);
  PlaceTwips(*this, new QLabel(QStringLiteral("Welcom Open Plan Task User Fields")), "Label1", 4560, 600, 3015, 255);
  PlaceTwips(*this, lstMappedFields_, "lstMappedFields", 120, 960, 7695, 3975);
  lstMappedFields_->setColumnCount(3);
  lstMappedFields_->setHeaderHidden(true);
  lstMappedFields_->setRootIsDecorated(false);
  lstMappedFields_->setSelectionMode(QAbstractItemView::SingleSelection);
  // 110 points.
  lstMappedFields_->setColumnWidth(0, 110 * 96 / 72);
  auto* update = PlaceTwips(*this, new QPushButton(QStringLiteral("Update Now")), "cmdUpdate", 7920, 960, 1335, 375);
  auto* ok = PlaceTwips(*this, new QPushButton(QStringLiteral("OK")), "cmdOk", 7920, 1440, 1335, 375);
  auto* cancel = PlaceTwips(*this, new QPushButton(QStringLiteral("Cancel")), "cmdCancel", 7920, 1920, 1335, 375);
  auto* save = PlaceTwips(*this, new QPushButton(QStringLiteral("Save")), "cmdSave", 7920, 4200, 1335, 375);
  auto* load = PlaceTwips(*this, new QPushButton(QStringLiteral("Load")), "cmdRetrieve", 7920, 4680, 1335, 375);
  PlaceTwips(*this, cmbQuellarion_, "cmbQuellarion", 120, 5160, 3615, 375);
  PlaceTwips(*this, new QLabel(QStringLiteral("-->")), "Label2", 3840, 5280, 255, 255);
  PlaceTwips(*this, cmbOpenPlan_, "cmbOpenPlan", 4200, 5160, 3615, 375);
  auto* add = PlaceTwips(*this, new QPushButton(QStringLiteral("Add")), "cmdAdd", 120, 5640, 1335, 375);
  auto* remove = PlaceTwips(*this, new QPushButton(QStringLiteral("Remove")), "cmdRemove", 1560, 5640, 1335, 375);
  PlaceTwips(*this, chkApplyAll_, "chkApplyAll", 120, 6120, 2535, 375);
  for (const std::string& entry : form.QuellarionEntries()) cmbQuellarion_->addItem(QString::fromStdString(entry));
  for (const std::string& entry : form.OpenPlanEntries()) cmbOpenPlan_->addItem(QString::fromStdString(entry));
  cmbQuellarion_->setCurrentIndex(-1);
  cmbOpenPlan_->setCurrentIndex(-1);
  // Typing chooses nothing in the plan-side list.
  cmbQuellarion_->installEventFilter(this);
  chkApplyAll_->setChecked(form.chkApplyAll);
  ShowRows();
  const auto keepBox = [this] { form_.chkApplyAll = chkApplyAll_->isChecked(); };
  connect(add, &QPushButton::clicked, this, [this] {
    form_.Add(cmbQuellarion_->currentIndex(), cmbOpenPlan_->currentIndex());
    ShowRows();
    lstMappedFields_->setFocus();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    const QModelIndex current = lstMappedFields_->currentIndex();
    if (current.isValid() && lstMappedFields_->currentItem()->isSelected()) form_.Remove(current.row());
    ShowRows();
    lstMappedFields_->setFocus();
  });
  connect(save, &QPushButton::clicked, this, [this] { form_.Save(); });
  connect(load, &QPushButton::clicked, this, [this] {
    form_.Load();
    ShowRows();
  });
  connect(ok, &QPushButton::clicked, this, [this, keepBox] {
    keepBox();
    form_.Ok();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(update, &QPushButton::clicked, this, [this, keepBox] {
    keepBox();
    if (form_.UpdateNow()) accept();
  });
}

void frmUpdate::ShowRows() {
  lstMappedFields_->clear();
  for (const OpenPlanUpdateForm::Row& row : form_.Rows())
    lstMappedFields_->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(row.quellarion),
                                                                      QString::fromStdString(row.arrow),
                                                                      QString::fromStdString(row.openPlan)}));
}

bool frmUpdate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmbQuellarion_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
  }
  return QDialog::eventFilter(watched, event);
}

frmUpdateProgress::frmUpdateProgress(OpenPlanUpdateProgress& form, QWidget* parent)
    : QDialog(parent),
      form_(form),
      pgbOpenPlan_(new QProgressBar),
      txtUpdateDetails_(new QPlainTextEdit),
      cmdCancel_(new QPushButton) {
  SetOpenPlanDialogFrame(*this, "Update Deltek Open Plan Project", 9330, 6615);
  PlaceTwips(*this, pgbOpenPlan_, "pgbOpenPlan", 120, 360, 7695, 375);
  PlaceTwips(*this, txtUpdateDetails_, "txtUpdateDetails", 120, 720, 7695, 5415);
  PlaceTwips(*this, cmdCancel_, "cmdCancel", 7920, 360, 1335, 375);
  pgbOpenPlan_->setRange(0, 100);
  txtUpdateDetails_->setReadOnly(true);
  txtUpdateDetails_->setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::accept);
  form_.changed = [this] {
    ShowState();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  form_.Run();
  form_.changed = nullptr;
  ShowState();
}

void frmUpdateProgress::ShowState() {
  pgbOpenPlan_->setValue(static_cast<int>(form_.Position()));
  txtUpdateDetails_->setPlainText(QString::fromStdString(form_.Log()));
  cmdCancel_->setText(QString::fromStdString(form_.ButtonCaption()));
}

void ShowOpenPlanUpdate(ModuleWindow& window, QWidget* parent) {
  frmUpdate dialog(static_cast<OpenPlanUpdateForm&>(window), parent);
  dialog.exec();
}

void ShowOpenPlanUpdateProgress(ModuleWindow& window, QWidget* parent) {
  frmUpdateProgress dialog(static_cast<OpenPlanUpdateProgress&>(window), parent);
  dialog.exec();
}

}  // namespace quel::openplan
