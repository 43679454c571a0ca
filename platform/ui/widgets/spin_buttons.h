#pragma once
// Spin buttons beside a text box: up and down buttons, and the Up and Down
// keys in the box, step the number its text begins with between 0 and a
// maximum; what follows the number (a duration's unit) stays.
#include <QString>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QToolButton;

namespace quel {

// The text with its leading number stepped and clamped to [0, maximum]; a
// text without one counts as 0 and keeps no unit.
QString StepLeadingNumber(const QString& text, int step, int maximum);

// What the box shows after a step: the stepped text, or another form of it
// (such as "Unlimited" for 0).
using SpinShown = std::function<QString(const QString& stepped)>;

// The box with its two buttons in a row for a form; the buttons go to
// `buttons` when given. The Up and Down keys in the box step it too.
QHBoxLayout* AddSpinButtons(QLineEdit& box, int maximum, SpinShown shown, std::vector<QToolButton*>* buttons = nullptr);

}  // namespace quel
