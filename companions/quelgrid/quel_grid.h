#pragma once
// The grid control's engine: a table of rows and columns (fixed ones first,
// then the scrollable ones, then one filler entry), each cell with its text,
// key, spans and shared look. Members take public indexes: public = internal -
// fixed count, so fixed rows and columns are negative and public Rows / Cols
// is the filler. Errors are GridError; the window is reached through GridHost.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "companions/quelgrid/edit/grid_editors.h"
#include "companions/quelgrid/layout/grid_layout.h"
#include "companions/quelgrid/model/grid_array.h"
#include "companions/quelgrid/model/column_settings.h"
#include "companions/quelgrid/model/grid_pointer_state.h"
#include "companions/quelgrid/model/grid_records.h"

namespace quel {

class CDIB;
class ChartCanvas;
class GridHost;
class GridPropertyBag;

inline constexpr std::int16_t kGridNone = -32767;

class QuelGrid {
 public:
  explicit QuelGrid(GridHost& host);
  QuelGrid(const QuelGrid&) = delete;
  QuelGrid& operator=(const QuelGrid&) = delete;

  // Counts.
  std::int16_t Rows() const { return rows_; }
  void SetRows(std::int16_t count);
  std::int16_t Cols() const { return cols_; }
  void SetCols(std::int16_t count);
  std::int16_t FixedRows() const { return fixedRows_; }
  void SetFixedRows(std::int16_t count);
  std::int16_t FixedCols() const { return fixedCols_; }
  void SetFixedCols(std::int16_t count);

  // Text and key.
  std::string Text(std::int16_t row, std::int16_t col) const;
  void SetText(std::int16_t row, std::int16_t col, const std::string& text);
  std::string Key(std::int16_t row, std::int16_t col) const;
  void SetKey(std::int16_t row, std::int16_t col, const std::string& key);
  // The cell's picture: the host's object, kept as given (none: empty).
  // Stored without comparison, and the cell repainted.
  std::shared_ptr<void> CellPicture(std::int16_t row, std::int16_t col) const;
  void SetCellPicture(std::int16_t row, std::int16_t col, std::shared_ptr<void> picture);

  // Painting gate and refreshes.
  bool Redraw() const { return Redraw_; }
  void SetRedraw(bool redraw);
  void Refresh();
  void RefreshCell(std::int16_t row, std::int16_t col);

  // Bulk resets.
  void ResetGrid();
  void ResetCells(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2);
  void ClearRow(std::int16_t row, bool alsoFixedCells = false);
  void ClearCol(std::int16_t col, bool alsoFixedCells = false);

  // Grid-wide settings the structure relies on.
  bool CaptionEnabled() const { return CaptionEnabled_; }
  void SetCaptionEnabled(bool enabled);
  const std::string& Caption() const { return Caption_; }
  void SetCaption(const std::string& caption);
  std::int32_t CommonTextFlags() const { return CommonTextFlags_; }
  std::int16_t CaptionHeight() const { return CaptionHeight_; }

  // What new cells, rows and columns receive. At run time a change reaches
  // only later ones; at design time the existing ones are rewritten too.
  std::int32_t DefaultBkColor() const { return DefaultBkColor_; }
  void SetDefaultBkColor(std::int32_t colour);
  std::int32_t DefaultBkColorFixed() const { return DefaultBkColorFixed_; }
  void SetDefaultBkColorFixed(std::int32_t colour);
  std::int32_t DefaultForeColor() const { return DefaultForeColor_; }
  void SetDefaultForeColor(std::int32_t colour);
  std::int32_t DefaultForeColorFixed() const { return DefaultForeColorFixed_; }
  void SetDefaultForeColorFixed(std::int32_t colour);
  std::int32_t DefaultMode() const { return DefaultMode_; }
  void SetDefaultMode(std::int32_t mode);
  std::int32_t DefaultTextAlign() const { return DefaultTextAlign_; }
  void SetDefaultTextAlign(std::int32_t alignment);
  std::int32_t DefaultTextAlignFixed() const { return DefaultTextAlignFixed_; }
  void SetDefaultTextAlignFixed(std::int32_t alignment);
  std::int32_t DefaultLineColor() const { return DefaultLineColor_; }
  void SetDefaultLineColor(std::int32_t colour);
  std::int16_t DefaultHeight() const { return DefaultHeight_; }
  void SetDefaultHeight(std::int16_t height);
  std::int16_t DefaultHeightFixed() const { return DefaultHeightFixed_; }
  void SetDefaultHeightFixed(std::int16_t height);
  std::int16_t DefaultWidth() const { return DefaultWidth_; }
  void SetDefaultWidth(std::int16_t width);
  std::int16_t DefaultWidthFixed() const { return DefaultWidthFixed_; }
  void SetDefaultWidthFixed(std::int16_t width);
  const GridFont& Font() const { return Font_; }
  void SetFont(const GridFont& font);
  const GridFont& FontFixed() const { return FontFixed_; }
  void SetFontFixed(const GridFont& font);

