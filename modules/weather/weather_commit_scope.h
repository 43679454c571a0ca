#pragma once
// The automatic time analysis and the views' refresh off while the weather
// window writes many rows, each put back as it was found; at the end the
// plan is analysed once (when it analyses automatically) and the views
// redraw once (when they refresh automatically).
#include "platform/automation/dispatch.h"

namespace quel::weather {

class WeatherCommitScope {
 public:
  explicit WeatherCommitScope(Dispatch& plan);
  ~WeatherCommitScope();
  WeatherCommitScope(const WeatherCommitScope&) = delete;
  WeatherCommitScope& operator=(const WeatherCommitScope&) = delete;

 private:
  Dispatch& plan_;
  Ref<Dispatch> workspaces_;
  bool savedAnalyse_ = true;
  bool savedRefresh_ = true;
  bool active_ = false;
};

}  // namespace quel::weather
