#pragma once
// "Varendel Import Settings": the database box with "Synchronize Varendel
// Data", the six pages in tabs, "Show this dialog when importing a
// project" (in an import "Use as default for new projects"), OK, Cancel and
// Help, over the engine's CVantryImportUDFMappings, which the caller has
// started.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace quel::enterprise {

class CVantryImportUDFMappings;
class ImportSettingsPage;

class CVantryImportUDFMappingsDlg final : public QDialog {
  Q_OBJECT
 public:
  CVantryImportUDFMappingsDlg(CVantryImportUDFMappings& model, QWidget* parent = nullptr);

  QComboBox* DatabaseBox() const { return database_; }
  QPushButton* SynchronizeButton() const { return synchronize_; }
  QCheckBox* ShowDialogBox() const { return showDialog_; }
  QTabWidget* Tabs() const { return tabs_; }
  // General, Tasks, Probabilistic, Resources and Costs, Activity Codes,
  // User Defined Fields.
  ImportSettingsPage* Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }

  void accept() override;
  void reject() override;

 private:
  void LoadAll();
  void StoreAll();
  void Synchronize();
  void DatabaseChanged(int index);
  void ShowHelp();

  CVantryImportUDFMappings& model_;
  QLabel* databaseLabel_;
  QComboBox* database_;
  QPushButton* synchronize_;
  QTabWidget* tabs_;
  QCheckBox* showDialog_;
  std::array<ImportSettingsPage*, 6> pages_{};
};

// Runs the dialog modally over a started model; true for OK.
bool RunImportSettingsDialog(CVantryImportUDFMappings& model, QWidget* parent);

}  // namespace quel::enterprise
