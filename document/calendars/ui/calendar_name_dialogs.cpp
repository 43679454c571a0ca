/*
 * Asks for a calendar name, either for a new calendar or for renaming one. Neither dialog changes
 * the plan here: accept() only checks the name against it, and the caller reads Name() and
 * CopyEntry() once the dialog is accepted. Those read the live widgets, so they must be called
 * while the dialog object still exists.
 */
#include "document/calendars/ui/calendar_name_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/calendars/calendar_edit_forms.h"
#include "document/string_ids.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

CCalendarNewDlg::CCalendarNewDlg(CBrenmoDoc& plan, QWidget* parent) : QDialog(parent), plan_(plan) {
  setWindowTitle(QStringLiteral("New Calendar"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("New calendar name:"), this));
  name_ = new QLineEdit(this);
  layout->addWidget(name_);
  layout->addWidget(new QLabel(QStringLiteral("Copy of calendar:"), this));
  copy_ = new QComboBox(this);
  copy_->addItem(QString::fromStdString(LoadResString(kStrBlankCalendarEntry)));
  // The order matters because CopyEntry() returns the bare list index. With the blank entry at 0,
  // the plan's third calendar (index 2) is entry 3; sorting the list or adding another leading
  // entry would shift that mapping.
  for (const std::string& calendar : plan_.GetCalendarNames()) copy_->addItem(QString::fromStdString(calendar));
  copy_->setCurrentIndex(0);
  layout->addWidget(copy_);
  AddOkCancelButtons(*this, *layout);
}

std::string CCalendarNewDlg::Name() const { return name_->text().toStdString(); }

int CCalendarNewDlg::CopyEntry() const { return copy_->currentIndex(); }

void CCalendarNewDlg::accept() {
  // Any nonzero result is a refusal; the dialog stays open with the typed text intact.
  if (CheckNewCalendarOk(plan_, Name()) != 0) {
    name_->setFocus();
    return;
  }
  QDialog::accept();
}

CCalendarRenameDlg::CCalendarRenameDlg(CBrenmoDoc& plan, const std::string& name, bool changeCaption, QWidget* parent)
    : QDialog(parent), plan_(plan) {
  // The flag selects the caption only; the check and the result are the same either way.
  setWindowTitle(changeCaption ? QString::fromStdString(LoadResString(kStrChangeCalendarNameCaption)) : QStringLiteral("Rename"));
  auto* layout = new QVBoxLayout(this);
  name_ = new QLineEdit(QString::fromStdString(name), this);
  layout->addWidget(name_);
  AddOkCancelButtons(*this, *layout);
}

std::string CCalendarRenameDlg::Name() const { return name_->text().toStdString(); }

void CCalendarRenameDlg::accept() {
  if (CheckRenameCalendarOk(plan_, Name()) != 0) {
    name_->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace quel
