/*
 * Declares four page widgets, each showing an engine page that it holds by reference and does not
 * own, so the page has to outlive its widget. The owner sets the task on the engine page and then
 * calls Load(), which fills the controls.
 */
#pragma once
// The Suspend and Resume pages and the User Fields pages of the task
// details box over their engine pages.
#include <QWidget>

#include <vector>

class QComboBox;
class QToolButton;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace quel {

class CTaskBoxSplitDates;
class CTaskBoxSplitOptions;
class CTaskBoxUserFields;
class CTaskBoxUserNotes;
class GridWidget;

class SplitDatesPageWidget final : public QWidget {
 public:
  SplitDatesPageWidget(CTaskBoxSplitDates& page, QWidget* parent);
  ~SplitDatesPageWidget() override;

  void Load();
  GridWidget& Grid() const { return *grid_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CTaskBoxSplitDates& page_;
  GridWidget* grid_ = nullptr;
};

// The limits are committed one by one as they lose the focus, the choice as soon as it is picked.
class SplitOptionsPageWidget final : public QWidget {
 public:
  SplitOptionsPageWidget(CTaskBoxSplitOptions& page, QWidget* parent);
  ~SplitOptionsPageWidget() override;

  void Load();
  QComboBox& Choice() const { return *choice_; }
  // Maximum suspends, minimum work period, maximum non-work period.
  QLineEdit& Limit(int limit) const { return *limits_[limit]; }
  // The up and down spin buttons of a limit.
  QToolButton& SpinButton(int limit, bool up) const { return *spinButtons_[limit][up ? 0 : 1]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowEnabled();

  CTaskBoxSplitOptions& page_;
  QComboBox* choice_ = nullptr;
  QLineEdit* limits_[3] = {};
  // For each limit the up button comes first and the down button second, the order SpinButton()
  // relies on.
  std::vector<QToolButton*> spinButtons_[3];
  // Set while Load() writes the controls, so that their handlers ignore it.
  bool loading_ = false;
};

class UserFieldsPageWidget final : public QWidget {
 public:
  UserFieldsPageWidget(CTaskBoxUserFields& page, QWidget* parent);
  ~UserFieldsPageWidget() override;

  void Load();
  GridWidget& Grid(int i) const { return *grids_[i]; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();

  CTaskBoxUserFields& page_;
  // Only the first GridCount() entries of the page are filled; the others stay null, and Grid()
  // must not be asked for them.
  GridWidget* grids_[2] = {};
};

// The first label and box belong together, as do the second ones.
class UserNotesPageWidget final : public QWidget {
 public:
  UserNotesPageWidget(CTaskBoxUserNotes& page, QWidget* parent);
  ~UserNotesPageWidget() override;

  void Load();
  QPlainTextEdit& Notes(int box) const { return *notes_[box]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CTaskBoxUserNotes& page_;
  QWidget* labels_[2] = {};
  QPlainTextEdit* notes_[2] = {};
  bool loading_ = false;
};

}  // namespace quel