  // Grid-wide appearance the painter, scroll bars and editors read.
  std::int32_t BackColor() const { return BackColor_; }
  void SetBackColor(std::int32_t colour);
  std::int32_t BackColorSel() const { return BackColorSel_; }
  void SetBackColorSel(std::int32_t colour);
  std::int32_t ForeColorSel() const { return ForeColorSel_; }
  void SetForeColorSel(std::int32_t colour);
  std::int32_t BorderStyle() const { return BorderStyle_; }
  void SetBorderStyle(std::int32_t style);
  std::int32_t GridLines() const { return GridLines_; }
  void SetGridLines(std::int32_t lines);
  std::int16_t GridLineWidth() const { return GridLineWidth_; }
  void SetGridLineWidth(std::int16_t width);
  std::int32_t MaskColor() const { return MaskColor_; }
  void SetMaskColor(std::int32_t colour);
  std::int32_t UseMask() const { return UseMask_; }
  void SetUseMask(std::int32_t mode);
  std::int32_t PictureMode() const { return PictureMode_; }
  void SetPictureMode(std::int32_t mode);
  const std::shared_ptr<void>& Picture() const { return Picture_; }
  void SetPicture(std::shared_ptr<void> picture);
  // Turns picture objects into bitmaps before the host is asked (the
  // automation face reads the picture objects scripts hand over); none:
  // the host's.
  using PictureReader = std::function<const CDIB*(const void* picture)>;
  void SetPictureReader(PictureReader reader) { pictureReader_ = std::move(reader); }
  std::int16_t PictureBrightness() const { return PictureBrightness_; }
  void SetPictureBrightness(std::int16_t brightness);
  std::int16_t Opacity() const { return Opacity_; }
  void SetOpacity(std::int16_t opacity);
  std::int32_t OpacityBlend() const { return OpacityBlend_; }
  bool Enabled() const { return Enabled_; }
  void SetEnabled(bool enabled);
  std::int16_t ScrollBarSize() const { return ScrollBarSize_; }
  void SetScrollBarSize(std::int16_t size);
  std::int32_t ScrollBarStyle() const { return ScrollBarStyle_; }
  void SetScrollBarStyle(std::int32_t style) { ScrollBarStyle_ = style; }
  std::int32_t ScrollHBar() const { return ScrollHBar_; }
  void SetScrollHBar(std::int32_t mode);
  std::int32_t ScrollVBar() const { return ScrollVBar_; }
  void SetScrollVBar(std::int32_t mode);
  bool ScrollHEnabled() const { return ScrollHEnabled_; }
  void SetScrollHEnabled(bool enabled);
  bool ScrollVEnabled() const { return ScrollVEnabled_; }
  void SetScrollVEnabled(bool enabled);
  bool ShowSplit() const { return ShowSplit_; }
  void SetShowSplit(bool show);
  std::int16_t SplitColumns() const { return SplitCols; }
  void SetSplitCols(std::int16_t count);
  std::int32_t AdjustLast() const { return AdjustLast_; }
  void SetAdjustLast(std::int32_t fillers);
  bool FillerColActive() const { return FillerColActive_; }
  bool FillerRowActive() const { return FillerRowActive_; }
  std::int32_t OLEDragMode() const { return OleDragMode_; }
  void SetOLEDragMode(std::int32_t& mode);
  // The editors keep the mode given; the combo editor and the surface take
  // automatic dropping (2) as manual (1), and so does the caller's variable.
  std::int32_t OLEDropMode() const { return OleDropMode_; }
  std::int32_t OLEDropModeOfSurface() const { return OleDropModeSurface_; }
  void SetOLEDropMode(std::int32_t& mode);
  // `colour` moved `percent` (-100..100) towards white or black, as RGB; 0 outside that range.
  static std::int32_t ColorBrightness(std::int32_t colour, std::int16_t percent);

  // Rows, columns, selection and current cell as far as the structure uses them.
  std::int16_t ColOrder(std::int16_t col) const;
  std::string ColName(std::int16_t col) const;
  void SetColName(std::int16_t col, const std::string& name);
  std::string ColFormat(std::int16_t col) const;
  void SetColFormat(std::int16_t col, const std::string& format);

  // Whole columns: the column's own look and every cell of it below the fixed
  // rows (a fixed column: every cell), the filler row's included.
  void SetColBackColor(std::int16_t col, std::int32_t colour);
  void SetColBorderColor(std::int16_t col, std::int32_t colour);
  void SetColForeColor(std::int16_t col, std::int32_t colour);
  void SetColGradientEnd(std::int16_t col, std::int32_t colour);
  void SetColGradientMode(std::int16_t col, std::int32_t mode);
  std::int32_t ColPictureAlignment(std::int16_t col) const;
  void SetColPictureAlignment(std::int16_t col, std::int32_t alignment);
  std::int32_t ColStyle(std::int16_t col) const;
  void SetColStyle(std::int16_t col, std::int32_t style);
  std::int32_t ColTextAlign(std::int16_t col) const;
  void SetColTextAlign(std::int16_t col, std::int32_t alignment);
  bool ColEnabled(std::int16_t col) const;
  void SetColEnabled(std::int16_t col, bool enabled);
  std::int32_t ColMode(std::int16_t col) const;
  void SetColMode(std::int16_t col, std::int32_t mode);
  void SetColPicture(std::int16_t col, std::shared_ptr<void> picture);
  void SetColLineColor(std::int16_t col, std::int32_t colour);
  std::int32_t ColLineColor(std::int16_t col) const;
  bool ColHide(std::int16_t col) const;
  void SetColHide(std::int16_t col, bool hide);
  bool ColResize(std::int16_t col) const;
  void SetColResize(std::int16_t col, bool resizable);
  std::int16_t ColWidth(std::int16_t col) const;
  void SetColWidth(std::int16_t col, std::int16_t width);
  std::int16_t ColWidthPercent(std::int16_t col) const;
  void SetColWidthPercent(std::int16_t col, std::int16_t percent);
  bool HasPercentColumns() const { return HasPercentWidths; }
  // Gives the percentage columns their share of the cell area's width that
  // the other shown columns leave; the layout calls it.
  void SharePercentWidths(std::int32_t cellAreaWidth);

  // Whole rows: the row's cells right of the fixed columns (a fixed row: all
  // of them), the filler column's included. Rows keep no look of their own.
  void SetRowBackColor(std::int16_t row, std::int32_t colour);
  void SetRowBorderColor(std::int16_t row, std::int32_t colour);
  void SetRowForeColor(std::int16_t row, std::int32_t colour);
  void SetRowGradientEnd(std::int16_t row, std::int32_t colour);
  void SetRowGradientMode(std::int16_t row, std::int32_t mode);
  void SetRowStyle(std::int16_t row, std::int32_t style);
  void SetRowTextAlign(std::int16_t row, std::int32_t alignment);
  void SetRowEnabled(std::int16_t row, bool enabled);
  void SetRowMode(std::int16_t row, std::int32_t mode);
  std::int32_t RowLineColor(std::int16_t row) const;
  void SetRowLineColor(std::int16_t row, std::int32_t colour);
  bool RowHide(std::int16_t row) const;
  void SetRowHide(std::int16_t row, bool hide);
  bool RowResize(std::int16_t row) const;
  void SetRowResize(std::int16_t row, bool resizable);
  std::int16_t RowHeight(std::int16_t row) const;
  void SetRowHeight(std::int16_t row, std::int16_t height);

