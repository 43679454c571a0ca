/*
 * Keeps a main window's toolbars editable and turns them to and from their stored form. A button
 * is a QAction that carries its record in dynamic properties: InsertButton writes them and
 * ButtonsOf reads them, so storing, resetting and dragging all work on ToolbarButtonRecord values.
 * While customizing_ is on, the event filter turns a press and move on a button into DragButton
 * and a drop on a bar into InsertButton. Edits end in MarkChanged, which sets the flag and emits
 * toolbarsChanged. Application toolbars must be added before Restore, which finds them by id.
 */
#include "app/frame/toolbar_customizer.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolBar>
#include <algorithm>

#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/ui/commands/command_binder.h"

namespace quel {

namespace {

// Dynamic properties that hold a button's record on its QAction, so that ButtonsOf can rebuild the
// record from the bar alone.
const char* const kButtonTextProperty = "quelButtonText";
const char* const kMacroProperty = "quelMacro";
// An empty user toolbar keeps room to drop a first button on.
constexpr int kEmptyToolbarLength = 60;

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

bool IsHorizontal(const QToolBar& bar) { return bar.orientation() == Qt::Horizontal; }

// The button a drop at `position` goes before; null: after the last.
QAction* DropPlace(const QToolBar& bar, QPoint position) {
  const QList<QAction*> actions = bar.actions();
  for (qsizetype i = 0; i < actions.size(); ++i) {
    const QWidget* widget = bar.widgetForAction(actions[i]);
    // Hidden widgets, such as buttons that do not fit on the bar, have no useful geometry to
    // compare with.
    if (widget == nullptr || widget->isHidden()) continue;
    const QRect place = widget->geometry();
    const bool beforeMiddle =
        IsHorizontal(bar) ? position.x() < place.center().x() : position.y() < place.center().y();
    if (beforeMiddle) return actions[i];
  }
  return nullptr;
}

// Null for a child widget that stands for no action of the bar.
QAction* ActionOfWidget(const QToolBar& bar, const QWidget& widget) {
  for (QAction* action : bar.actions())
    if (bar.widgetForAction(action) == &widget) return action;
  return nullptr;
}

}  // namespace

QMimeData* ToolbarButtonMimeData(const ToolbarButtonRecord& button) {
  auto* data = new QMimeData;
  // The text goes last because it may itself contain tabs; the two numbers before it cannot.
  const std::string encoded = std::to_string(button.id) + '\t' + std::to_string(button.macro) + '\t' + button.text;
  data->setData(kToolbarButtonMimeType, QByteArray::fromStdString(encoded));
  data->setText(ToQ(button.text));
  return data;
}

// Accepts only what could stand on a toolbar: both numbers must read, and a command needs a
// permitted id and a text. A separator (id 0) is let through without either.
std::optional<ToolbarButtonRecord> ToolbarButtonFromMimeData(const QMimeData& data) {
  if (!data.hasFormat(kToolbarButtonMimeType)) return std::nullopt;
  const QList<QByteArray> fields = data.data(kToolbarButtonMimeType).split('\t');
  // More than three fields are fine, since a tab in the text splits it further.
  if (fields.size() < 3) return std::nullopt;
  bool idRead = false;
  bool macroRead = false;
  ToolbarButtonRecord button;
  button.id = fields[0].toInt(&idRead);
  button.macro = fields[1].toInt(&macroRead) > 0 ? 1 : 0;
  // The text is everything after the second tab.
  const QByteArray encoded = data.data(kToolbarButtonMimeType);
  // Cuts the text from the whole data instead of taking fields[2], which would end at a tab in the
  // text. For "33044\t0\tGo" the fields before it are 5 and 1 long, so with the two tabs the text
  // starts at 8.
  button.text = encoded.mid(fields[0].size() + fields[1].size() + 2).toStdString();
  const bool separator = button.id == 0;
  // toInt gives 0 on failure, which is also the separator's id, so idRead keeps an unreadable id
  // from passing as a separator.
  if (!idRead || !macroRead || (!separator && (!MayGoOnToolbar(button.id) || button.text.empty())))
    return std::nullopt;
  return button;
}

ToolbarCustomizer::ToolbarCustomizer(QMainWindow& frame, CommandBinder& binder)
    : QObject(&frame), frame_(frame), binder_(binder) {}

// Pairs the bar's existing actions with `defaults` by position, so both must be in the same order.
// The defaults are kept for two uses: Stored leaves out a bar that still equals them, and
// ResetToolbar puts them back.
void ToolbarCustomizer::AddApplicationToolbar(int id, QToolBar& bar, std::vector<ToolbarButtonRecord> defaults) {
  const QList<QAction*> actions = bar.actions();
  for (qsizetype i = 0; i < actions.size() && i < static_cast<qsizetype>(defaults.size()); ++i) {
    actions[i]->setProperty(kButtonTextProperty, ToQ(defaults[static_cast<std::size_t>(i)].text));
    actions[i]->setProperty(kMacroProperty, defaults[static_cast<std::size_t>(i)].macro);
  }
  bar.installEventFilter(this);
  applicationToolbars_.push_back({id, &bar, std::move(defaults)});
}

// Rebuilds each toolbar named in `stored`. An id that belongs to a user toolbar slot makes that
// bar if the slot is empty; other ids are looked up among the application toolbars, and one that
// matches none is passed over. Application toolbars without a stored entry keep their present
// buttons.
std::vector<int> ToolbarCustomizer::Restore(const std::string& stored) {
  std::vector<int> ids;
  for (const ApplicationToolbar& toolbar : applicationToolbars_) ids.push_back(toolbar.id);
  const StoredToolbarsRead read = ReadStoredToolbars(stored, ids);
  for (const StoredToolbar& toolbar : read.toolbars) {
    const int index = UserToolbarIndex(toolbar.id);
    QToolBar* bar = nullptr;
    if (index >= 0) {
      bar = UserToolbar(index) != nullptr ? UserToolbar(index) : MakeUserToolbar(index, toolbar.name);
    } else {
      for (const ApplicationToolbar& application : applicationToolbars_)
        if (application.id == toolbar.id) bar = application.bar;
    }
    if (bar != nullptr) ReplaceButtons(*bar, toolbar.buttons);
  }
  // Every InsertButton above marked a change, but putting back the stored state is not one. The
  // flag is cleared last for that reason; toolbarsChanged has still been emitted along the way.
  changed_ = false;
  return read.unreadLines;
}

std::string ToolbarCustomizer::Stored() const {
  std::vector<StoredToolbar> toolbars;
  for (const ApplicationToolbar& toolbar : applicationToolbars_) {
    if (toolbar.bar.isNull()) continue;
    std::vector<ToolbarButtonRecord> buttons = ButtonsOf(*toolbar.bar);
    // An application toolbar equal to its defaults is not written, so it follows the program's
    // defaults the next time. User toolbars have no defaults and are written even when empty.
    if (buttons != toolbar.defaults) toolbars.push_back({toolbar.id, {}, std::move(buttons)});
  }
  for (int index = 0; index < kUserToolbarLimit; ++index) {
    if (const QToolBar* bar = UserToolbar(index))
      toolbars.push_back({UserToolbarCommand(index), bar->windowTitle().toStdString(), ButtonsOf(*bar)});
  }
  return WriteStoredToolbars(toolbars);
}

// Null for an index out of range, an unused slot, or a bar already destroyed, since the slots are
// QPointers that clear themselves.
QToolBar* ToolbarCustomizer::UserToolbar(int index) const {
  if (index < 0 || index >= kUserToolbarLimit) return nullptr;
  return userToolbars_[static_cast<std::size_t>(index)].data();
}

std::vector<QToolBar*> ToolbarCustomizer::UserToolbars() const {
  std::vector<QToolBar*> bars;
  for (const QPointer<QToolBar>& bar : userToolbars_)
    if (!bar.isNull()) bars.push_back(bar.data());
  return bars;
}

std::vector<QToolBar*> ToolbarCustomizer::Toolbars() const {
  std::vector<QToolBar*> bars;
  for (const ApplicationToolbar& toolbar : applicationToolbars_)
    if (!toolbar.bar.isNull()) bars.push_back(toolbar.bar.data());
  for (QToolBar* bar : UserToolbars()) bars.push_back(bar);
  return bars;
}

bool ToolbarCustomizer::IsUserToolbar(const QToolBar& bar) const {
  return std::any_of(userToolbars_.begin(), userToolbars_.end(),
                     [&bar](const QPointer<QToolBar>& user) { return user.data() == &bar; });
}

// Toolbars() holds no null, so passing null leaves nothing out and gives the title of every
// toolbar, as a new name needs.
std::vector<std::string> ToolbarCustomizer::OtherTitles(const QToolBar* bar) const {
  std::vector<std::string> titles;
  for (const QToolBar* other : Toolbars())
    if (other != bar) titles.push_back(other->windowTitle().toStdString());
  return titles;
}

QToolBar* ToolbarCustomizer::NewUserToolbar(const std::string& name) {
  std::vector<int> used;
  for (int index = 0; index < kUserToolbarLimit; ++index)
    if (UserToolbar(index) != nullptr) used.push_back(index);
  // The lowest layer of the limit: a negative index means no slot is free, and nothing has been
  // made by then.
  const int index = FreeUserToolbarIndex(used);
  if (index < 0 || CheckToolbarName(name, OtherTitles(nullptr)) != ToolbarNameProblem::None) return nullptr;
  QToolBar* bar = MakeUserToolbar(index, TrimToolbarName(name));
  MarkChanged();
  return bar;
}

bool ToolbarCustomizer::RenameUserToolbar(QToolBar& bar, const std::string& name) {
  // The bar's own title is left out of the comparison, so a toolbar may be given the name it
  // already has.
  if (!IsUserToolbar(bar) || CheckToolbarName(name, OtherTitles(&bar)) != ToolbarNameProblem::None) return false;
  bar.setWindowTitle(ToQ(TrimToolbarName(name)));
  MarkChanged();
  return true;
}

void ToolbarCustomizer::DeleteUserToolbar(QToolBar& bar) {
  for (QPointer<QToolBar>& user : userToolbars_) {
    if (user.data() != &bar) continue;
    // The slot is emptied before MarkChanged, so listeners that call Stored or UserToolbars no
    // longer see the bar, although the object itself lives until control returns to the event
    // loop.
    user = nullptr;
    frame_.removeToolBar(&bar);
    bar.deleteLater();
    MarkChanged();
    return;
  }
}

// Does nothing for a user toolbar, which has no defaults to go back to.
void ToolbarCustomizer::ResetToolbar(QToolBar& bar) {
  for (const ApplicationToolbar& toolbar : applicationToolbars_) {
    if (toolbar.bar.data() != &bar) continue;
    ReplaceButtons(bar, toolbar.defaults);
    MarkChanged();
    return;
  }
}

// The single way a button gets onto a bar after start: restoring, resetting and dropping all come
// here. The order matters: the properties are set first so that decorators and listeners can read
// the record, and the action is inserted before widgetForAction is asked, because the toolbar
// makes the widget on insertion.
QAction* ToolbarCustomizer::InsertButton(QToolBar& bar, QAction* before, const ToolbarButtonRecord& button) {
  QAction* action = nullptr;
  if (button.id == 0) {
    action = new QAction(&bar);
    action->setSeparator(true);
  } else {
    action = binder_.CreateAction(button.id, button.text, &bar);
  }
  action->setProperty(kButtonTextProperty, ToQ(button.text));
  action->setProperty(kMacroProperty, button.macro > 0 ? 1 : 0);
  bar.insertAction(before, action);
  for (const auto& decorate : decorators_) decorate(bar, *action);
  // Watched at once, so that a button dropped while customizing can be dragged again without
  // calling SetCustomizing anew.
  if (QWidget* widget = bar.widgetForAction(action)) widget->installEventFilter(this);
  binder_.UpdateAll();
  MarkChanged();
  return action;
}

void ToolbarCustomizer::RemoveButton(QAction& button) {
  // The caller need not know the bar: removeAction does nothing on a toolbar without the action.
  for (QToolBar* bar : Toolbars()) bar->removeAction(&button);
  // Later: the button may be removed while its own widget handles an event.
  button.deleteLater();
  MarkChanged();
}

// Gives exactly one record per action, in the bar's order, separators included; DragButton indexes
// the result by action position and relies on this.
std::vector<ToolbarButtonRecord> ToolbarCustomizer::ButtonsOf(const QToolBar& bar) const {
  std::vector<ToolbarButtonRecord> buttons;
  for (const QAction* action : bar.actions()) {
    if (action->isSeparator()) {
      buttons.push_back({});
      continue;
    }
    // The property comes before the action's own text, so a later change of the shown text does
    // not alter the stored record. An action without the properties gives its text and a macro
    // mark of 0.
    const QVariant text = action->property(kButtonTextProperty);
    buttons.push_back({CommandBinder::CommandIdOf(*action),
                       text.isValid() ? text.toString().toStdString() : action->text().toStdString(),
                       action->property(kMacroProperty).toInt()});
  }
  return buttons;
}

void ToolbarCustomizer::SetCustomizing(bool on) {
  customizing_ = on;
  // Forgets a press made before the switch, so that it cannot start a drag afterwards.
  pressedButton_ = nullptr;
  for (QToolBar* bar : Toolbars()) {
    bar->setAcceptDrops(on);
    // Application toolbars' first buttons did not come through InsertButton and have no filter
    // yet. Installing the same filter again on the others does not make it run twice.
    if (on) WatchButtons(*bar);
  }
}

QToolBar* ToolbarCustomizer::MakeUserToolbar(int index, const std::string& name) {
  // Asked before the new bar takes its slot; afterwards the list would never be empty and the row
  // break would not be added.
  const bool first = UserToolbars().empty();
  auto* bar = new QToolBar(ToQ(name), &frame_);
  // QMainWindow's saveState and restoreState recognise a toolbar by its object name, so this is
  // the fixed command number and not the title, which the user can change.
  bar->setObjectName(QString::number(UserToolbarCommand(index)));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->setMinimumSize(kEmptyToolbarLength, kEmptyToolbarLength / 2);
  bar->installEventFilter(this);
  // A bar made in the middle of customizing must take drops right away.
  bar->setAcceptDrops(customizing_);
  // The user's toolbars share a row of their own below the program's.
  if (first) frame_.addToolBarBreak(Qt::TopToolBarArea);
  frame_.addToolBar(Qt::TopToolBarArea, bar);
  userToolbars_[static_cast<std::size_t>(index)] = bar;
  bar->show();
  return bar;
}

void ToolbarCustomizer::ReplaceButtons(QToolBar& bar, const std::vector<ToolbarButtonRecord>& buttons) {
  // actions() returns a list of its own, so removing from the bar does not disturb the loop.
  for (QAction* action : bar.actions()) {
    bar.removeAction(action);
    // Only actions owned by the bar are deleted; one with another parent may be in use elsewhere,
    // such as in a menu.
    if (action->parent() == &bar) action->deleteLater();
  }
  for (const ToolbarButtonRecord& button : buttons) InsertButton(bar, nullptr, button);
}

void ToolbarCustomizer::WatchButtons(QToolBar& bar) {
  for (QAction* action : bar.actions())
    if (QWidget* widget = bar.widgetForAction(action)) widget->installEventFilter(this);
}

void ToolbarCustomizer::MarkChanged() {
  changed_ = true;
  emit toolbarsChanged();
}

// Returning true stops the event from reaching the watched object. The filters stay installed when
// customizing ends, so the first test is what gives the buttons their normal behaviour back.
bool ToolbarCustomizer::eventFilter(QObject* watched, QEvent* event) {
  if (!customizing_) return false;
  // A QToolBar is a QWidget too, so it must be tested before the general case.
  if (auto* bar = qobject_cast<QToolBar*>(watched)) return ToolbarEvent(*bar, *event);
  if (auto* widget = qobject_cast<QWidget*>(watched)) return ButtonEvent(*widget, *event);
  return false;
}

bool ToolbarCustomizer::ToolbarEvent(QToolBar& bar, QEvent& event) {
  switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
      auto& drag = static_cast<QDragMoveEvent&>(event);
      if (!drag.mimeData()->hasFormat(kToolbarButtonMimeType)) return false;
      drag.acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto& drop = static_cast<QDropEvent&>(event);
      const std::optional<ToolbarButtonRecord> button = ToolbarButtonFromMimeData(*drop.mimeData());
      if (!button) return false;
      InsertButton(bar, DropPlace(bar, drop.position().toPoint()), *button);
      drop.acceptProposedAction();
      return true;
    }
    default:
      return false;
  }
}

