#include "companions/msp_addin/main_window_command.h"

#include <signal.h>

#include <charconv>
#include <chrono>

#include "companions/common/registry_access.h"
#include "core/program_version.h"
#include "platform/ipc/hand_over_channel.h"

namespace quel {

long LiveMainProgram(std::string_view profileKey) {
  const std::string text = GetRegValue(RegistryRoot::CurrentUser, std::string(profileKey) + "\\hwnd", "main", "");
  long pid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
  if (error != std::errc() || end != text.data() + text.size() || pid <= 0)
    return 0;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 ? pid : 0;
}

void PostMainWindowCommand(int command, std::string_view profileKey) {
  if (LiveMainProgram(profileKey) == 0)
    return;
  const HandOverChannel channel(HandOverFolder(), std::string("QUELLARION") + kProgramVersionText);
  // Posted, not waited for: one short try, a refused connection ends it.
  channel.Send(HandOverRequest{command, {}}, std::chrono::milliseconds(200));
}

}  // namespace quel
