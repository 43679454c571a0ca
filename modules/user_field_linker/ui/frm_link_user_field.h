#pragma once
// "Link Categories and User Fields": a window beside the main window that
// shows its form (the selected task, the two link lists on two tabs, the
// five fields and the category of the current link) and passes on what the
// user does. It owns the form and closes when the form ends.
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace quel {
class ModuleWindow;
}

namespace quel::userfields {

class LinkUserFieldWindow;

class frmLinkUserField final : public QWidget {
  Q_OBJECT
 public:
  // `form` is a LinkUserFieldWindow.
  frmLinkUserField(std::unique_ptr<ModuleWindow> form, QWidget* parent = nullptr);
  ~frmLinkUserField() override;

  LinkUserFieldWindow& Form() { return form_; }
  QTabWidget* Tabs() const { return SSTabLinks_; }
  QTreeWidget* List(int tab) const { return lists_[static_cast<std::size_t>(tab)]; }
  QLineEdit* Field(int field) const { return edtUF_[static_cast<std::size_t>(field - 1)]; }
  QLabel* FieldLabel(int field) const { return lblUF_[static_cast<std::size_t>(field - 1)]; }
  QLineEdit* TaskBox() const { return edtTask_; }
  QComboBox* Category() const { return cmbUserType_; }
  QPushButton* PreviousButton() const { return btnPreviousTask_; }
  QPushButton* NextButton() const { return btnNextTask_; }
  QPushButton* CloseButton() const { return btnClose_; }
  QPushButton* FieldNamesButton() const { return btnUserFields_; }
  QPushButton* CategoryNamesButton() const { return btnCategories_; }
  QPushButton* ImportButton() const { return btnImport_; }
  QPushButton* ExportButton() const { return btnExport_; }
  // Everything the form shows, as it is now.
  void ShowForm();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillList(int tab);
  void FillCategories();
  void EditFieldNames();
  void EditCategoryNames();

  std::unique_ptr<ModuleWindow> owned_;
  LinkUserFieldWindow& form_;
  std::array<unsigned, 2> shownVersions_{0, 0};
  unsigned shownCategories_ = 0;
  bool showing_ = false;
  std::array<QLabel*, 5> lblUF_{};
  std::array<QLineEdit*, 5> edtUF_{};
  QTabWidget* SSTabLinks_;
  QLineEdit* edtTask_;
  QPushButton* btnPreviousTask_;
  QPushButton* btnNextTask_;
  std::array<QTreeWidget*, 2> lists_{};
  QComboBox* cmbUserType_;
  QPushButton* btnClose_;
  QPushButton* btnUserFields_;
  QPushButton* btnCategories_;
  QPushButton* btnImport_;
  QPushButton* btnExport_;
};

// Shows the form's window over the program's main window, not modal.
void ShowLinkUserFieldWindow(std::unique_ptr<ModuleWindow> form, QWidget* parent);

}  // namespace quel::userfields
