#pragma once
// Starting the bridge VantryBridge for an import: waiting for one that is
// still ending, stopping one that hangs, registering it when its class is
// not known yet, and creating its object with the program's profile and the
// import's log file. The bridge is reached by the lock file and socket in
// the user's private runtime folder; a process is only ever stopped by the
// id its own lock file names, never looked up by name.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "exchange/enterprise/bridge/bridge_client.h"

namespace quel::enterprise {

struct BridgePlace {
  std::filesystem::path lockFile;
  std::filesystem::path socket;
};
// The bridge's lock and socket in the user's runtime folder.
BridgePlace DefaultBridgePlace();

// Whether a process holds the bridge's lock.
bool IsBridgeLockHeld(const BridgePlace& place);

// A bridge that is still ending is given up to `wait` to go, then a fixed
// pause; no time at all when none runs.
void WaitForEndingBridge(const BridgePlace& place, std::chrono::milliseconds wait = std::chrono::milliseconds(5000),
                         std::chrono::milliseconds pause = std::chrono::milliseconds(1000));

// A bridge holding its lock whose socket does not answer is stopped by the
// process id in its lock file (asked to end, then killed). True when one was
// stopped.
bool StopStaleBridge(const BridgePlace& place);

// Runs the bridge of the program folder with "/regserver" and waits for it;
// nothing is reported when it cannot be started. The process's class
// registry then reads the new registration.
void RegisterVantryBridge(const std::filesystem::path& programFolder);

// Stops a stale bridge, creates the bridge's object and gives it the profile
// name and the log file. None when the class is not registered or its
// server cannot be started; BridgeError when the object refuses the two
// settings.
std::optional<BridgeClient> CreateVantryBridge(const std::string& profileName, const std::filesystem::path& logFile,
                                               const BridgePlace& place = DefaultBridgePlace());

}  // namespace quel::enterprise
