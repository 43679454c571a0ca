#pragma once
// The "Cash Flow Settings" dialog: the collection period and its start
// date, the resources and the filters to collect (Add, Edit and Remove
// Filter open the Filter dialog in its list mode) and the grid of their
// combinations. OK writes the plan's settings when the date is valid.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

namespace quel {

class CBrenmoDoc;
class PcfSettingsModel;

class PcfSettingsDialog final : public QDialog {
 public:
  PcfSettingsDialog(CBrenmoDoc& plan, PcfSettingsModel& model, QWidget* parent = nullptr);

  QComboBox* PeriodList() const { return period_; }
  QLineEdit* StartDate() const { return start_; }
  QTableWidget* ResourceGrid() const { return resources_; }
  QTableWidget* FilterGrid() const { return filters_; }
  QTableWidget* CombinationGrid() const { return combinations_; }

  void accept() override;
  void AddFilter();
  void EditFilter();
  void RemoveFilter();
  // "&Define Custom...": the custom periods from the start date box, then
  // the period list again.
  void DefineCustom();

 private:
  void FillPeriods(int selectedType);
  void FillFilters();
  void FillCombinations();
  void OnItemChanged(QTableWidgetItem* item);
  // The one selected filter row; -1 without exactly one.
  int SelectedFilter() const;

  CBrenmoDoc& plan_;
  PcfSettingsModel& model_;
  QComboBox* period_ = nullptr;
  QLineEdit* start_ = nullptr;
  QTableWidget* resources_ = nullptr;
  QTableWidget* filters_ = nullptr;
  QTableWidget* combinations_ = nullptr;
  bool filling_ = false;
};

// Runs the dialog on the plan; true after OK.
bool RunPcfSettingsDialog(CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
