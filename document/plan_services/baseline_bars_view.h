#pragma once
// A view that can draw the tasks' baseline bars: the Baseline command
// offers to show them, and its undo puts the setting back.

namespace quel {

class IBaselineBarsView {
 public:
  virtual ~IBaselineBarsView() = default;
  virtual bool GetShowBaselineBars() const = 0;
  virtual void SetShowBaselineBars(bool show) = 0;

 protected:
  IBaselineBarsView() = default;
  IBaselineBarsView(const IBaselineBarsView&) = default;
  IBaselineBarsView& operator=(const IBaselineBarsView&) = default;
};

}  // namespace quel
