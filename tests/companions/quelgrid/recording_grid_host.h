/*
 * Stands in for the window in tests: paint and layout requests go into counters and lists, while
 * most other calls are appended as text lines to one shared list, which keeps the order between
 * different kinds of event. Where a call has an `on...` handler, its line is written first, so
 * whatever the handler triggers is listed after it. Handlers are optional and skipped while empty.
 * A test sets handlers and settings, acts on the grid, then reads the lists, often after emptying
 * them with Forget.
 */
#pragma once
// A grid host that writes down what the grid asks of its window.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "companions/quelgrid/edit/grid_editors.h"
#include "companions/quelgrid/model/grid_host.h"
#include "core/prompt.h"
#include "platform/drawing/text_measurer.h"

namespace quel {

class RecordingGridHost : public GridHost {
 public:
  // Repeated requests for one cell are kept as separate entries, so a test can count them.
  void RepaintCell(std::int16_t row, std::int16_t col) override { cellRepaints.emplace_back(row, col); }
  void RepaintGrid() override { ++gridRepaints; }
  void LayOut() override { ++layouts; }
  // The name is copied into a string, so the entry stays valid after the caller's view has gone.
  void PropertyChanged(std::string_view name) override { changed.emplace_back(name); }
  // The width is fixed, but the height is read anew at each call, so a test can change
  // `clientHeight` between steps.
  void ClientSize(std::int32_t& width, std::int32_t& height) const override {
    width = 640;
    height = clientHeight;
  }
  bool IsDesignTime() const override { return designTime; }

