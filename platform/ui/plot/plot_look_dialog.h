#pragma once
// The plot's own small settings editor: background, grid, legend and title
// of its look. OK writes the choices back.
#include <QDialog>

#include <memory>

namespace quel {

struct PlotLook;

// Runs the editor on `look`; true when OK changed it.
bool EditPlotLook(QWidget* parent, PlotLook& look);

class PlotLookDialog final : public QDialog {
 public:
  PlotLookDialog(QWidget* parent, const PlotLook& look);
  ~PlotLookDialog() override;
  // The look with the dialog's choices.
  void Apply(PlotLook& look) const;

 private:
  class Controls;
  std::unique_ptr<Controls> controls_;
};

}  // namespace quel
