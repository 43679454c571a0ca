/*
 * Lets scripts drive a QuelGrid as an automation control. A call from a script lands in a get_,
 * put_, putref_ or method member, which runs the grid call inside Guarded, so that a GridError
 * becomes an error record and a failure code. In the other direction the grid speaks to its host
 * through EventingHost, which passes the call to the real window and, for scripted events, then
 * fires the event. Pictures travel as opaque holders that HoldPicture makes and HeldPicture finds
 * again. RegisterQuelGridClass lets a grid be created by name, on a host without a window.
 */
#include "companions/quelgrid/automation/quel_grid_control.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "companions/quelgrid/automation/grid_array_of_variant.h"
#include "companions/quelgrid/automation/grid_data_object.h"
#include "companions/quelgrid/automation/grid_font_object.h"
#include "companions/quelgrid/automation/grid_picture_object.h"
#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "platform/automation/change_type.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/error_record.h"

namespace quel {
namespace {

// Automation's True is -1, with all bits set, so that a script's bitwise Not turns it into 0.
// Handing out 1 would make Not give -2, which still counts as true. The setters accept any
// non-zero value as true.
std::int16_t ToVariantBool(bool value) { return value ? std::int16_t{-1} : std::int16_t{0}; }

// The host of a grid created by name before any window shows it.
class WindowlessGridHost final : public GridHost {
 public:
  // With no window there is nothing to repaint or lay out and nobody to tell about a property, so
  // these calls end here. The grid can therefore call its host without first asking whether a
  // window exists.
  void RepaintCell(std::int16_t, std::int16_t) override {}
  void RepaintGrid() override {}
  void LayOut() override {}
  void PropertyChanged(std::string_view) override {}
  // Both outputs are written, so the grid gets a defined size of 0 by 0 instead of whatever the
  // variables held.
  void ClientSize(std::int32_t& width, std::int32_t& height) const override { width = height = 0; }
  bool IsDesignTime() const override { return false; }
};

// The control that the registered factory creates. It differs from its base class only in bringing
// its own host, since no window is there to supply one.
class CreatedQuelGridControl final : public QuelGridControl {
 public:
  // The base class stores the host by reference through EventingHost, so the host must outlive the
  // control. A static member does; an ordinary member would not yet be constructed while the base
  // constructor runs.
  CreatedQuelGridControl() : QuelGridControl(host_) {}

 private:
  // The host keeps no state, so every created grid shares one.
  static WindowlessGridHost host_;
};

WindowlessGridHost CreatedQuelGridControl::host_;

}  // namespace

// Runs one grid call and turns its outcome into what automation expects. Only GridError is
// translated; any other exception passes through to the caller. The members below put their work
// in the lambda, so an error thrown halfway skips the rest of it, including any outputs not yet
// written.
template <class Call>
HRESULT QuelGridControl::Guarded(Call call) {
  try {
    call();
    return S_OK;
  } catch (const GridError& error) {
    // The grid's error number and message go into the error record under this control's interface,
    // and ReportError supplies the failure code to return.
    return ReportError(Interface(), static_cast<int>(error.Number()), error.what());
  }
}

// The pattern of the plain getters below: the grid is read first and the output assigned after, so
// a GridError leaves *result as the caller had it. The result pointer is not checked and must be
// valid.
HRESULT QuelGridControl::get_AdjustLast(std::int32_t* result) {
  return Guarded([&] { *result = grid_.AdjustLast(); });
}

// The pattern of the plain setters: the value goes to the grid as it came, with no range check at
// this level. A refusal has to come from the grid as a GridError, which Guarded reports.
HRESULT QuelGridControl::put_AdjustLast(std::int32_t Value) {
  return Guarded([&] { grid_.SetAdjustLast(Value); });
}

// Colours cross this boundary as plain 32-bit numbers in both directions; nothing is converted or
// looked up on the way.
HRESULT QuelGridControl::get_BackColor(std::int32_t* result) {
  return Guarded([&] { *result = grid_.BackColor(); });
}

HRESULT QuelGridControl::put_BackColor(std::int32_t Value) {
  return Guarded([&] { grid_.SetBackColor(Value); });
}

HRESULT QuelGridControl::get_BackColorSel(std::int32_t* result) {
  return Guarded([&] { *result = grid_.BackColorSel(); });
}

HRESULT QuelGridControl::put_BackColorSel(std::int32_t Value) {
  return Guarded([&] { grid_.SetBackColorSel(Value); });
}

HRESULT QuelGridControl::get_BorderStyle(std::int32_t* result) {
  return Guarded([&] { *result = grid_.BorderStyle(); });
}

HRESULT QuelGridControl::put_BorderStyle(std::int32_t Value) {
  return Guarded([&] { grid_.SetBorderStyle(Value); });
}

// Row and Col go on exactly as the script gave them. They are in the grid's public numbering,
// unlike the indexes of getWidthHeightCell, which are shifted by the fixed rows and columns first.
HRESULT QuelGridControl::get_BoxBorder(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.BoxBorder(Row, Col); });
}

HRESULT QuelGridControl::put_BoxBorder(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetBoxBorder(Row, Col, Value); });
}

// Flags are bool inside the grid and 16-bit automation booleans outside, so getters go through
// ToVariantBool and answer -1 or 0.
HRESULT QuelGridControl::get_ButtonPressed(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ButtonPressed(Row, Col)); });
}

HRESULT QuelGridControl::put_ButtonPressed(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  // Comparing with 0 takes both automation's -1 and a plain 1 as True. A comparison with -1 would
  // turn a script's 1 into False.
  return Guarded([&] { grid_.SetButtonPressed(Row, Col, (Value != 0)); });
}

// The text is copied into the caller's string, so later changes to the grid's caption do not reach
// it. After a GridError the string keeps its former content.
HRESULT QuelGridControl::get_Caption(std::string* result) {
  return Guarded([&] { *result = grid_.Caption(); });
}

HRESULT QuelGridControl::put_Caption(const std::string& Value) {
  return Guarded([&] { grid_.SetCaption(Value); });
}

HRESULT QuelGridControl::get_CaptionEnabled(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CaptionEnabled()); });
}

HRESULT QuelGridControl::put_CaptionEnabled(std::int16_t Value) {
  return Guarded([&] { grid_.SetCaptionEnabled((Value != 0)); });
}

HRESULT QuelGridControl::get_CellBackColor(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellBackColor(Row, Col); });
}

HRESULT QuelGridControl::put_CellBackColor(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellBackColor(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellBorderColor(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellBorderColor(Row, Col); });
}

HRESULT QuelGridControl::put_CellBorderColor(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellBorderColor(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellEnabled(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellEnabled(Row, Col)); });
}

HRESULT QuelGridControl::put_CellEnabled(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellEnabled(Row, Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_CellForeColor(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellForeColor(Row, Col); });
}

HRESULT QuelGridControl::put_CellForeColor(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellForeColor(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellFontBold(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellFontBold(Row, Col)); });
}

// Unlike the other cell font setters, this one takes its flag by reference. The pointer is
// dereferenced without a test, so callers must pass a valid one.
HRESULT QuelGridControl::put_CellFontBold(std::int16_t Row, std::int16_t Col, std::int16_t* Value) {
  return Guarded([&] { grid_.SetCellFontBold(Row, Col, (*Value != 0)); });
}

HRESULT QuelGridControl::get_CellFontItalic(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellFontItalic(Row, Col)); });
}

HRESULT QuelGridControl::put_CellFontItalic(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellFontItalic(Row, Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_CellFontName(std::int16_t Row, std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.CellFontName(Row, Col); });
}

HRESULT QuelGridControl::put_CellFontName(std::int16_t Row, std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetCellFontName(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellFontUnderline(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellFontUnderline(Row, Col)); });
}

HRESULT QuelGridControl::put_CellFontUnderline(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellFontUnderline(Row, Col, (Value != 0)); });
}

// The size is a whole 16-bit number here, so a fraction such as 8.25 cannot be given for a single
// cell. putref_CellsFont reads its font's Size as a real number instead.
HRESULT QuelGridControl::get_CellFontSize(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.CellFontSize(Row, Col); });
}

HRESULT QuelGridControl::put_CellFontSize(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellFontSize(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellFontStrikeThrough(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CellFontStrikeThrough(Row, Col)); });
}

HRESULT QuelGridControl::put_CellFontStrikeThrough(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCellFontStrikeThrough(Row, Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_CellGradientEnd(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellGradientEnd(Row, Col); });
}

HRESULT QuelGridControl::put_CellGradientEnd(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellGradientEnd(Row, Col, Value); });
}

// Modes and styles are enumerations to the script but travel as plain 32-bit integers. This layer
// does not know the valid values, so a new mode needs no change here.
HRESULT QuelGridControl::get_CellGradientMode(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellGradientMode(Row, Col); });
}

HRESULT QuelGridControl::put_CellGradientMode(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellGradientMode(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CellMode(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellMode(Row, Col); });
}

HRESULT QuelGridControl::put_CellMode(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellMode(Row, Col, Value); });
}

namespace {

// The text a handler left in the drag's data object; none if it put another object there or cleared it.
std::string DataText(const Ref<Dispatch>& data) {
  const auto* held = dynamic_cast<const GridDataObject*>(data.Get());
  return held != nullptr && held->Text() ? *held->Text() : std::string();
}

}  // namespace

