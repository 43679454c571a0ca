#pragma once
// Small helpers of the platform tests: whole-file text access and running
// code in child processes.
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/atomic_file.h"
#include "tests/support/child_process.h"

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

}  // namespace quel
