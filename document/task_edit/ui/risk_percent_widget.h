#pragma once
// The Probabilistic Branch and Probabilistic Links pages' controls over
// their engine page: the "On" box, the percentage grid (a percentage typed
// applies at once and the totals row follows; a row's own tip shows when
// the pointer rests on it) and the notes.
#include <QWidget>

#include "document/task_edit/risk/risk_percent_pages.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace quel {

class GridWidget;

class RiskPercentWidget final : public QWidget {
 public:
  // `templateId` and `gridId` name the page and its grid.
  RiskPercentWidget(CTaskBoxRiskPercentPage& page, const char* templateId, const char* gridId, QWidget* parent);
  ~RiskPercentWidget() override;

  // Shows the page's state (after its UpdatePage).
  void Load();

  QCheckBox* On() const { return on_; }
  GridWidget* Grid() const { return grid_; }
  QPlainTextEdit* Notes() const { return notes_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Layout();
  void HookEditor(QWidget* editor);

  CTaskBoxRiskPercentPage& page_;
  QCheckBox* on_ = nullptr;
  GridWidget* grid_ = nullptr;
  QLabel* notesLabel_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  bool loading_ = false;
};

}  // namespace quel