// Stands between the grid and the window's host. In each override that also fires an event, the
// window is called first and the script second. For by-reference values this means that handlers
// see what the window left there, and that a handler's change is the one the grid gets back.
// Overrides without a Fire_ call are invisible to scripts.
class QuelGridControl::EventingHost final : public GridHost {
 public:
  // Both are kept by reference and nothing is called on them here, which matters because the
  // control is still under construction at this point.
  EventingHost(GridHost& window, QuelGridControl& control) : window_(window), control_(control) {}
  // Painting, layout and property notices are the window's affair, so these are passed on without
  // a scripted event.
  void RepaintCell(std::int16_t row, std::int16_t col) override { window_.RepaintCell(row, col); }
  void RepaintGrid() override { window_.RepaintGrid(); }
  void LayOut() override { window_.LayOut(); }
  void PropertyChanged(std::string_view name) override { window_.PropertyChanged(name); }
  void ClientSize(std::int32_t& width, std::int32_t& height) const override { window_.ClientSize(width, height); }
  bool IsDesignTime() const override { return window_.IsDesignTime(); }
  void Scrolled() override { window_.Scrolled(); }
  void ScrollTrackCol(std::int16_t col) override { window_.ScrollTrackCol(col); }
  void ScrollTrackRow(std::int16_t row) override { window_.ScrollTrackRow(row); }
  // The canvas and the cancel flag go to the window alone. Scripts get no drawing event, and the
  // window's cancel returns to the grid through the reference.
  void DrawCell(std::int16_t row, std::int16_t col, ChartCanvas& canvas, bool& cancel) override {
    window_.DrawCell(row, col, canvas, cancel);
  }
  // Reached for pictures that the reader set in the control's constructor cannot supply. The
  // window's answer is returned as it is, null included.
  const CDIB* PictureBitmap(const void* picture) const override { return window_.PictureBitmap(picture); }
  void EditorsChanged() override { window_.EditorsChanged(); }
  void FocusEditor(GridEditorKind kind) override { window_.FocusEditor(kind); }
  void FocusGrid() override { window_.FocusGrid(); }
  void HideCustomWindow(std::int32_t handle) override { window_.HideCustomWindow(handle); }
  void ShowCustomWindow(std::int32_t handle, std::int16_t x, std::int16_t y, std::int16_t width,
                        std::int16_t height) override {
    window_.ShowCustomWindow(handle, x, y, width, height);
  }
  // The order holds for each event below: whatever the window does in its own handler is done
  // before the script's handler runs.
  void BeforeEdit(std::int16_t row, std::int16_t col) override {
    window_.BeforeEdit(row, col);
    control_.events_.Fire_BeforeEdit(row, col);
  }
  // The place and size are by reference throughout. If the window moves x from 10 to 12, the
  // handler sees 12, and if the handler then writes 20, the grid receives 20.
  void BeforeCustom(std::int16_t row, std::int16_t col, std::int16_t& x, std::int16_t& y, std::int16_t& width,
                    std::int16_t& height) override {
    window_.BeforeCustom(row, col, x, y, width, height);
    control_.events_.Fire_BeforeCustom(row, col, &x, &y, &width, &height);
  }
  void AfterEdit(std::int16_t row, std::int16_t col) override {
    window_.AfterEdit(row, col);
    control_.events_.Fire_AfterEdit(row, col);
  }
  void TextChange(std::int16_t row, std::int16_t col) override {
    window_.TextChange(row, col);
    control_.events_.Fire_TextChange(row, col);
  }
  // The event hands positions over as single-precision numbers, while the grid counts in integers.
  // A float holds whole numbers exactly up to 16777216, so no screen position loses anything in
  // the cast.
  void MouseDown(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) override {
    window_.MouseDown(button, shift, x, y);
    control_.events_.Fire_MouseDown(button, shift, static_cast<float>(x), static_cast<float>(y));
  }
  void MouseMove(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) override {
    window_.MouseMove(button, shift, x, y);
    control_.events_.Fire_MouseMove(button, shift, static_cast<float>(x), static_cast<float>(y));
  }
  void MouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) override {
    window_.MouseUp(button, shift, x, y);
    control_.events_.Fire_MouseUp(button, shift, static_cast<float>(x), static_cast<float>(y));
  }
  void Click() override {
    window_.Click();
    control_.events_.Fire_Click();
  }
  void DblClick() override {
    window_.DblClick();
    control_.events_.Fire_DblClick();
  }
  void CellOver(std::int16_t row, std::int16_t col) override {
    window_.CellOver(row, col);
    control_.events_.Fire_CellOver(row, col);
  }
  void CellOut(std::int16_t row, std::int16_t col) override {
    window_.CellOut(row, col);
    control_.events_.Fire_CellOut(row, col);
  }
  void CellDown(std::int16_t row, std::int16_t col) override {
    window_.CellDown(row, col);
    control_.events_.Fire_CellDown(row, col);
  }
  void CellUp(std::int16_t row, std::int16_t col) override {
    window_.CellUp(row, col);
    control_.events_.Fire_CellUp(row, col);
  }
  void CellClick(std::int16_t row, std::int16_t col) override {
    window_.CellClick(row, col);
    control_.events_.Fire_CellClick(row, col);
  }
  void CellDblClick(std::int16_t row, std::int16_t col) override {
    window_.CellDblClick(row, col);
    control_.events_.Fire_CellDblClick(row, col);
  }
  // The grid's bool has to become an automation boolean for the script and be turned back
  // afterwards, since a handler cannot be given the address of a bool as a 16-bit flag.
  void CellChange(std::int16_t row, std::int16_t col, bool& cancel) override {
    window_.CellChange(row, col, cancel);
    // Starts from what the window decided, so a handler that does not touch the flag leaves the
    // window's cancel in force.
    std::int16_t flag = ToVariantBool(cancel);
    control_.events_.Fire_CellChange(row, col, &flag);
    // Any non-zero value a handler stores counts as a cancel. A handler may also write 0 and so
    // lift a cancel the window had set.
    cancel = flag != 0;
  }
  // The event has no arguments, so a handler has no value through which to answer the grid.
  void ValidateRow() override {
    window_.ValidateRow();
    control_.events_.Fire_ValidateRow();
  }
  // The addresses of the grid's own variables go to the handler, so a changed key code or shift
  // state is back in the grid without a copying step.
  void KeyDown(std::int16_t& keyCode, std::int16_t& shift) override {
    window_.KeyDown(keyCode, shift);
    control_.events_.Fire_KeyDown(&keyCode, &shift);
  }
  // The character is changed in place, first by the window and then by the handler. If the window
  // replaces it, the handler sees the replacement, not the key that was pressed.
  void KeyPress(std::int16_t& keyAscii) override {
    window_.KeyPress(keyAscii);
    control_.events_.Fire_KeyPress(&keyAscii);
  }
  void KeyUp(std::int16_t& keyCode, std::int16_t& shift) override {
    window_.KeyUp(keyCode, shift);
    control_.events_.Fire_KeyUp(&keyCode, &shift);
  }
  // The column is given by value and the width by address, so a handler can correct the new width
  // but cannot redirect the change to another column. ResizeRow does the same for heights.
  void ResizeCol(std::int16_t col, std::int16_t& width) override {
    window_.ResizeCol(col, width);
    control_.events_.Fire_ResizeCol(col, &width);
  }
  void ResizeRow(std::int16_t row, std::int16_t& height) override {
    window_.ResizeRow(row, height);
    control_.events_.Fire_ResizeRow(row, &height);
  }
  // The scripted event is called SplitCols, like the property, although the host's notification
  // has another name.
  void SplitColsChanged(std::int16_t cols) override {
    window_.SplitColsChanged(cols);
    control_.events_.Fire_SplitCols(cols);
  }
  void ShowSizer(GridSizer sizer) override { window_.ShowSizer(sizer); }
  // The window may alter the text and the allowed effects before scripts see them. The data object
  // is built from the text after that, so it must not be created earlier.
  void OLEStartDrag(std::string& text, std::int32_t& allowedEffects) override {
    window_.OLEStartDrag(text, allowedEffects);
    // Scripts get the drag's text in a data object and may change or clear it.
    Ref<Dispatch> data(new GridDataObject(text));
    control_.events_.Fire_OLEStartDrag(&data, &allowedEffects);
    // Read back whether or not a handler ran. An untouched object returns the same text, and a
    // cleared or replaced one returns an empty string.
    text = DataText(data);
  }
  // The window carries out the drag and its result is returned unchanged. Scripts have had their
  // say in OLEStartDrag, and no event is fired here.
  std::int32_t RunDrag(const std::string& text, std::int32_t allowedEffects) override {
    return window_.RunDrag(text, allowedEffects);
  }
  // Mirrors OLEStartDrag for the receiving side: the window acts first, scripts then get the text
  // in a fresh data object, and what they leave there is what the grid takes as dropped.
  void OLEDragDrop(std::string& text, std::int32_t& effect, std::int16_t button, std::int16_t shift, std::int32_t x,
                   std::int32_t y) override {
    window_.OLEDragDrop(text, effect, button, shift, x, y);
    Ref<Dispatch> data(new GridDataObject(text));
    // The event passes its arguments by reference, but the button, keys and position are facts
    // about the drop. Handlers get copies of them, so a change is dropped when this method
    // returns. The effect and the data are passed for real and do come back.
    std::int16_t pressed = button;
    std::int16_t keys = shift;
    float atX = static_cast<float>(x);
    float atY = static_cast<float>(y);
    control_.events_.Fire_OLEDragDrop(&data, &effect, &pressed, &keys, &atX, &atY);
    // This is the text the grid goes on with, so a handler can rewrite a drop or empty it.
    text = DataText(data);
  }
  // The final effect is a matter between the grid and the window; scripts are not told of it by an
  // event.
  void OLECompleteDrag(std::int32_t& effect) override { window_.OLECompleteDrag(effect); }
  // The locale belongs to the window's host and is handed on by reference, so its lifetime is the
  // window's concern and no copy is kept here.
  const UserLocale& Locale() const override { return window_.Locale(); }
  IPrompt* Prompt() override { return window_.Prompt(); }
  // The handler can change the position through the pointer but not the search id, which is a copy
  // that lets it tell several searches apart.
  void SearchResult(std::int16_t idSearch, std::int16_t& pos) override {
    window_.SearchResult(idSearch, pos);
    control_.events_.Fire_SearchResult(idSearch, &pos);
  }
  // Tells the window and then the script which rows to fill. The offset is 32 bits wide while the
  // rows are 16-bit, so a virtual list can be far longer than the rows the grid holds.
  void PopulateGrid(std::int32_t offset, std::int16_t startRow, std::int16_t endRow) override {
    window_.PopulateGrid(offset, startRow, endRow);
    control_.events_.Fire_PopulateGrid(offset, startRow, endRow);
  }
  void ShowAbout() override { window_.ShowAbout(); }
  void StartTimer(std::int32_t milliseconds) override { window_.StartTimer(milliseconds); }
  const TextMeasurer* Measurer() const override { return window_.Measurer(); }
  // The callback that paints is passed through untouched, and the window's success flag is the
  // answer the grid receives. The same holds for the two copying calls below.
  bool PaintOnPicture(std::int32_t handle, const std::function<void(ChartCanvas&)>& paint) override {
    return window_.PaintOnPicture(handle, paint);
  }
  bool CopyToGrid(std::int32_t handle, const GridPixelRect& to, std::int32_t sourceX, std::int32_t sourceY,
                  GridRasterOp op) override {
    return window_.CopyToGrid(handle, to, sourceX, sourceY, op);
  }
  bool CopyFromGrid(std::int32_t handle, const GridPixelRect& from, GridRasterOp op) override {
    return window_.CopyFromGrid(handle, from, op);
  }

 private:
  // Not owned. The window's host must live as long as the control does.
  GridHost& window_;
  // Points back to the owner of this object, so the control must stay at one address for its whole
  // life.
  QuelGridControl& control_;
};

