#pragma once
// The automation benchmarks' server in a child process, shared by the
// benchmarks of one program: the headless server on a socket of its own,
// or the real program started for automation (offscreen, with its XDG
// folders in a temporary folder).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/automation/ipc/automation_client.h"

namespace quel {

class BenchServer {
 public:
  static BenchServer& Headless() {
    static BenchServer server(false);
    return server;
  }
  static BenchServer& Program() {
    static BenchServer server(true);
    return server;
  }
  std::shared_ptr<AutomationConnection> Connection() const { return connection_; }
  ~BenchServer() {
    keeper_ = nullptr;
    connection_.reset();
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

 private:
  explicit BenchServer(bool program) {
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_automation_bench_" + std::to_string(::getpid()) + (program ? "_program" : ""));
    const std::filesystem::path runtime = folder_ / "run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const std::filesystem::path socket =
        program ? runtime / "quellarion" / "QUELLARION8.7.0012.socket" : folder_ / "bench.socket";
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error).parent_path() /
                                             (program ? "VarendelRiskAnalysis" : "AutomationHeadlessServer");
    if (!std::filesystem::exists(executable)) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
      ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      if (program)
        ::execl(executable.c_str(), executable.c_str(), "-Automation", static_cast<char*>(nullptr));
      else
        ::execl(executable.c_str(), executable.c_str(), "--socket", socket.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The program takes a few seconds to start.
    for (int tries = 0; tries < 1500 && !connection_; ++tries) {
      connection_ = AutomationConnection::Connect(socket);
      if (!connection_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A program started for automation ends after its last client lets go,
    // which a benchmark's object does between its runs.
    if (connection_ && Failed(connection_->CreateObject("Quellarion8.Application", keeper_))) connection_.reset();
  }
  Ref<Dispatch> keeper_;
  std::filesystem::path folder_;
  pid_t child_ = -1;
  std::shared_ptr<AutomationConnection> connection_;
};

}  // namespace quel
