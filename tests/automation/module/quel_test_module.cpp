// A module as the program loads one: a shared library whose entry makes its
// class's object. The object creates "Quellarion8.Application" through
// CreateObject and counts the PlanAfterOpen events its sink hears. The
// library links no engine code: its calls reach the loading program's own.
#include <cstdint>

#include "platform/automation/connection_point.h"
#include "platform/automation/ipc/create_object.h"
#include "quellarion8_stubs.h"

namespace quel {
namespace {

// Exports one C function that hands its caller a ModuleDriver, an object driven by member number
// through Invoke. Start creates the application and attaches a sink to its events, Opened reads
// the sink's count, and Application gives out the created object. Start has to come first, since
// the other two only read what it stored. These ids tie the member table to the branches of
// Invoke, so the two must be changed together.
constexpr DispId kModuleStart = 1;
constexpr DispId kModuleOpened = 2;
constexpr DispId kModuleApplication = 3;

class ModuleApplicationSink final : public ApplicationEventsSink {
 public:
  HRESULT PlanAfterOpen(const Ref<Dispatch>&) override {
    ++opened;
    return S_OK;
  }
  int opened = 0;
};

const InterfaceInfo& ModuleDriverInterface() {
  // Built by the lambda on the first call and kept as a static, so the returned reference stays
  // valid between calls. Start is given no kind or result type and keeps the defaults of
  // MemberInfo.
  static const InterfaceInfo info = [] {
    InterfaceInfo made;
    made.name = "ModuleDriver";
    made.iid = "{6D0B3F4E-2C1A-4B8E-9A57-0F3E8C2D1B40}";
    MemberInfo start;
    start.id = kModuleStart;
    start.name = "Start";
    MemberInfo opened;
    opened.id = kModuleOpened;
    opened.name = "Opened";
    opened.kind = InvokeKind::PropertyGet;
    opened.resultType = VT_I4;
    MemberInfo application;
    application.id = kModuleApplication;
    application.name = "Application";
    application.kind = InvokeKind::PropertyGet;
    application.resultType = VT_DISPATCH;
    made.members = {start, opened, application};
    return made;
  }();
  return info;
}

class ModuleDriver final : public Dispatch {
 public:
  const InterfaceInfo& Interface() const override { return ModuleDriverInterface(); }
  // The id alone picks the branch; the invoke kind and the arguments are ignored. An unknown id
  // yields DISP_E_MEMBERNOTFOUND.
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments&) override {
    InvokeResult result;
    if (id == kModuleStart) {
      result.hr = CreateObject("Quellarion8.Application", application_);
      if (Succeeded(result.hr)) {
        sink_ = MakeRef<ModuleApplicationSink>();
        std::uint32_t cookie = 0;
        // An application that offers no connection point makes Start fail with E_NOINTERFACE
        // instead of calling through a null pointer.
        result.hr = application_->Events() ? application_->Events()->Advise(sink_, cookie) : E_NOINTERFACE;
      }
    } else if (id == kModuleOpened) {
      // Without a sink, as before Start, the count reads 0.
      result.value = Variant::I4(sink_ ? sink_->opened : 0);
    } else if (id == kModuleApplication) {
      result.value = Variant::Object(application_);
    } else {
      result.hr = DISP_E_MEMBERNOTFOUND;
    }
    return result;
  }

 private:
  Ref<Dispatch> application_;
  Ref<ModuleApplicationSink> sink_;
};

}  // namespace
}  // namespace quel

// C linkage keeps the name unmangled and the visibility attribute exports it even from a library
// built with hidden symbols, so a loader can find it by name. The text argument is not used.
extern "C" __attribute__((visibility("default"))) quel::Dispatch* QuelTestModuleCreate(const char*) {
  auto* driver = new quel::ModuleDriver();
  // Takes a reference on behalf of the caller, who gets a raw pointer and must release it.
  driver->AddRef();
  return driver;
}
