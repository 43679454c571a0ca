/*
 * Decides how an HTML page can be shown, without starting any program itself.
 * HtmlOpenerEnvironmentFromProcess gathers the search path, the browser list and the association
 * files into one structure; ChooseHtmlOpener then works from that structure and the file system.
 * It prefers the desktop's opener, falls back to the first browser it can find, and otherwise
 * reports no route. No state is kept between calls, so each choice reads the files afresh.
 */
#include "platform/html_page_opener.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

namespace quel {
namespace {

namespace fs = std::filesystem;

// An unset variable and one set to nothing both come back as an empty string, so callers apply the
// same default to either.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Cuts at ':' and drops empty parts, so "a::b" gives "a" and "b", and empty text gives no parts.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(':', start), text.size());
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    // Past the last part this makes start larger than the size, which ends the loop.
    start = end + 1;
  }
  return parts;
}

// The regular-file test is needed because X_OK also succeeds for folders that may be entered. The
// error_code form makes a missing or unreadable path count as false instead of throwing.
bool IsExecutableFile(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The first desktop file of "text/html=" in the list's association sections.
std::string HandlerInList(const fs::path& list) {
  // A list that can't be opened yields no lines and so ends as an empty result, like one without
  // an entry.
  std::ifstream in(list);
  std::string line;
  bool inAssociations = false;
  while (std::getline(in, line)) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    if (text.front() == '[') {
      // Each section heading switches this on or off, so a "text/html" line under some other
      // heading, such as removed associations, is passed over.
      inAssociations = text == "[Default Applications]" || text == "[Added Associations]";
      continue;
    }
    const std::size_t equals = text.find('=');
    if (!inAssociations || equals == std::string_view::npos || Trimmed(text.substr(0, equals)) != "text/html") continue;
    for (const std::string& entry : SplitList(std::string(Trimmed(text.substr(equals + 1))))) {
      // Takes the first non-blank name between semicolons: ";a.desktop;b.desktop" skips the empty
      // start and gives "a.desktop". A value with no name lets the search go on to later lines.
      for (std::string_view item = entry; !item.empty();) {
        const std::size_t semicolon = std::min(item.find(';'), item.size());
        const std::string_view name = Trimmed(item.substr(0, semicolon));
        if (!name.empty()) return std::string(name);
        item.remove_prefix(std::min(semicolon + 1, item.size()));
      }
    }
  }
  return {};
}

}  // namespace

HtmlOpenerEnvironment HtmlOpenerEnvironmentFromProcess() {
  HtmlOpenerEnvironment environment;
  environment.path = Variable("PATH");
  environment.browser = Variable("BROWSER");
  const std::string home = Variable("HOME");
  std::string configHome = Variable("XDG_CONFIG_HOME");
  // Without HOME the per-user folder stays empty and its list is left out below; joining an empty
  // folder would give a path relative to the current folder.
  if (configHome.empty() && !home.empty()) configHome = home + "/.config";
  std::string dataHome = Variable("XDG_DATA_HOME");
  if (dataHome.empty() && !home.empty()) dataHome = home + "/.local/share";
  std::string configDirs = Variable("XDG_CONFIG_DIRS");
  if (configDirs.empty()) configDirs = "/etc/xdg";
  std::string dataDirs = Variable("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  // The order of insertion is the order of precedence, since DesktopHtmlHandler stops at the first
  // list with an answer: user configuration, system configuration, user data, then system data.
  auto& lists = environment.associationLists;
  if (!configHome.empty()) lists.push_back(fs::path(configHome) / "mimeapps.list");
  for (const std::string& folder : SplitList(configDirs)) lists.push_back(fs::path(folder) / "mimeapps.list");
  if (!dataHome.empty()) lists.push_back(fs::path(dataHome) / "applications" / "mimeapps.list");
  for (const std::string& folder : SplitList(dataDirs)) {
    lists.push_back(fs::path(folder) / "applications" / "mimeapps.list");
    lists.push_back(fs::path(folder) / "applications" / "defaults.list");
  }
  return environment;
}

fs::path FindProgramOnPath(const std::string& name, const std::string& pathVariable) {
  if (name.empty()) return {};
  // A name with a slash is not searched for on the path.
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? fs::path(name) : fs::path();
  for (const std::string& folder : SplitList(pathVariable)) {
    const fs::path candidate = fs::path(folder) / name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

std::string DesktopHtmlHandler(const std::vector<fs::path>& associationLists) {
  for (const fs::path& list : associationLists)
    if (std::string handler = HandlerInList(list); !handler.empty()) return handler;
  return {};
}

HtmlOpenChoice ChooseHtmlOpener(const HtmlOpenerEnvironment& environment) {
  // Both conditions must hold: an installed opener with no HTML association is passed over in
  // favour of a browser.
  if (!FindProgramOnPath("xdg-open", environment.path).empty() &&
      !DesktopHtmlHandler(environment.associationLists).empty())
    return {HtmlOpenRoute::Desktop, {}};
  // $BROWSER may give a command with "%s" for the page; only the program
  // is taken, and the page follows as its one argument.
  std::vector<std::string> candidates;
  for (const std::string& entry : SplitList(environment.browser)) {
    const std::string_view command = Trimmed(entry);
    // "firefox %s" becomes "firefox". A blank entry becomes an empty name, which FindProgramOnPath
    // answers with an empty path, so the loop below moves on.
    candidates.emplace_back(command.substr(0, std::min(command.find(' '), command.size())));
  }
  for (const char* name : {"x-www-browser", "sensible-browser", "firefox", "firefox-esr", "chromium"})
    candidates.emplace_back(name);
  for (const std::string& name : candidates)
    if (fs::path browser = FindProgramOnPath(name, environment.path); !browser.empty())
      return {HtmlOpenRoute::Browser, browser};
  return {};
}

}  // namespace quel
