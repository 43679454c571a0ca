#pragma once
// Commands for the running main program: posted over its hand-over socket
// to the program that the profile's "hwnd"/"main" names. Nothing is
// reported: no value, "0", or a program that is gone end it quietly.
#include <string>
#include <string_view>

namespace quel {

// The main program's command that opens the file the add-in left in the
// profile ("MspRiskAddin"/"ProjPath").
inline constexpr int kOpenMspFileCommand = 35840;

// The running program's process named by "main" under the profile key's
// "\hwnd"; 0 when the value is missing, "0", not a number or names a
// process that is gone.
long LiveMainProgram(std::string_view profileKey);

void PostMainWindowCommand(int command, std::string_view profileKey);

}  // namespace quel
