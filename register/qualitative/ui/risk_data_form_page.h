#pragma once
// The "Risk Details" sub-page: the risk in focus field by field, its two
// impact grids and score boxes, shown over the form's engine
// (CRiskRegisterDataForm). A control that is left, or a choice made, writes
// the risk at once; Escape puts back what was typed and not stored.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quel {

class CQuelDateTimeEditCtrl;
class CRiskRegisterDataForm;
class CRiskRegisterDlg;
class GridWidget;

class RiskDataFormPage final : public QWidget {
 public:
  // Asks for a breakdown entry starting from the GUID; none when cancelled.
  using RbsChooser = std::function<std::optional<std::string>(const std::string& guid, QWidget* parent)>;

  RiskDataFormPage(CRiskRegisterDataForm& form, CRiskRegisterDlg& owner, QWidget* parent = nullptr);

  // Shows the form's values and enabled states.
  void Load();
  void SetRbsChooser(RbsChooser chooser) { chooseRbs_ = std::move(chooser); }

  QLineEdit* IdEdit() const { return id_; }
  QLineEdit* TitleEdit() const { return title_; }
  QLineEdit* RbsEdit() const { return rbs_; }
  QPushButton* RbsButton() const { return rbsButton_; }
  QComboBox* OwnerBox() const { return owner_; }
  QComboBox* StatusBox() const { return status_; }
  QComboBox* TypeBox() const { return type_; }
  QLineEdit* PreScoreBox() const { return preScore_; }
  GridWidget* PreGrid() const { return preGrid_; }
  GridWidget* PostGrid() const { return postGrid_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Copies the controls into the form's values.
  void Take();
  // Takes the controls, runs the step and shows the result.
  void Run(const std::function<void()>& step);
  void ChooseRbs();

  CRiskRegisterDataForm& form_;
  CRiskRegisterDlg& register_;
  RbsChooser chooseRbs_;
  bool loading_ = false;
  QLineEdit* id_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* rbs_ = nullptr;
  QPushButton* rbsButton_ = nullptr;
  QPlainTextEdit* cause_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QPlainTextEdit* effect_ = nullptr;
  GridWidget* preGrid_ = nullptr;
  GridWidget* postGrid_ = nullptr;
  QLineEdit* preScore_ = nullptr;
  QLineEdit* postScore_ = nullptr;
  QLineEdit* preOverall_ = nullptr;
  QLineEdit* postOverall_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* manageability_ = nullptr;
  QComboBox* owner_ = nullptr;
  QComboBox* status_ = nullptr;
  QLineEdit* exposure_ = nullptr;
  CQuelDateTimeEditCtrl* start_ = nullptr;
  CQuelDateTimeEditCtrl* end_ = nullptr;
  QLineEdit* proximity_ = nullptr;
  QCheckBox* quantified_ = nullptr;
  QCheckBox* quantifiable_ = nullptr;
};

}  // namespace quel
