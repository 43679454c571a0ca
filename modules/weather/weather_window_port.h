#pragma once
// What the module shows the user: its message boxes (titled "Weather
// Modeling") and its window. A library of windows sets the port when the
// program shows windows; without it (the automation server, tests) the
// message is kept as the last one and no window opens.
#include <string>

#include "platform/automation/dispatch.h"

namespace quel::weather {

class WeatherUi {
 public:
  virtual ~WeatherUi() = default;
  virtual void Message(const std::string& text) = 0;
  // Shows the weather window modally on the plan; false when there is none.
  virtual bool ShowWeatherWindow(Dispatch& plan) = 0;
};

// The port in use: the one set, or the headless one.
WeatherUi& CurrentWeatherUi();
void SetWeatherUi(WeatherUi* ui);
// The last message the headless port was given.
const std::string& LastHeadlessWeatherMessage();

}  // namespace quel::weather
