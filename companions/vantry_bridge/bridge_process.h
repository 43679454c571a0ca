#pragma once
// The bridge process around its class: the command line's switches, its
// class registration, where it listens and when it ends.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

enum class BridgeSwitch { kServe, kRegister, kUnregister };

// Scans the whole command line (program path included): from each '-' or
// '/' the rest of the line is the token; "RegServer" or "UnregServer"
// (any case) register or unregister. A switch followed by anything else is
// no switch, so the scan goes on; without one the bridge serves.
BridgeSwitch ScanBridgeSwitches(std::string_view commandLine);
// The line a Windows program would get: the arguments joined by blanks.
std::string JoinCommandLine(int argc, char** argv);

// The bridge's folder of lock and socket (the user's private runtime folder)
// and its name there ("VantryBridge": VantryBridge.lock, VantryBridge.socket).
std::filesystem::path BridgeFolder();
inline constexpr const char* kBridgeChannelName = "VantryBridge";
inline constexpr const char* kBridgeSocketName = "VantryBridge.socket";
inline constexpr const char* kBridgeLockName = "VantryBridge.lock";
// The registration file of the class.
std::filesystem::path BridgeRegistrationFile();
// Writes the class's registration with this executable as its local server;
// false on failure.
bool RegisterBridge(const std::filesystem::path& executable);
// Removes it; true also when there was none.
bool UnregisterBridge();

// When the serving process ends: a second after its last object went (a new
// one within that second keeps it), or after 30 s without any object.
class BridgeIdleWatch {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kQuietPeriod{1000};
  static constexpr std::chrono::milliseconds kUnusedStart{30000};

  explicit BridgeIdleWatch(Clock::time_point start) : start_(start) {}
  // Told the number of live objects; true when the process should end.
  bool ShouldEnd(int liveObjects, Clock::time_point now);

 private:
  Clock::time_point start_;
  bool hadObject_ = false;
  bool quiet_ = false;
  Clock::time_point quietSince_{};
};

}  // namespace quel
