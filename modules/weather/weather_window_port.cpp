/*
 * Keeps one process-wide port pointer and a fallback that records messages instead of showing
 * them. CurrentWeatherUi chooses the fallback while the pointer is null, so callers need no null
 * check. The pointer is never deleted here.
 */
#include "modules/weather/weather_window_port.h"

namespace quel::weather {

namespace {

class HeadlessWeatherUi final : public WeatherUi {
 public:
  void Message(const std::string& text) override { last = text; }
  bool ShowWeatherWindow(Dispatch&) override {
    last = "The weather window cannot be shown without the program's window.";
    return false;
  }
  std::string last;
};

HeadlessWeatherUi& Headless() {
  static HeadlessWeatherUi ui;
  return ui;
}

WeatherUi* g_weatherUi = nullptr;

}  // namespace

WeatherUi& CurrentWeatherUi() { return g_weatherUi != nullptr ? *g_weatherUi : Headless(); }
void SetWeatherUi(WeatherUi* ui) { g_weatherUi = ui; }
const std::string& LastHeadlessWeatherMessage() { return Headless().last; }

}  // namespace quel::weather
