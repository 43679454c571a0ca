#pragma once
// "Define Escalation Dates" (the plan's escalation dates, one per row, with
// an empty row for a new one) and "Load Resources" (whether loading a
// resource file deletes the plan's resources first).
#include <QDialog>
#include <memory>

class QPushButton;

namespace quel {

class CBrenmoDoc;
class CRateDates;
class GridWidget;

class CResRateDates final : public QDialog {
 public:
  explicit CResRateDates(CBrenmoDoc& document, QWidget* parent = nullptr);
  ~CResRateDates() override;

  CRateDates& Dates() { return *dates_; }
  GridWidget& Grid() { return *grid_; }
  // OK rebuilds the plan's escalation table; the dialog closes with OK
  // whatever the answer to removing every date.
  void accept() override;

 private:
  std::unique_ptr<CRateDates> dates_;
  GridWidget* grid_ = nullptr;
};

inline constexpr int kResourceLoadDeleteAll = 0;
inline constexpr int kResourceLoadUpdate = 1;

class CResourceLoad final : public QDialog {
 public:
  explicit CResourceLoad(QWidget* parent = nullptr);
  // 1 when "Delete All" was chosen.
  int IsDeleteAll() const { return update_ == kResourceLoadDeleteAll ? 1 : 0; }
  QPushButton* DeleteAllButton() const { return deleteAll_; }
  QPushButton* UpdateButton() const { return updateButton_; }

 private:
  int update_ = kResourceLoadDeleteAll;
  QPushButton* deleteAll_ = nullptr;
  QPushButton* updateButton_ = nullptr;
};

void RunRateDatesDialog(CBrenmoDoc& document, QWidget* parent);
// kResourceLoadDeleteAll, kResourceLoadUpdate, or -1 when cancelled.
int AskResourceLoad(QWidget* parent);

}  // namespace quel
