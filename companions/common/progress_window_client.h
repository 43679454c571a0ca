#pragma once
// The client side of the progress window: a companion doing long work
// writes what the "please wait" window shows into the per-user application
// settings ("QuellarionProgress"/"Options") and starts the program
// "Progress" from its program folder; the window follows those values and
// closes itself when "Running" turns "0" or its owner process is gone.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quel {

class ApplicationSettings;

inline constexpr std::string_view kProgressApplication = "QuellarionProgress";
inline constexpr std::string_view kProgressSection = "Options";
inline constexpr std::string_view kProgressProgramName = "Progress";

// Writes "Running" "1", the label, the owner's process id ("ParentHwnd": the
// window lives while that process does) and the native id of the window to
// centre on ("WndHandle"), then starts the program without waiting. A
// missing program leaves the values written, and nothing is reported.
void StartProgressWindow(ApplicationSettings& store, std::string_view label, std::int64_t windowHandle,
                         std::int64_t ownerProcessId, const std::filesystem::path& programFolder);
void StartProgressWindow(std::string_view label, std::int64_t windowHandle, std::int64_t ownerProcessId,
                         const std::filesystem::path& programFolder);

// Writes "Running" "0": the window closes at its next look.
void StopProgressWindow(ApplicationSettings& store);
void StopProgressWindow();

}  // namespace quel
