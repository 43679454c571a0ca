/*
 * Lists the link categories with their descriptions and lets the user edit the description of the
 * current row. The form holds the rows and the current one; a click chooses a row there and the
 * boxes are then refilled from it. Edits go to the form as they are typed, so OK has only the
 * check box left to pass on, and Cancel is the form's cue to drop them.
 */
#include "modules/user_field_linker/ui/frm_user_type_names.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "modules/user_field_linker/names_windows.h"

namespace quel::userfields {

frmUserTypeNames::frmUserTypeNames(CategoryNamesWindow& form, QWidget* parent)
    : QDialog(parent),
      form_(form),
      lstUserTypes_(new QTreeWidget),
      edtUserType_(new QLineEdit),
      edtDescription_(new QLineEdit),
      chkDefault_(new QCheckBox(QStringLiteral("Use as default for new plans"))),
      cmdOK_(new QPushButton(QStringLiteral("OK"))),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"))) {
  setWindowTitle(QString::fromUtf8(kCategoryNamesCaption));
  lstUserTypes_->setRootIsDecorated(false);
  lstUserTypes_->setUniformRowHeights(true);
  lstUserTypes_->setHeaderLabels({QStringLiteral("Category"), QStringLiteral("Description")});
  QList<QTreeWidgetItem*> items;
  // Added in the form's order, so an item's index is also the row number given to ChooseRow.
  for (const CategoryNameRow& row : form_.Rows())
    items.push_back(new QTreeWidgetItem(QStringList{QString::fromStdString(row.category), QString::fromStdString(row.description)}));
  lstUserTypes_->addTopLevelItems(items);
  lstUserTypes_->installEventFilter(this);
  auto* boxes = new QFormLayout;
  boxes->addRow(QStringLiteral("Category"), edtUserType_);
  boxes->addRow(QStringLiteral("Description"), edtDescription_);
  cmdOK_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lstUserTypes_, 1);
  layout->addLayout(boxes);
  layout->addWidget(chkDefault_);
  layout->addLayout(buttons);
  resize(420, 480);

  connect(lstUserTypes_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    form_.ChooseRow(lstUserTypes_->indexOfTopLevelItem(item));
    ShowCurrentRow();
  });
  connect(lstUserTypes_, &QTreeWidget::itemDoubleClicked, this, [this] { edtDescription_->setFocus(); });
  connect(edtDescription_, &QLineEdit::textEdited, this, [this](const QString& text) {
    form_.EditDescription(text.toStdString());
    // Keeps the list in step with the form. Without a current row topLevelItem returns null and
    // the list is left alone.
    if (QTreeWidgetItem* item = lstUserTypes_->topLevelItem(form_.CurrentRow())) item->setText(1, text);
  });
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    form_.SetUseAsDefault(chkDefault_->isChecked());
    form_.Ok();
    accept();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Escape and the title bar also end in reject, so they reach the form's Cancel like the button
  // does.
  connect(this, &QDialog::rejected, this, [this] { form_.Cancel(); });
  ShowCurrentRow();
}

// setText does not send textEdited, so filling the boxes is not taken for an edit of the row.
void frmUserTypeNames::ShowCurrentRow() {
  edtUserType_->setText(QString::fromStdString(form_.CategoryText()));
  edtDescription_->setText(QString::fromStdString(form_.DescriptionText()));
  if (QTreeWidgetItem* item = lstUserTypes_->topLevelItem(form_.CurrentRow())) lstUserTypes_->setCurrentItem(item);
}

bool frmUserTypeNames::eventFilter(QObject* watched, QEvent* event) {
  // A key pressed in the list takes the user to the description.
  if (watched == lstUserTypes_ && event->type() == QEvent::KeyPress) {
    edtDescription_->setFocus();
    // The list still handles this key itself; the keys that follow go to the description box.
    return false;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quel::userfields
