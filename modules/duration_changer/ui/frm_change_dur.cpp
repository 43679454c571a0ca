/*
 * Builds the dialog for changing durations and passes its input to a ChangeDurationsWindow. The
 * calendar list and the first factor come from that form. OK sends it both texts and follows the
 * outcome, either focusing a field for another try or closing the dialog. Cancel closes without
 * calling the form.
 */
#include "modules/duration_changer/ui/frm_change_dur.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "modules/duration_changer/change_durations_window.h"

namespace quel::durations {

// The widgets start without a parent; adding them to the layouts of this dialog makes them its
// children, so Qt deletes them with it.
frmChangeDur::frmChangeDur(ChangeDurationsWindow& form, QWidget* parent)
    : QDialog(parent),
      form_(form),
      cmbCalendars_(new QComboBox),
      txtFactor_(new QLineEdit(QString::fromStdString(form.InitialFactor()))),
      cmdOK_(new QPushButton(QStringLiteral("OK"))),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"))) {
  setWindowTitle(QString::fromUtf8(kChangeDurationsTitle));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // A name may be typed too; one that matches no calendar changes nothing.
  cmbCalendars_->setEditable(true);
  // Keeps a typed name out of the list when Enter is pressed in the field.
  cmbCalendars_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& name : form_.CalendarNames()) cmbCalendars_->addItem(QString::fromStdString(name));
  // Adding the first item to an empty combo box selects it. Clearing index and text makes the user
  // choose: an untouched field sends an empty name, which ChangeDurationsForm refuses.
  cmbCalendars_->setCurrentIndex(-1);
  cmbCalendars_->setEditText(QString());
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Increase the remaining duration of all tasks using this calendar:")), 0,
                    0, 1, 3);
  layout->addWidget(cmbCalendars_, 1, 0, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("by a factor of: ")), 2, 0);
  layout->addWidget(txtFactor_, 2, 1);
  layout->addWidget(new QLabel(QStringLiteral("%")), 2, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons, 3, 0, 1, 3);
  cmdOK_->setDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Only Close ends the dialog; after the other outcomes it stays open with both texts as typed.
void frmChangeDur::Ok() {
  switch (form_.Ok(cmbCalendars_->currentText().toStdString(), txtFactor_->text().toStdString())) {
    case OkOutcome::FocusCalendar:
      cmbCalendars_->setFocus();
      break;
    case OkOutcome::FocusFactor:
      txtFactor_->setFocus();
      break;
    case OkOutcome::Close:
      accept();
      break;
  }
}

void ShowChangeDurations(ChangeDurationsWindow& form, QWidget* parent) {
  frmChangeDur dialog(form, parent);
  dialog.exec();
}

}  // namespace quel::durations
