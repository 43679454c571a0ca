// AutomationHeadlessServer: the automation objects on the headless host,
// served on a socket of its own, for tests, benchmarks and scripts that need
// no window.
//   AutomationHeadlessServer --socket <path> [--sink-timeout-ms <n>] [--exit-when-idle]
// With --exit-when-idle it ends (exit code 0) when its last client lets go,
// as a program started for automation does.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/headless/headless_server_objects.h"
#include "core/application_context.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/automation_server.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/automation/ipc/serve_loop.h"
#include "platform/automation/ipc/socket_io.h"
#include "platform/profile/profile.h"

namespace {

// Returns 2 for main to pass on, which tells a wrong command line apart from a failure to listen,
// which ends with 1.
int Usage() {
  std::fprintf(stderr, "usage: AutomationHeadlessServer --socket <path> [--sink-timeout-ms <n>] [--exit-when-idle]\n");
  return 2;
}

// Builds tab-separated registry lines: one for the class, one for its full program ID and one for
// the ID without its last dotted part, which also names the full ID. An ID such as "A.B.1" would
// be listed as "A.B" too.
std::string ProgIdLines(const quel::CoClassInfo& info) {
  const std::string independent = info.progId.substr(0, info.progId.rfind('.'));
  return "class\t" + info.clsid + "\t" + info.description + "\nprogid\t" + info.progId + "\t" + info.clsid +
         "\nprogid\t" + independent + "\t" + info.clsid + "\t" + info.progId + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path socket;
  int sinkTimeout = 30000;
  bool exitWhenIdle = false;
  // An option that needs a value but comes last matches no branch with a value and ends in the
  // usage text. When an option is repeated, the later value wins.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--socket" && i + 1 < argc) {
      socket = argv[++i];
    } else if (argument == "--sink-timeout-ms" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      if (std::from_chars(value.data(), value.data() + value.size(), sinkTimeout).ec != std::errc()) return Usage();
    } else if (argument == "--exit-when-idle") {
      exitWhenIdle = true;
    } else {
      return Usage();
    }
  }
  if (socket.empty()) return Usage();

  quel::ApplicationContext context;
  std::error_code error;
  // With the error code passed in, a failed lookup does not throw but yields an empty path, and so
  // an empty program folder.
  context.m_strProgramFolder = std::filesystem::canonical("/proc/self/exe", error).parent_path();
  context.SetProfile(std::make_shared<quel::Profile>(std::string(quel::kDefaultProfileCompany),
                                                     std::string(quel::kDefaultProfileName)));
  // Declared before the registry and the server, so it is destroyed after them; the factories
  // below hold it by reference.
  quel::HeadlessHost host(context);

  quel::ClassRegistry registry;
  registry.LoadText(ProgIdLines(quel::ApplicationClassInfo()) + ProgIdLines(quel::HeadlessControlClassInfo()),
                    "headless server");
  registry.RegisterRunningFactory(quel::ApplicationClassInfo().clsid,
                                  [&host] { return quel::Ref<quel::Dispatch>(quel::CCOMApplication::Create(host)); });
  registry.RegisterRunningFactory(quel::HeadlessControlClassInfo().clsid,
                                  [&host] { return quel::Ref<quel::Dispatch>(quel::MakeRef<quel::HeadlessControl>(host)); });

  quel::SetProcessClassRegistry(&registry);
  quel::AutomationServer server([&registry](const std::string& progId, quel::Ref<quel::Dispatch>& object) {
    return registry.CreateInProcess(progId, object);
  });
  server.SetSinkTimeout(std::chrono::milliseconds(sinkTimeout));
  server.SetLog([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
  // These two flags tell "no client yet" from "all clients gone". At the start the count is 0 but
  // idle stays false; the first client sets hadClient, and when the count returns to 0 idle
  // becomes true. A client that connects later turns idle off again.
  bool hadClient = false;
  bool idle = false;
  server.SetClientsChanged([&] {
    if (server.ClientCount() > 0) hadClient = true;
    idle = hadClient && server.ClientCount() == 0;
  });
  quel::FileDescriptor listener = quel::ListenOnSocket(socket);
  if (!listener.IsOpen()) {
    std::fprintf(stderr, "cannot listen on %s\n", socket.c_str());
    return 1;
  }
  // The loop goes on as long as this returns true. Without --exit-when-idle it stays true however
  // many clients leave.
  quel::ServeAutomationLoop(server, listener.Get(), [&] { return !(exitWhenIdle && idle); });
  server.CloseAll();
  // The registry is a local of main, so the process-wide pointer to it is withdrawn before it goes
  // out of scope.
  quel::SetProcessClassRegistry(nullptr);
  ::unlink(socket.c_str());
  return 0;
}
