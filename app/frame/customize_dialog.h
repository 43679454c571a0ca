#pragma once
// The Customize dialog (View > Toolbars > Customize...): the Toolbars tab
// lists every toolbar with its check box of visibility and makes, renames,
// deletes and resets them; the Commands tab offers the menus' commands by
// category, to be dragged onto toolbars. While it is open the toolbars are
// in customisation (ToolbarCustomizer). It is modeless.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/toolbar_customization.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace quel {

class IPrompt;
class ToolbarCustomizer;

class CustomizeDialog final : public QDialog {
  Q_OBJECT

 public:
  CustomizeDialog(ToolbarCustomizer& customizer, std::vector<CustomizeCategory> categories, IPrompt& prompt,
                  QWidget* parent = nullptr);
  ~CustomizeDialog() override;

  QTabWidget* Tabs() const { return tabs_; }
  QListWidget* ToolbarList() const { return toolbars_; }
  QListWidget* CategoryList() const { return categories_; }
  QListWidget* CommandList() const { return commands_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* RenameButton() const { return rename_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* ResetButton() const { return reset_; }
  // The toolbar of the list's current row; null when none.
  QToolBar* CurrentToolbar() const;

  // Asks for a toolbar name (caption, proposed name); nothing when the user
  // cancels. Tests put their own.
  std::function<std::optional<std::string>(const std::string&, const std::string&)> askName;

 protected:
  void done(int result) override;

 private:
  void FillToolbarList();
  void FillCommands(int category);
  void UpdateButtons();
  // Asks until the name can be used or the user cancels.
  std::optional<std::string> AskUsableName(unsigned int caption, const std::string& proposed, const QToolBar* bar);
  bool Confirm(const std::string& question);
  void OnNew();
  void OnRename();
  void OnDelete();
  void OnReset();
  void OnToolbarChecked(QListWidgetItem* item);

  ToolbarCustomizer& customizer_;
  std::vector<CustomizeCategory> categoryData_;
  IPrompt& prompt_;
  QTabWidget* tabs_ = nullptr;
  QListWidget* toolbars_ = nullptr;
  QListWidget* categories_ = nullptr;
  QListWidget* commands_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* rename_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* reset_ = nullptr;
  bool filling_ = false;
};

}  // namespace quel
