#pragma once
// The main window's toolbars as the user arranges them: the user toolbars
// (made, renamed, deleted), the buttons dragged onto toolbars and off them
// while the Customize dialog is open, and the stored form the profile keeps.
// Every button runs its command through the command binder.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/toolbar_customization.h"

class QAction;
class QDrag;
class QMainWindow;
class QMimeData;
class QToolBar;

namespace quel {

class CommandBinder;
class CommandTarget;

// The drag data of a button: its command, macro mark and text.
inline constexpr const char* kToolbarButtonMimeType = "application/x-quel-toolbar-button";
QMimeData* ToolbarButtonMimeData(const ToolbarButtonRecord& button);
std::optional<ToolbarButtonRecord> ToolbarButtonFromMimeData(const QMimeData& data);

class ToolbarCustomizer final : public QObject {
  Q_OBJECT

 public:
  ToolbarCustomizer(QMainWindow& frame, CommandBinder& binder);

  // An application toolbar, filled with the buttons it is made with.
  void AddApplicationToolbar(int id, QToolBar& bar, std::vector<ToolbarButtonRecord> defaults);
  // Puts the stored toolbars on; the numbers of the lines left out.
  std::vector<int> Restore(const std::string& stored);
  // The changed application toolbars and every user toolbar.
  std::string Stored() const;
  // Whether anything changed since the toolbars were made or restored.
  bool Changed() const { return changed_; }

  QToolBar* UserToolbar(int index) const;
  // Application toolbars in the order they were added, then user toolbars.
  std::vector<QToolBar*> Toolbars() const;
  std::vector<QToolBar*> UserToolbars() const;
  bool IsUserToolbar(const QToolBar& bar) const;
  // The titles of every toolbar but `bar`.
  std::vector<std::string> OtherTitles(const QToolBar* bar) const;

  // Null when ten exist or the name cannot be used (CheckToolbarName).
  QToolBar* NewUserToolbar(const std::string& name);
  bool RenameUserToolbar(QToolBar& bar, const std::string& name);
  void DeleteUserToolbar(QToolBar& bar);
  // An application toolbar gets back the buttons it was made with.
  void ResetToolbar(QToolBar& bar);

  // A new button of the command before `before` (null: at the end).
  QAction* InsertButton(QToolBar& bar, QAction* before, const ToolbarButtonRecord& button);
  void RemoveButton(QAction& button);
  std::vector<ToolbarButtonRecord> ButtonsOf(const QToolBar& bar) const;

  // While customising, toolbar buttons run nothing: they are dragged to
  // other places or off their bars, and commands are dropped onto bars.
  void SetCustomizing(bool on);
  bool IsCustomizing() const { return customizing_; }

  // Called for every button made from here on, so that a button which drops
  // down a list takes its list wherever it goes.
  void OnButtonMade(std::function<void(QToolBar&, QAction&)> decorate) { decorators_.push_back(std::move(decorate)); }

  // Runs a drag of a toolbar button to its end (tests put their own).
  std::function<Qt::DropAction(QDrag&)> runDrag;

 signals:
  void toolbarsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ApplicationToolbar {
    int id;
    QPointer<QToolBar> bar;
    std::vector<ToolbarButtonRecord> defaults;
  };

  QToolBar* MakeUserToolbar(int index, const std::string& name);
  void ReplaceButtons(QToolBar& bar, const std::vector<ToolbarButtonRecord>& buttons);
  void WatchButtons(QToolBar& bar);
  bool ToolbarEvent(QToolBar& bar, QEvent& event);
  bool ButtonEvent(QWidget& button, QEvent& event);
  void DragButton(QToolBar& bar, QAction& action);
  void MarkChanged();

  QMainWindow& frame_;
  CommandBinder& binder_;
  std::vector<ApplicationToolbar> applicationToolbars_;
  std::array<QPointer<QToolBar>, kUserToolbarLimit> userToolbars_{};
  bool customizing_ = false;
  bool changed_ = false;
  std::vector<std::function<void(QToolBar&, QAction&)>> decorators_;
  QPoint pressPosition_;
  QPointer<QAction> pressedButton_;
};

// The user toolbars' show-or-hide commands (33438-33447): nothing for a
// toolbar that does not exist, whose entry is hidden and disabled; all are
// disabled while `barsHidden` says the bars are hidden for the full window.
void RegisterUserToolbarCommands(CommandTarget& target, ToolbarCustomizer& customizer,
                                 std::function<bool()> barsHidden);

}  // namespace quel
