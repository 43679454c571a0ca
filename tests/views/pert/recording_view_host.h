#pragma once
// A view window that records what the view asked of it, for the PERT
// view's tests without Qt.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "views/common/view_host.h"

namespace quel {

class RecordingViewHost : public IViewHost {
 public:
  void Invalidate(bool /*now*/) override { ++invalidated; }
  void SetScrollRange(ViewScrollBar bar, int /*id*/, int minimum, int maximum, int page) override {
    ranges[bar == ViewScrollBar::Vertical ? 1U : 0U] = {minimum, maximum, page};
  }
  void SetScrollPosition(ViewScrollBar bar, int /*id*/, int position) override {
    const bool vertical = bar == ViewScrollBar::Vertical;
    positions[vertical ? 1U : 0U] = position;
    scrolls.emplace_back(vertical, position);
  }
  void SetCapture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
  void SetCursor(ViewCursor cursor) override { cursors.push_back(cursor); }
  void SetTimer(int /*id*/, int /*milliseconds*/) override {}
  void KillTimer(int /*id*/) override {}
  int ClientWidth() const override { return clientWidth; }
  int ClientHeight() const override { return clientHeight; }
  int ScreenWidth() const override { return 1920; }
  bool HasFocus() const override { return focused; }
  void TakeFocus() override { focused = true; }
  bool HasCapture() const override { return captured; }
  void ShowRubberLine(int fromX, int fromY, int toX, int toY) override {
    rubberLine = {CanvasPoint{fromX, fromY}, CanvasPoint{toX, toY}};
  }
  void HideRubberLine() override { rubberLine.reset(); }
  void ShowTaskDetails() override { ++detailsShown; }
  int ChoosePopupCommand(int menuId, int subMenu, int x, int y, const PopupItemStates& states) override {
    menus.push_back({menuId, subMenu, x, y});
    hidden.assign(states.hidden.begin(), states.hidden.end());
    disabled.assign(states.disabled.begin(), states.disabled.end());
    checked.assign(states.checked.begin(), states.checked.end());
    return menuCommand;
  }

  // An 800 x 600 drawing area beside the scroll bars.
  int clientWidth = 814;
  int clientHeight = 614;
  int invalidated = 0;
  std::array<std::array<int, 3>, 2> ranges{};  // horizontal, vertical: minimum, maximum, page
  std::array<int, 2> positions{};
  std::vector<std::pair<bool, int>> scrolls;  // vertical?, position
  bool focused = false;
  bool captured = false;
  std::vector<ViewCursor> cursors;
  std::optional<std::pair<CanvasPoint, CanvasPoint>> rubberLine;
  int detailsShown = 0;
  std::vector<std::array<int, 4>> menus;  // menu, popup, x, y
  int menuCommand = 0;  // what the menu answers
  // The last popup's hidden, greyed and checked entries.
  std::vector<int> hidden;
  std::vector<int> disabled;
  std::vector<int> checked;
};

}  // namespace quel
