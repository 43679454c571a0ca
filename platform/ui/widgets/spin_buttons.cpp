/*
 * Steps the number at the start of a text box, from its buttons or its arrow keys. Both routes end
 * in Step, which rereads the box's text each time, so no separate count is kept and typed text is
 * taken up by the next step. The button connections and the key filter are tied to the box's
 * lifetime.
 */
#include "platform/ui/widgets/spin_buttons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QToolButton>

#include <algorithm>

namespace quel {

namespace {

void Step(QLineEdit& box, int step, int maximum, const SpinShown& shown) {
  if (!box.isEnabled()) return;
  const QString stepped = StepLeadingNumber(box.text(), step, maximum);
  box.setText(shown ? shown(stepped) : stepped);
}

// The Up and Down keys in the box step it, as its buttons do.
class SpinKeys final : public QObject {
 public:
  SpinKeys(QLineEdit& box, int maximum, SpinShown shown)
      : QObject(&box), box_(box), maximum_(maximum), shown_(std::move(shown)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &box_ || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    Step(box_, key == Qt::Key_Up ? 1 : -1, maximum_, shown_);
    // Returning true keeps the key from the line edit's own handling.
    return true;
  }

 private:
  QLineEdit& box_;
  int maximum_;
  SpinShown shown_;
};

}  // namespace

QString StepLeadingNumber(const QString& text, int step, int maximum) {
  const QString trimmed = text.trimmed();
  qsizetype digits = 0;
  while (digits < trimmed.size() && trimmed.at(digits).isDigit()) ++digits;
  // With a maximum of 10, "10 d" stepped up stays "10 d" and "3 d" becomes "4 d". "Unlimited" has
  // no leading digits, so it counts as 0 and steps up to "1".
  const int value = digits > 0 ? trimmed.left(digits).toInt() : 0;
  const QString unit = digits > 0 ? trimmed.mid(digits) : QString();
  return QString::number(std::clamp(value + step, 0, maximum)) + unit;
}

QHBoxLayout* AddSpinButtons(QLineEdit& box, int maximum, SpinShown shown, std::vector<QToolButton*>* buttons) {
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(&box, 1);
  for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
    auto* button = new QToolButton(box.parentWidget());
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    row->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, &box,
                     [&box, maximum, shown, step = delta] { Step(box, step, maximum, shown); });
    if (buttons != nullptr) buttons->push_back(button);
  }
  // The callback is moved only here, after each button's connection has taken its own copy.
  box.installEventFilter(new SpinKeys(box, maximum, std::move(shown)));
  return row;
}

}  // namespace quel
