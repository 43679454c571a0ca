#pragma once
// Commands for the running main program, sent over its hand-over socket:
// posted, or sent and waited for until the program has run them. The
// program is the process that the profile's "hwnd"/"main" names.
#include <chrono>
#include <string_view>

namespace quel {

// How long a companion waits for the program to run a sent command.
inline constexpr std::chrono::milliseconds kMainCommandAnswerLimit{5000};

// The running program's process named by "main" under the profile key's
// "\hwnd"; 0 when the value is missing, "0", not a number or names a
// process that is gone.
long LiveMainProgramProcess(std::string_view profileKey);

// Sends the command and waits, within the limit, until the program has run
// it; false when no program runs, it did not answer in time or had no
// such command.
bool SendMainProgramCommand(int command, std::string_view profileKey,
                            std::chrono::milliseconds answerLimit = kMainCommandAnswerLimit);

}  // namespace quel
