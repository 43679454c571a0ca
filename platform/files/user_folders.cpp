/*
 * Works out the folders anew at each call from the environment, the account entry and
 * user-dirs.dirs, keeping nothing between calls. The configuration, data and documents folders
 * fall back on HomeFolder, and the documents file is itself looked up through ConfigHome. Nothing
 * is created here.
 */
#include "platform/files/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace quel {

namespace fs = std::filesystem;

namespace {

// An XDG variable holding an absolute path; empty otherwise.
fs::path AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? fs::path(value) : fs::path();
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a quoted path that may
// begin with "$HOME"; empty when the file or the line is missing.
fs::path UserDirsDocuments(const fs::path& home) {
  std::ifstream file(ConfigHome() / "user-dirs.dirs");
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
  std::string line;
  while (std::getline(file, line)) {
    // Matches only at the start of the line, so a line commented out with "#" is passed over.
    if (line.rfind(kKey, 0) != 0) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    constexpr std::string_view kHome = "$HOME";
    // Joined as text because path's "/" operator would drop the home folder before an absolute
    // "/Docs". "$HOME/Docs" gives "/home/user/Docs" for the home "/home/user".
    if (value.rfind(kHome, 0) == 0) return home.string() + value.substr(kHome.size());
    if (!value.empty() && value.front() == '/') return value;
    // The first matching line decides; a relative path there counts as no setting.
    return {};
  }
  return {};
}

}  // namespace

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  struct passwd entry {};
  struct passwd* found = nullptr;
  // The entry's strings lie in this buffer, so it must live until pw_dir has been copied into the
  // result.
  std::string buffer(16384, '\0');
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr)
    return found->pw_dir;
  return {};
}

fs::path ConfigHome() {
  if (fs::path xdg = AbsoluteVariable("XDG_CONFIG_HOME"); !xdg.empty()) return xdg;
  return HomeFolder() / ".config";
}

fs::path DataHome() {
  if (fs::path xdg = AbsoluteVariable("XDG_DATA_HOME"); !xdg.empty()) return xdg;
  const fs::path home = HomeFolder();
  return home.empty() ? fs::path() : home / ".local" / "share";
}

std::vector<fs::path> SystemConfigFolders() {
  std::vector<fs::path> folders;
  if (const char* value = std::getenv("XDG_CONFIG_DIRS"); value != nullptr) {
    std::string_view rest(value);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      if (!entry.empty() && entry.front() == '/') folders.emplace_back(entry);
      // Must come before remove_prefix: npos + 1 wraps to 0, and the loop would never end.
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  // Also reached when the variable is set but names no absolute folder.
  if (folders.empty()) folders.emplace_back("/etc/xdg");
  return folders;
}

fs::path DocumentsFolder() {
  const fs::path home = HomeFolder();
  fs::path documents = UserDirsDocuments(home);
  if (documents.empty() && !home.empty()) documents = home / "Documents";
  std::error_code error;
  if (documents.empty() || !fs::is_directory(documents, error)) return home;
  return documents;
}

}  // namespace quel
