/*
 * Lets the user edit the five field names and the default setting over a names form. The names
 * stay in the boxes until OK copies them to the form, so leaving in another way changes none of
 * them there.
 */
#include "modules/user_field_linker/ui/frm_user_field_names.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/user_field_linker/names_windows.h"

namespace quel::userfields {

frmUserFieldNames::frmUserFieldNames(FieldNamesWindow& form, QWidget* parent)
    : QDialog(parent),
      form_(form),
      chkDefault_(new QCheckBox(QStringLiteral("Use as default for new plans"))),
      btnOK_(new QPushButton(QStringLiteral("OK"))),
      btnCancel_(new QPushButton(QStringLiteral("Cancel"))) {
  setWindowTitle(QString::fromUtf8(kFieldNamesCaption));
  auto* boxes = new QFormLayout;
  for (int field = 1; field <= 5; ++field) {
    // Fields are numbered from 1, while the array of boxes starts at 0.
    auto* box = new QLineEdit(QString::fromStdString(form_.FieldText(field)));
    edtUF_[static_cast<std::size_t>(field - 1)] = box;
    boxes->addRow(QStringLiteral("Field %1").arg(field), box);
  }
  chkDefault_->setChecked(form_.UseAsDefault());
  btnOK_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(btnCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addWidget(chkDefault_);
  layout->addLayout(buttons);
  connect(btnOK_, &QPushButton::clicked, this, [this] {
    // The texts and the check box must reach the form before Ok, which ends the editing.
    for (int field = 1; field <= 5; ++field) form_.SetFieldText(field, Field(field)->text().toStdString());
    form_.SetUseAsDefault(chkDefault_->isChecked());
    form_.Ok();
    // accept does not send rejected, so Cancel is not called after Ok.
    accept();
  });
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Closing the dialog any other way is a Cancel too; the check box keeps
  // its state for the next showing.
  connect(this, &QDialog::rejected, this, [this] {
    form_.SetUseAsDefault(chkDefault_->isChecked());
    form_.Cancel();
  });
}

}  // namespace quel::userfields