  // Scroll position and what the last paint showed whole, in public indexes
  // (the layout counts in 32 bits; these clamp to 16).
  std::int16_t FirstCol() const;
  void SetFirstCol(std::int16_t col);
  std::int16_t FirstRow() const;
  void SetFirstRow(std::int16_t row);
  std::int16_t LastCol() const;
  void SetLastCol(std::int16_t col);
  std::int16_t LastRow() const;
  void SetLastRow(std::int16_t row);
  // Whether the bars are laid out (a bar of mode 0 is, with no thickness).
  bool IsVisibleScrollH() const { return layout_.HBar().Visible; }
  bool IsVisibleScrollV() const { return layout_.VBar().Visible; }
  // The geometry of the last layout pass (internal indexes), for the view.
  const GridLayout& Layout() const { return layout_; }
  // The view's client area changed size.
  void ClientResized();
  // The bars' actions, from the view.
  void HBarAction(GridBarAction action);
  void HThumbTrack(std::int32_t value);
  void HThumbRelease();
  void VBarAction(GridBarAction action);
  void VThumbTrack(std::int32_t value);
  void VThumbRelease();
  // Scrolls so that the cell shows whole; true when the view moved.
  bool EnsureCellVisible(std::int16_t row, std::int16_t col);
  // The cell under a client point as public indexes; false (and kGridNone) outside the cells.
  bool CellFromPoint(std::int32_t x, std::int32_t y, std::int16_t& row, std::int16_t& col) const;
  // Whether a split may go before internal column `col` (the first column
  // that would scroll): not through a column span.
  bool CanSplitAt(std::int32_t col) const;
  // The client point of a cell's top-left corner (public indexes).
  GridPoint CellOffset(std::int16_t row, std::int16_t col) const;

  // Painting: the whole visible grid onto a canvas over the client area.
  // Requests the host's cell drawing makes meanwhile become one repaint after.
  void PaintGrid(ChartCanvas& canvas);
  // The cells of a range (public indexes, corners in any order) painted from
  // (0, 0) at their natural size, each whole whatever the scroll position;
  // spans and the caption show, the background picture does not. Gives the
  // range's size; GridError for a corner outside the table.
  GridPoint PaintCellRange(ChartCanvas& canvas, std::int16_t row1, std::int16_t col1, std::int16_t row2,
                           std::int16_t col2);
  // Pictures through the host's surfaces (handles; GridError 5 for one the
  // host does not know, or a raster operation other than copy 0xCC0020, AND
  // 0x8800C6, OR 0xEE0086 and XOR 0x660046). The cell's whole span painted at
  // the surface's corner (the operation is not used there); a surface put
  // over the cell's part in view until the next painting of it; a rectangle
  // of the grid as drawn put at the surface's corner.
  void GetPictureCell(std::int16_t row, std::int16_t col, std::int32_t pictureHandle);
  void SetPictureCell(std::int16_t row, std::int16_t col, std::int32_t pictureHandle, std::int32_t rasterOp);
  void GetPictureGrid(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                      std::int32_t pictureHandle, std::int32_t rasterOp);
  // The range's size in pixels; one cell's with the cells its span covers.
  GridPoint CellRangeSize(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2) const;
  std::int32_t FocusRect() const { return FocusRect_; }
  void SetFocusRect(std::int32_t mode);
  bool HasFocus() const { return HasFocus_; }
  void SetHasFocus(bool focus);

  // Text flags every alignment of the grid carries.
  std::int32_t CommonTextAlign() const { return CommonTextFlags_ ^ 2048; }
  void SetCommonTextAlign(std::int32_t flags);
  std::int16_t FirstVisibleColumn() const { return ClampTo16(layout_.FirstCol()); }
  std::int16_t FirstVisibleRowIndex() const { return ClampTo16(layout_.FirstRow()); }
  bool RowSelected(std::int16_t row) const;
  // Selecting or unselecting a row clears the column selection (and the
  // reverse for columns); a negative index or one past the table is ignored.
  void SetRowSelected(std::int16_t row, bool selected);
  bool ColSelected(std::int16_t col) const;
  void SetColSelected(std::int16_t col, bool selected);
  std::size_t SelectedRowCount() const { return RowSelection.size(); }
  std::size_t SelectedColCount() const { return ColSelection.size(); }
  // The public index of the selected column or row at place `index` (from 1)
  // in selection order; a place past the last gives the first, a row wins
  // over a column, and below 1 (or nothing selected) gives kGridNone.
  std::int16_t SelectItem(std::int16_t index) const;
  // Inverts the scrolling columns' selection when columns are selected, and
  // the rows' when rows are, then repaints; the count newly selected.
  std::int16_t InvertSelect();
  // Clears both selections with one repaint.
  void DeselectAll();
  // Places the current and focus cell without the host's setters' checks
  // (a place outside the table is GridError).
  void SetCurrentCell(std::int16_t row, std::int16_t col);

  // The current cell in public indexes (fixed cells by negative ones); none
  // reads kGridNone. The setters close an open editor without AfterEdit,
  // ignore a value outside the table (the focus cell is still repainted),
  // step past a hidden column or row in the direction of travel, scroll the
  // cell into view and raise no event.
  std::int32_t CurrentRow() const;
  void SetCurrentRow(std::int32_t row);
  std::int16_t CurrentCol() const;
  void SetCurrentCol(std::int16_t col);
  // Fixed cells too; hidden ones are not skipped.
  void CurrentPos(std::int32_t row, std::int16_t col);
  // Takes internal indexes (public index plus the fixed count).
  bool IsCurrent(std::int16_t row, std::int16_t col) const { return row == CurRow && col == CurCol; }
  // Whether a row or column shows whole in the scrolled part; a negative index is visible.
  bool IsVisibleRow(std::int16_t row) const;
  bool IsVisibleCol(std::int16_t col) const;
  bool IsVisibleCell(std::int16_t row, std::int16_t col) const { return IsVisibleRow(row) && IsVisibleCol(col); }

  // What the mouse may select and resize (scCellsEnum: 0 none, 1 rows, 2
  // columns, 3 both).
  std::int32_t SelectMode() const { return SelectMode_; }
  void SetSelectMode(std::int32_t mode);
  bool SelectByRowCol() const { return SelectByRowCol_; }
  void SetSelectByRowCol(bool byRowCol);
  // Rewrites every row's and column's resizable flag.
  std::int32_t ResizeMode() const { return ResizeMode_; }
  void SetResizeMode(std::int32_t mode);
  bool ResizingRows() const { return ResizingRows_; }
  void SetResizingRows(bool all);
  bool ResizingWidth() const { return ResizingWidth_; }
  void SetResizingWidth(bool share);
  bool IsSizingMode() const { return pointer_.resizingCol || pointer_.resizingRow; }

