#pragma once
// The plot in a window: paints the model through the Qt canvas and hands
// mouse presses, moves, releases, double clicks and context requests to
// the plot's interaction, whose events reach the owner's listener.
#include <QWidget>

#include "platform/plot/plot_interaction.h"
#include "platform/ui/qt_text_measurer.h"

namespace quel {

class PlotModel;

class PlotWidget final : public QWidget {
 public:
  explicit PlotWidget(PlotModel& model, QWidget* parent = nullptr);

  PlotModel& Model() { return model_; }
  PlotInteraction& Interaction() { return interaction_; }
  // Lays the plot out again and repaints it (after the model changed).
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  PlotModel& model_;
  QtTextMeasurer measurer_;
  PlotInteraction interaction_;
};

}  // namespace quel
