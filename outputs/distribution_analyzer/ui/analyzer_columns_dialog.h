#pragma once
// The analyzer's "Table Columns" dialog: the columns offered (statistics
// and highlighters, in two groups) beside the columns chosen, with "&>",
// "&<", "&Up", "&Down" and "Edit Highlighters...". OK gives the columns and
// the highlighters edited on the way back to the window; Cancel neither.
#include <QDialog>

#include <functional>
#include <vector>

#include "outputs/distribution_analyzer/analyzer_columns_editor.h"

class QTreeWidget;
class QPushButton;

namespace quel {

class AnalyzerColumnsDialog final : public QDialog {
 public:
  // Runs the highlighters dialog on the working copy: false when cancelled.
  using HighlighterEditor = std::function<bool(CHighlighterCollection& working, int tab, QWidget* parent)>;

  AnalyzerColumnsDialog(std::vector<DistrAnalyzerColumn>& columns, CHighlighterCollection& highlighters, int tab,
                        HighlighterEditor editHighlighters, QWidget* parent = nullptr);

  QTreeWidget& Available() { return *available_; }
  QTreeWidget& Selected() { return *selected_; }
  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();
  void OnEditHighlighters();
  void accept() override;

 private:
  void FillAvailable();
  void FillSelected(int current);
  std::vector<int> SelectedRows() const;

  std::vector<DistrAnalyzerColumn>& columns_;
  CHighlighterCollection& highlighters_;
  int tab_;
  HighlighterEditor editHighlighters_;
  AnalyzerColumnsEditor editor_;
  QTreeWidget* available_;
  QTreeWidget* selected_;
};

}  // namespace quel
