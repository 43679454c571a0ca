#pragma once
// The only way the grid reaches its window: the host paints, lays out and
// hears of property changes. Indexes are internal (0 = first fixed entry).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/text/user_locale.h"

namespace quel {

class CDIB;
class IPrompt;
class ChartCanvas;
class TextMeasurer;
enum class GridEditorKind : int;

// The pointer's look the grid asks for: a sizer over a border that may be dragged.
enum class GridSizer { None, Column, Row };

// How a copied picture combines with the pixels under it.
enum class GridRasterOp { Copy, And, Or, Xor };

// A rectangle of client pixels: left, top, width, height.
struct GridPixelRect {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

class GridHost {
 public:
  virtual ~GridHost() = default;
  virtual void RepaintCell(std::int16_t row, std::int16_t col) = 0;
  virtual void RepaintGrid() = 0;
  virtual void LayOut() = 0;
  virtual void PropertyChanged(std::string_view name) = 0;
  virtual void ClientSize(std::int32_t& width, std::int32_t& height) const = 0;
  virtual bool IsDesignTime() const = 0;

  // Events (public indexes). The scroll position changed; a dragged thumb
  // passes a column or row without moving the view.
  virtual void Scrolled() {}
  virtual void ScrollTrackCol(std::int16_t col) { (void)col; }
  virtual void ScrollTrackRow(std::int16_t row) { (void)row; }
  // A custom-drawn cell: the canvas's origin is the cell's top-left corner
  // and it is clipped to the cell; setting `cancel` keeps only the ground and
  // what the host drew.
  virtual void DrawCell(std::int16_t row, std::int16_t col, ChartCanvas& canvas, bool& cancel) {
    (void)row, (void)col, (void)canvas, (void)cancel;
  }
  // The bitmap of a picture object the host gave the grid; none for an
  // object that is no bitmap the host can draw (it then draws nothing).
  virtual const CDIB* PictureBitmap(const void* picture) const {
    (void)picture;
    return nullptr;
  }

  // Picture surfaces the host knows by a handle (what scripts pass as a
  // device context). Each answers false for a handle of no surface. Paint
  // hands a canvas over the surface, its origin at the surface's corner;
  // CopyToGrid puts the surface's pixels from (sourceX, sourceY) onto the
  // grid's client area until its next painting; CopyFromGrid puts the grid's
  // drawn pixels of `from` at the surface's corner.
  virtual bool PaintOnPicture(std::int32_t handle, const std::function<void(ChartCanvas&)>& paint) {
    (void)handle, (void)paint;
    return false;
  }
  virtual bool CopyToGrid(std::int32_t handle, const GridPixelRect& to, std::int32_t sourceX, std::int32_t sourceY,
                          GridRasterOp op) {
    (void)handle, (void)to, (void)sourceX, (void)sourceY, (void)op;
    return false;
  }
  virtual bool CopyFromGrid(std::int32_t handle, const GridPixelRect& from, GridRasterOp op) {
    (void)handle, (void)from, (void)op;
    return false;
  }

  // In-place editing. The editors' state is the grid's (`QuelGrid::Editors`):
  // the host shows it when told it changed and gives the keyboard focus where
  // asked. The host's own editor window comes by the handle the host gave
  // (`CustomhWnd`); 0 or a handle of no window of the host does nothing.
  virtual void EditorsChanged() {}
  virtual void FocusEditor(GridEditorKind kind) { (void)kind; }
  virtual void FocusGrid() {}
  virtual void HideCustomWindow(std::int32_t handle) { (void)handle; }
  // Shows the window at grid client pixels and gives it the keyboard focus.
  virtual void ShowCustomWindow(std::int32_t handle, std::int16_t x, std::int16_t y, std::int16_t width,
                                std::int16_t height) {
    (void)handle, (void)x, (void)y, (void)width, (void)height;
  }
  // Edit events (public indexes). BeforeCustom's rectangle is the grid's
  // proposal, which the host may change.
  virtual void BeforeEdit(std::int16_t row, std::int16_t col) { (void)row, (void)col; }
  virtual void BeforeCustom(std::int16_t row, std::int16_t col, std::int16_t& x, std::int16_t& y,
                            std::int16_t& width, std::int16_t& height) {
    (void)row, (void)col, (void)x, (void)y, (void)width, (void)height;
  }
  virtual void AfterEdit(std::int16_t row, std::int16_t col) { (void)row, (void)col; }
  virtual void TextChange(std::int16_t row, std::int16_t col) { (void)row, (void)col; }

