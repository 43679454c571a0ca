#pragma once
// A grid host that writes down what the grid asks of its window.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "companions/quelgrid/edit/grid_editors.h"
#include "companions/quelgrid/model/grid_host.h"

namespace quel {

class RecordingGridHost : public GridHost {
 public:
  void RepaintCell(std::int16_t row, std::int16_t col) override { cellRepaints.emplace_back(row, col); }
  void RepaintGrid() override { ++gridRepaints; }
  void LayOut() override { ++layouts; }
  void PropertyChanged(std::string_view name) override { changed.emplace_back(name); }
  void ClientSize(std::int32_t& width, std::int32_t& height) const override {
    width = 640;
    height = 480;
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
    if (onBeforeCustom) onBeforeCustom(x, y, width, height);
  }
  void AfterEdit(std::int16_t row, std::int16_t col) override {
    events.push_back("AfterEdit " + Cell(row, col));
    if (onAfterEdit) onAfterEdit();
  }
  void TextChange(std::int16_t row, std::int16_t col) override { events.push_back("TextChange " + Cell(row, col)); }
  void FocusEditor(GridEditorKind kind) override {
    events.push_back("FocusEditor " + std::to_string(static_cast<int>(kind)));
  }
  void FocusGrid() override { events.push_back("FocusGrid"); }
  void ShowCustomWindow(std::int32_t handle, std::int16_t x, std::int16_t y, std::int16_t width,
                        std::int16_t height) override {
    events.push_back("ShowCustom " + std::to_string(handle) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(width) + " " + std::to_string(height));
  }
  void HideCustomWindow(std::int32_t handle) override { events.push_back("HideCustom " + std::to_string(handle)); }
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

  void Forget() {
    cellRepaints.clear();
    gridRepaints = 0;
    layouts = 0;
    changed.clear();
    events.clear();
  }

  std::vector<std::pair<std::int16_t, std::int16_t>> cellRepaints;
  int gridRepaints = 0;
  int layouts = 0;
  std::vector<std::string> changed;
  bool designTime = false;
  std::vector<std::string> events;
  std::function<void(std::int16_t row, std::int16_t col)> onBeforeEdit;
  std::function<void()> onAfterEdit;
  std::function<void(std::int16_t& x, std::int16_t& y, std::int16_t& width, std::int16_t& height)> onBeforeCustom;

 private:
  static std::string Cell(std::int16_t row, std::int16_t col) { return std::to_string(row) + " " + std::to_string(col); }
};

}  // namespace quel
