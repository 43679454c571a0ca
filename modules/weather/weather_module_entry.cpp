// The module's creatable classes: clsWeatherCalendars (the entry the program
// keeps: Main opens the weather window, LaunchStartQuellarion and
// LaunchStopQuellarion switch the weather of risk analyses on and off) and
// clsQuellarion (the listener, creatable on its own), made by the library's
// entry symbol for their class ids. Each object's methods share one state
// that stops its listener when the object goes.
#include <memory>
#include <string>
#include <string_view>

#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/weather/weather_listener.h"
#include "modules/weather/weather_module_context.h"
#include "modules/weather/weather_module_ids.h"
#include "modules/weather/weather_window_open.h"
#include "modules/weather/weather_window_texts.h"

namespace quel::weather {
namespace {

// The listener an object switches on and off; at most one at a time.
class ListenerSwitch {
 public:
  explicit ListenerSwitch(std::shared_ptr<WeatherModuleContext> context) : context_(std::move(context)) {}
  ListenerSwitch(const ListenerSwitch&) = delete;
  ListenerSwitch& operator=(const ListenerSwitch&) = delete;
  ~ListenerSwitch() { Stop(); }

  // A second start while one listener is on leaves that one.
  void Start() {
    if (listener_) return;
    auto made = MakeRef<clsQuellarion>(context_);
    if (!made->StartQuellarion())
      throw AutomationFailure(E_FAIL, "", "The weather listener could not connect to the program.");
    listener_ = std::move(made);
  }
  // A stop without a start is no error.
  void Stop() {
    if (listener_) listener_->StopQuellarion();
    listener_ = Ref<clsQuellarion>();
  }
  WeatherModuleContext& Context() { return *context_; }

 private:
  std::shared_ptr<WeatherModuleContext> context_;
  Ref<clsQuellarion> listener_;
};

void OpenWeatherOfActivePlan(WeatherModuleContext& context) {
  std::string problem;
  Dispatch* application = context.Application(&problem);
  if (application == nullptr) throw AutomationFailure(E_FAIL, "", problem);
  const InvokeResult active = CallMember(*application, "ActivePlan", InvokeKind::PropertyGet);
  if (Failed(active.hr) || active.value.ObjectValue() == nullptr) {
    ShowWeatherMessage("There is no active plan.");
    return;
  }
  OpenWeatherWindow(active.value.ObjectRef());
}

// In the members' slot order (weather_module_ids.h).
ModuleClass* MakeWeatherCalendars() {
  auto state = std::make_shared<ListenerSwitch>(SharedWeatherModuleContext());
  return new ModuleClass(kWeatherCalendarsProgId, "_clsWeatherCalendars", kWeatherCalendarsInterfaceId,
                         {{"Main", [state] { OpenWeatherOfActivePlan(state->Context()); }},
                          {"LaunchStartQuellarion", [state] { state->Start(); }},
                          {"LaunchStopQuellarion", [state] { state->Stop(); }}});
}

ModuleClass* MakeListener() {
  auto state = std::make_shared<ListenerSwitch>(SharedWeatherModuleContext());
  return new ModuleClass(kWeatherListenerProgId, "_clsQuellarion", kWeatherListenerInterfaceId,
                         {{"StartQuellarion", [state] { state->Start(); }},
                          {"StopQuellarion", [state] { state->Stop(); }}});
}

}  // namespace
}  // namespace quel::weather

extern "C" __attribute__((visibility("default"))) quel::Dispatch* WeatherCalendarsCreate(const char* classId) {
  const std::string_view id = classId != nullptr ? std::string_view(classId) : std::string_view();
  using namespace quel::weather;
  if (id == kWeatherCalendarsClassId) return quel::HandOverModuleObject(MakeWeatherCalendars());
  if (id == kWeatherListenerClassId) return quel::HandOverModuleObject(MakeListener());
  return nullptr;
}
