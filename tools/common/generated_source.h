#pragma once
// Helpers shared by the build-time table compilers.
#include <fstream>
#include <sstream>
#include <string>

// Writes the generated source only when its content changed, so that targets
// depending on it do not rebuild needlessly. Returns false when it cannot write.
inline bool WriteGeneratedSourceIfChanged(const char* path, const std::string& content) {
  std::ifstream previous(path, std::ios::binary);
  std::stringstream old;
  old << previous.rdbuf();
  if (previous && old.str() == content) return true;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
  return static_cast<bool>(file);
}
