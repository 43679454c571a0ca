#pragma once
// Makes the magenta background of a dialog's picture take the button-face
// colour, so the picture sits on the dialog as if transparent.
class QLabel;

namespace quel {

void MakeStaticBitmapTransparent(QLabel* control);

}  // namespace quel
