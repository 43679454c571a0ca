#pragma once
// The Duration Uncertainty page's controls over its engine page: the "On"
// box, the distribution grid (typing changes the risk at once and the
// preview follows), the point buttons, the preview and the notes.
#include <QWidget>

#include <functional>
#include <string>

#include "document/task_edit/risk/risk_duration_page.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quel {

class GridWidget;

// The owner-drawn preview: it hands its size to the painter.
class DistributionPreviewWidget final : public QWidget {
 public:
  DistributionPreviewWidget(const CTaskBoxRiskDuration& page, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const CTaskBoxRiskDuration& page_;
};

class RiskDurationWidget final : public QWidget {
 public:
  RiskDurationWidget(CTaskBoxRiskDuration& page, QWidget* parent);
  ~RiskDurationWidget() override;

  // Shows the page's state (after its UpdatePage).
  void Load();

  QCheckBox* On() const { return on_; }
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
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void HookEditor(QWidget* editor);

  CTaskBoxRiskDuration& page_;
  QCheckBox* on_ = nullptr;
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
