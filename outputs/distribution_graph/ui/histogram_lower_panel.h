#pragma once
// The distribution graph's lower panel: the bar width list, the bar colour
// button and the highlighter check list, in the "Histogram" group. It shows
// the window model and hands the user's choices to it.
#include <QGroupBox>

class QComboBox;
class QListWidget;

namespace quel {

class CHistogramDlg;
class ColourButton;

class HistogramLowerPanel final : public QGroupBox {
 public:
  HistogramLowerPanel(CHistogramDlg& model, QWidget* parent = nullptr);

  // Shows the model's bar widths, bar colour and highlighters.
  void Show();

  QComboBox& BarWidths() { return *barWidths_; }
  ColourButton& BarColour() { return *colour_; }
  QListWidget& Highlighters() { return *highlighters_; }

 private:
  void OnHighlighterChanged();

  CHistogramDlg& model_;
  QComboBox* barWidths_;
  ColourButton* colour_;
  QListWidget* highlighters_;
};

}  // namespace quel