// Defined here and not in the class because eventingHost_ is a unique_ptr to a type completed in
// this source file. Deleting it needs the full definition, so moving the default into the header
// would not compile.
QuelGridControl::~QuelGridControl() = default;

// The eventing host must exist before the grid, which takes a reference to it. Members are built
// in the order of their declaration, not of this list, so eventingHost_ has to stay declared
// before grid_. The same order makes the grid go first on destruction, while its host is still
// there.
QuelGridControl::QuelGridControl(GridHost& host)
    : eventingHost_(std::make_unique<EventingHost>(host, *this)), grid_(*eventingHost_) {
  // Pictures of this system's own kind draw whatever the host; the host is
  // asked about the others.
  grid_.SetPictureReader([this](const void* picture) -> const CDIB* {
    // The grid knows a picture only as an address. HeldPicture turns it back into the object, and
    // null is returned for an unknown address as well as for an object that is not a
    // GridPictureObject with a bitmap.
    const Ref<Dispatch>* held = HeldPicture(picture);
    return held != nullptr ? GridPictureBitmap(held->Get()) : nullptr;
  });
}

// Wraps a picture reference so that the grid can share it without knowing about automation. The
// grid owns the holder and with it the reference to the picture. This control notes it weakly, so
// that the picture is released when the last cell lets go. No picture gives a null holder, which
// the setters pass on to the grid.
std::shared_ptr<void> QuelGridControl::HoldPicture(const Ref<Dispatch>& picture) {
  if (!picture) return nullptr;
  // Entries of released holders are swept out here, each time a picture is added. Without this the
  // list would grow with every picture ever set.
  std::erase_if(heldPictures_, [](const std::weak_ptr<Ref<Dispatch>>& held) { return held.expired(); });
  // A new holder is made on each call, even for a picture that is already held. Two calls with the
  // same object give two addresses, and both lead back to it.
  auto holder = std::make_shared<Ref<Dispatch>>(picture);
  heldPictures_.push_back(holder);
  return holder;
}

// Finds the picture reference behind an address the grid gave. The result is not owned by the
// caller: it stays valid while the grid keeps the holder, so it should be used at once and not
// stored. A null address matches nothing. The search is linear in the number of entries noted.
const Ref<Dispatch>* QuelGridControl::HeldPicture(const void* picture) const {
  for (const std::weak_ptr<Ref<Dispatch>>& held : heldPictures_) {
    // Locking keeps the holder alive during the comparison and fails for one already released, so
    // a dead entry cannot match.
    const std::shared_ptr<Ref<Dispatch>> holder = held.lock();
    if (holder && holder.get() == picture) return holder.get();
  }
  return nullptr;
}

// The grid returns the holder, not the picture, so the object is looked up through HeldPicture. A
// cell without a picture, or with one this control did not wrap, answers with no object.
HRESULT QuelGridControl::get_CellPicture(std::int16_t Row, std::int16_t Col, Ref<Dispatch>* result) {
  return Guarded([&] {
    const Ref<Dispatch>* held = HeldPicture(grid_.CellPicture(Row, Col).get());
    *result = held != nullptr ? *held : nullptr;
  });
}

// The holder is created within the guarded call. If the grid refuses the cell, the holder is the
// sole owner and goes away with the exception, and its weak entry is swept out by a later
// HoldPicture.
HRESULT QuelGridControl::putref_CellPicture(std::int16_t Row, std::int16_t Col, const Ref<Dispatch>& Value) {
  return Guarded([&] { grid_.SetCellPicture(Row, Col, HoldPicture(Value)); });
}

HRESULT QuelGridControl::get_CellPictureAlignment(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellPictureAlignment(Row, Col); });
}

HRESULT QuelGridControl::put_CellPictureAlignment(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellPictureAlignment(Row, Col, Value); });
}

// The two corners go to the grid as given, without being sorted here. The property is write-only
// at this level, since a range has no one colour to report.
HRESULT QuelGridControl::put_CellsBackColor(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellsBackColor(Row1, Col1, Row2, Col2, Value); });
}

// Reads the font completely before the grid is touched, so a font object that fails halfway
// changes no cell. This is stricter than GridFontOfObject, which skips properties it cannot read.
// No object at all is allowed and reaches the grid as a null font, unlike in putref_Font, which
// refuses it.
HRESULT QuelGridControl::putref_CellsFont(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2,
                                          const Ref<Dispatch>& Value) {
  // The font object's standard properties, in the order the grid reads them;
  // the grid keeps no reference to the object.
  GridFont font;
  if (Value) {
    // One Variant for each property, so that the values can be collected in the loop and copied to
    // the font after the last has succeeded.
    Variant bold, size, italic, strikethrough, underline, name, charset;
    // The table pairs each property with the type it must convert to and the place for the result.
    // The order is visible to the font object, and it decides which error is returned when several
    // properties fail.
    for (auto& [property, type, value] : {std::tuple<const char*, VarType, Variant*>{"Bold", VT_BOOL, &bold},
                                         {"Size", VT_R8, &size},
                                         {"Italic", VT_BOOL, &italic},
                                         {"Strikethrough", VT_BOOL, &strikethrough},
                                         {"Underline", VT_BOOL, &underline},
                                         {"Name", VT_BSTR, &name},
                                         {"Charset", VT_I2, &charset}}) {
      // The name is looked up on the object itself, so any object with these properties serves as
      // a font, whatever its class.
      const InvokeResult read = CallMember(*Value, property, InvokeKind::PropertyGet);
      // A failed read keeps its own error code; the conversion is tried only on a value that was
      // really delivered.
      const HRESULT converted = Failed(read.hr) ? read.hr : ChangeType(*value, read.value, type);
      // Leaves before Guarded is reached, so the font object's or the conversion's code is
      // returned as it is and not as a GridError.
      if (Failed(converted)) return converted;
    }
    font.Bold = bold.BoolValue();
    font.Size = size.RealValue();
    font.Italic = italic.BoolValue();
    font.Strikethrough = strikethrough.BoolValue();
    font.Underline = underline.BoolValue();
    font.Name = name.TextValue();
    // The conversion to VT_I2 has already limited the value to 16 bits, so this cast loses
    // nothing.
    font.Charset = static_cast<std::int16_t>(charset.IntValue());
  }
  // The grid gets a pointer to a local variable. It must copy what it needs during the call,
  // because the font is gone when this method returns.
  return Guarded([&] { grid_.SetCellsFont(Row1, Col1, Row2, Col2, Value ? &font : nullptr); });
}

HRESULT QuelGridControl::put_CellsForeColor(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellsForeColor(Row1, Col1, Row2, Col2, Value); });
}

HRESULT QuelGridControl::get_CellStyle(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.CellStyle(Row, Col); });
}

HRESULT QuelGridControl::put_CellStyle(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetCellStyle(Row, Col, Value); });
}

HRESULT QuelGridControl::get_CheckEnable(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.CheckEnable(Row, Col)); });
}

HRESULT QuelGridControl::put_CheckEnable(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetCheckEnable(Row, Col, (Value != 0)); });
}

// Setting a whole column's colour has no getter beside it; scripts read colours back cell by cell
// through get_CellBackColor.
HRESULT QuelGridControl::put_ColBackColor(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColBackColor(Col, Value); });
}

HRESULT QuelGridControl::put_ColBorderColor(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColBorderColor(Col, Value); });
}

// The column forms of the flag properties convert just as the cell forms do: -1 or 0 going out,
// anything but 0 taken as True coming in.
HRESULT QuelGridControl::get_ColEnabled(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ColEnabled(Col)); });
}

HRESULT QuelGridControl::put_ColEnabled(std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetColEnabled(Col, Value != 0); });
}

HRESULT QuelGridControl::put_ColForeColor(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColForeColor(Col, Value); });
}

HRESULT QuelGridControl::get_ColFormat(std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.ColFormat(Col); });
}

HRESULT QuelGridControl::put_ColFormat(std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetColFormat(Col, Value); });
}

HRESULT QuelGridControl::put_ColGradientEnd(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColGradientEnd(Col, Value); });
}

HRESULT QuelGridControl::put_ColGradientMode(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColGradientMode(Col, Value); });
}

HRESULT QuelGridControl::get_ColHide(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ColHide(Col)); });
}

HRESULT QuelGridControl::put_ColHide(std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetColHide(Col, Value != 0); });
}

HRESULT QuelGridControl::put_ColLineColor(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColLineColor(Col, Value); });
}

HRESULT QuelGridControl::get_ColMode(std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.ColMode(Col); });
}

HRESULT QuelGridControl::put_ColMode(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColMode(Col, Value); });
}

HRESULT QuelGridControl::get_ColName(std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.ColName(Col); });
}

