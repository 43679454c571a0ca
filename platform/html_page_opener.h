#pragma once
// How a web page of our own (the user guide) reaches a browser. The desktop
// opens it when its MIME associations name a program for HTML files and
// its opener is installed; without them (a bare window manager, no desktop
// database) the page goes straight to the user's default browser: $BROWSER
// first, then the system's chosen browser. With neither, nothing can show it.
#include <filesystem>
#include <string>
#include <vector>

namespace quel {

// What the choice reads, from the environment by default; tests give their own.
struct HtmlOpenerEnvironment {
  std::string path;     // PATH
  std::string browser;  // BROWSER: programs separated by ':'
  // The MIME association lists in the order the desktop reads them.
  std::vector<std::filesystem::path> associationLists;
};
HtmlOpenerEnvironment HtmlOpenerEnvironmentFromProcess();

// The program of that name in the first folder of `pathVariable` that holds
// it executable; a name with a folder is taken as it is when executable.
// Empty when there is none.
std::filesystem::path FindProgramOnPath(const std::string& name, const std::string& pathVariable);

// The desktop file the association lists give HTML pages ("text/html" in a
// "[Default Applications]" or "[Added Associations]" section, the first
// list that names one); empty when none does.
std::string DesktopHtmlHandler(const std::vector<std::filesystem::path>& associationLists);

enum class HtmlOpenRoute { Desktop, Browser, None };
struct HtmlOpenChoice {
  HtmlOpenRoute route = HtmlOpenRoute::None;
  std::filesystem::path browser;  // for Browser
};
HtmlOpenChoice ChooseHtmlOpener(const HtmlOpenerEnvironment& environment);

}  // namespace quel
