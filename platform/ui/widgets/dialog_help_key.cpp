/*
 * Turns an F1 key press in a dialog into a click on that dialog's Help button. The filter sits on
 * the application, so it sees key presses before the focused widget does; it passes the receiver
 * to PressDialogHelp, which climbs to the window, looks for a usable button and clicks it.
 * Whenever a step finds nothing, the result is false and the key goes on to the widget.
 */
#include "platform/ui/widgets/dialog_help_key.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QWidget>
#include <QWizard>

namespace quel {

namespace {

bool IsHelpTitle(QString text) {
  text.remove('&');
  return text.trimmed().compare(QStringLiteral("Help"), Qt::CaseInsensitive) == 0;
}

bool Usable(const QAbstractButton* button) { return button != nullptr && button->isVisible() && button->isEnabled(); }

QAbstractButton* HelpButtonOf(QWidget& window) {
  // A wizard is asked first for its own Help button; when that one is hidden or disabled, the
  // general search below still runs.
  if (auto* wizard = qobject_cast<QWizard*>(&window)) {
    if (QAbstractButton* help = wizard->button(QWizard::HelpButton); Usable(help)) return help;
  }
  // A button with the help role wins over one that merely has the title, so a dialog with both
  // gets the role's button.
  for (QDialogButtonBox* box : window.findChildren<QDialogButtonBox*>())
    for (QAbstractButton* button : box->buttons())
      if (box->buttonRole(button) == QDialogButtonBox::HelpRole && Usable(button)) return button;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (IsHelpTitle(button->text()) && Usable(button)) return button;
  return nullptr;
}

class DialogHelpKey final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // F1 with a modifier such as Shift is left alone.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    return PressDialogHelp(watched);
  }
};

}  // namespace

bool PressDialogHelp(QObject* focus) {
  auto* widget = qobject_cast<QWidget*>(focus);
  // An application filter also sees events sent to objects that are not widgets, and those pass
  // through untouched.
  if (widget == nullptr) return false;
  QWidget* window = widget->window();
  // The main window's F1 is its own shortcut (Help > Contents).
  if (window == nullptr || qobject_cast<QDialog*>(window) == nullptr) return false;
  QAbstractButton* help = HelpButtonOf(*window);
  if (help == nullptr) return false;
  help->click();
  return true;
}

void InstallDialogHelpKey() {
  static DialogHelpKey* filter = nullptr;
  // Without an application nothing is remembered, so a later call can still install the filter.
  if (filter != nullptr || QApplication::instance() == nullptr) return;
  filter = new DialogHelpKey(QApplication::instance());
  QApplication::instance()->installEventFilter(filter);
}

}  // namespace quel
