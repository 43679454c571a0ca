#pragma once
// The Gantt chart's whole layout before and after a format command: its
// settings as the settings stream keeps them (timescale, styles, columns,
// lines, text boxes and pictures, with its task list's filter and sort), its
// task list's outline and rows, and the sheets' column scroll positions.
// Also the bytes helpers every layout record uses.
#include <memory>
#include <optional>
#include <string>

#include "document/editing/undo/undo_bases.h"
#include "document/editing/undo/view_state_undo.h"

namespace quel {

class ApplicationContext;
class CViewList;

// The view's settings as the stream stores them; empty without a view.
std::string StoreViewLayout(ILayoutUndoView* view);
// Loads the bytes into the view; false when the stream refuses them (ends
// early or loses its place). `clear` runs before each load (a barchart's
// loading appends its text boxes). On refusal the view gets back what it
// showed before.
bool ReplaceViewLayout(ILayoutUndoView& view, const std::string& layout, ApplicationContext& context,
                       void (*clear)(ILayoutUndoView&) = nullptr);

// What the barchart layout record needs of its view beyond the bytes.
class IBarchartLayoutUndoView : public ILayoutUndoView {
 public:
  // The first column shown in the left and in the right sheet.
  virtual int GetFirstSheetColumn(bool right) const = 0;
  virtual void SetFirstSheetColumns(int left, int right) = 0;
  // Loading a layout adds its text boxes and pictures to the list.
  virtual void DeleteAllFreeTextItems() = 0;

 protected:
  IBarchartLayoutUndoView() = default;
  IBarchartLayoutUndoView(const IBarchartLayoutUndoView&) = default;
  IBarchartLayoutUndoView& operator=(const IBarchartLayoutUndoView&) = default;
};

// "retrieve view" until the command names it ("Timescale", ...). A closed
// view, or bytes the stream refuses, change nothing and fail the step.
class CUndoLoadBarchartView final : public CUndoViewBarchart {
 public:
  // The view must offer IBarchartLayoutUndoView.
  CUndoLoadBarchartView(CBrenmoDoc& document, IDocumentView& view);
  ~CUndoLoadBarchartView() override;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;
  void SaveAfterState() override;

 private:
  struct Layout {
    std::string settings;
    std::unique_ptr<CViewList> list;
    int firstLeftColumn = 0;
    int firstRightColumn = 0;
  };
  Layout Take(IDocumentView& view) const;
  bool Restore(const Layout& layout);

  Layout before_;
  std::optional<Layout> after_;
};

}  // namespace quel
