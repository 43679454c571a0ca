/*
 * Applies the menu action files to a popup each time it opens. Apply loads the files if needed,
 * has Restore undo the last pass, lets ApplyMenuActions edit the popup through a QtMenuPopup and
 * then updates the command states. What a pass did is marked by properties on the QActions
 * themselves, as the QtMenuPopup lives for one pass only. The module commands run from the same
 * list of actions.
 */
#include "app/frame/menu_action_binding.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <memory>

#include "app/frame/macro_security_dialog.h"
#include "app/shell/module_commands.h"
#include "app/string_ids.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/ui/commands/command_binder.h"

namespace quel {

namespace {

// A mark counts as set while its property is valid; storing an empty QVariant takes it off again.
const char* const kAddedProperty = "quelMenuActionAdded";
const char* const kRemovedProperty = "quelMenuActionRemoved";
const char* const kOriginalTextProperty = "quelMenuActionOriginalText";

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// One popup as the actions see it: its entries without those this pass
// removed, and the chain of entries that opens it.
class QtMenuPopup final : public IMenuActionPopup {
 public:
  QtMenuPopup(QMenu& menu, CommandBinder& binder, MenuActionBinding& owner)
      : menu_(menu), binder_(binder), owner_(owner) {}

  int EntryCount() const override { return static_cast<int>(Entries().size()); }
  // A separator reads as empty text. The index is not checked here: it must lie below
  // EntryCount().
  std::string EntryText(int index) const override {
    const QAction* action = Entries()[static_cast<std::size_t>(index)];
    return action->isSeparator() ? std::string() : action->text().toStdString();
  }
  // A negative id makes a plain disabled entry that the binder does not know; any other id gets
  // its action from the binder.
  void InsertEntry(int index, const std::string& text, int commandId) override {
    QAction* action = commandId >= 0 ? binder_.CreateAction(commandId, text, &menu_)
                                     : new QAction(ToQString(text), &menu_);
    if (commandId < 0) action->setEnabled(false);
    Place(index, action);
  }
  // The submenu starts empty and takes its entries when it opens, through its own Apply. The
  // lambda captures the owner and not this, because this popup object is gone by then.
  void InsertSubmenu(int index, const std::string& text) override {
    auto* submenu = new QMenu(ToQString(text), &menu_);
    QObject::connect(submenu, &QMenu::aboutToShow, &owner_, [this_owner = &owner_, submenu] {
      this_owner->Apply(*submenu);
    });
    Place(index, submenu->menuAction());
  }
  void InsertSeparator(int index) override {
    auto* separator = new QAction(&menu_);
    separator->setSeparator(true);
    Place(index, separator);
  }
  // Only hidden and marked, since Restore has to bring the same action back.
  void RemoveEntry(int index) override {
    QAction* action = Entries()[static_cast<std::size_t>(index)];
    action->setProperty(kRemovedProperty, true);
    action->setVisible(false);
  }
  // Only the first text is kept. If one pass turns "Open" into "Open A" and then "Open B", Restore
  // still finds "Open".
  void SetEntryText(int index, const std::string& text) override {
    QAction* action = Entries()[static_cast<std::size_t>(index)];
    if (!action->property(kOriginalTextProperty).isValid()) action->setProperty(kOriginalTextProperty, action->text());
    action->setText(ToQString(text));
  }
  bool ParentEntryText(std::string& text) const override {
    text = menu_.menuAction()->text().toStdString();
    return true;
  }
  // Looks for the parent once, when first asked, and parentLooked_ remembers a null result too. A
  // menu directly on the menu bar is held by no QMenu and so has no parent here; deeper ones give
  // a chain, each level finding the next.
  const IMenuActionPopup* ParentPopup() const override {
    if (!parentLooked_) {
      parentLooked_ = true;
      for (QObject* holder : menu_.menuAction()->associatedObjects())
        if (auto* parentMenu = qobject_cast<QMenu*>(holder)) {
          parent_ = std::make_unique<QtMenuPopup>(*parentMenu, binder_, owner_);
          break;
        }
    }
    return parent_.get();
  }

 private:
  // Built anew for each call, so an index takes in the changes made earlier in the pass. With A, B
  // and C in the menu and B removed, index 1 means C.
  std::vector<QAction*> Entries() const {
    std::vector<QAction*> entries;
    for (QAction* action : menu_.actions())
      if (!action->property(kRemovedProperty).isValid()) entries.push_back(action);
    return entries;
  }
  // The index counts entries as Entries() does. One at or past the end gives a null position, for
  // which insertAction appends: with three entries, index 3 puts the action last.
  void Place(int index, QAction* action) {
    action->setProperty(kAddedProperty, true);
    const std::vector<QAction*> entries = Entries();
    QAction* before = index < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(index)] : nullptr;
    menu_.insertAction(before, action);
  }