  // In-place editing of the focus cell: a text box, the combo box or the
  // host's own window by the cell's mode (3 to 6). What the user types is in
  // the cell at once; EndEdit closes with AfterEdit, ExitEdit without.
  void EnterEdit();
  void ExitEdit();
  void EndEdit();
  bool IsEditMode() const { return editors_.Frame().Visible; }
  // The open editor's selection; with none open, the values the next text or
  // combo edit starts with.
  std::int16_t SelStart() const;
  void SetSelStart(std::int16_t start);
  std::int16_t SelLength() const;
  void SetSelLength(std::int16_t length);
  std::string SelText() const;
  void SetSelText(const std::string& text);
  // The host's editor window for custom cells, by the handle its host knows it by.
  std::int32_t CustomhWnd() const { return CustomhWnd_; }
  void SetCustomhWnd(std::int32_t handle) { CustomhWnd_ = handle; }
  // The combo's one list, for every combo cell. An index outside the list is
  // GridError 5 and changes nothing; choosing an item writes the edit cell.
  void ComboAddItem(const std::string& item, std::optional<std::int16_t> index = std::nullopt);
  void ComboClear();
  void ComboRemoveItem(std::int16_t index);
  std::string ComboList(std::int16_t index) const { return editors_.ItemText(index); }
  void SetComboList(std::int16_t index, const std::string& text);
  std::int32_t ComboItemData(std::int16_t index) const { return editors_.ItemData(index); }
  void SetComboItemData(std::int16_t index, std::int32_t data);
  std::int16_t ComboListCount() const { return editors_.ListCount(); }
  std::int16_t ComboListIndex() const { return editors_.ListIndex(); }
  void SetComboListIndex(std::int16_t index);
  std::int16_t ComboNewIndex() const { return editors_.NewIndex(); }
  // The editors as the host shows them.
  const GridEditors& Editors() const { return editors_; }
  // What the user did in an editor, as the host reports it: a new text (with
  // the caret or selection after it), a moved selection, an item picked from
  // the combo's list.
  void EditorTyped(GridEditorKind kind, const std::string& text, std::int32_t selStart, std::int32_t selLength);
  void EditorSelectionMoved(GridEditorKind kind, std::int32_t selStart, std::int32_t selLength);
  void ComboPicked(std::int16_t index);

  // The mouse over the grid, as the view reports it (client pixels; buttons
  // 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt). A view gives a
  // move before a press at a new place, Click after the release of a press,
  // and DblClick in the stead of a double-click's second press.
  void MouseMove(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);
  void MouseDown(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);
  void MouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);
  void Click();
  // The double-click's second press, of `button`.
  void DblClick(std::int16_t button = 1);
  // The pointer left the grid and its editors.
  void MouseLeft();
  // The split bar was let go with its left edge at client x.
  void SplitBarDropped(std::int32_t x);
  GridSizer Sizer() const { return pointer_.sizer; }
  // Text dropped at client (x, y): the host hears of it by manual drop, an
  // automatic one stores it in the cell there. True when a cell took it.
  bool DragDropped(std::string text, std::int32_t& effect, std::int16_t button, std::int16_t shift, std::int32_t x,
                   std::int32_t y);
  // Text dropped on the open text box at client (x, y): the host hears of it,
  // and the box shows the cell's text again.
  void EditorDragDropped(std::string text, std::int32_t& effect, std::int16_t button, std::int16_t shift,
                         std::int32_t x, std::int32_t y);
  // The keyboard: on the grid without an editor, and in an open editor.
  void KeyDown(std::int16_t& keyCode, std::int16_t shift);
  void KeyPress(std::int16_t& keyAscii);
  void KeyUp(std::int16_t& keyCode, std::int16_t shift);
  void EditorKeyDown(GridEditorKind kind, std::int16_t& keyCode, std::int16_t shift);
  void EditorKeyPress(GridEditorKind kind, std::int16_t& keyAscii);
  void EditorKeyUp(GridEditorKind kind, std::int16_t& keyCode, std::int16_t shift);
  void EditorDblClick();
  // Fitting rows and columns to their texts as the grid draws them (the
  // host's measurer; none measures nothing). A hidden row or column, or a
  // text measuring 0, is left alone; ResizeRow or ResizeCol may change the size.
  void AdjustHeight(std::int16_t row, std::int16_t col = kGridNone, bool alsoWidth = false);
  void AdjustWidth(std::int16_t col, std::int16_t row = kGridNone);
  // DefaultHeight and every non-fixed row: `lines` lines of the grid's font plus 6.
  void AutoSizeRows(std::int16_t lines);
  // The size one cell's own text needs in its column, margins included.
  void CalcRectText(std::int16_t row, std::int16_t col, std::int32_t& width, std::int32_t& height) const;
  // The grid came to have the keyboard focus: an open editor gets it.
  void FocusEntered();
  // The host's timer ran out: the type-ahead starts again.
  void TimerTick();

  // Sorting the scrolling rows by the sort positions (1..n, each naming a
  // column; fixed and filler rows stay), and searching one row or column.
  // The column settings take any column of the table, the filler included;
  // setting a column's position toggles its direction. The positions follow
  // their columns through insertions, deletions, moves and swaps; sorting by
  // a column deleted since is GridError 9, by a number or date that is none 13.
  std::int16_t SortOrder(std::int16_t col) const;
  void SetSortOrder(std::int16_t col, std::int16_t position);
  std::int32_t SortCriteria(std::int16_t col) const;
  void SetSortCriteria(std::int16_t col, std::int32_t criteria);
  std::int32_t SortType(std::int16_t col) const;
  void SetSortType(std::int16_t col, std::int32_t type);
  bool SortUseKey(std::int16_t col) const;
  void SetSortUseKey(std::int16_t col, bool useKey);
  void Sort();
  // What the last sort did: the keys it made (one per row and position) and
  // the row records it put in another place (each at most once).
  struct SortCounts {
    std::int32_t keysMade = 0;
    std::int32_t rowsMoved = 0;
  };
  const SortCounts& LastSortCounts() const { return LastSortCounts_; }
  // The cells of public row `row` across the scrolling columns, or of column
  // `col` down the scrolling rows, by text (type 0) or key (1; any other
  // finds nothing); a wildcard at the start or end of the text matches any
  // rest. Each hit raises SearchResult; the count of hits.
  std::int16_t SearchCol(std::int32_t type, std::int16_t row, const std::string& text, std::int16_t idSearch,
                         const std::string& wildcard = {});
  std::int16_t SearchRow(std::int32_t type, std::int16_t col, const std::string& text, std::int16_t idSearch,
                         const std::string& wildcard = {});

