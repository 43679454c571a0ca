#include "exchange/enterprise/import/bridge_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/ipc/hand_over_channel.h"
#include "platform/outside_program.h"

namespace quel::enterprise {
namespace {

// Where the bridge process keeps its lock and socket and writes its class's
// registration (its own names, which the program only reads).
constexpr const char* kBridgeLockFileName = "VantryBridge.lock";
constexpr const char* kBridgeSocketFileName = "VantryBridge.socket";
constexpr const char* kBridgeRegistrationName = "VantryBridge.registration";

constexpr std::chrono::milliseconds kLockPollInterval{50};
constexpr std::chrono::milliseconds kStopGrace{2000};
constexpr std::chrono::milliseconds kRegistrationLimit{30000};

// The descriptor closes with the scope.
struct LockFileHandle {
  int fd = -1;
  explicit LockFileHandle(const std::filesystem::path& file) : fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~LockFileHandle() {
    if (fd >= 0) ::close(fd);
  }
  LockFileHandle(const LockFileHandle&) = delete;
  LockFileHandle& operator=(const LockFileHandle&) = delete;
};

bool SocketAnswers(const std::filesystem::path& socketPath) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = socketPath.string();
  if (text.size() >= sizeof(address.sun_path)) {
    ::close(fd);
    return false;
  }
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return answered;
}

// The id the lock file names, when the file is the user's own; 0 otherwise.
pid_t LockOwnerProcess(const std::filesystem::path& lockFile) {
  struct stat info {};
  if (::stat(lockFile.c_str(), &info) != 0 || info.st_uid != ::getuid()) return 0;
  std::ifstream in(lockFile);
  std::string text;
  std::getline(in, text);
  long pid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
  (void)end;
  return error == std::errc() && pid > 1 ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

BridgePlace DefaultBridgePlace() {
  return {HandOverFolder() / kBridgeLockFileName, HandOverFolder() / kBridgeSocketFileName};
}

bool IsBridgeLockHeld(const BridgePlace& place) {
  LockFileHandle lock(place.lockFile);
  if (lock.fd < 0) return false;
  if (::flock(lock.fd, LOCK_EX | LOCK_NB) == 0) {
    ::flock(lock.fd, LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK;
}

void WaitForEndingBridge(const BridgePlace& place, std::chrono::milliseconds wait, std::chrono::milliseconds pause) {
  if (!IsBridgeLockHeld(place)) return;
  const auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until && IsBridgeLockHeld(place))
    std::this_thread::sleep_for(kLockPollInterval);
  std::this_thread::sleep_for(pause);
}

bool StopStaleBridge(const BridgePlace& place) {
  if (!IsBridgeLockHeld(place) || SocketAnswers(place.socket)) return false;
  const pid_t pid = LockOwnerProcess(place.lockFile);
  if (pid == 0 || ::kill(pid, SIGTERM) != 0) return false;
  const auto until = std::chrono::steady_clock::now() + kStopGrace;
  while (std::chrono::steady_clock::now() < until && IsBridgeLockHeld(place))
    std::this_thread::sleep_for(kLockPollInterval);
  if (IsBridgeLockHeld(place)) ::kill(pid, SIGKILL);
  return true;
}

void RegisterVantryBridge(const std::filesystem::path& programFolder) {
  const OutsideProgramResult result = RunOutsideProgram(programFolder / "VantryBridge", {"/regserver"}, kRegistrationLimit);
  if (result.exited) ProcessClassRegistry().LoadFile(UserRegistrationFolder() / kBridgeRegistrationName);
}

std::optional<BridgeClient> CreateVantryBridge(const std::string& profileName, const std::filesystem::path& logFile,
                                               const BridgePlace& place) {
  StopStaleBridge(place);
  Ref<Dispatch> object;
  if (Failed(CreateObject(kBridgeProgId, object)) || !object) return std::nullopt;
  BridgeClient bridge(std::move(object));
  bridge.SetRegistryProfile(profileName);
  bridge.SetLogFile(logFile.string());
  return bridge;
}

}  // namespace quel::enterprise