  // Mouse and keyboard events (public indexes; buttons 1 left, 2 right, 4
  // middle; shift 1 Shift, 2 Ctrl, 4 Alt; client pixels). Arguments by
  // reference are the host's to change: a key code of 0 stops the key.
  virtual void MouseDown(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseMove(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void CellOver(std::int16_t row, std::int16_t col) { (void)row, (void)col; }
  virtual void CellOut(std::int16_t row, std::int16_t col) { (void)row, (void)col; }
  virtual void CellDown(std::int16_t row, std::int16_t col) { (void)row, (void)col; }
  virtual void CellUp(std::int16_t row, std::int16_t col) { (void)row, (void)col; }
  virtual void CellClick(std::int16_t row, std::int16_t col) { (void)row, (void)col; }
  virtual void CellDblClick(std::int16_t row, std::int16_t col) { (void)row, (void)col; }
  virtual void CellChange(std::int16_t row, std::int16_t col, bool& cancel) { (void)row, (void)col, (void)cancel; }
  virtual void ValidateRow() {}
  virtual void KeyDown(std::int16_t& keyCode, std::int16_t& shift) { (void)keyCode, (void)shift; }
  virtual void KeyPress(std::int16_t& keyAscii) { (void)keyAscii; }
  virtual void KeyUp(std::int16_t& keyCode, std::int16_t& shift) { (void)keyCode, (void)shift; }
  virtual void ResizeCol(std::int16_t col, std::int16_t& width) { (void)col, (void)width; }
  virtual void ResizeRow(std::int16_t row, std::int16_t& height) { (void)row, (void)height; }
  // The user moved the split: the count of split columns now.
  virtual void SplitColsChanged(std::int16_t cols) { (void)cols; }
  virtual void ShowSizer(GridSizer sizer) { (void)sizer; }
  // Dragging cell texts (effects 0 none, 1 copy, 2 move). The events carry
  // the text the drag holds, the host's to change; RunDrag runs the drag of
  // the window system to its end and gives the effect the target chose.
  virtual void OLEStartDrag(std::string& text, std::int32_t& allowedEffects) { (void)text, (void)allowedEffects; }
  virtual std::int32_t RunDrag(const std::string& text, std::int32_t allowedEffects) {
    (void)text, (void)allowedEffects;
    return 0;
  }
  virtual void OLEDragDrop(std::string& text, std::int32_t& effect, std::int16_t button, std::int16_t shift,
                           std::int32_t x, std::int32_t y) {
    (void)text, (void)effect, (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void OLECompleteDrag(std::int32_t& effect) { (void)effect; }
  // One tick of the grid's timer after `milliseconds` (the host then calls
  // QuelGrid::TimerTick); a new start replaces the running one.
  virtual void StartTimer(std::int32_t milliseconds) { (void)milliseconds; }
  // Measures texts as the grid's canvas draws them; none: nothing is measured.
  virtual const TextMeasurer* Measurer() const { return nullptr; }
  // Sorting and searching: the user's regional settings for numbers and
  // dates, the messages the grid shows (none: they are not shown), and each
  // hit of a search, whose place the host may move on (public indexes).
  virtual const UserLocale& Locale() const {
    static const UserLocale standard;
    return standard;
  }
  virtual IPrompt* Prompt() { return nullptr; }
  virtual void SearchResult(std::int16_t idSearch, std::int16_t& pos) { (void)idSearch, (void)pos; }
  // Virtual mode: fill public rows startRow..endRow with the records from
  // `offset` on (row startRow + k gets record offset + k).
  virtual void PopulateGrid(std::int32_t offset, std::int16_t startRow, std::int16_t endRow) {
    (void)offset, (void)startRow, (void)endRow;
  }
  // The control's About box, modal; a host without windows shows nothing.
  virtual void ShowAbout() {}
};

}  // namespace quel
