#pragma once
// "Probabilistic Calendar": a calendar risk's switch and its probabilistic
// non-working ranges, edited on a working copy; OK writes it back.
#include <QDialog>

#include <functional>
#include <string>

#include "document/risk/summary/risk_calendar_dialog_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quel {

class CBrenmoDoc;
class CRisk;
enum class RiskCalendarField;

// The file the user chose (save or open) for a document type; empty when
// cancelled.
using CalendarFileChooser = std::function<std::string(int documentType, bool save, const std::string& name,
                                                      const std::string& title)>;

class CRiskCalendarDlg final : public QDialog {
 public:
  CRiskCalendarDlg(CRisk& calendarRisk, CBrenmoDoc& plan, QWidget* parent);

  void SetFileChooser(CalendarFileChooser chooser) { chooseFile_ = std::move(chooser); }
  RiskCalendarDialogModel& Model() { return model_; }
  QTreeWidget* Entries() const { return list_; }
  QCheckBox* On() const { return on_; }
  QLineEdit* FromDate() const { return from_; }
  QLineEdit* ToDate() const { return to_; }
  QComboBox* ApplyTo() const { return applyTo_; }
  QLineEdit* BlockSize() const { return block_; }
  QLineEdit* Probability() const { return probability_; }
  QLabel* BlockUnits() const { return blockUnits_; }
  QPushButton* Button(int controlId) const;

  ~CRiskCalendarDlg() override;

  void accept() override;

 private:
  void Load();
  void FieldChanged(RiskCalendarField field);
  void SaveProfile();
  void LoadProfile();

  RiskCalendarDialogModel model_;
  CalendarFileChooser chooseFile_;
  bool loading_ = false;
  QLineEdit* name_ = nullptr;
  QCheckBox* on_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QComboBox* applyTo_ = nullptr;
  QLineEdit* block_ = nullptr;
  QLabel* blockUnits_ = nullptr;
  QLineEdit* probability_ = nullptr;
  QLineEdit* distribution_ = nullptr;
};

// Opens the dialog on the calendar risk (the plan's own or a working copy
// of one); true after OK. The Calendars dialog's "&Probabilistic..." and the
// risk summary's calendar button both come here.
bool ShowProbabilisticCalendarDialog(CRisk& calendarRisk, CBrenmoDoc& plan, CalendarFileChooser chooser,
                                     QWidget* parent);

}  // namespace quel
