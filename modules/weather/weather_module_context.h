#pragma once
// What the module's objects share while the module is loaded: the one
// in-process Application of the program that loaded it (made on first use)
// and the weather of the analysis under way.
#include <memory>
#include <string>

#include "modules/weather/weather_sampling.h"
#include "platform/automation/dispatch.h"

namespace quel::weather {

class WeatherModuleContext {
 public:
  // The program's Application; null, with the reason, when it cannot be made.
  Dispatch* Application(std::string* problem = nullptr);
  WeatherSampling& Sampling() { return sampling_; }

 private:
  Ref<Dispatch> application_;
  WeatherSampling sampling_;
};

// The context of the module's objects, made when the first of them is.
std::shared_ptr<WeatherModuleContext> SharedWeatherModuleContext();

}  // namespace quel::weather
