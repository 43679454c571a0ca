#pragma once
// The distribution graph's pane area: the tree pane, the plot with the
// statistics grid beside it and the result tabs below them, placed where
// the window model's shares put them. The gaps between the panes are the
// two splitters: the user drags a bar across and the model keeps the new
// share.
#include <QWidget>

#include <functional>

class QTabBar;

namespace quel {

class CHistogramDlg;

class HistogramPaneArea final : public QWidget {
 public:
  // `fitted` runs after every placing of the panes.
  HistogramPaneArea(CHistogramDlg& model, QWidget* tree, QWidget* chart, QWidget* grid, QTabBar* tabs,
                    std::function<void()> fitted, QWidget* parent = nullptr);

  // Places the panes again (after a share, the tabs or a shown pane changed).
  void FitPanes();
  // The bar shown while a splitter is dragged.
  QWidget& SplitterBar() { return *bar_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowBar();

  CHistogramDlg& model_;
  QWidget* tree_;
  QWidget* chart_;
  QWidget* grid_;
  QTabBar* tabs_;
  QWidget* bar_;
  std::function<void()> fitted_;
};

}  // namespace quel
