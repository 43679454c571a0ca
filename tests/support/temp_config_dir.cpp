/*
 * Ties a temporary folder and environment changes to object lifetimes. The environment belongs to
 * the whole process, so overlapping scopes for one variable must end in reverse order.
 */
#include "tests/support/temp_config_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quel {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quel-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so the path is taken afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScopedConfigHome::ScopedConfigHome() {
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) previous_ = old;
  setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
}

// The variable is restored before the member dir_ removes its folder.
ScopedConfigHome::~ScopedConfigHome() {
  if (previous_) setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

// Only the pointer is kept: the name must outlive the object.
ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) previous_ = old;
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  if (previous_) setenv(name_, previous_->c_str(), 1);
  else unsetenv(name_);
}

}  // namespace quel
