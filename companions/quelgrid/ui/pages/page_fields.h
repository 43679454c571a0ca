#pragma once
// Fields the property pages share: a drop-down list that cannot be typed
// into, filled with a list's texts, and the red mark of a refused number.
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace quel {

QComboBox* MakePageList(const std::vector<std::string>& texts, QWidget* parent);
// A position outside the list shows no choice.
void ShowPagePosition(QComboBox* list, int position);
// White on red while `refused`; the window's colours otherwise.
void MarkPageField(QLineEdit* field, bool refused);
// Sets a field's text without its change handler running.
void ShowPageText(QLineEdit* field, const std::string& text);

}  // namespace quel
