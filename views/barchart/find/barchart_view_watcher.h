#pragma once
// What a Gantt view tells the one object watching it (the find dialog's
// search): its rows or the plan they show changed, or it is closing.
namespace quel {

class CViewBarchart;

class BarchartViewWatcher {
 public:
  virtual ~BarchartViewWatcher() = default;
  virtual void OnViewChanged(CViewBarchart& view) = 0;
  virtual void OnViewClosing(CViewBarchart& view) = 0;

 protected:
  BarchartViewWatcher() = default;
  BarchartViewWatcher(const BarchartViewWatcher&) = default;
  BarchartViewWatcher& operator=(const BarchartViewWatcher&) = default;
};

}  // namespace quel
