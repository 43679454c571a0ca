/*
 * Builds menus and toolbars from definitions and keeps a list of the actions made, so that their
 * state can be refreshed later. Each action carries its command id as a property; a trigger or an
 * accelerator key passes the id to the router, and a refresh asks the router for the state and
 * writes it to the action. Actions belong to their menu or toolbar, and the list holds guarded
 * pointers that turn null when one is destroyed.
 */
#include "platform/ui/commands/command_binder.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <algorithm>

#include "platform/commands/command_router.h"
#include "platform/commands/command_state.h"
#include "platform/ui/commands/command_icons.h"

namespace quel {

namespace {
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// CreateAction sets these properties; the refresh functions and CommandIdOf read them back, so
// both sides must use the same names.
const char* const kCommandIdProperty = "quelCommandId";
// The key text after the tab of the entry as defined.
const char* const kKeyTextProperty = "quelKeyText";
}  // namespace

CommandBinder::CommandBinder(CommandRouter& router, QObject* parent) : QObject(parent), router_(router) {}

void CommandBinder::BuildMenuBar(QMenuBar& bar, const MenuDefinition& menu) {
  bar.clear();
  for (const MenuEntry& popup : menu.popups) {
    QMenu* sub = bar.addMenu(ToQString(popup.text));
    FillMenu(*sub, popup.children);
  }
}

void CommandBinder::FillMenu(QMenu& menu, const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::Separator:
        menu.addSeparator();
        break;
      case MenuEntry::Kind::Popup:
        FillMenu(*menu.addMenu(ToQString(entry.text)), entry.children);
        break;
      case MenuEntry::Kind::Command:
        menu.addAction(CreateAction(entry.id, entry.text, &menu));
        break;
    }
  }
  // Each level connects its own signal, because UpdateMenu refreshes only the entries directly in
  // the given menu. A second fill of the same menu would add a second connection.
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { UpdateMenu(menu); });
}

void CommandBinder::FillToolbar(QToolBar& toolbar, const ToolbarDefinition& definition) {
  for (const ToolbarButton& button : definition.buttons)
    toolbar.addAction(CreateAction(button.id, button.text, &toolbar));
}

QAction* CommandBinder::CreateAction(int id, const std::string& text, QObject* parent) {
  // Qt menus show the text after a tab as the entry's shortcut; the keys
  // themselves come from the accelerator table.
  auto* action = new QAction(ToQString(text), parent);
  action->setProperty(kCommandIdProperty, id);
  const QString defined = ToQString(text);
  // For "&Open\tCtrl+O" this stores "Ctrl+O". Without a tab the property stays invalid, and
  // Refresh then has no key to put back.
  if (const qsizetype tab = defined.indexOf('\t'); tab >= 0) action->setProperty(kKeyTextProperty, defined.mid(tab + 1));
  // The same picture on the toolbar button and beside the menu entry.
  if (const QIcon icon = CommandIcon(id); !icon.isNull()) action->setIcon(icon);
  connect(action, &QAction::triggered, this, [this, id] { router_.Execute(id); });
  // Entries of destroyed actions are dropped here, so rebuilding menus does not let the list grow
  // without end.
  std::erase_if(actions_, [](const auto& entry) { return entry.second.isNull(); });
  actions_.emplace_back(id, action);
  return action;
}

void CommandBinder::ApplyState(QAction& action, const CommandState& state) {
  action.setEnabled(state.enabled);
  action.setVisible(state.visible);
  // Check and radio marks are shown alike. An unmarked action is made uncheckable, so that a click
  // cannot toggle a tick of its own; setCheckable comes first because setChecked has no effect on
  // an uncheckable action.
  const bool marked = state.checked != 0 || state.radio;
  action.setCheckable(marked);
  action.setChecked(marked);
  if (state.text)
    action.setText(ToQString(*state.text));
}

void CommandBinder::InstallAccelerators(QWidget& window, const AcceleratorTable& table) {
  // The old shortcuts must go before the new ones are made: with the same key on two active
  // shortcuts Qt reports an ambiguous key instead of activating either. Shortcuts that died with
  // their window are null here, and deleting null does nothing.
  for (const QPointer<QShortcut>& shortcut : accelerators_)
    delete shortcut.data();
  accelerators_.clear();
  for (const Accelerator& accelerator : table.Entries()) {
    auto* shortcut = new QShortcut(QKeySequence(ToQString(accelerator.keys)), &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, id = accelerator.id] { router_.Execute(id); });
    accelerators_.emplace_back(shortcut);
  }
}

void CommandBinder::Refresh(QAction& action, int id) {
  const CommandState state = router_.QueryState(id);
  // The state goes first because it may replace the text, and the tab is then looked for in the
  // text now shown.
  ApplyState(action, state);
  const QString text = action.text();
  const qsizetype tab = text.indexOf('\t');
  if (!router_.HasCommand(id)) {
    // With no handler, "&Save\tCtrl+S" is cut to "&Save"; once a handler is back, the stored
    // "Ctrl+S" is added again, unless the state supplies its own text.
    if (tab >= 0) action.setText(text.left(tab));
  } else if (!state.text && tab < 0 && action.property(kKeyTextProperty).isValid()) {
    // The defined text, its key taken away while no handler ran it.
    action.setText(text + '\t' + action.property(kKeyTextProperty).toString());
  }
}

void CommandBinder::UpdateMenu(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    const QVariant id = action->property(kCommandIdProperty);
    // Separators and sub-menu titles carry no id and are passed over.
    if (id.isValid())
      Refresh(*action, id.toInt());
  }
}

void CommandBinder::UpdateAll() {
  // CreateAction erases from and appends to this list, so a state query run from the loop must not
  // create actions through the same binder.
  for (const auto& [id, action] : actions_) {
    if (!action.isNull())
      Refresh(*action, id);
  }
}

int CommandBinder::CommandIdOf(const QAction& action) {
  const QVariant id = action.property(kCommandIdProperty);
  return id.isValid() ? id.toInt() : 0;
}

QAction* CommandBinder::FindAction(int id) const {
  // Entries stand in order of creation, so when a menu and a toolbar share a command, the one
  // built first is found.
  auto found = std::find_if(actions_.begin(), actions_.end(),
                            [id](const auto& entry) { return entry.first == id && !entry.second.isNull(); });
  return found == actions_.end() ? nullptr : found->second.data();
}

}  // namespace quel