  // The edit events and the window calls, written as "BeforeEdit 2 1",
  // "BeforeCustom 0 0", "AfterEdit 2 1", "TextChange 2 1", "FocusEditor 0",
  // "FocusGrid", "ShowCustom 7 x y w h", "HideCustom 7".
  void BeforeEdit(std::int16_t row, std::int16_t col) override {
    events.push_back("BeforeEdit " + Cell(row, col));
    if (onBeforeEdit) onBeforeEdit(row, col);
  }
  void BeforeCustom(std::int16_t row, std::int16_t col, std::int16_t& x, std::int16_t& y, std::int16_t& width,
                    std::int16_t& height) override {
    events.push_back("BeforeCustom " + Cell(row, col));
    // The handler gets the rectangle by reference and can move or resize the custom editor. The
    // line above holds only the cell, so a test sees the final rectangle in "ShowCustom".
    if (onBeforeCustom) onBeforeCustom(x, y, width, height);
  }
  void AfterEdit(std::int16_t row, std::int16_t col) override {
    events.push_back("AfterEdit " + Cell(row, col));
    if (onAfterEdit) onAfterEdit();
  }
  void TextChange(std::int16_t row, std::int16_t col) override { events.push_back("TextChange " + Cell(row, col)); }
  void FocusEditor(GridEditorKind kind) override {
    // The kind is written as its enumerator's number, so reordering that enum would change the
    // expected lines.
    events.push_back("FocusEditor " + std::to_string(static_cast<int>(kind)));
  }
  void FocusGrid() override { events.push_back("FocusGrid"); }
  void ShowCustomWindow(std::int32_t handle, std::int16_t x, std::int16_t y, std::int16_t width,
                        std::int16_t height) override {
    events.push_back("ShowCustom " + std::to_string(handle) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(width) + " " + std::to_string(height));
  }
  void HideCustomWindow(std::int32_t handle) override { events.push_back("HideCustom " + std::to_string(handle)); }
  // The mouse and key events, written as "MouseDown 1 0", "CellOver 2 1",
  // "CellChange 2 1", "Click", "KeyDown 39", "ResizeCol 1 80", "Timer 500".
  void MouseDown(std::int16_t button, std::int16_t shift, std::int32_t, std::int32_t) override {
    events.push_back("MouseDown " + Cell(button, shift));
  }
  void MouseUp(std::int16_t button, std::int16_t shift, std::int32_t, std::int32_t) override {
    events.push_back("MouseUp " + Cell(button, shift));
  }
  void Click() override { events.push_back("Click"); }
  void DblClick() override { events.push_back("DblClick"); }
  void CellOver(std::int16_t row, std::int16_t col) override { events.push_back("CellOver " + Cell(row, col)); }
  void CellOut(std::int16_t row, std::int16_t col) override { events.push_back("CellOut " + Cell(row, col)); }
  void CellDown(std::int16_t row, std::int16_t col) override { events.push_back("CellDown " + Cell(row, col)); }
  void CellUp(std::int16_t row, std::int16_t col) override { events.push_back("CellUp " + Cell(row, col)); }
  void CellClick(std::int16_t row, std::int16_t col) override { events.push_back("CellClick " + Cell(row, col)); }
  void CellDblClick(std::int16_t row, std::int16_t col) override {
    events.push_back("CellDblClick " + Cell(row, col));
  }
  void CellChange(std::int16_t row, std::int16_t col, bool& cancel) override {
    events.push_back("CellChange " + Cell(row, col));
    // Without a handler `cancel` keeps the value the grid passed in. The line is written either
    // way, so a refused move is listed too.
    if (onCellChange) onCellChange(row, col, cancel);
  }
  void ValidateRow() override { events.push_back("ValidateRow"); }
  void KeyDown(std::int16_t& keyCode, std::int16_t&) override {
    // The line shows the code as it arrived; a handler that replaces the code changes only what
    // the grid gets back. The shift state is neither written nor handed on.
    events.push_back("KeyDown " + std::to_string(keyCode));
    if (onKeyDown) onKeyDown(keyCode);
  }
  void KeyPress(std::int16_t& keyAscii) override { events.push_back("KeyPress " + std::to_string(keyAscii)); }
  void KeyUp(std::int16_t& keyCode, std::int16_t&) override { events.push_back("KeyUp " + std::to_string(keyCode)); }
  void ResizeCol(std::int16_t col, std::int16_t& width) override {
    // The width is the proposed one, before a handler adjusts it. Columns and rows share
    // `onResize`, which is not told which of them it serves.
    events.push_back("ResizeCol " + Cell(col, width));
    if (onResize) onResize(width);
  }
  void ResizeRow(std::int16_t row, std::int16_t& height) override {
    events.push_back("ResizeRow " + Cell(row, height));
    if (onResize) onResize(height);
  }
  void SplitColsChanged(std::int16_t cols) override { events.push_back("SplitCols " + std::to_string(cols)); }
  // No timer is started, so a tick comes only if the test makes it happen.
  void StartTimer(std::int32_t milliseconds) override { events.push_back("Timer " + std::to_string(milliseconds)); }
  // The pointer refers to a member and is valid for as long as this host lives.
  const TextMeasurer* Measurer() const override { return &measurer; }
  void OLEStartDrag(std::string& text, std::int32_t& allowed) override {
    events.push_back("OLEStartDrag " + text + " " + std::to_string(allowed));
  }
  std::int32_t RunDrag(const std::string& text, std::int32_t allowed) override {
    // The drag leaves no line of its own in the list; without a handler it ends at once with the
    // result 0.
    return onRunDrag ? onRunDrag(text, allowed) : 0;
  }
  void OLEDragDrop(std::string& text, std::int32_t&, std::int16_t, std::int16_t, std::int32_t x,
                   std::int32_t y) override {
    events.push_back("OLEDragDrop " + text + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void OLECompleteDrag(std::int32_t& effect) override { events.push_back("OLECompleteDrag " + std::to_string(effect)); }
  // Searching, sorting and the virtual page: "SearchResult 7 2",
  // "PopulateGrid 4950 0 99"; the messages shown are kept in `prompts`.
  void SearchResult(std::int16_t idSearch, std::int16_t& pos) override {
    // The position is written before the handler may change it.
    events.push_back("SearchResult " + Cell(idSearch, pos));
    if (onSearchResult) onSearchResult(pos);
  }
  void PopulateGrid(std::int32_t offset, std::int16_t startRow, std::int16_t endRow) override {
    events.push_back("PopulateGrid " + std::to_string(offset) + " " + Cell(startRow, endRow));
    // The handler runs inside this call and can write the rows straight into the grid. An
    // exception it throws goes on to the grid, with the line already in the list.
    if (onPopulateGrid) onPopulateGrid(offset, startRow, endRow);
  }
  IPrompt* Prompt() override { return &prompts; }
  const UserLocale& Locale() const override { return locale; }
  struct RecordedPrompts final : IPrompt {
    // Each request is copied and answered at once with a default answer, so no test waits for a
    // user.
    PromptAnswer Ask(const PromptRequest& request) override {
      shown.push_back(request);
      return {};
    }
    std::vector<PromptRequest> shown;
  };
  // The events that name these, in order.
  std::vector<std::string> Only(std::initializer_list<std::string_view> names) const {
    std::vector<std::string> seen;
    for (const std::string& event : events) {
      const std::string_view name = std::string_view(event).substr(0, event.find(' '));
      for (std::string_view wanted : names) {
        if (name == wanted) seen.push_back(event);
      }
    }
    return seen;
  }

  // Only the events the host's handlers see.
  std::vector<std::string> HostEvents() const {
    std::vector<std::string> seen;
    for (const std::string& event : events) {
      if (event.rfind("Before", 0) == 0 || event.rfind("After", 0) == 0 || event.rfind("TextChange", 0) == 0) {
        seen.push_back(event);
      }
    }
    return seen;
  }

  // Handlers, `designTime`, `clientHeight` and the prompts shown so far are kept, so a test can
  // empty the record in the middle without setting up again.
  void Forget() {
    cellRepaints.clear();
    gridRepaints = 0;
    layouts = 0;
    changed.clear();
    events.clear();
  }

  // Pairs are row first, then column, in the order the grid asked.
  std::vector<std::pair<std::int16_t, std::int16_t>> cellRepaints;
  int gridRepaints = 0;
  int layouts = 0;
  std::vector<std::string> changed;
  bool designTime = false;
  std::int32_t clientHeight = 480;
  // The shared list: one sequence for all kinds of event, which is what lets a test compare their
  // order.
  std::vector<std::string> events;
  std::function<void(std::int16_t row, std::int16_t col)> onBeforeEdit;
  std::function<void()> onAfterEdit;
  std::function<void(std::int16_t row, std::int16_t col, bool& cancel)> onCellChange;
  std::function<void(std::int16_t& keyCode)> onKeyDown;
  std::function<void(std::int16_t& size)> onResize;
  std::function<std::int32_t(const std::string& text, std::int32_t allowed)> onRunDrag;
  FixedTextMeasurer measurer{7, 14};
  std::function<void(std::int16_t& pos)> onSearchResult;
  std::function<void(std::int32_t offset, std::int16_t startRow, std::int16_t endRow)> onPopulateGrid;
  RecordedPrompts prompts;
  UserLocale locale;
  std::function<void(std::int16_t& x, std::int16_t& y, std::int16_t& width, std::int16_t& height)> onBeforeCustom;

 private:
  // Joins any two numbers with a space, so it also serves button and shift, a column and its
  // width, or the first and last row of a fill.
  static std::string Cell(std::int16_t row, std::int16_t col) { return std::to_string(row) + " " + std::to_string(col); }
};

}  // namespace quel
