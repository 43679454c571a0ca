/*
 * Shows a modal list of alignment flags with a free number box and hands the choice back as text.
 * The constructor fills the widgets from the model, and what the user then selects or types stays
 * in the widgets until accept copies it over. Only Clear changes the model earlier. PickAlignment
 * wraps the whole round for callers that just want a new field text.
 */
#include "companions/quelgrid/ui/pages/alignment_picker_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace quel {

AlignmentPickerDialog::AlignmentPickerDialog(AlignmentPickerModel::Mode mode, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(mode, text.toStdString()) {
  setObjectName("frmAlignment");
  setWindowTitle(model_.Caption());
  auto* layout = new QGridLayout(this);
  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  const auto& flags = AlignmentPickerModel::Flags(mode);
  // Row i of the list is flag i of the model. accept relies on the same numbering, so the list
  // must stay unsorted and hold no other rows.
  for (std::size_t i = 0; i < flags.size(); ++i) {
    auto* item = new QListWidgetItem(flags[i].name, list_);
    item->setSelected(model_.Selected(i));
  }
  layout->addWidget(list_, 0, 0, 3, 2);
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  clear_ = new QPushButton("Clear", this);
  layout->addWidget(ok, 0, 2);
  layout->addWidget(cancel, 1, 2, Qt::AlignTop);
  layout->addWidget(clear_, 2, 2, Qt::AlignBottom);
  layout->addWidget(new QLabel("Other:", this), 3, 0);
  other_ = new QLineEdit(QString::fromStdString(model_.Other()), this);
  layout->addWidget(other_, 3, 1);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(clear_, &QPushButton::clicked, this, [this] {
    model_.Clear();
    list_->clearSelection();
    other_->setText(QString::fromStdString(model_.Other()));
  });
  setFixedSize(sizeHint().expandedTo(QSize(300, 220)));
}

// OK is connected to QDialog::accept, which is virtual, so the click lands here. The model must
// have the selection and the other value before its Accept, and the base call comes last because
// it ends exec.
void AlignmentPickerDialog::accept() {
  for (int i = 0; i < list_->count(); ++i) model_.SetSelected(static_cast<std::size_t>(i), list_->item(i)->isSelected());
  model_.SetOther(other_->text().toStdString());
  model_.Accept();
  QDialog::accept();
}

QString PickAlignment(AlignmentPickerModel::Mode mode, const QString& text, QWidget* parent) {
  AlignmentPickerDialog picker(mode, text, parent);
  picker.exec();
  return QString::number(picker.Result());
}

}  // namespace quel