HRESULT QuelGridControl::put_ColName(std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetColName(Col, Value); });
}

// One holder is made for the whole column, so the grid can share it among cells instead of
// wrapping the picture for each. There is no getter for a column; get_CellPicture finds the object
// again from a cell.
HRESULT QuelGridControl::putref_ColPicture(std::int16_t Col, const Ref<Dispatch>& Value) {
  // The cells keep a reference to the picture object; Nothing clears them.
  return Guarded([&] { grid_.SetColPicture(Col, HoldPicture(Value)); });
}

HRESULT QuelGridControl::get_ColPictureAlignment(std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.ColPictureAlignment(Col); });
}

HRESULT QuelGridControl::put_ColPictureAlignment(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColPictureAlignment(Col, Value); });
}

HRESULT QuelGridControl::get_ColResize(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ColResize(Col)); });
}

HRESULT QuelGridControl::put_ColResize(std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetColResize(Col, Value != 0); });
}

// Counts and indexes of columns are 16-bit here, so a script can neither ask for nor receive more
// than 32767.
HRESULT QuelGridControl::get_Cols(std::int16_t* result) {
  return Guarded([&] { *result = grid_.Cols(); });
}

HRESULT QuelGridControl::put_Cols(std::int16_t Value) {
  return Guarded([&] { grid_.SetCols(Value); });
}

HRESULT QuelGridControl::get_ColSelected(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ColSelected(Col)); });
}

HRESULT QuelGridControl::put_ColSelected(std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetColSelected(Col, (Value != 0)); });
}

HRESULT QuelGridControl::get_ColSpan(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.ColSpan(Row, Col); });
}

HRESULT QuelGridControl::put_ColSpan(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetColSpan(Row, Col, Value); });
}

HRESULT QuelGridControl::get_ColStyle(std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.ColStyle(Col); });
}

HRESULT QuelGridControl::put_ColStyle(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColStyle(Col, Value); });
}

HRESULT QuelGridControl::get_ColTextAlign(std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.ColTextAlign(Col); });
}

HRESULT QuelGridControl::put_ColTextAlign(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetColTextAlign(Col, Value); });
}

HRESULT QuelGridControl::get_ColumnSetting(std::int16_t* result) {
  return Guarded([&] { *result = grid_.ColumnSetting(); });
}

HRESULT QuelGridControl::put_ColumnSetting(std::int16_t Value) {
  return Guarded([&] { grid_.SetColumnSetting(Value); });
}

HRESULT QuelGridControl::get_ColWidth(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.ColWidth(Col); });
}

HRESULT QuelGridControl::put_ColWidth(std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetColWidth(Col, Value); });
}

HRESULT QuelGridControl::get_ColWidthPercent(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.ColWidthPercent(Col); });
}

HRESULT QuelGridControl::put_ColWidthPercent(std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetColWidthPercent(Col, Value); });
}

HRESULT QuelGridControl::get_CommonTextAlign(std::int32_t* result) {
  return Guarded([&] { *result = grid_.CommonTextAlign(); });
}

HRESULT QuelGridControl::put_CommonTextAlign(std::int32_t Value) {
  return Guarded([&] { grid_.SetCommonTextAlign(Value); });
}

HRESULT QuelGridControl::get_CurrentCol(std::int16_t* result) {
  return Guarded([&] { *result = grid_.CurrentCol(); });
}

HRESULT QuelGridControl::put_CurrentCol(std::int16_t Value) {
  return Guarded([&] { grid_.SetCurrentCol(Value); });
}

// The current row is 32 bits wide, although most row arguments in this class are 16-bit and the
// current column is too. Narrowing it to match the others would cut off large row numbers.
HRESULT QuelGridControl::get_CurrentRow(std::int32_t* result) {
  return Guarded([&] { *result = grid_.CurrentRow(); });
}

HRESULT QuelGridControl::put_CurrentRow(std::int32_t Value) {
  return Guarded([&] { grid_.SetCurrentRow(Value); });
}

// The window handle is just a 32-bit number to this class, of the same type that EventingHost's
// ShowCustomWindow and HideCustomWindow pass on. It can be set but not read back.
HRESULT QuelGridControl::put_CustomhWnd(std::int32_t Value) {
  return Guarded([&] { grid_.SetCustomhWnd(Value); });
}

// The defaults come in pairs, one for ordinary cells and one ending in Fixed. Each member here
// reaches one half of the pair, so a script that wants both must set both.
HRESULT QuelGridControl::get_DefaultBkColor(std::int32_t* result) {
  return Guarded([&] { *result = grid_.DefaultBkColor(); });
}

HRESULT QuelGridControl::put_DefaultBkColor(std::int32_t Value) {
  return Guarded([&] { grid_.SetDefaultBkColor(Value); });
}

HRESULT QuelGridControl::get_DefaultBkColorFixed(std::int32_t* result) {
  return Guarded([&] { *result = grid_.DefaultBkColorFixed(); });
}

HRESULT QuelGridControl::put_DefaultBkColorFixed(std::int32_t Value) {
  return Guarded([&] { grid_.SetDefaultBkColorFixed(Value); });
}

HRESULT QuelGridControl::get_DefaultForeColor(std::int32_t* result) {
  return Guarded([&] { *result = grid_.DefaultForeColor(); });
}

HRESULT QuelGridControl::put_DefaultForeColor(std::int32_t Value) {
  return Guarded([&] { grid_.SetDefaultForeColor(Value); });
}

HRESULT QuelGridControl::get_DefaultForeColorFixed(std::int32_t* result) {
  return Guarded([&] { *result = grid_.DefaultForeColorFixed(); });
}

HRESULT QuelGridControl::put_DefaultForeColorFixed(std::int32_t Value) {
  return Guarded([&] { grid_.SetDefaultForeColorFixed(Value); });
}

HRESULT QuelGridControl::get_DefaultHeight(std::int16_t* result) {
  return Guarded([&] { *result = grid_.DefaultHeight(); });
}

HRESULT QuelGridControl::put_DefaultHeight(std::int16_t Value) {
  return Guarded([&] { grid_.SetDefaultHeight(Value); });
}

HRESULT QuelGridControl::get_DefaultHeightFixed(std::int16_t* result) {
  return Guarded([&] { *result = grid_.DefaultHeightFixed(); });
}

HRESULT QuelGridControl::put_DefaultHeightFixed(std::int16_t Value) {
  return Guarded([&] { grid_.SetDefaultHeightFixed(Value); });
}

HRESULT QuelGridControl::get_DefaultLineColor(std::int32_t* result) {
  return Guarded([&] { *result = grid_.DefaultLineColor(); });
}

HRESULT QuelGridControl::put_DefaultLineColor(std::int32_t Value) {
  return Guarded([&] { grid_.SetDefaultLineColor(Value); });
}

HRESULT QuelGridControl::get_DefaultMode(std::int32_t* result) {
  return Guarded([&] { *result = grid_.DefaultMode(); });
}

HRESULT QuelGridControl::put_DefaultMode(std::int32_t Value) {
  return Guarded([&] { grid_.SetDefaultMode(Value); });
}

HRESULT QuelGridControl::get_DefaultTextAlign(std::int32_t* result) {
  return Guarded([&] { *result = grid_.DefaultTextAlign(); });
}

HRESULT QuelGridControl::put_DefaultTextAlign(std::int32_t Value) {
  return Guarded([&] { grid_.SetDefaultTextAlign(Value); });
}

HRESULT QuelGridControl::get_DefaultTextAlignFixed(std::int32_t* result) {
  return Guarded([&] { *result = grid_.DefaultTextAlignFixed(); });
}

HRESULT QuelGridControl::put_DefaultTextAlignFixed(std::int32_t Value) {
  return Guarded([&] { grid_.SetDefaultTextAlignFixed(Value); });
}

HRESULT QuelGridControl::get_DefaultWidth(std::int16_t* result) {
  return Guarded([&] { *result = grid_.DefaultWidth(); });
}

HRESULT QuelGridControl::put_DefaultWidth(std::int16_t Value) {
  return Guarded([&] { grid_.SetDefaultWidth(Value); });
}

HRESULT QuelGridControl::get_DefaultWidthFixed(std::int16_t* result) {
  return Guarded([&] { *result = grid_.DefaultWidthFixed(); });
}

HRESULT QuelGridControl::put_DefaultWidthFixed(std::int16_t Value) {
  return Guarded([&] { grid_.SetDefaultWidthFixed(Value); });
}

HRESULT QuelGridControl::get_Enabled(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.Enabled()); });
}

HRESULT QuelGridControl::put_Enabled(std::int16_t Value) {
  return Guarded([&] { grid_.SetEnabled(Value != 0); });
}

HRESULT QuelGridControl::get_OLEDragMode(std::int32_t* result) {
  return Guarded([&] { *result = grid_.OLEDragMode(); });
}

// Taken by reference, as is put_OLEDropMode below. The pointer is read without a test, so it must
// not be null; the caller's variable is not written.
HRESULT QuelGridControl::put_OLEDragMode(std::int32_t* Value) {
  return Guarded([&] { grid_.SetOLEDragMode(*Value); });
}

HRESULT QuelGridControl::get_OLEDropMode(std::int32_t* result) {
  return Guarded([&] { *result = grid_.OLEDropMode(); });
}

HRESULT QuelGridControl::put_OLEDropMode(std::int32_t* Value) {
  return Guarded([&] { grid_.SetOLEDropMode(*Value); });
}

HRESULT QuelGridControl::get_Opacity(std::int16_t* result) {
  return Guarded([&] { *result = grid_.Opacity(); });
}

HRESULT QuelGridControl::put_Opacity(std::int16_t Value) {
  return Guarded([&] { grid_.SetOpacity(Value); });
}

HRESULT QuelGridControl::get_FirstCol(std::int16_t* result) {
  return Guarded([&] { *result = grid_.FirstCol(); });
}

HRESULT QuelGridControl::put_FirstCol(std::int16_t Value) {
  return Guarded([&] { grid_.SetFirstCol(Value); });
}

