#pragma once
// The controls the Duration Uncertainty and Resource Uncertainty pages
// share over their engine page: the distribution grid (typing changes the
// risk at once and the preview follows), the point buttons, the preview and
// the notes. Each page puts its own controls before them.
#include <QWidget>

#include <functional>
#include <string>

#include "document/task_edit/risk/risk_distribution_page.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quel {

class GridWidget;

// The owner-drawn preview of the risk the getter gives (the empty preview
// for none): it hands its size to the painter.
class DistributionPreviewWidget final : public QWidget {
 public:
  DistributionPreviewWidget(std::function<const CRisk*()> risk, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<const CRisk*()> risk_;
};

// The width of a two-column distribution grid whose columns, shared evenly,
// each hold the type name it shows with the type cell's drop-down button,
// and its vertical scroll bar; never below `smallest`. Sized by the name
// shown rather than the longest, a grid of points leaves its preview room.
int DistributionGridWidth(const QWidget& grid, const std::string& typeName, int smallest);
// The width the grid's columns fill: inside its frame, less the room of a
// vertical scroll bar. Read from the frame rather than the viewport, which a
// hidden grid resizes only when it is shown.
int DistributionColumnsWidth(const QWidget& grid);

// Lets the grid's in-place editor (a line or a type list) change the risk as
// it is typed; an editor is hooked once.
void HookDistributionEditor(QWidget* editor, CRiskDistributionGrid& grid, QObject* receiver);

class RiskDistributionWidget : public QWidget {
 public:
  ~RiskDistributionWidget() override;

  // Shows the page's state (after its UpdatePage).
  void Load();

  GridWidget* Grid() const { return grid_; }
  QPlainTextEdit* Notes() const { return notes_; }
  QPushButton* PointButton(int controlId) const;
  DistributionPreviewWidget* Preview() const { return preview_; }
  // The preview frame's place on the page.
  QRect PreviewFrame() const;

  // The file the user chose for the point list (save or load); empty when
  // cancelled.
  std::function<std::string(bool save)> choosePointFile;

 protected:
  RiskDistributionWidget(CTaskBoxRiskDistributionPage& page, QWidget* parent);
  // The page's own controls: shown from the page, and placed; the place
  // returned is where the distribution grid's top-left corner goes.
  virtual void LoadLead() {}
  virtual QPoint LayoutLead() = 0;
  bool IsLoading() const { return loading_; }
  void resizeEvent(QResizeEvent* event) override;
  void Layout();

 private:
  CTaskBoxRiskDistributionPage& page_;
  GridWidget* grid_ = nullptr;
  QWidget* frame_ = nullptr;
  DistributionPreviewWidget* preview_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* load_ = nullptr;
  QLabel* notesLabel_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  bool loading_ = false;
};

}  // namespace quel
