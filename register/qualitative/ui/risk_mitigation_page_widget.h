#pragma once
// The "Mitigation" sub-page: the response list, "Use Detailed Actions", the
// response title and the action grid, over the page's engine
// (CRiskRegisterQualMitsDlg).
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quel {

class CRiskRegisterQualMitsDlg;
class GridWidget;

class RiskMitigationPage final : public QWidget {
 public:
  RiskMitigationPage(CRiskRegisterQualMitsDlg& page, QWidget* parent = nullptr);
  void Load();

  QComboBox* ResponseBox() const { return response_; }
  QCheckBox* UseActionsBox() const { return useActions_; }
  QLineEdit* TitleEdit() const { return title_; }
  GridWidget* Grid() const { return grid_; }

 private:
  CRiskRegisterQualMitsDlg& page_;
  bool loading_ = false;
  int sortColumn_ = -1;
  bool sortAscending_ = true;
  QComboBox* response_ = nullptr;
  QCheckBox* useActions_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLineEdit* title_ = nullptr;
  GridWidget* grid_ = nullptr;
};

}  // namespace quel