// Swallows the mouse events that would click the button, so no command runs while customizing. A
// left press records the place and the action, and a long enough move starts the drag.
bool ToolbarCustomizer::ButtonEvent(QWidget& widget, QEvent& event) {
  auto* bar = qobject_cast<QToolBar*>(widget.parentWidget());
  QAction* action = bar != nullptr ? ActionOfWidget(*bar, widget) : nullptr;
  if (action == nullptr) return false;
  switch (event.type()) {
    case QEvent::MouseButtonPress: {
      const auto& mouse = static_cast<QMouseEvent&>(event);
      if (mouse.button() == Qt::LeftButton) {
        pressPosition_ = mouse.position().toPoint();
        pressedButton_ = action;
      }
      return true;
    }
    case QEvent::MouseMove: {
      const auto& mouse = static_cast<QMouseEvent&>(event);
      // The move must belong to the pressed button with the left button still down. With a start
      // distance of 10, a move of 6 across and 4 down starts the drag, while 6 and 3 does not.
      const bool dragging = pressedButton_.data() == action && (mouse.buttons() & Qt::LeftButton) &&
                            (mouse.position().toPoint() - pressPosition_).manhattanLength() >=
                                QApplication::startDragDistance();
      if (dragging) {
        // Cleared before the drag, which runs its own event loop, so that a further move cannot
        // start a second one.
        pressedButton_ = nullptr;
        DragButton(*bar, *action);
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      pressedButton_ = nullptr;
      return true;
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

void ToolbarCustomizer::DragButton(QToolBar& bar, QAction& action) {
  // Events handled during the drag may destroy the action, so it is checked again through a
  // QPointer before removal.
  const QPointer<QAction> original = &action;
  auto* drag = new QDrag(&bar);
  // The record is taken before the drag starts, while the action is still on the bar and indexOf
  // finds it.
  drag->setMimeData(ToolbarButtonMimeData(ButtonsOf(bar)[static_cast<std::size_t>(bar.actions().indexOf(&action))]));
  if (QWidget* widget = bar.widgetForAction(&action)) drag->setPixmap(widget->grab());
  if (runDrag)
    runDrag(*drag);
  else
    drag->exec(Qt::MoveAction);
  // Dropped on a toolbar, a copy now stands there; dropped anywhere else the
  // button goes off its bar. Either way the original is gone.
  if (!original.isNull()) RemoveButton(*original);
  drag->deleteLater();
}

// Handlers look the bar up by index on each call, so they follow toolbars that are made or deleted
// later. `customizer` is held by reference and must outlive the handlers; `barsHidden` is copied
// and must not be empty, since it is called whenever the bar exists.
void RegisterUserToolbarCommands(CommandTarget& target, ToolbarCustomizer& customizer,
                                 std::function<bool()> barsHidden) {
  for (int index = 0; index < kUserToolbarLimit; ++index) {
    const int id = UserToolbarCommand(index);
    target.OnCommand(id, [&customizer, index](int) {
      QToolBar* bar = customizer.UserToolbar(index);
      if (bar == nullptr) return;
      if (bar->isHidden()) {
        bar->show();
        bar->raise();
      } else {
        bar->hide();
      }
    });
    target.OnUpdate(id, [&customizer, index, barsHidden](CommandState& state) {
      const QToolBar* bar = customizer.UserToolbar(index);
      state.Show(bar != nullptr);
      state.Enable(bar != nullptr && !barsHidden());
      if (bar == nullptr) return;
      // The name stands as it is: an '&' of it marks no access key.
      state.SetText(bar->windowTitle().replace('&', QStringLiteral("&&")).toStdString());
      state.SetCheck(bar->isHidden() ? 0 : 1);
    });
  }
}

}  // namespace quel