  QMenu& menu_;
  CommandBinder& binder_;
  MenuActionBinding& owner_;
  mutable bool parentLooked_ = false;
  mutable std::unique_ptr<QtMenuPopup> parent_;
};

// Puts the popup back as it was before the actions' last pass.
void Restore(QMenu& menu) {
  // actions() returns a list of its own, so entries can be taken out of the menu during the loop.
  for (QAction* action : menu.actions()) {
    if (action->property(kAddedProperty).isValid()) {
      menu.removeAction(action);
      // An added submenu is deleted as a whole, its menu action with it; a plain action is deleted
      // only if this menu owns it. deleteLater puts this off until control is back in the event
      // loop.
      if (QMenu* submenu = action->menu(); submenu != nullptr && submenu->parent() == &menu)
        submenu->deleteLater();
      else if (action->parent() == &menu)
        action->deleteLater();
      continue;
    }
    if (action->property(kRemovedProperty).isValid()) {
      action->setProperty(kRemovedProperty, QVariant());
      // Entries of commands take their visibility from their state.
      if (CommandBinder::CommandIdOf(*action) == 0) action->setVisible(true);
    }
    // Clearing the mark lets the next pass record the text afresh.
    if (const QVariant original = action->property(kOriginalTextProperty); original.isValid()) {
      action->setText(original.toString());
      action->setProperty(kOriginalTextProperty, QVariant());
    }
  }
}

}  // namespace

MenuActionBinding::MenuActionBinding(CommandBinder& binder, Host host, QObject* parent)
    : QObject(parent), binder_(binder), host_(std::move(host)) {}

// Covers the menus on the bar at the time of the call, with their submenus. Watching a menu twice
// would run Apply twice at each opening.
void MenuActionBinding::Watch(QMenuBar& bar) {
  for (QAction* action : bar.actions())
    if (QMenu* menu = action->menu()) WatchMenu(*menu);
}

void MenuActionBinding::WatchMenu(QMenu& menu) {
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { Apply(menu); });
  for (QAction* action : menu.actions())
    if (QMenu* submenu = action->menu()) WatchMenu(*submenu);
}

// loaded_ is set before reading, so folders that yield nothing are not read again at every
// opening. A forced load clears the old actions first, as the folders would otherwise add to them.
void MenuActionBinding::Load(bool force) {
  if (loaded_ && !force) return;
  loaded_ = true;
  actions_.Clear();
  if (host_.folders)
    for (const auto& folder : host_.folders()) actions_.ReadFolder(folder);
  if (!actions_.RefusedEntries().empty() && host_.showStatus) {
    std::string names;
    for (const std::string& name : actions_.RefusedEntries()) names += (names.empty() ? "" : ", ") + name;
    host_.showStatus(Format(LoadResString(kStrMenuProgramsRefused), names));
  }
}

// Restore has to come before the actions, or their entries would pile up with each opening;
// UpdateMenu comes after them, so that new command entries get their state too.
void MenuActionBinding::Apply(QMenu& menu) {
  Load(false);
  Restore(menu);
  QtMenuPopup popup(menu, binder_, *this);
  ApplyMenuActions(actions_.Actions(), popup, host_.isNoPlanMenu && host_.isNoPlanMenu());
  binder_.UpdateMenu(menu);
  // The states just applied must not show what an action removed.
  for (QAction* action : menu.actions())
    if (action->property(kRemovedProperty).isValid()) action->setVisible(false);
}

// The handlers keep references to the binding and the profile and the bare flag pointer, so all
// three must outlive the registered commands.
void RegisterModuleCommands(CommandTarget& application, CommandTarget& frame, MenuActionBinding& binding,
                            Profile& profile, std::function<QWidget*()> parent, bool* moduleCallFlag) {
  application.OnCommandRange(kFirstModuleCommandId, kLastModuleCommandId, [&binding, moduleCallFlag](int id) {
    // As the plan's module commands: the module may drive the program
    // while its own window is modal; the flag gets its value back.
    const bool saved = moduleCallFlag != nullptr && *moduleCallFlag;
    // With nested calls the inner one saves true and puts true back; only the outermost returns
    // the flag to false.
    if (moduleCallFlag != nullptr) *moduleCallFlag = true;
    RunModuleCommand(binding.Actions(), id, LaunchAddInMethod);
    if (moduleCallFlag != nullptr) *moduleCallFlag = saved;
  });
  // An id no action holds counts as greyed.
  application.OnUpdateRange(kFirstModuleCommandId, kLastModuleCommandId, [&binding](CommandState& state) {
    DisableCmdWhileEditing(state, binding.Actions().FindByCommand(state.m_nID) != nullptr);
  });
  application.OnCommand(kMacroSecurityCommand, [&profile, parent](int) {
    CMacroSecurityDlg dialog(profile, parent());
    dialog.exec();
  });
  application.OnUpdate(kMacroSecurityCommand, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  // Reads the files at once, but a menu takes up the new entries only when it next opens.
  frame.OnCommand(commands::kReloadMenuActions, [&binding](int) { binding.Load(true); });
}

}  // namespace quel
