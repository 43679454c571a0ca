#pragma once
// The General page's controls over its engine page: edit boxes commit when
// they lose the focus, lists when their choice changes, the check box on a
// click. A refused text stays selected in its box.
#include <QWidget>

#include <map>

#include "document/task_edit/general_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quel {

class GeneralPageWidget final : public QWidget {
 public:
  GeneralPageWidget(CTaskBoxGeneral& page, QWidget* parent);
  ~GeneralPageWidget() override;

  void Load();
  QLineEdit* Edit(int controlId) const;
  QComboBox* Calendar() const { return calendar_; }
  QComboBox* Type() const { return type_; }
  QComboBox* CanStretch() const { return canStretch_; }
  QCheckBox* Ignore() const { return ignore_; }
  QPushButton* DefineMonitor() const { return defineMonitor_; }
  QPushButton* DefinePercent() const { return definePercent_; }

  // Opens the percent-complete dialog (modal).
  void DefinePercentComplete();
  // Opens the monitor task's filter in the simple Filter dialog (modal).
  void DefineMonitorFilter();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CommitEdit(QLineEdit& edit, int field);

  CTaskBoxGeneral& page_;
  std::map<int, QLineEdit*> edits_;
  QComboBox* calendar_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* canStretch_ = nullptr;
  QCheckBox* ignore_ = nullptr;
  QPushButton* defineMonitor_ = nullptr;
  QPushButton* definePercent_ = nullptr;
  bool loading_ = false;
};

}  // namespace quel
