/*
 * Holds the parts of the bridge's process life that need no server: reading its switches, writing
 * or removing its registration, and deciding when it may end. JoinCommandLine builds the text that
 * ScanBridgeSwitches can search. Registering and unregistering work on the same file, and the idle
 * watch keeps its state between calls.
 */
#include "companions/vantry_bridge/bridge_process.h"

#include <system_error>

#include "platform/automation/class_registry.h"
#include "platform/ipc/hand_over_channel.h"
#include "vantry_integration_interfaces.h"

namespace quel {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded, so the result does not depend on the locale.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

BridgeSwitch ScanBridgeSwitches(std::string_view commandLine) {
  std::size_t at = commandLine.find_first_of("-/");
  while (at != std::string_view::npos) {
    // The token runs to the end of the line, so a switch counts only as the last thing on it:
    // "bridge /RegServer" registers, "bridge /RegServer x" serves. A dash inside a path fails to
    // match and the search moves on.
    const std::string_view token = commandLine.substr(at + 1);
    if (SameNoCase(token, "UnregServer")) return BridgeSwitch::kUnregister;
    if (SameNoCase(token, "RegServer")) return BridgeSwitch::kRegister;
    at = commandLine.find_first_of("-/", at + 1);
  }
  return BridgeSwitch::kServe;
}

std::string JoinCommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (i) line += ' ';
    line += argv[i];
  }
  return line;
}

std::filesystem::path BridgeFolder() { return HandOverFolder(); }

std::filesystem::path BridgeRegistrationFile() { return UserRegistrationFolder() / "VantryBridge.registration"; }

bool RegisterBridge(const std::filesystem::path& executable) {
  const CoClassInfo& info = VantryJLinkClassInfo();
  ClassEntry entry;
  entry.classId = info.clsid;
  entry.description = info.description;
  entry.executable = executable;
  entry.endpoint = BridgeFolder() / kBridgeSocketName;
  // Cuts the last dotted part, so "A.B.1" becomes "A.B"; a name without a dot stays whole.
  const std::string independent = info.progId.substr(0, info.progId.rfind('.'));
  return WriteRegistrationFile(BridgeRegistrationFile(), FormatLocalServerRegistration(entry, info.progId, independent));
}

bool UnregisterBridge() {
  std::error_code error;
  std::filesystem::remove(BridgeRegistrationFile(), error);
  // Removing a file that is not there sets no error, so unregistering twice succeeds.
  return !error;
}

bool BridgeIdleWatch::ShouldEnd(int liveObjects, Clock::time_point now) {
  if (liveObjects > 0) {
    hadObject_ = true;
    quiet_ = false;
    return false;
  }
  // Until a first object has been seen, the time counts from the start, against its own limit.
  if (!hadObject_) return now - start_ >= kUnusedStart;
  // The quiet time starts at the first call that finds no objects, not at the release itself, and
  // a new object resets it.
  if (!quiet_) {
    quiet_ = true;
    quietSince_ = now;
  }
  return now - quietSince_ >= kQuietPeriod;
}

}  // namespace quel
