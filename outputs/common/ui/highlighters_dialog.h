#pragma once
// The "Highlighters" dialog: the table of a window's highlighters (Show,
// Type, Value 1, Percentage 1, Value 2, Percentage 2, Color, Line
// Thickness, Description) over the engine's working copy, with Add,
// Delete, the up and down buttons, OK and Cancel. The window's collection
// changes only on OK.
#include <QDialog>

#include <functional>
#include <string>

#include "core/colour_ref.h"
#include "outputs/common/highlighters_editor.h"

class QPushButton;
class QTableWidget;

namespace quel {

class HistHighlightersDialog final : public QDialog {
 public:
  // The colour chooser (false when cancelled); the colour dialog when empty.
  using ColourChooser = std::function<bool(QWidget* parent, ColourRef& colour)>;

  HistHighlightersDialog(CHighlighterCollection& window, int tab, QWidget* parent = nullptr, ColourChooser chooser = {});

  QTableWidget& Table() { return *table_; }
  QPushButton& AddButton() { return *add_; }
  QPushButton& DeleteButton() { return *delete_; }
  QPushButton& UpButton() { return *up_; }
  QPushButton& DownButton() { return *down_; }
  CHighlightersEditor& Editor() { return editor_; }
  // Shows "Help..." opening the dialog's topic through `show`.
  void SetHelp(std::function<void(const std::string& topic)> show);
  QPushButton* HelpButton() { return help_; }

  void OnAdd();
  void OnDelete();
  void OnUp();
  void OnDown();
  // The colour cell of a row was clicked.
  void ChooseColour(int row);
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill();
  void EnableButtons();
  void CellEdited(int row, int column, const std::string& text);

  CHighlighterCollection& window_;
  CHighlightersEditor editor_;
  ColourChooser chooser_;
  QTableWidget* table_;
  QPushButton* add_;
  QPushButton* delete_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* help_;
  std::function<void(const std::string& topic)> showHelp_;
  bool filling_ = false;
};

}  // namespace quel
