/*
 * Lets the user edit the date text of a CTimeNow and has that model check and set it. Text reaches
 * the model when the box is left or when OK is pressed, and the Today button goes the other way,
 * setting the model first and then showing its date. A text the model refuses brings the focus
 * back to the box with the whole text selected, so typing replaces it.
 */
#include "document/levelling/ui/set_data_date_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/brenmo_doc.h"
#include "document/plan_services/data_date/set_data_date.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/date_box.h"

namespace quel {

CTimeNowDlg::CTimeNowDlg(CTimeNow& model, CBrenmoDoc& plan, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Set Data Date"));
  auto* layout = new QVBoxLayout(this);
  auto* dateRow = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("&Data Date:"), this);
  date_ = new CQuelDateTimeEditCtrl(false, this);
  DateEntryPlan dates;
  dates.dates = &plan.GetDates();
  date_->SetPlan(dates);
  date_->SetShowTime(false);
  date_->Edit().setText(QString::fromStdString(model_.GetDateText()));
  // The label's Alt+D shortcut works through its buddy, so it must point to the inner edit that
  // takes the typing.
  label->setBuddy(&date_->Edit());
  dateRow->addWidget(label);
  dateRow->addWidget(date_, 1);
  layout->addLayout(dateRow);
  autoProgress_ = new QCheckBox(QStringLiteral("Use Auto Progress"), this);
  autoProgress_->setChecked(model_.GetUseAutoProgress());
  layout->addWidget(autoProgress_);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  today_ = new QPushButton(QStringLiteral("&Set to Today's Date"), this);
  today_->setEnabled(model_.IsSetToTodayEnabled());
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  for (QPushButton* button : {ok_, cancel_, today_, help}) buttons->addWidget(button);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(today_, &QPushButton::clicked, this, [this] {
    model_.SetToToday();
    date_->Edit().setText(QString::fromStdString(model_.GetDateText()));
  });
  // The plan is captured by reference and has to outlive the dialog.
  connect(help, &QPushButton::clicked, this, [&plan] { ShowHelpTopic(plan.Context(), "dlgp_timenow.html"); });
  connect(&date_->Edit(), &QLineEdit::editingFinished, this, [this] { OnLeaveDate(); });
}

void CTimeNowDlg::SelectDate() {
  date_->Edit().setFocus();
  date_->Edit().selectAll();
}

void CTimeNowDlg::OnLeaveDate() {
  // Leaving for Cancel or Today's Date, or staying in the box (Enter),
  // reads nothing: OK reads the text itself.
  QWidget* next = QApplication::focusWidget();
  // The check box and Help are not in this list, so moving to either of them does check the date.
  if (next == cancel_ || next == today_ || next == &date_->Edit() || next == ok_ || date_->IsBrowsing()) return;
  if (!model_.LeaveDateEdit(date_->Edit().text().toStdString())) {
    SelectDate();
    return;
  }
  // An accepted text is shown again as the model writes it, which may differ from what was typed.
  date_->Edit().setText(QString::fromStdString(model_.GetDateText()));
}

// The Auto Progress choice is in the model before OnOk() runs. A refused date returns ahead of
// QDialog::accept(), and that keeps the dialog open.
void CTimeNowDlg::accept() {
  model_.SetUseAutoProgress(autoProgress_->isChecked());
  if (!model_.OnOk(date_->Edit().text().toStdString())) {
    SelectDate();
    return;
  }
  QDialog::accept();
}

bool RunSetDataDateDialog(CTimeNow& model, CBrenmoDoc& plan, QWidget* parent) {
  CTimeNowDlg dialog(model, plan, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel
