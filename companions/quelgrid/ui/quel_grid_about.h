#pragma once
// The grid control's About box: the product, its version, who owns it and
// where to ask for help.
class QDialog;
class QWidget;

namespace quel {

// The box, not yet shown (the caller owns it).
QDialog* MakeQuelGridAbout(QWidget* parent);
// Shows the box modally.
void ShowQuelGridAbout(QWidget* parent);

}  // namespace quel