  // Virtual mode: with a page size above 0 the grid holds that many rows
  // over VirtualMax records; public row r shows record VirtualOffset + r and
  // the host fills rows entering the page (GridHost::PopulateGrid).
  // CurrentRow reads and sets records then. Setting Rows leaves the mode.
  std::int32_t VirtualMax() const { return VirtualMax_; }
  void SetVirtualMax(std::int32_t count);
  std::int32_t VirtualOffset() const { return VirtualOffset_; }
  std::int16_t VirtualPageSize() const { return VirtualPageSize_; }
  void SetVirtualPageSize(std::int16_t size);
  std::int16_t VirtualLowMark() const { return VirtualLowMark_; }
  std::int16_t VirtualHighMark() const { return VirtualHighMark_; }
  // Appends rows filled from the array (one row for one dimension) and sets
  // Cols to its first dimension's count; Null elements stay empty unless
  // `isNullTest` is false (GridError 94). GridError 9 for no or more than
  // two dimensions, 6 for counts beyond 16 bits, 13 for an element with no text.
  void LoadFromArray(const GridArray& array, bool isNullTest = true);

  // Cell looks.
  std::int32_t CellBackColor(std::int16_t row, std::int16_t col) const;
  void SetCellBackColor(std::int16_t row, std::int16_t col, std::int32_t colour);
  std::int32_t CellForeColor(std::int16_t row, std::int16_t col) const;
  void SetCellForeColor(std::int16_t row, std::int16_t col, std::int32_t colour);
  std::int32_t CellBorderColor(std::int16_t row, std::int16_t col) const;
  void SetCellBorderColor(std::int16_t row, std::int16_t col, std::int32_t colour);
  std::int32_t BoxBorder(std::int16_t row, std::int16_t col) const { return CellBorderColor(row, col); }
  void SetBoxBorder(std::int16_t row, std::int16_t col, std::int32_t colour) { SetCellBorderColor(row, col, colour); }
  bool ButtonPressed(std::int16_t row, std::int16_t col) const;
  void SetButtonPressed(std::int16_t row, std::int16_t col, bool pressed);
  bool CellEnabled(std::int16_t row, std::int16_t col) const;
  void SetCellEnabled(std::int16_t row, std::int16_t col, bool enabled);
  bool CheckEnable(std::int16_t row, std::int16_t col) const { return CellEnabled(row, col); }
  void SetCheckEnable(std::int16_t row, std::int16_t col, bool enabled);
  bool CellFontBold(std::int16_t row, std::int16_t col) const;
  void SetCellFontBold(std::int16_t row, std::int16_t col, bool value);
  bool CellFontItalic(std::int16_t row, std::int16_t col) const;
  void SetCellFontItalic(std::int16_t row, std::int16_t col, bool value);
  bool CellFontUnderline(std::int16_t row, std::int16_t col) const;
  void SetCellFontUnderline(std::int16_t row, std::int16_t col, bool value);
  bool CellFontStrikeThrough(std::int16_t row, std::int16_t col) const;
  void SetCellFontStrikeThrough(std::int16_t row, std::int16_t col, bool value);
  std::int16_t CellFontSize(std::int16_t row, std::int16_t col) const;
  void SetCellFontSize(std::int16_t row, std::int16_t col, std::int16_t size);
  std::string CellFontName(std::int16_t row, std::int16_t col) const;
  void SetCellFontName(std::int16_t row, std::int16_t col, const std::string& name);
  std::int32_t CellGradientEnd(std::int16_t row, std::int16_t col) const;
  void SetCellGradientEnd(std::int16_t row, std::int16_t col, std::int32_t colour);
  std::int32_t CellGradientMode(std::int16_t row, std::int16_t col) const;
  void SetCellGradientMode(std::int16_t row, std::int16_t col, std::int32_t mode);
  std::int32_t CellMode(std::int16_t row, std::int16_t col) const;
  void SetCellMode(std::int16_t row, std::int16_t col, std::int32_t mode);
  std::int32_t CellPictureAlignment(std::int16_t row, std::int16_t col) const;
  void SetCellPictureAlignment(std::int16_t row, std::int16_t col, std::int32_t alignment);
  std::int32_t CellStyle(std::int16_t row, std::int16_t col) const;
  void SetCellStyle(std::int16_t row, std::int16_t col, std::int32_t style);
  std::int32_t TextAlignment(std::int16_t row, std::int16_t col) const;
  void SetTextAlignment(std::int16_t row, std::int16_t col, std::int32_t alignment);
  std::int16_t TextMarginLeft(std::int16_t row, std::int16_t col) const;
  void SetTextMarginLeft(std::int16_t row, std::int16_t col, std::int16_t margin);
  std::int16_t TextMarginRight(std::int16_t row, std::int16_t col) const;
  void SetTextMarginRight(std::int16_t row, std::int16_t col, std::int16_t margin);
  void SetCellsBackColor(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
                         std::int32_t colour);
  void SetCellsForeColor(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
                         std::int32_t colour);
  void SetCellsFont(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2, const GridFont* font);

  // Spans and hidden rows and columns.
  std::int16_t ColSpan(std::int16_t row, std::int16_t col) const;
  void SetColSpan(std::int16_t row, std::int16_t col, std::int16_t count);
  std::int16_t RowSpan(std::int16_t row, std::int16_t col) const;
  void SetRowSpan(std::int16_t row, std::int16_t col, std::int16_t count);
  std::int16_t ParentRow(std::int16_t row, std::int16_t col) const;
  std::int16_t ParentCol(std::int16_t row, std::int16_t col) const;
  bool IsParent(std::int16_t row, std::int16_t col, std::int16_t parentRow, std::int16_t parentCol) const;
  void SpanRows(std::int16_t col, bool useKey = false);
  void RemoveSpanRows(std::int16_t col, std::int16_t cols = 1);
  void HideCol(std::int16_t col, std::int16_t cols = 1);
  void ShowCol(std::int16_t col, std::int16_t cols = 1);
  void HideRow(std::int16_t row, std::int16_t rows = 1);
  void ShowRow(std::int16_t row, std::int16_t rows = 1);

