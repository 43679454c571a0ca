/*
 * Declares a Qt dialog that collects a calendar and a factor and leaves the checks and the change
 * to the form behind it.
 */
#pragma once
// "Change Task Durations": a calendar, a factor in percent, OK and Cancel.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quel::durations {

class ChangeDurationsWindow;

class frmChangeDur final : public QDialog {
 public:
  explicit frmChangeDur(ChangeDurationsWindow& form, QWidget* parent = nullptr);
  QComboBox* Calendars() const { return cmbCalendars_; }
  QLineEdit* Factor() const { return txtFactor_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

 private:
  void Ok();

  // Held by reference, so the form must outlive the dialog.
  ChangeDurationsWindow& form_;
  // These four belong to the dialog through Qt's parent ownership.
  QComboBox* cmbCalendars_;
  QLineEdit* txtFactor_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};

void ShowChangeDurations(ChangeDurationsWindow& form, QWidget* parent);

}  // namespace quel::durations
