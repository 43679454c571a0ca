#pragma once
// The program's Application in the process's class registry, as the
// program registers it: a module asking for "Quellarion8.Application" gets
// the live object of the headless host.
#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"

namespace quel {

inline void RegisterBenchApplication(ClassRegistry& registry, HeadlessHost& host) {
  const CoClassInfo& info = ApplicationClassInfo();
  registry.LoadText("class\t" + info.clsid + "\t" + info.description + "\nprogid\t" + info.progId + "\t" + info.clsid +
                        "\nprogid\tQuellarion8.Application\t" + info.clsid + "\t" + info.progId + "\n",
                    "bench");
  registry.RegisterRunningFactory(info.clsid, [&host] { return Ref<Dispatch>(CCOMApplication::Create(host)); });
  SetProcessClassRegistry(&registry);
  host.EventHub().SetStartupComplete(true);
}

}  // namespace quel
