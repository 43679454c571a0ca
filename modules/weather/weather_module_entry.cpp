// The module's creatable classes: clsWeatherCalendars (the entry the program
// keeps: Main opens the weather window, LaunchStartQuellarion and
// LaunchStopQuellarion switch the weather of risk analyses on and off) and
// clsQuellarion (the listener, creatable on its own), made by the library's
// entry symbol for their class ids.
#include <string>
#include <string_view>

#include "modules/weather/weather_listener.h"
#include "modules/weather/weather_module_context.h"
#include "modules/weather/weather_module_ids.h"
#include "modules/weather/weather_window_open.h"
#include "modules/weather/weather_window_texts.h"

namespace quel::weather {
namespace {

constexpr DispId kListenerStart = 1;
constexpr DispId kListenerStop = 2;

MemberInfo Method(DispId id, std::string name) {
  MemberInfo member;
  member.id = id;
  member.name = std::move(name);
  return member;
}

const InterfaceInfo& WeatherCalendarsInterface() {
  static const InterfaceInfo info = [] {
    InterfaceInfo made;
    made.name = "_clsWeatherCalendars";
    made.iid = std::string(kWeatherCalendarsInterfaceId);
    made.members = {Method(kWeatherMainId, "Main"), Method(kWeatherLaunchStartId, "LaunchStartQuellarion"),
                    Method(kWeatherLaunchStopId, "LaunchStopQuellarion")};
    return made;
  }();
  return info;
}

const InterfaceInfo& ListenerInterface() {
  static const InterfaceInfo info = [] {
    InterfaceInfo made;
    made.name = "_clsQuellarion";
    made.iid = std::string(kWeatherListenerInterfaceId);
    made.members = {Method(kListenerStart, "StartQuellarion"), Method(kListenerStop, "StopQuellarion")};
    return made;
  }();
  return info;
}

// clsQuellarion as a creatable object: its two methods over the listener.
class WeatherListenerObject final : public Dispatch {
 public:
  explicit WeatherListenerObject(std::shared_ptr<WeatherModuleContext> context)
      : listener_(MakeRef<clsQuellarion>(std::move(context))) {}
  ~WeatherListenerObject() override { listener_->StopQuellarion(); }
  const InterfaceInfo& Interface() const override { return ListenerInterface(); }
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments&) override {
    InvokeResult result;
    if (id == kListenerStart) {
      if (!listener_->StartQuellarion()) result.hr = E_FAIL;
    } else if (id == kListenerStop) {
      listener_->StopQuellarion();
    } else {
      result.hr = DISP_E_MEMBERNOTFOUND;
    }
    return result;
  }
  clsQuellarion& Listener() { return *listener_; }

 private:
  Ref<clsQuellarion> listener_;
};

class clsWeatherCalendars final : public Dispatch {
 public:
  clsWeatherCalendars() : context_(SharedWeatherModuleContext()) {}
  ~clsWeatherCalendars() override { LaunchStopQuellarion(); }
  const InterfaceInfo& Interface() const override { return WeatherCalendarsInterface(); }
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments&) override {
    InvokeResult result;
    if (id == kWeatherMainId) {
      result.hr = Main();
    } else if (id == kWeatherLaunchStartId) {
      result.hr = LaunchStartQuellarion();
    } else if (id == kWeatherLaunchStopId) {
      LaunchStopQuellarion();
    } else {
      result.hr = DISP_E_MEMBERNOTFOUND;
    }
    return result;
  }

 private:
  HRESULT Main() {
    std::string problem;
    Dispatch* application = context_->Application(&problem);
    if (application == nullptr) return E_FAIL;
    const InvokeResult active = CallMember(*application, "ActivePlan", InvokeKind::PropertyGet);
    if (Failed(active.hr) || active.value.ObjectValue() == nullptr) {
      ShowWeatherMessage("There is no active plan.");
      return S_OK;
    }
    OpenWeatherWindow(active.value.ObjectRef());
    return S_OK;
  }
  HRESULT LaunchStartQuellarion() {
    if (listener_) return S_OK;
    auto made = MakeRef<WeatherListenerObject>(context_);
    if (!made->Listener().StartQuellarion()) return E_FAIL;
    listener_ = std::move(made);
    return S_OK;
  }
  void LaunchStopQuellarion() {
    if (listener_) listener_->Listener().StopQuellarion();
    listener_ = Ref<WeatherListenerObject>();
  }

  std::shared_ptr<WeatherModuleContext> context_;
  Ref<WeatherListenerObject> listener_;
};

}  // namespace
}  // namespace quel::weather

extern "C" __attribute__((visibility("default"))) quel::Dispatch* WeatherCalendarsCreate(const char* classId) {
  const std::string_view id = classId != nullptr ? std::string_view(classId) : std::string_view();
  quel::Dispatch* made = nullptr;
  using namespace quel::weather;
  if (id == kWeatherCalendarsClassId) {
    made = new clsWeatherCalendars();
  } else if (id == kWeatherListenerClassId) {
    made = new WeatherListenerObject(SharedWeatherModuleContext());
  }
  if (made != nullptr) made->AddRef();
  return made;
}
