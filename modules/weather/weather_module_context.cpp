#include "modules/weather/weather_module_context.h"

#include "platform/automation/ipc/create_object.h"

namespace quel::weather {

Dispatch* WeatherModuleContext::Application(std::string* problem) {
  if (!application_) {
    Ref<Dispatch> made;
    if (Failed(CreateObject("Quellarion8.Application", made, problem))) return nullptr;
    application_ = std::move(made);
  }
  return application_.Get();
}

std::shared_ptr<WeatherModuleContext> SharedWeatherModuleContext() {
  // One per loaded module: the objects hold it, so it lives while any does.
  static std::weak_ptr<WeatherModuleContext> shared;
  std::shared_ptr<WeatherModuleContext> context = shared.lock();
  if (!context) {
    context = std::make_shared<WeatherModuleContext>();
    shared = context;
  }
  return context;
}

}  // namespace quel::weather
