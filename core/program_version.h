#pragma once
// The program's one version: major, minor and build, and its text with the
// build as four digits. -Version and the About box show it, automation
// answers it, it names the hand-over socket, and every plan file, XML plan
// file and risk register document the program saves is stamped with it.

namespace quel {

inline constexpr int kProgramVersionMajor = 8;
inline constexpr int kProgramVersionMinor = 7;
inline constexpr int kProgramVersionBuild = 12;
inline constexpr char kProgramVersionText[] = "8.7.0012";

}  // namespace quel