  // Structural editing: inserting, deleting, moving, exchanging and copying
  // non-fixed columns and rows, with spans, selections and the caption kept.
  void InsertCols(std::int16_t col, std::int16_t cols = 1);
  void InsertRows(std::int16_t row, std::int16_t rows = 1);
  void DeleteCols(std::int16_t col, std::int16_t cols = 1);
  void DeleteRows(std::int16_t row, std::int16_t rows = 1);
  void MoveCol(std::int16_t col, std::int16_t toCol);
  void MoveRow(std::int16_t row, std::int16_t toRow);
  void SwapCols(std::int16_t col1, std::int16_t col2);
  void SwapRows(std::int16_t row1, std::int16_t row2);
  void CopyCol(std::int16_t col, std::int16_t toCol);
  void CopyRow(std::int16_t row, std::int16_t toRow);
  void CopyCell(std::int16_t row, std::int16_t col, std::int16_t toRow, std::int16_t toCol);
  std::vector<std::int16_t> SelectedCols() const;
  std::vector<std::int16_t> SelectedRows() const;
  bool LivePainting() const { return LiveRedraw; }

  // Stored column layouts (slots 0..10) and the column order.
  std::int16_t ColumnSetting() const { return ColumnSetting_; }
  void SetColumnSetting(std::int16_t index);
  const std::string& PropColumns() const { return PropColumns_; }
  void SetPropColumns(const std::string& text);
  void SaveColumnSetting(std::int16_t index);
  void CopyColumnSetting(std::int16_t index, std::int16_t toIndex);
  const ColumnSettingSlot& ColumnSettingSlotAt(std::int16_t index) const;
  // Slots 0..9 as the text that `propColumns` holds, for the column page.
  std::string ColumnSettingsText() const { return WriteColumnSettings(ColumnSettings); }
  // A number: the order number of the column at that position; otherwise the
  // position of the first column of that name (case counts), or kGridNone.
  std::int16_t ColOrder(const std::string& index) const;
  void ReOrderCols();
  // Builds the grid again from its properties, reading `propColumns` into
  // the slots; the loader calls it after the saved values are back.
  void Rebuild();

  // Life as a control. A new grid: the factory defaults, the saved defaults
  // (the text of SavedDefaultsText) and the tables built. A loaded grid: the
  // saved properties by key (the problems of values that did not convert,
  // each left at its default), painting at design time from the first
  // Resize, the virtual page filled at the first Show at run time.
  void InitProperties(const GridFont& ambientFont, std::string_view savedDefaults = {});
  std::vector<std::string> ReadProperties(const GridPropertyBag& bag, const GridFont& ambientFont);
  // A value equal to its default is not stored; the fonts' default is the
  // container's font.
  void WriteProperties(GridPropertyBag& bag, const GridFont& ambientFont) const;
  void LoadSavedDefaults(std::string_view text);
  // 31 values each followed by ";", booleans "1" or "0".
  std::string SavedDefaultsText() const;
  void Show();
  void Resize();
  void Terminate();
  // Cuts the next token off `text`: `length` characters (and one more, the
  // separator), or with length 0 what stands before the separator, found
  // without regard to case (false, nothing changed, when there is none).
  static bool SplitToken(std::string_view separator, std::string& token, std::string& text, std::int16_t length);

  // Inspection.
  const GridCellLook& CellLook(std::int16_t row, std::int16_t col) const;
  const GridCellLook& NormalLookRecord() const { return *NormalLook; }
  const GridCellLook& FixedLookRecord() const { return *FixedLook; }
  std::size_t CellRecordCount() const;
  bool HasCellPicture(std::int16_t row, std::int16_t col) const;

 private:
  struct Place {
    std::int16_t row;
    std::int16_t col;
  };
  Place Locate(std::int16_t row, std::int16_t col) const;
  std::int16_t InternalRow(std::int16_t row) const;
  std::int16_t InternalCol(std::int16_t col) const;
  const GridCellRecord* FindCell(Place place) const;
  const GridCellLook& LookAt(Place place) const;
  GridCellRecord& CellRecord(Place place);
  template <class Change>
  void ChangeLook(Place place, Change change);
  template <class Change>
  void ChangeRectangle(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2, Change change);
  template <class Value, class Field>
  void SetPlain(std::int16_t row, std::int16_t col, Value value, Field field);
  template <class Change>
  void ChangeColumnCells(std::int16_t internalCol, std::int16_t firstRow, std::int16_t lastRow, bool paint,
                         Change change);
  template <class Change>
  void ChangeColumn(std::int16_t col, bool paint, Change change);
  template <class Change>
  void ChangeRowCells(std::int16_t internalRow, std::int16_t firstCol, std::int16_t lastCol, bool paint,
                      Change change);
  template <class Change>
  void ChangeRow(std::int16_t row, bool paint, Change change);
  GridColumn& ColumnAt(std::int16_t col);
  const GridColumn& ColumnAt(std::int16_t col) const;
  GridRow& RowAt(std::int16_t row);
  const GridRow& RowAt(std::int16_t row) const;

  GridCellRecord* ExistingCell(std::int16_t row, std::int16_t col);
  std::int16_t MarkSpan(Place master, std::int16_t count, bool repair, bool alongCols);
  void RemoveSpan(Place master);
  void RemoveCoveringSpan(Place place);
  void ClipSpansToTable();
  std::vector<GridSpanBox> SpansThrough(bool alongCols, int index);
  std::vector<std::pair<GridSpanBox, GridSpanBox>> SpansCutByDelete(bool alongCols, int first, int count);
  void ClearSpanBox(const GridSpanBox& box);
  void MarkSpanBox(const GridSpanBox& box);
  GridCellRecord CellOrBlank(Place place) const;
  template <class Change>
  void ChangeBlock(int firstRow, int lastRow, int firstCol, int lastCol, Change change);
  template <class Change>
  void ChangeNonFixedCells(Change change);
  template <class Change>
  void ChangeFixedCells(Change change);
  void RepaintWhole();
  std::vector<GridSpanBox> MasterBoxesIn(const GridSpanBox& area);
  void RepairSpansIn(const GridSpanBox& area);
  void RepairSpansAfterCopy(const GridSpanBox& copied, const std::vector<GridSpanBox>& replacedMasters);
  struct SavedCaption {
    bool saved = false;
    GridCellRecord cell;
  };
  SavedCaption SaveCaptionCell();
  void RestoreCaptionCell(const SavedCaption& saved);
  void InsertEntries(bool alongCols, std::int16_t first, std::int16_t count);
  void DeleteEntries(bool alongCols, std::int16_t first, std::int16_t count);
  std::int16_t CheckedMoveIndex(bool alongCols, std::int16_t index) const;
  template <class Step>
  void ChangeHidden(std::int16_t first, std::int16_t count, bool rows, Step step);

