#pragma once
// Small helpers of the platform tests: whole-file text access and running
// code in child processes.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace quel {

inline std::string FileText(const std::filesystem::path& file) {
  std::string bytes, error;
  return ReadWholeFile(file, bytes, error) ? bytes : "<unreadable: " + error + ">";
}

inline void PutFileText(const std::filesystem::path& file, const std::string& text) {
  std::string error;
  if (!WriteFileAtomically(file, text, error)) throw std::runtime_error(error);
}

// Names of the entries of a folder, to see that no temporary file is left.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Starts `body` in a forked child, whose exit code is what `body` returns.
// The child never returns into the test framework.
template <typename Body>
pid_t StartChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  return pid;
}

// The child's exit code, or -1 when it did not start or exit normally.
inline int WaitForChild(pid_t pid) {
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

template <typename Body>
int RunInChild(Body body) {
  return WaitForChild(StartChild(body));
}

}  // namespace quel
