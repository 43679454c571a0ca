#pragma once
// The "Notes" and user values sub-pages of the qualitative page over their
// engines: the notes edit in its titled box, and the grid of the risk's
// user field values.
#include <QWidget>

class QGroupBox;
class QPlainTextEdit;

namespace quel {

class CGridRiskUserValues;
class CRiskRegisterQualFallback;
class GridWidget;

class RiskNotesPage final : public QWidget {
 public:
  RiskNotesPage(CRiskRegisterQualFallback& notes, QWidget* parent = nullptr);
  void Load();
  QPlainTextEdit* Edit() const { return edit_; }
  QGroupBox* Box() const { return box_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CRiskRegisterQualFallback& notes_;
  QGroupBox* box_ = nullptr;
  QPlainTextEdit* edit_ = nullptr;
};

class RiskUserValuesPage final : public QWidget {
 public:
  RiskUserValuesPage(CGridRiskUserValues& values, QWidget* parent = nullptr);
  void Load();
  GridWidget* Grid() const { return grid_; }

 private:
  GridWidget* grid_ = nullptr;
};

}  // namespace quel