  void BuildGrid();
  bool ApplySettingToNewColumns(std::int16_t first);
  void WriteHeaderTexts(std::int16_t first);
  void GiveEntryToColumn(const ColumnSettingEntry& entry, GridColumn& column);
  void SetRowCount();
  void SetColCount();
  void SetFixedRowCount();
  void SetFixedColCount();
  GridColumn NewColumn(std::int16_t index) const;
  GridRow NewRow(std::int16_t height) const;
  GridLookList LookListOf(const GridRow& row) const;
  void ResetColumnRecord(std::int16_t index);
  void ResetRowRecord(std::int16_t index, std::int16_t firstCol, std::int16_t lastCol);
  void ClearCellTexts(Place place);
  void ResetCurrentCell();
  void KeepCurrentCellInside();
  void ClearRowSelection();
  void ClearColSelection();
  // The current-cell setters' shared first steps and last steps.
  void LeaveCurrentCell(bool colSetter);
  // `placesRecord`: the current record of virtual mode follows.
  void EnterCurrentCell(bool placesRecord = false);
  // One step from (row, col) by an arrow key's code (37 left, 38 up, 39
  // right, 40 down) past zero-size columns and rows onto a span's master;
  // unchanged at the edge (internal indexes).
  void NavigateCell(int key, std::int16_t& row, std::int16_t& col) const;
  bool EnsureVisibleInternal(Place place);
  struct CellRect {
    std::int32_t left, top, right, bottom;
  };
  CellRect CellRectOf(Place place) const;
  void BeginEdit(Place place);
  void OpenTextEditor(Place place, const CellRect& rect);
  void OpenComboEditor(Place place, const CellRect& rect);
  void OpenCustomWindow(Place place, const CellRect& rect);
  void PrepareTextEditor(int index, Place place, const CellRect& rect, std::int16_t width);
  void PrepareComboEditor(Place place, const CellRect& rect, std::int16_t width);
  GridEditorStyle EditorStyleOf(Place place) const;
  std::string EditorTextOf(Place place) const;
  void ApplyPendingSelection(GridEditorKind kind);
  // The edit cell is named and inside the table.
  bool EditCellNamed() const;
  // The editors' own handlers: a text box's or the combo's text changed, an
  // item of the combo's list was chosen.
  void TextEditorChanged(GridEditorKind kind);
  void ComboChanged();
  void ComboClicked();
  void EditorsChanged();
  void ApplyCaption();
  // The saved properties, in the order they are written.
  struct SavedProperty;
  static const std::vector<SavedProperty>& SavedProperties();
  void SetFactoryDefaults(const GridFont& ambientFont);
  void ApplyResizeMode();

  // Sorting, searching and the virtual page.
  void ShiftSortColumnsForInsert(std::int16_t first, std::int16_t count);
  void ShiftSortColumnsForDelete(std::int16_t first, std::int16_t count);
  void MoveRowsToOrder(std::vector<std::int16_t>& order);
  std::int16_t SearchCells(bool alongRow, std::int32_t type, std::int16_t index, const std::string& text,
                           std::int16_t idSearch, const std::string& wildcard);
  void InitVirtualMode();
  void RaisePopulateGrid(std::int32_t offset, std::int16_t startRow, std::int16_t endRow);
  // Makes a record current, centring the page on it when it lies outside the
  // page's middle half.
  void GoToVirtualRow(std::int32_t record);
  // Slides the page when the first visible row came near its start or end;
  // `keepAbsolute`: the current cell stays on its record. True when it slid.
  bool ScrollVirtualPage(bool keepAbsolute);
  void AfterVerticalScroll();
  // In virtual mode: the current record's row, the page moved to it when off it.
  // False when closing its editor left no current cell.
  bool FindVirtualCurrentRow();
  // Mouse and keyboard steps.
  void HandleGridKey(std::int16_t keyCode);
  void MoveByKey(int key);
  void ToggleCheckCell(Place place);
  void LeaveHoveredCell();
  void RepaintPressedCell();
  void SelectAt(std::int16_t row, std::int16_t col, std::int16_t shift);
  void SelectColAt(std::int16_t row, std::int16_t col, std::int16_t shift);
  void SelectRowAt(std::int16_t row, std::int16_t col, std::int16_t shift);
  std::int16_t SelectSpan(std::int16_t row, std::int16_t col, bool force, bool alongCols);
  void ClearSelectionShown(bool cols, bool rows);
  void RepaintLine(bool column, std::int16_t index);
  GridSizer SizerAt(std::int32_t x, std::int32_t y);
  void StartResize(std::int32_t x, std::int32_t y);
  void TrackResize(std::int32_t x, std::int32_t y, std::int16_t button);
  void TrackColResize(std::int32_t x);
  void TrackRowResize(std::int32_t y);
  void SetSizer(GridSizer sizer);
  std::int16_t PublicRow(std::int16_t row) const { return static_cast<std::int16_t>(row - fixedRows_); }
  std::int16_t PublicCol(std::int16_t col) const { return static_cast<std::int16_t>(col - fixedCols_); }
  void ComboTypeAhead(std::int16_t& keyAscii);
  void StartAutomaticDrag();
  struct TextSize {
    std::int32_t width = 0, height = 0;
  };
  TextSize MeasureCellText(Place place, std::int32_t boxWidth) const;
  // Tells the grid what its layout does; a paint request becomes the host's repaint.
  class LayoutEvents final : public GridLayoutEvents {
   public:
    explicit LayoutEvents(QuelGrid& grid) : grid_(grid) {}
    void Paint() override;
    void EndEdit() override;
    void Scroll() override;
    void ScrollTrackCol(std::int32_t col) override;
    void ScrollTrackRow(std::int32_t row) override;

   private:
    QuelGrid& grid_;
  };
  static std::int16_t ClampTo16(std::int32_t value);
  GridShape LayoutShape() const;
  // Runs one layout step on the grid's shape, then takes back the split it may
  // have ended and hands the host the new bars and one repaint.
  template <class Step>
  void WithLayout(Step step);
  void RetakeShape();
  void RecalcLayout(bool sharePercents = false);
  void RedrawView();
  struct CellBox;
  struct PaintFrame;
  void PaintRow(ChartCanvas& canvas, const PaintFrame& frame, std::int32_t row, std::int32_t top,
                std::int32_t height, std::int32_t lastCol);
  void PaintCellAt(ChartCanvas& canvas, const PaintFrame& frame, std::int32_t row, std::int32_t col,
                   std::int32_t left, std::int32_t top);
  void PaintCellBox(ChartCanvas& canvas, const PaintFrame& frame, const CellBox& box, bool focusPaint);
  std::int32_t ColumnLeft(const PaintFrame& frame, std::int32_t col) const;
  std::int32_t RowTop(const PaintFrame& frame, std::int32_t row) const;
  bool IsFocusCell(std::int32_t row, std::int32_t col) const;
  bool Reshaped(const PaintFrame& frame) const;
  // A cell's size with the cells its span covers.
  GridPoint SpannedSize(Place cell) const;

