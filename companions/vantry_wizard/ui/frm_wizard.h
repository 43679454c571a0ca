#pragma once
// "Varendel Connection Wizard": thirteen pages, one shown at a time, with
// Help (hidden; F1 says there is no help), Cancel (Esc), Back, Next and
// Finish, over the engine's WizardFlow.
#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace quel::vantrywizard {

class WizardFlow;

class frmWizard final : public QDialog {
  Q_OBJECT
 public:
  frmWizard(WizardFlow& flow, std::filesystem::path iniFile, QWidget* parent = nullptr);

  QPushButton* NavButton(int index) const { return nav_[static_cast<std::size_t>(index)]; }  // Help, Cancel, Back, Next, Finish
  QStackedWidget* Pages() const { return pages_; }
  QRadioButton* VersionOption(int index) const { return versions_[static_cast<std::size_t>(index)]; }  // 3, 4, 5, 6, Jobsmith
  QLineEdit* Box(const char* name) const;
  QCheckBox* Check(const char* name) const;
  QRadioButton* Option(const char* name) const;
  QComboBox* TransportBox() const { return transport_; }

  // The message boxes; tests replace them to read what would be shown.
  std::function<void(const QString&)> showMessage;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Next();
  void Back();
  void Finish();
  void Store();
  void Load();
  void Show();
  void BrowseFolder(QLineEdit* box);
  void BrowseProduct(QLineEdit* location, QLineEdit* jre, bool jobsmith);
  void ChooseOdbc(QLineEdit* box);

  WizardFlow& flow_;
  std::filesystem::path iniFile_;
  QStackedWidget* pages_;
  std::array<QPushButton*, 5> nav_{};
  std::array<QRadioButton*, 5> versions_{};
  QComboBox* transport_ = nullptr;
};

}  // namespace quel::vantrywizard