HRESULT QuelGridControl::get_FirstRow(std::int16_t* result) {
  return Guarded([&] { *result = grid_.FirstRow(); });
}

HRESULT QuelGridControl::put_FirstRow(std::int16_t Value) {
  return Guarded([&] { grid_.SetFirstRow(Value); });
}

HRESULT QuelGridControl::get_FixedCols(std::int16_t* result) {
  return Guarded([&] { *result = grid_.FixedCols(); });
}

HRESULT QuelGridControl::put_FixedCols(std::int16_t Value) {
  return Guarded([&] { grid_.SetFixedCols(Value); });
}

HRESULT QuelGridControl::get_FixedRows(std::int16_t* result) {
  return Guarded([&] { *result = grid_.FixedRows(); });
}

HRESULT QuelGridControl::put_FixedRows(std::int16_t Value) {
  return Guarded([&] { grid_.SetFixedRows(Value); });
}

HRESULT QuelGridControl::get_FocusRect(std::int32_t* result) {
  return Guarded([&] { *result = grid_.FocusRect(); });
}

HRESULT QuelGridControl::put_FocusRect(std::int32_t Value) {
  return Guarded([&] { grid_.SetFocusRect(Value); });
}

// Hands out the stored object and does not ask the grid, which holds a font record and not the
// object. Nothing here can raise a GridError, so Guarded is not needed.
HRESULT QuelGridControl::get_Font(Ref<Dispatch>* result) {
  *result = font_;
  return S_OK;
}

// The object is read once, at this moment. If a script later changes the font object, the grid
// keeps the old look until the property is set again.
HRESULT QuelGridControl::putref_Font(const Ref<Dispatch>& Value) {
  return Guarded([&] {
    // Thrown inside the guarded call so that a script setting Nothing gets the ordinary "object
    // not set" error. The test must come before the dereference in the next step.
    if (!Value) throw GridError(GridErrorNumber::kObjectNotSet);
    // Comes before the object is stored: if the grid refuses the font, the getter goes on
    // returning the earlier one and the two stay in step.
    grid_.SetFont(GridFontOfObject(*Value));
    font_ = Value;  // the getter hands back this very object
  });
}

HRESULT QuelGridControl::get_FontFixed(Ref<Dispatch>* result) {
  *result = fontFixed_;
  return S_OK;
}

// Works like putref_Font for the fixed cells, with its own stored object, so the two fonts can be
// set and read independently.
HRESULT QuelGridControl::putref_FontFixed(const Ref<Dispatch>& Value) {
  return Guarded([&] {
    if (!Value) throw GridError(GridErrorNumber::kObjectNotSet);
    grid_.SetFontFixed(GridFontOfObject(*Value));
    fontFixed_ = Value;  // the getter hands back this very object
  });
}

HRESULT QuelGridControl::get_ForeColorSel(std::int32_t* result) {
  return Guarded([&] { *result = grid_.ForeColorSel(); });
}

HRESULT QuelGridControl::put_ForeColorSel(std::int32_t Value) {
  return Guarded([&] { grid_.SetForeColorSel(Value); });
}

HRESULT QuelGridControl::get_GridLines(std::int32_t* result) {
  return Guarded([&] { *result = grid_.GridLines(); });
}

HRESULT QuelGridControl::put_GridLines(std::int32_t Value) {
  return Guarded([&] { grid_.SetGridLines(Value); });
}

HRESULT QuelGridControl::get_GridLineWidth(std::int16_t* result) {
  return Guarded([&] { *result = grid_.GridLineWidth(); });
}

HRESULT QuelGridControl::put_GridLineWidth(std::int16_t Value) {
  return Guarded([&] { grid_.SetGridLineWidth(Value); });
}

HRESULT QuelGridControl::get_hDC(std::int32_t*) { return E_NOTIMPL; }

HRESULT QuelGridControl::get_hWnd(std::int32_t*) { return E_NOTIMPL; }

HRESULT QuelGridControl::get_Key(std::int16_t Row, std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.Key(Row, Col); });
}

HRESULT QuelGridControl::put_Key(std::int16_t Row, std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetKey(Row, Col, Value); });
}

HRESULT QuelGridControl::get_LastCol(std::int16_t* result) {
  return Guarded([&] { *result = grid_.LastCol(); });
}

HRESULT QuelGridControl::put_LastCol(std::int16_t Value) {
  return Guarded([&] { grid_.SetLastCol(Value); });
}

HRESULT QuelGridControl::get_LastRow(std::int16_t* result) {
  return Guarded([&] { *result = grid_.LastRow(); });
}

HRESULT QuelGridControl::put_LastRow(std::int16_t Value) {
  return Guarded([&] { grid_.SetLastRow(Value); });
}

HRESULT QuelGridControl::get_MaskColor(std::int32_t* result) {
  return Guarded([&] { *result = grid_.MaskColor(); });
}

HRESULT QuelGridControl::put_MaskColor(std::int32_t Value) {
  return Guarded([&] { grid_.SetMaskColor(Value); });
}

HRESULT QuelGridControl::get_MousePointer(std::int16_t*) { return E_NOTIMPL; }

HRESULT QuelGridControl::get_ParentCol(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.ParentCol(Row, Col); });
}

HRESULT QuelGridControl::get_ParentRow(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.ParentRow(Row, Col); });
}

// Returns the reference kept beside the grid's holder, so no search through HeldPicture is needed
// as it is for cells.
HRESULT QuelGridControl::get_Picture(Ref<Dispatch>* result) {
  *result = picture_;
  return S_OK;
}

// Two references to the picture are kept: one in the holder the grid owns, for drawing, and one in
// picture_, for the getter. Nothing is allowed, and it clears both.
HRESULT QuelGridControl::putref_Picture(const Ref<Dispatch>& Value) {
  return Guarded([&] {
    grid_.SetPicture(HoldPicture(Value));
    // Stored after the grid has taken the picture, so a refusal leaves the getter with the former
    // object.
    picture_ = Value;
  });
}

HRESULT QuelGridControl::get_PictureBrightness(std::int16_t* result) {
  return Guarded([&] { *result = grid_.PictureBrightness(); });
}

HRESULT QuelGridControl::put_PictureBrightness(std::int16_t Value) {
  return Guarded([&] { grid_.SetPictureBrightness(Value); });
}

HRESULT QuelGridControl::get_PictureCells(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int32_t, std::int32_t, Ref<Dispatch>*) { return E_NOTIMPL; }

HRESULT QuelGridControl::get_PictureMode(std::int32_t* result) {
  return Guarded([&] { *result = grid_.PictureMode(); });
}

HRESULT QuelGridControl::put_PictureMode(std::int32_t Value) {
  return Guarded([&] { grid_.SetPictureMode(Value); });
}

// The column layout travels as a single string. This layer neither parses nor checks it, so its
// format is entirely the grid's business.
HRESULT QuelGridControl::get_propColumns(std::string* result) {
  return Guarded([&] { *result = grid_.PropColumns(); });
}

HRESULT QuelGridControl::put_propColumns(const std::string& Value) {
  return Guarded([&] { grid_.SetPropColumns(Value); });
}

// Reading the flag first lets a script restore the former state after a batch of changes, instead
// of assuming it was True.
HRESULT QuelGridControl::get_Redraw(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.Redraw()); });
}

HRESULT QuelGridControl::put_Redraw(std::int16_t Value) {
  return Guarded([&] { grid_.SetRedraw((Value != 0)); });
}

HRESULT QuelGridControl::get_ResizeMode(std::int32_t* result) {
  return Guarded([&] { *result = grid_.ResizeMode(); });
}

HRESULT QuelGridControl::put_ResizeMode(std::int32_t Value) {
  return Guarded([&] { grid_.SetResizeMode(Value); });
}

HRESULT QuelGridControl::get_ResizingRows(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ResizingRows()); });
}

HRESULT QuelGridControl::put_ResizingRows(std::int16_t Value) {
  return Guarded([&] { grid_.SetResizingRows(Value != 0); });
}

HRESULT QuelGridControl::get_ResizingWidth(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ResizingWidth()); });
}

HRESULT QuelGridControl::put_ResizingWidth(std::int16_t Value) {
  return Guarded([&] { grid_.SetResizingWidth(Value != 0); });
}

// Like the column forms, most settings for a whole row are write-only here. The values are to be
// read from single cells.
HRESULT QuelGridControl::put_RowBackColor(std::int16_t Row, std::int32_t Value) {
  return Guarded([&] { grid_.SetRowBackColor(Row, Value); });
}

HRESULT QuelGridControl::put_RowBorderColor(std::int16_t Row, std::int32_t Value) {
  return Guarded([&] { grid_.SetRowBorderColor(Row, Value); });
}

HRESULT QuelGridControl::put_RowEnabled(std::int16_t Row, std::int16_t Value) {
  return Guarded([&] { grid_.SetRowEnabled(Row, Value != 0); });
}

HRESULT QuelGridControl::put_RowForeColor(std::int16_t Row, std::int32_t Value) {
  return Guarded([&] { grid_.SetRowForeColor(Row, Value); });
}

HRESULT QuelGridControl::put_RowGradientEnd(std::int16_t Row, std::int32_t Value) {
  return Guarded([&] { grid_.SetRowGradientEnd(Row, Value); });
}

HRESULT QuelGridControl::put_RowGradientMode(std::int16_t Row, std::int32_t Value) {
  return Guarded([&] { grid_.SetRowGradientMode(Row, Value); });
}

HRESULT QuelGridControl::get_RowHeight(std::int16_t Row, std::int16_t* result) {
  return Guarded([&] { *result = grid_.RowHeight(Row); });
}

HRESULT QuelGridControl::put_RowHeight(std::int16_t Row, std::int16_t Value) {
  return Guarded([&] { grid_.SetRowHeight(Row, Value); });
}

HRESULT QuelGridControl::get_RowHide(std::int16_t Row, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.RowHide(Row)); });
}

HRESULT QuelGridControl::put_RowHide(std::int16_t Row, std::int16_t Value) {
  return Guarded([&] { grid_.SetRowHide(Row, Value != 0); });
}