  void RedrawCell(Place place);
  // The whole grid repainted (later, while painting).
  void RequestGridRepaint();
  void Mark(std::string_view name);

  // The bitmap of a picture object, by the reader or else the host.
  const CDIB* PictureBitmap(const void* picture) const;

  GridHost& host_;
  PictureReader pictureReader_;
  LayoutEvents layoutEvents_{*this};
  GridLayout layout_{layoutEvents_};
  bool paintRequested_ = false;
  GridShape* shapeInStep_ = nullptr;
  bool painting_ = false;
  bool repaintAfterPaint_ = false;
  bool HasFocus_ = false;
  std::int32_t FocusRect_ = 1;

  // Property values.
  std::int16_t rows_ = 1;
  std::int16_t cols_ = 1;
  std::int16_t fixedRows_ = 0;
  std::int16_t fixedCols_ = 0;
  bool Redraw_ = true;
  bool CaptionEnabled_ = false;
  std::string Caption_;
  std::int16_t DefaultWidth_ = 60;
  std::int16_t DefaultWidthFixed_ = 60;
  std::int16_t DefaultHeight_ = 21;
  std::int16_t DefaultHeightFixed_ = 21;
  std::int32_t DefaultLineColor_ = static_cast<std::int32_t>(0x8000000F);
  std::int32_t DefaultTextAlign_ = 0;
  std::int32_t DefaultTextAlignFixed_ = 0;
  std::int32_t DefaultBkColor_ = static_cast<std::int32_t>(0x80000005);
  std::int32_t DefaultForeColor_ = static_cast<std::int32_t>(0x80000008);
  std::int32_t DefaultBkColorFixed_ = static_cast<std::int32_t>(0x8000000F);
  std::int32_t DefaultForeColorFixed_ = static_cast<std::int32_t>(0x80000012);
  std::int32_t DefaultMode_ = 0;
  std::int32_t CommonTextFlags_ = 2048;
  GridFont Font_;
  GridFont FontFixed_;
  std::int32_t BackColor_ = static_cast<std::int32_t>(0x80000005);
  std::int32_t BackColorSel_ = static_cast<std::int32_t>(0x8000000D);
  std::int32_t ForeColorSel_ = static_cast<std::int32_t>(0x8000000E);
  std::int32_t BorderStyle_ = 0;
  std::int32_t GridLines_ = 3;
  std::int16_t GridLineWidth_ = 1;
  std::int32_t MaskColor_ = 0;
  std::int32_t UseMask_ = 0;
  std::int32_t PictureMode_ = 0;
  std::shared_ptr<void> Picture_;
  std::int16_t PictureBrightness_ = 0;
  std::int16_t Opacity_ = 100;
  std::int32_t OpacityBlend_ = 0;
  bool Enabled_ = true;
  std::int16_t ScrollBarSize_ = 17;
  std::int32_t ScrollBarStyle_ = 0;
  std::int32_t ScrollHBar_ = 1;
  std::int32_t ScrollVBar_ = 1;
  bool ScrollHEnabled_ = true;
  bool ScrollVEnabled_ = true;
  bool ShowSplit_ = false;
  std::int32_t AdjustLast_ = 0;
  bool FillerColActive_ = false;
  bool FillerRowActive_ = false;
  std::int32_t OleDragMode_ = 0;
  std::int32_t OleDropMode_ = 0;
  std::int32_t OleDropModeSurface_ = 0;
  std::int16_t CaptionHeight_ = 0;
  ColumnSettingSlots ColumnSettings;
  std::int16_t ColumnSetting_ = 0;
  std::string PropColumns_;

  // Structure.
  std::int16_t TotalRows = 1;
  std::int16_t TotalCols = 1;
  std::int16_t LastRowIndex = 0;
  std::int16_t LastColIndex = 0;
  std::vector<GridRow> RowTable;
  std::vector<GridColumn> ColumnTable;
  std::vector<std::int16_t> RowSelection;
  std::vector<std::int16_t> ColSelection;
  std::int16_t CurRow = kGridNone;
  std::int16_t CurCol = kGridNone;
  std::int16_t FocusRow = kGridNone;
  std::int16_t FocusCol = kGridNone;
  bool CurMoved = false;
  bool CurReset = false;
  std::int16_t EditRow = kGridNone;
  std::int16_t EditCol = kGridNone;
  GridEditors editors_;
  GridPointerState pointer_;
  std::int16_t PendingSelStart = 0;
  std::int16_t PendingSelLength = 0;
  bool PendingSelection = false;
  std::int32_t CustomhWnd_ = 0;
  std::int32_t SelectMode_ = 3;
  bool SelectByRowCol_ = false;
  std::int32_t ResizeMode_ = 3;
  bool ResizingRows_ = false;
  bool ResizingWidth_ = true;
  std::int16_t FrozenCols = 0;
  std::int16_t SplitCols = 0;
  bool RowsResizable = true;
  bool ColsResizable = true;
  bool HasPercentWidths = false;
  bool LiveRedraw = true;
  bool LayoutDirty = false;
  // Sort positions 1..n as elements 0..n-1: internal column indexes.
  std::vector<std::int16_t> SortColumns;
  SortCounts LastSortCounts_;
  std::int32_t VirtualMax_ = 0;
  std::int32_t VirtualOffset_ = 0;
  std::int16_t VirtualPageSize_ = 0;
  std::int16_t VirtualLowMark_ = 0;
  std::int16_t VirtualHighMark_ = 0;
  // The current record plus the fixed rows, in virtual mode.
  std::int32_t VirtualCurRow = kGridNone;
  // Whether the host showed the grid yet (the first show fills a virtual page).
  bool shown_ = false;
  GridLookRef NormalLook;
  GridLookRef FixedLook;
  GridLookRef BlankLook;
};

}  // namespace quel
