#pragma once
// A window for a view without a screen, for tests and benchmarks: it takes
// every call and shows nothing. Derive from it to watch the calls a case
// cares about.
#include "views/common/view_host.h"

namespace quel {

class QuietViewHost : public IViewHost {
 public:
  explicit QuietViewHost(int clientWidth = 1200, int clientHeight = 400, int screenWidth = 1920)
      : clientWidth_(clientWidth), clientHeight_(clientHeight), screenWidth_(screenWidth) {}

  void Invalidate(bool) override {}
  void SetScrollRange(ViewScrollBar, int, int, int, int) override {}
  void SetScrollPosition(ViewScrollBar, int, int) override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void SetCursor(ViewCursor) override {}
  void SetTimer(int, int) override {}
  void KillTimer(int) override {}
  int ClientWidth() const override { return clientWidth_; }
  int ClientHeight() const override { return clientHeight_; }
  int ScreenWidth() const override { return screenWidth_; }

 private:
  int clientWidth_;
  int clientHeight_;
  int screenWidth_;
};

}  // namespace quel