// One of the few row settings with a getter as well; its column counterpart has a setter alone.
HRESULT QuelGridControl::get_RowLineColor(std::int16_t Row, std::int32_t* result) {
  return Guarded([&] { *result = grid_.RowLineColor(Row); });
}

HRESULT QuelGridControl::put_RowLineColor(std::int16_t Row, std::int32_t Value) {
  return Guarded([&] { grid_.SetRowLineColor(Row, Value); });
}

HRESULT QuelGridControl::put_RowMode(std::int16_t Row, std::int32_t Value) {
  return Guarded([&] { grid_.SetRowMode(Row, Value); });
}

HRESULT QuelGridControl::get_RowResize(std::int16_t Row, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.RowResize(Row)); });
}

HRESULT QuelGridControl::put_RowResize(std::int16_t Row, std::int16_t Value) {
  return Guarded([&] { grid_.SetRowResize(Row, Value != 0); });
}

// The row count is 16-bit. Longer lists go through the virtual properties, whose maximum and
// offset are 32 bits wide.
HRESULT QuelGridControl::get_Rows(std::int16_t* result) {
  return Guarded([&] { *result = grid_.Rows(); });
}

HRESULT QuelGridControl::put_Rows(std::int16_t Value) {
  return Guarded([&] { grid_.SetRows(Value); });
}

HRESULT QuelGridControl::get_RowSelected(std::int16_t Row, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.RowSelected(Row)); });
}

HRESULT QuelGridControl::put_RowSelected(std::int16_t Row, std::int16_t Value) {
  return Guarded([&] { grid_.SetRowSelected(Row, (Value != 0)); });
}

HRESULT QuelGridControl::get_RowSpan(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.RowSpan(Row, Col); });
}

HRESULT QuelGridControl::put_RowSpan(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetRowSpan(Row, Col, Value); });
}

HRESULT QuelGridControl::put_RowStyle(std::int16_t Row, std::int32_t Value) {
  return Guarded([&] { grid_.SetRowStyle(Row, Value); });
}

HRESULT QuelGridControl::put_RowTextAlign(std::int16_t Row, std::int32_t Value) {
  return Guarded([&] { grid_.SetRowTextAlign(Row, Value); });
}

HRESULT QuelGridControl::get_SelLength(std::int16_t* result) {
  return Guarded([&] { *result = grid_.SelLength(); });
}

HRESULT QuelGridControl::put_SelLength(std::int16_t Value) {
  return Guarded([&] { grid_.SetSelLength(Value); });
}

HRESULT QuelGridControl::get_SelStart(std::int16_t* result) {
  return Guarded([&] { *result = grid_.SelStart(); });
}

HRESULT QuelGridControl::put_SelStart(std::int16_t Value) {
  return Guarded([&] { grid_.SetSelStart(Value); });
}

HRESULT QuelGridControl::get_SelText(std::string* result) {
  return Guarded([&] { *result = grid_.SelText(); });
}

HRESULT QuelGridControl::put_SelText(const std::string& Value) {
  return Guarded([&] { grid_.SetSelText(Value); });
}

HRESULT QuelGridControl::get_ScrollBarSize(std::int16_t* result) {
  return Guarded([&] { *result = grid_.ScrollBarSize(); });
}

HRESULT QuelGridControl::put_ScrollBarSize(std::int16_t Value) {
  return Guarded([&] { grid_.SetScrollBarSize(Value); });
}

HRESULT QuelGridControl::get_ScrollBarStyle(std::int32_t* result) {
  return Guarded([&] { *result = grid_.ScrollBarStyle(); });
}

HRESULT QuelGridControl::put_ScrollBarStyle(std::int32_t Value) {
  return Guarded([&] { grid_.SetScrollBarStyle(Value); });
}

HRESULT QuelGridControl::get_ScrollHBar(std::int32_t* result) {
  return Guarded([&] { *result = grid_.ScrollHBar(); });
}

HRESULT QuelGridControl::put_ScrollHBar(std::int32_t Value) {
  return Guarded([&] { grid_.SetScrollHBar(Value); });
}

HRESULT QuelGridControl::get_ScrollHEnabled(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ScrollHEnabled()); });
}

HRESULT QuelGridControl::put_ScrollHEnabled(std::int16_t Value) {
  return Guarded([&] { grid_.SetScrollHEnabled(Value != 0); });
}

HRESULT QuelGridControl::get_ScrollVBar(std::int32_t* result) {
  return Guarded([&] { *result = grid_.ScrollVBar(); });
}

HRESULT QuelGridControl::put_ScrollVBar(std::int32_t Value) {
  return Guarded([&] { grid_.SetScrollVBar(Value); });
}

HRESULT QuelGridControl::get_ScrollVEnabled(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ScrollVEnabled()); });
}

HRESULT QuelGridControl::put_ScrollVEnabled(std::int16_t Value) {
  return Guarded([&] { grid_.SetScrollVEnabled(Value != 0); });
}

HRESULT QuelGridControl::get_SelectByRowCol(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.SelectByRowCol()); });
}

HRESULT QuelGridControl::put_SelectByRowCol(std::int16_t Value) {
  return Guarded([&] { grid_.SetSelectByRowCol(Value != 0); });
}

HRESULT QuelGridControl::get_SelectMode(std::int32_t* result) {
  return Guarded([&] { *result = grid_.SelectMode(); });
}

HRESULT QuelGridControl::put_SelectMode(std::int32_t Value) {
  return Guarded([&] { grid_.SetSelectMode(Value); });
}

HRESULT QuelGridControl::get_ShowSplit(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.ShowSplit()); });
}

HRESULT QuelGridControl::put_ShowSplit(std::int16_t Value) {
  return Guarded([&] { grid_.SetShowSplit(Value != 0); });
}

// Sorting is set up column by column with this and the next three properties. Sort itself takes no
// arguments, so they must be set before it is called.
HRESULT QuelGridControl::get_SortOrder(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.SortOrder(Col); });
}

HRESULT QuelGridControl::put_SortOrder(std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetSortOrder(Col, Value); });
}

HRESULT QuelGridControl::get_SortCriteria(std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.SortCriteria(Col); });
}

HRESULT QuelGridControl::put_SortCriteria(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetSortCriteria(Col, Value); });
}

HRESULT QuelGridControl::get_SortType(std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.SortType(Col); });
}

HRESULT QuelGridControl::put_SortType(std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetSortType(Col, Value); });
}

HRESULT QuelGridControl::get_SortUseKey(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.SortUseKey(Col)); });
}

HRESULT QuelGridControl::put_SortUseKey(std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetSortUseKey(Col, Value != 0); });
}

// The grid's own reader has the longer name SplitColumns, while the setter keeps the property's
// name.
HRESULT QuelGridControl::get_SplitCols(std::int16_t* result) {
  return Guarded([&] { *result = grid_.SplitColumns(); });
}

HRESULT QuelGridControl::put_SplitCols(std::int16_t Value) {
  return Guarded([&] { grid_.SetSplitCols(Value); });
}

HRESULT QuelGridControl::get_Text(std::int16_t Row, std::int16_t Col, std::string* result) {
  return Guarded([&] { *result = grid_.Text(Row, Col); });
}

HRESULT QuelGridControl::put_Text(std::int16_t Row, std::int16_t Col, const std::string& Value) {
  return Guarded([&] { grid_.SetText(Row, Col, Value); });
}

HRESULT QuelGridControl::get_TextAlignment(std::int16_t Row, std::int16_t Col, std::int32_t* result) {
  return Guarded([&] { *result = grid_.TextAlignment(Row, Col); });
}

HRESULT QuelGridControl::put_TextAlignment(std::int16_t Row, std::int16_t Col, std::int32_t Value) {
  return Guarded([&] { grid_.SetTextAlignment(Row, Col, Value); });
}

HRESULT QuelGridControl::get_TextMarginLeft(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.TextMarginLeft(Row, Col); });
}

HRESULT QuelGridControl::put_TextMarginLeft(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetTextMarginLeft(Row, Col, Value); });
}

HRESULT QuelGridControl::get_TextMarginRight(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = grid_.TextMarginRight(Row, Col); });
}

HRESULT QuelGridControl::put_TextMarginRight(std::int16_t Row, std::int16_t Col, std::int16_t Value) {
  return Guarded([&] { grid_.SetTextMarginRight(Row, Col, Value); });
}

HRESULT QuelGridControl::get_VirtualMax(std::int32_t* result) {
  return Guarded([&] { *result = grid_.VirtualMax(); });
}

HRESULT QuelGridControl::put_VirtualMax(std::int32_t Value) {
  return Guarded([&] { grid_.SetVirtualMax(Value); });
}

// Read-only for scripts. The offset also reaches them as an argument of the PopulateGrid event, so
// a handler need not ask for it.
HRESULT QuelGridControl::get_VirtualOffset(std::int32_t* result) {
  return Guarded([&] { *result = grid_.VirtualOffset(); });
}

HRESULT QuelGridControl::get_VirtualPageSize(std::int16_t* result) {
  return Guarded([&] { *result = grid_.VirtualPageSize(); });
}

HRESULT QuelGridControl::put_VirtualPageSize(std::int16_t Value) {
  return Guarded([&] { grid_.SetVirtualPageSize(Value); });
}

HRESULT QuelGridControl::get_UseMask(std::int32_t* result) {
  return Guarded([&] { *result = grid_.UseMask(); });
}

HRESULT QuelGridControl::put_UseMask(std::int32_t Value) {
  return Guarded([&] { grid_.SetUseMask(Value); });
}

// The Combo members take an item index and no cell, so they work on one list belonging to the grid
// and not on a list for each cell.
HRESULT QuelGridControl::get_ComboItemData(std::int16_t Index, std::int32_t* result) {
  return Guarded([&] { *result = grid_.ComboItemData(Index); });
}

HRESULT QuelGridControl::put_ComboItemData(std::int16_t Index, std::int32_t Value) {
  return Guarded([&] { grid_.SetComboItemData(Index, Value); });
}

