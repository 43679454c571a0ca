#pragma once
// A shell port that starts nothing and records what it was asked to open or
// start, in order.
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/shell_port.h"

namespace quel {

class RecordingShell final : public ShellPort {
 public:
  struct Call {
    std::filesystem::path target;
    std::string argument;
    std::filesystem::path workingFolder;
  };
  bool OpenDocument(const std::filesystem::path& file) override {
    opened.push_back({file, {}, {}});
    return true;
  }
  bool StartProgram(const std::filesystem::path& program, const std::string& argument,
                    const std::filesystem::path& workingFolder) override {
    started.push_back({program, argument, workingFolder});
    return true;
  }
  bool OpenAddress(const std::string& address) override {
    addresses.push_back(address);
    return true;
  }
  // The targets of the OpenDocument calls.
  std::vector<std::filesystem::path> OpenedFiles() const {
    std::vector<std::filesystem::path> files;
    for (const Call& call : opened) files.push_back(call.target);
    return files;
  }

  std::vector<Call> opened;
  std::vector<Call> started;
  std::vector<std::string> addresses;
};

}  // namespace quel
