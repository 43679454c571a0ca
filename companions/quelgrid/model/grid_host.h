#pragma once
// The only way the grid reaches its window: the host paints, lays out and
// hears of property changes. Indexes are internal (0 = first fixed entry).
#include <cstdint>
#include <string_view>

namespace quel {

class CDIB;
class ChartCanvas;
enum class GridEditorKind : int;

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
};

}  // namespace quel