HRESULT QuelGridControl::get_ComboList(std::int16_t Index, std::string* result) {
  return Guarded([&] { *result = grid_.ComboList(Index); });
}

HRESULT QuelGridControl::put_ComboList(std::int16_t Index, const std::string& Value) {
  return Guarded([&] { grid_.SetComboList(Index, Value); });
}

HRESULT QuelGridControl::get_ComboListCount(std::int16_t* result) {
  return Guarded([&] { *result = grid_.ComboListCount(); });
}

HRESULT QuelGridControl::get_ComboListIndex(std::int16_t* result) {
  return Guarded([&] { *result = grid_.ComboListIndex(); });
}

HRESULT QuelGridControl::put_ComboListIndex(std::int16_t Value) {
  return Guarded([&] { grid_.SetComboListIndex(Value); });
}

// There is no setter. ComboAddItem returns no index, so a script reads this property when it wants
// to know one.
HRESULT QuelGridControl::get_ComboNewIndex(std::int16_t* result) {
  return Guarded([&] { *result = grid_.ComboNewIndex(); });
}

// AlsoWidth is an automation boolean and follows the same rule as the flag properties: any value
// but 0 is True.
HRESULT QuelGridControl::AdjustHeight(std::int16_t Row, std::int16_t Col, std::int16_t AlsoWidth) {
  return Guarded([&] { grid_.AdjustHeight(Row, Col, AlsoWidth != 0); });
}

// The arguments come as column, then row, the reverse of AdjustHeight. Both are 16-bit integers,
// so the compiler would not notice a swap.
HRESULT QuelGridControl::AdjustWidth(std::int16_t Col, std::int16_t Row) {
  return Guarded([&] { grid_.AdjustWidth(Col, Row); });
}

HRESULT QuelGridControl::AutoSizeRows(std::int16_t Lines) {
  return Guarded([&] { grid_.AutoSizeRows(Lines); });
}

// The grid writes straight into the caller's two variables by reference. Both pointers are
// dereferenced without a test and must be valid.
HRESULT QuelGridControl::CalcRectText(std::int16_t Row, std::int16_t Col, std::int32_t* Width, std::int32_t* Height) {
  return Guarded([&] { grid_.CalcRectText(Row, Col, *Width, *Height); });
}

HRESULT QuelGridControl::ClearCol(std::int16_t Col, std::int16_t AlsoFixedCells) {
  return Guarded([&] { grid_.ClearCol(Col, AlsoFixedCells != 0); });
}

HRESULT QuelGridControl::ClearRow(std::int16_t Row, std::int16_t AlsoFixedCells) {
  return Guarded([&] { grid_.ClearRow(Row, AlsoFixedCells != 0); });
}

// A pure calculation on a static function of QuelGrid. It depends on nothing in this grid, and the
// wrapper is a member so that scripts can reach it.
HRESULT QuelGridControl::ColorBrightness(std::int32_t Color, std::int16_t Percent, std::int32_t* result) {
  return Guarded([&] { *result = QuelGrid::ColorBrightness(Color, Percent); });
}

// Despite its name, Index is a string and is looked up by the grid; the number is what comes back.
HRESULT QuelGridControl::ColOrder(const std::string& Index, std::int16_t* result) {
  return Guarded([&] { *result = grid_.ColOrder(Index); });
}

// The source comes first and the target second, in this and the other copying and moving methods.
HRESULT QuelGridControl::CopyCell(std::int16_t Row, std::int16_t Col, std::int16_t ToRow, std::int16_t ToCol) {
  return Guarded([&] { grid_.CopyCell(Row, Col, ToRow, ToCol); });
}

HRESULT QuelGridControl::CopyCol(std::int16_t Col, std::int16_t ToCol) {
  return Guarded([&] { grid_.CopyCol(Col, ToCol); });
}

HRESULT QuelGridControl::CopyColumnSetting(std::int16_t Index, std::int16_t ToIndex) {
  return Guarded([&] { grid_.CopyColumnSetting(Index, ToIndex); });
}

HRESULT QuelGridControl::CopyRow(std::int16_t Row, std::int16_t ToRow) {
  return Guarded([&] { grid_.CopyRow(Row, ToRow); });
}

// Row is 32-bit and Col 16-bit, matching the CurrentRow and CurrentCol properties. Both are given
// to the grid in one call, so it need not pass through a cell with the new row and the old column.
HRESULT QuelGridControl::CurrentPos(std::int32_t Row, std::int16_t Col) {
  return Guarded([&] { grid_.CurrentPos(Row, Col); });
}

HRESULT QuelGridControl::DeleteCols(std::int16_t Col, std::int16_t Cols) {
  return Guarded([&] { grid_.DeleteCols(Col, Cols); });
}

HRESULT QuelGridControl::DeleteRows(std::int16_t Row, std::int16_t Rows) {
  return Guarded([&] { grid_.DeleteRows(Row, Rows); });
}

HRESULT QuelGridControl::DeselectAll() {
  return Guarded([&] { grid_.DeselectAll(); });
}

HRESULT QuelGridControl::EnterEdit() {
  return Guarded([&] { grid_.EnterEdit(); });
}

HRESULT QuelGridControl::ExitEdit() {
  return Guarded([&] { grid_.ExitEdit(); });
}

// Tells by its result whether the point lies on a cell. On a miss, Row and Col keep what the
// caller had in them, so a script must look at the result before using them.
HRESULT QuelGridControl::GetCellAtPos(std::int16_t x, std::int16_t y, std::int16_t* Row, std::int16_t* Col,
                                      std::int16_t* result) {
  return Guarded([&] {
    // The lookup fills local variables first, so that nothing it writes on a miss can reach the
    // caller.
    std::int16_t row = kGridNone;
    std::int16_t col = kGridNone;
    const bool hit = grid_.CellFromPoint(x, y, row, col);
    if (hit) *Row = row, *Col = col;
    *result = ToVariantBool(hit);
  });
}

// Gives a cell's place in twips, counted from the control's outer edge. With border style 1, an
// offset of 100 pixels gives 100 * 15 + 30 = 1530. Both coordinates are checked before either is
// written, so an overflow leaves the caller's values alone.
HRESULT QuelGridControl::GetPositionCell(std::int16_t Row, std::int16_t Col, std::int16_t* x, std::int16_t* y) {
  return Guarded([&] {
    // Twips at 15 a pixel, inside the frame the border style draws.
    constexpr std::int32_t kTwipsPerPixel = 15;
    // The frame is already in twips: 30 is two pixels and 15 is one. It must be added after the
    // multiplication, or it would be scaled by 15 as well.
    const std::int32_t frame = grid_.BorderStyle() == 1 ? 30 : grid_.BorderStyle() == 2 ? 15 : 0;
    const GridPoint at = grid_.CellOffset(Row, Col);
    // Calculated in 32 bits so that the range check below sees the true value. With border style 1
    // an offset of 2182 pixels gives 32760 and still fits, while 2183 gives 32775 and does not.
    const std::int32_t twipsX = at.x * kTwipsPerPixel + frame;
    const std::int32_t twipsY = at.y * kTwipsPerPixel + frame;
    // A place the 16-bit answer cannot hold is an overflow, not a wrong place.
    if (twipsX > 32767 || twipsY > 32767 || twipsX < -32768 || twipsY < -32768) {
      // Ends the guarded call, so the script receives an overflow error and no position.
      throw GridError(GridErrorNumber::kOverflow);
    }
    *x = static_cast<std::int16_t>(twipsX);
    *y = static_cast<std::int16_t>(twipsY);
  });
}

HRESULT QuelGridControl::GetPictureCell(std::int16_t Row, std::int16_t Col, std::int32_t PictureHdc, std::int32_t) {
  // The raster operation plays no part in painting a cell.
  return Guarded([&] { grid_.GetPictureCell(Row, Col, PictureHdc); });
}

// The area is given by position and size, not by cells, and here the raster operation does go on
// to the grid, unlike in GetPictureCell.
HRESULT QuelGridControl::GetPictureGrid(std::int16_t x, std::int16_t y, std::int16_t Width, std::int16_t Height,
                                        std::int32_t PictureHdc, std::int32_t dwRop) {
  return Guarded([&] { grid_.GetPictureGrid(x, y, Width, Height, PictureHdc, dwRop); });
}

// Sizes a single cell as a range whose two corners are the same. A size beyond 16 bits is held at
// 32767 and reported as success, whereas GetPositionCell treats such a value as an error.
HRESULT QuelGridControl::GetSizeCell(std::int16_t Row, std::int16_t Col, std::int16_t* Width, std::int16_t* Height) {
  return Guarded([&] {
    const GridPoint size = grid_.CellRangeSize(Row, Col, Row, Col);
    *Width = static_cast<std::int16_t>(std::min(size.x, 32767));
    *Height = static_cast<std::int16_t>(std::min(size.y, 32767));
  });
}

// The outputs are 32-bit here, so the size of a large range is reported in full without the cap
// used for one cell.
HRESULT QuelGridControl::GetSizeCells(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2,
                                      std::int32_t* Width, std::int32_t* Height) {
  return Guarded([&] {
    const GridPoint size = grid_.CellRangeSize(Row1, Col1, Row2, Col2);
    *Width = size.x;
    *Height = size.y;
  });
}

HRESULT QuelGridControl::HideCol(std::int16_t Col, std::int16_t Cols) {
  return Guarded([&] { grid_.HideCol(Col, Cols); });
}

HRESULT QuelGridControl::HideRow(std::int16_t Row, std::int16_t Rows) {
  return Guarded([&] { grid_.HideRow(Row, Rows); });
}

HRESULT QuelGridControl::InsertCols(std::int16_t Col, std::int16_t Cols) {
  return Guarded([&] { grid_.InsertCols(Col, Cols); });
}

HRESULT QuelGridControl::InsertRows(std::int16_t Row, std::int16_t Rows) {
  return Guarded([&] { grid_.InsertRows(Row, Rows); });
}

