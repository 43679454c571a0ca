#pragma once
// The colour dialog of the style and option dialogs, and the owner-drawn
// colour button that shows a colour (or a text when it has none) and opens
// the dialog.
#include <QPushButton>

#include <string>

#include "core/colour_ref.h"

class QWidget;

namespace quel {

// Runs the colour dialog on `colour`; on OK stores the chosen colour,
// repaints `control` and gives true; false on Cancel.
bool PickColourForControl(QWidget* dialog, QWidget* control, ColourRef& colour);

class ColourButton final : public QPushButton {
 public:
  explicit ColourButton(QWidget* parent = nullptr);

  // -1 shows the text instead of a colour.
  int Colour() const { return colour_; }
  void SetColour(int colour);
  void SetEmptyText(const std::string& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Pick();

  int colour_ = -1;
  std::string emptyText_;
};

}  // namespace quel
