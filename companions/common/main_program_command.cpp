#include "companions/common/main_program_command.h"

#include <signal.h>

#include <charconv>
#include <string>

#include "companions/common/registry_access.h"
#include "core/program_version.h"
#include "platform/ipc/hand_over_channel.h"

namespace quel {

long LiveMainProgramProcess(std::string_view profileKey) {
  if (profileKey.empty()) return 0;
  const std::string text = GetRegValue(RegistryRoot::CurrentUser, std::string(profileKey) + "\\hwnd", "main", "");
  long pid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
  if (error != std::errc() || end != text.data() + text.size() || pid <= 0) return 0;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 ? pid : 0;
}

bool SendMainProgramCommand(int command, std::string_view profileKey, std::chrono::milliseconds answerLimit) {
  if (LiveMainProgramProcess(profileKey) == 0) return false;
  const HandOverChannel channel(HandOverFolder(), std::string("QUELLARION") + kProgramVersionText);
  const auto answer = channel.SendAndAwaitAnswer(HandOverRequest{command, {}}, std::chrono::milliseconds(200), answerLimit);
  return answer && *answer == "1";
}

}  // namespace quel