// The grid's answer is a number and is passed on as it is. It is not a flag, so it must not go
// through ToVariantBool like the Is methods below.
HRESULT QuelGridControl::InvertSelect(std::int16_t* result) {
  return Guarded([&] { *result = grid_.InvertSelect(); });
}

HRESULT QuelGridControl::IsCurrent(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsCurrent(Row, Col)); });
}

// The first pair names the cell and the second the supposed parent. All four are of one type, so
// their order is the thing to watch when calling.
HRESULT QuelGridControl::IsParent(std::int16_t Row, std::int16_t Col, std::int16_t ParentRow, std::int16_t ParentCol, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsParent(Row, Col, ParentRow, ParentCol)); });
}

HRESULT QuelGridControl::IsEditMode(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsEditMode()); });
}

HRESULT QuelGridControl::IsSizingMode(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsSizingMode()); });
}

HRESULT QuelGridControl::IsVisibleCell(std::int16_t Row, std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsVisibleCell(Row, Col)); });
}

HRESULT QuelGridControl::IsVisibleCol(std::int16_t Col, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsVisibleCol(Col)); });
}

HRESULT QuelGridControl::IsVisibleRow(std::int16_t Row, std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsVisibleRow(Row)); });
}

HRESULT QuelGridControl::IsVisibleScrollH(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsVisibleScrollH()); });
}

HRESULT QuelGridControl::IsVisibleScrollV(std::int16_t* result) {
  return Guarded([&] { *result = ToVariantBool(grid_.IsVisibleScrollV()); });
}

// IsNullTest is passed on as a flag, and the elements keep Null apart from other values so that
// the grid can act on it. A null Arr is replaced by an empty Variant, which is no array, and goes
// the same way as any other value that is not one.
HRESULT QuelGridControl::LoadFromArray(Variant* Arr, std::int16_t IsNullTest) {
  return Guarded([&] { grid_.LoadFromArray(GridArrayOfVariant(Arr ? *Arr : Variant()), IsNullTest != 0); });
}

HRESULT QuelGridControl::MoveCol(std::int16_t Col, std::int16_t ToCol) {
  return Guarded([&] { grid_.MoveCol(Col, ToCol); });
}

HRESULT QuelGridControl::MoveRow(std::int16_t Row, std::int16_t ToRow) {
  return Guarded([&] { grid_.MoveRow(Row, ToRow); });
}

HRESULT QuelGridControl::OLEDrag() { return E_NOTIMPL; }

HRESULT QuelGridControl::Refresh() {
  return Guarded([&] { grid_.Refresh(); });
}

HRESULT QuelGridControl::RefreshCell(std::int16_t Row, std::int16_t Col) {
  return Guarded([&] { grid_.RefreshCell(Row, Col); });
}

HRESULT QuelGridControl::RemoveSpanRows(std::int16_t Col, std::int16_t Cols) {
  return Guarded([&] { grid_.RemoveSpanRows(Col, Cols); });
}

HRESULT QuelGridControl::ReOrderCols() {
  return Guarded([&] { grid_.ReOrderCols(); });
}

HRESULT QuelGridControl::ResetGrid() {
  return Guarded([&] { grid_.ResetGrid(); });
}

HRESULT QuelGridControl::ResetCells(std::int16_t Row1, std::int16_t Col1, std::int16_t Row2, std::int16_t Col2) {
  return Guarded([&] { grid_.ResetCells(Row1, Col1, Row2, Col2); });
}

HRESULT QuelGridControl::SaveColumnSetting(std::int16_t Index) {
  return Guarded([&] { grid_.SaveColumnSetting(Index); });
}

// Row is the row whose cells are searched for a matching column; SearchRow is the counterpart,
// with a column to search in. IdSearch is the script's own number for the search, of the type that
// the SearchResult event passes to its handler.
HRESULT QuelGridControl::SearchCol(std::int32_t eType, std::int16_t Row, const std::string& Text, std::int16_t IdSearch,
                                   const std::string& Wildcard, std::int16_t* result) {
  return Guarded([&] { *result = grid_.SearchCol(eType, Row, Text, IdSearch, Wildcard); });
}

HRESULT QuelGridControl::SearchRow(std::int32_t eType, std::int16_t Col, const std::string& Text, std::int16_t IdSearch,
                                   const std::string& Wildcard, std::int16_t* result) {
  return Guarded([&] { *result = grid_.SearchRow(eType, Col, Text, IdSearch, Wildcard); });
}

HRESULT QuelGridControl::SelectCountCol(std::int16_t* result) {
  return Guarded([&] { *result = static_cast<std::int16_t>(grid_.SelectedColCount()); });
}

HRESULT QuelGridControl::SelectCountRow(std::int16_t* result) {
  return Guarded([&] { *result = static_cast<std::int16_t>(grid_.SelectedRowCount()); });
}

HRESULT QuelGridControl::SelectItem(std::int16_t Index, std::int16_t* result) {
  return Guarded([&] { *result = grid_.SelectItem(Index); });
}

// The counterpart of GetPictureCell, going from the device context to the cell. Here the raster
// operation is used and reaches the grid.
HRESULT QuelGridControl::SetPictureCell(std::int16_t Row, std::int16_t Col, std::int32_t PictureHdc,
                                        std::int32_t dwRop) {
  return Guarded([&] { grid_.SetPictureCell(Row, Col, PictureHdc, dwRop); });
}

HRESULT QuelGridControl::ShowCol(std::int16_t Col, std::int16_t Cols) {
  return Guarded([&] { grid_.ShowCol(Col, Cols); });
}

HRESULT QuelGridControl::ShowRow(std::int16_t Row, std::int16_t Rows) {
  return Guarded([&] { grid_.ShowRow(Row, Rows); });
}

// Goes to the host and not to the grid, because the about box is the window's to show. The call
// passes through the eventing host, which forwards it without firing an event.
HRESULT QuelGridControl::ShowAbout() {
  return Guarded([&] { eventingHost_->ShowAbout(); });
}

// Takes its columns, order and comparison from the Sort properties set before, so calling it again
// repeats the same sort on the present contents.
HRESULT QuelGridControl::Sort() {
  return Guarded([&] { grid_.Sort(); });
}

// The flag is optional and comes by reference; a null pointer counts as False. The pointer is
// tested before it is read, so the order of the two conditions matters.
HRESULT QuelGridControl::SpanRows(std::int16_t Col, std::int16_t* bUseKey) {
  return Guarded([&] { grid_.SpanRows(Col, bUseKey && *bUseKey != 0); });
}

HRESULT QuelGridControl::SwapCols(std::int16_t Col1, std::int16_t Col2) {
  return Guarded([&] { grid_.SwapCols(Col1, Col2); });
}

HRESULT QuelGridControl::SwapRows(std::int16_t Row1, std::int16_t Row2) {
  return Guarded([&] { grid_.SwapRows(Row1, Row2); });
}

// Takes indexes counted from the first fixed row and column and shifts them to the public
// numbering. With two fixed rows, iRow 0 becomes -2 and iRow 2 becomes 0, the first ordinary row.
// Sizes are capped at 32767, as in GetSizeCell.
HRESULT QuelGridControl::getWidthHeightCell(std::int16_t iRow, std::int16_t iCol, std::int16_t* iWidth,
                                            std::int16_t* iHeight) {
  return Guarded([&] {
    // Internal indexes: the fixed rows and columns count from 0.
    const GridPoint size = grid_.CellRangeSize(static_cast<std::int16_t>(iRow - grid_.FixedRows()),
                                               static_cast<std::int16_t>(iCol - grid_.FixedCols()),
                                               static_cast<std::int16_t>(iRow - grid_.FixedRows()),
                                               static_cast<std::int16_t>(iCol - grid_.FixedCols()));
    *iWidth = static_cast<std::int16_t>(std::min(size.x, 32767));
    *iHeight = static_cast<std::int16_t>(std::min(size.y, 32767));
  });
}

// Adds an item at a given place, or leaves the place to the grid. An empty value counts as not
// given, just like a missing argument.
HRESULT QuelGridControl::ComboAddItem(const std::string& Item, const Variant& Index) {
  // A missing Index arrives as the "parameter not found" error value.
  const bool given = !(Index.BaseType() == VT_ERROR || Index.BaseType() == VT_EMPTY);
  // Stays without a value when no index was given. A number such as -1 or 0 could not play that
  // part here, as the grid would be unable to tell it from an index the script really passed.
  std::optional<std::int16_t> at;
  if (given) {
    Variant number;
    // Done outside Guarded because a failed conversion already is a result code. It is returned
    // directly, and the list is unchanged.
    const HRESULT converted = ChangeType(number, Index, VT_I2);
    if (Failed(converted)) return converted;
    at = static_cast<std::int16_t>(number.IntValue());
  }
  return Guarded([&] { grid_.ComboAddItem(Item, at); });
}

HRESULT QuelGridControl::ComboClear() {
  return Guarded([&] { grid_.ComboClear(); });
}

HRESULT QuelGridControl::ComboRemoveItem(std::int16_t Index) {
  return Guarded([&] { grid_.ComboRemoveItem(Index); });
}

// Makes the class known to the registry in two steps that share one class id: a text entry that
// leads from the readable name to the id, and a factory that makes the object for that id. The id
// is read from the class information so that both steps agree with it.
void RegisterQuelGridClass(ClassRegistry& registry) {
  const CoClassInfo& info = QuelGridClassInfo();
  const std::string& classId = info.clsid;
  // Two lines with fields divided by tabs: the class with its id and description, then the program
  // name with the same id. A tab or line break inside one of these texts would upset the fields.
  registry.LoadText("class\t" + classId + "\t" + info.description + "\nprogid\t" + info.progId + "\t" + classId + "\n",
                    "QuelGrid78");
  // Each call makes a new control with a grid of its own. The lambda captures nothing, so the
  // registry may keep it after this function has returned, and the Ref it returns takes charge of
  // the object.
  registry.RegisterRunningFactory(classId, [] { return Ref<Dispatch>(new CreatedQuelGridControl()); });
}

}  // namespace quel
