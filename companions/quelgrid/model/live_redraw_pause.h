#pragma once
// Painting stays off while a bulk change runs and comes back, as the Redraw
// property chose, on every exit, errors included.
namespace quel {

class LiveRedrawPause {
 public:
  LiveRedrawPause(bool& live, const bool& chosen) : live_(live), chosen_(chosen) { live_ = false; }
  ~LiveRedrawPause() { live_ = chosen_; }
  LiveRedrawPause(const LiveRedrawPause&) = delete;
  LiveRedrawPause& operator=(const LiveRedrawPause&) = delete;

 private:
  bool& live_;
  const bool& chosen_;
};

}  // namespace quel
