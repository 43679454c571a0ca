#pragma once
// The "Resource Sheet Setup" dialog: the sheet's fixed columns with their
// field, headings, alignment and width, the decimals and hidden zeros, and
// the resources shown, over the rules of ResSheetSetup.
#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace quel {

class ApplicationContext;
class IResGraphDialogs;
class ResSheetSetup;

class ResSheetSetupDialog final : public QDialog {
 public:
  // `column` is selected first (-1: the first); `attributes` shows the
  // Graph & Sheet Attributes dialog (may be null).
  ResSheetSetupDialog(ResSheetSetup& setup, int column, ApplicationContext& context, IResGraphDialogs* attributes,
                      QWidget* parent);

  QListWidget* Columns() const { return columns_; }
  QListWidget* Available() const { return available_; }
  QListWidget* Displayed() const { return displayed_; }
  QLineEdit* Width() const { return width_; }
  // Takes the edits and closes; stays open on a width it cannot take.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillColumns(int select);
  void ShowColumn();
  // The edits into the selected column; false on a width it cannot take.
  bool StoreColumn();
  void FillResources();
  void Refuse(unsigned int message);
  void InsertColumn();

  ResSheetSetup& setup_;
  ApplicationContext& context_;
  IResGraphDialogs* attributes_;
  QListWidget* columns_;
  QComboBox* field_;
  QLineEdit* top_;
  QLineEdit* bottom_;
  QButtonGroup* alignment_;
  QLineEdit* width_;
  QSpinBox* decimals_;
  QCheckBox* hideZeros_;
  QListWidget* available_;
  QListWidget* displayed_;
  int shownLine_ = -1;
  bool filling_ = false;
};

// How a built dialog is run: exec() unless a test answers it.
using ResSheetSetupRunner = std::function<int(QDialog&)>;

}  // namespace quel
