#pragma once
// What the bridge's benchmarks share: the run's own XDG folders and the
// throwaway PostgreSQL cluster of the tests' script.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "companions/vantry_bridge/bridge_process.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"

extern char** environ;

namespace quel {

// The run's own folders: XDG folders for the bridge, files, the cluster.
inline const std::filesystem::path& BenchFolder() {
  static const std::filesystem::path folder = [] {
    const auto made = std::filesystem::temp_directory_path() / ("quel_enterprise_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(made / "run");
    std::filesystem::permissions(made / "run", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (made / "run").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (made / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
    return made;
  }();
  return folder;
}

// The throwaway cluster of the tests' script, started once and stopped at exit.
class BenchCluster {
 public:
  static BenchCluster& Get() {
    static BenchCluster cluster;
    return cluster;
  }
  ~BenchCluster() {
    if (started_) RunScript("stop");
  }
  const std::map<std::string, std::string>& Info() const { return info_; }

 private:
  BenchCluster() {
    info_file_ = BenchFolder() / "cluster.info";
    started_ = RunScript("start");
    std::ifstream in(info_file_);
    for (std::string line; std::getline(in, line);)
      if (const auto equals = line.find('='); equals != std::string::npos)
        info_[line.substr(0, equals)] = line.substr(equals + 1);
  }
  bool RunScript(const char* command) const {
    std::string python = "python3", script = QUEL_PG_CLUSTER_SCRIPT, what = command, info = info_file_.string();
    char* argv[] = {python.data(), script.data(), what.data(), info.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "python3", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::filesystem::path info_file_;
  bool started_ = false;
  std::map<std::string, std::string> info_;
};

// Registers the bridge built beside the benchmarks and makes its
// registration the process's class registry; false when it cannot.
inline bool UseBenchBridgeRegistration() {
  static ClassRegistry registry;
  if (!RegisterBridge(QUEL_VANTRY_BRIDGE_EXE) || !registry.LoadFile(BridgeRegistrationFile())) return false;
  SetProcessClassRegistry(&registry);
  return true;
}

}  // namespace quel
