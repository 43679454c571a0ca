/*
 * Builds the window's state for one plan, fills it from the plan and has the host show it modally.
 * The model is a local, so it lives exactly as long as the call.
 */
#include "modules/weather/weather_window_open.h"

#include "modules/common/module_host.h"
#include "modules/common/module_window.h"
#include "modules/weather/weather_window_model.h"
#include "modules/weather/weather_window_texts.h"

namespace quel::weather {

void OpenWeatherWindow(const Ref<Dispatch>& plan) {
  WeatherWindowModel window(plan, UserLocale::FromEnvironment());
  ModuleHost* host = CurrentModuleHost();
  if (host == nullptr || host->windows == nullptr) {
    ShowWeatherMessage("The weather window cannot be shown without the program's window.");
    return;
  }
  // Nothing is loaded before a host is known to exist.
  window.Open();
  if (!host->windows->ShowModal(window))
    ShowWeatherMessage("The weather window cannot be shown without the program's window.");
}

}  // namespace quel::weather
