#pragma once
// The "System Options" dialog: the pages "System Modes" and "System
// Folders" over a COptionsDlg copy of the application options. Browse...
// picks a folder (directories only); OK runs the model's checks and stays
// open on a refusal with the focus in the box it names.
#include <QDialog>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace quel {

class COptionsDlg;
class CQuelTabWnd;

class CSystemOptionsDlg final : public QDialog {
 public:
  CSystemOptionsDlg(COptionsDlg& model, QWidget* parent = nullptr);

  // Picks a folder: title, the folder to start in; empty when cancelled.
  using FolderChooser = std::function<QString(const QString& title, const QString& start)>;
  void SetFolderChooser(FolderChooser chooser) { chooser_ = std::move(chooser); }

  CQuelTabWnd* Tabs() const { return tabs_; }
  QLineEdit* PlansBox() const { return plans_; }
  QLineEdit* OthersBox() const { return others_; }
  QLineEdit* GlobalOthersBox() const { return globalOthers_; }
  QLineEdit* MinutesBox() const { return minutes_; }
  QLineEdit* UndoBufferBox() const { return undoBuffer_; }
  QPushButton* BrowsePlansButton() const { return browsePlans_; }
  QCheckBox* ShowMilestoneDatesBox() const { return milestoneDates_; }

  void accept() override;

 private:
  QWidget* MakeModesPage();
  QWidget* MakeFoldersPage();
  QLineEdit* AddFolderRow(QWidget& page, QGridLayout& grid, const QString& label, const QString& title,
                          const std::string& folder, QPushButton** browse = nullptr);
  bool TakeControls();

  COptionsDlg& model_;
  CQuelTabWnd* tabs_ = nullptr;
  FolderChooser chooser_;
  QLineEdit* plans_ = nullptr;
  QLineEdit* others_ = nullptr;
  QLineEdit* templates_ = nullptr;
  QLineEdit* backups_ = nullptr;
  QLineEdit* globalOthers_ = nullptr;
  QLineEdit* globalTemplates_ = nullptr;
  QPushButton* browsePlans_ = nullptr;
  QCheckBox* autoSave_ = nullptr;
  QLineEdit* minutes_ = nullptr;
  QButtonGroup* riskFile_ = nullptr;
  QCheckBox* analysis_ = nullptr;
  QCheckBox* promptNewTask_ = nullptr;
  QCheckBox* alignTaskBars_ = nullptr;
  QComboBox* alignMode_ = nullptr;
  QCheckBox* mouseMove_ = nullptr;
  QCheckBox* snapToColumn_ = nullptr;
  QCheckBox* cursor_ = nullptr;
  QLineEdit* undoBuffer_ = nullptr;
  QCheckBox* autoComplete_ = nullptr;
  QCheckBox* milestoneDates_ = nullptr;
};

// Shows the dialog modally; true when OK stored the options.
bool RunSystemOptionsDialog(COptionsDlg& model, QWidget* parent);

}  // namespace quel
