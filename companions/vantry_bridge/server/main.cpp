// VantryBridge: the bridge server process. "-RegServer" / "/RegServer"
// (last on the line, any case) registers its class, "UnregServer" removes
// the registration; otherwise it serves VantryBridge.VantryJLink on its own
// per-user socket until a second after its last object is released.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "companions/vantry_bridge/answer_delay.h"
#include "companions/vantry_bridge/bridge_process.h"
#include "companions/vantry_bridge/vantry_jlink.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/automation_server.h"
#include "platform/automation/ipc/serve_loop.h"
#include "platform/ipc/hand_over_channel.h"

namespace {

// Writes this process's id into the lock file the channel holds, for
// whoever waits on the bridge to see which process it is.
void WriteProcessId(const std::filesystem::path& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::write(fd, pid.data(), pid.size());
  }
  ::close(fd);
}

int Serve() {
  quel::HandOverChannel channel(quel::BridgeFolder(), quel::kBridgeChannelName);
  const quel::HandOverChannel::Role role = channel.Claim();
  if (role == quel::HandOverChannel::Role::Second) return 0;  // a bridge already serves this user
  if (role != quel::HandOverChannel::Role::First) {
    std::fprintf(stderr, "VantryBridge: cannot listen in %s\n", quel::BridgeFolder().c_str());
    return 1;
  }
  WriteProcessId(quel::BridgeFolder() / quel::kBridgeLockName);

  const std::string classId = quel::VantryJLinkClassInfo().clsid;
  quel::AutomationServer server([&classId](const std::string& progId, quel::Ref<quel::Dispatch>& object) {
    quel::ClassRegistry registry;
    registry.LoadFile(quel::BridgeRegistrationFile());
    const auto named = registry.ResolveClassId(progId);
    // Without a registration the class still answers to its own names.
    const std::string versioned = quel::VantryJLinkClassInfo().progId;
    const std::string independent = versioned.substr(0, versioned.rfind('.'));
    const bool ours = (named && *named == classId) || progId == versioned || progId == independent ||
                      progId == classId;
    if (!ours) return quel::REGDB_E_CLASSNOTREG;
    object = quel::WithAnswerDelay(quel::Ref<quel::Dispatch>(quel::MakeRef<quel::CVantryJLink>()));
    return quel::S_OK;
  });
  server.SetLog([](const std::string& text) { std::fprintf(stderr, "VantryBridge: %s\n", text.c_str()); });
  quel::BridgeIdleWatch watch(quel::BridgeIdleWatch::Clock::now());
  // The loop takes only connections of this user (the peer's uid checked).
  quel::ServeAutomationLoop(server, channel.ListenDescriptor(), [&] {
    return !watch.ShouldEnd(quel::CVantryJLink::LiveObjects(), quel::BridgeIdleWatch::Clock::now());
  });
  server.CloseAll();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  switch (quel::ScanBridgeSwitches(quel::JoinCommandLine(argc, argv))) {
    case quel::BridgeSwitch::kRegister: {
      std::error_code error;
      const auto self = std::filesystem::canonical("/proc/self/exe", error);
      return !error && quel::RegisterBridge(self) ? 0 : 1;
    }
    case quel::BridgeSwitch::kUnregister:
      return quel::UnregisterBridge() ? 0 : 1;
    case quel::BridgeSwitch::kServe:
      break;
  }
  return Serve();
}
