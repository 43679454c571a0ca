#include "companions/msp_addin/main_window_command.h"

#include <chrono>

#include "companions/common/main_program_command.h"
#include "core/program_version.h"
#include "platform/ipc/hand_over_channel.h"

namespace quel {

long LiveMainProgram(std::string_view profileKey) { return LiveMainProgramProcess(profileKey); }

void PostMainWindowCommand(int command, std::string_view profileKey) {
  if (LiveMainProgram(profileKey) == 0)
    return;
  const HandOverChannel channel(HandOverFolder(), std::string("QUELLARION") + kProgramVersionText);
  // Posted, not waited for: one short try, a refused connection ends it.
  channel.Send(HandOverRequest{command, {}}, std::chrono::milliseconds(200));
}

}  // namespace quel
