// Which way one of our web pages goes to a browser: the desktop when its
// association lists name an HTML program and its opener is installed, else
// the user's default browser, else nothing (the caller then names the file).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/html_page_opener.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class HtmlPageOpenerTest : public ::testing::Test {
 protected:
  // An executable file of that name in the test's bin folder.
  fs::path AddProgram(const std::string& name) {
    fs::create_directories(bin());
    const fs::path file = bin() / name;
    std::ofstream(file) << "#!/bin/sh\n";
    ::chmod(file.c_str(), 0755);
    return file;
  }
  fs::path WriteList(const std::string& name, const std::string& text) {
    const fs::path file = folder.path() / name;
    std::ofstream(file) << text;
    return file;
  }
  HtmlOpenerEnvironment Environment() const {
    HtmlOpenerEnvironment environment;
    environment.path = "/nonexistent:" + bin().string();
    return environment;
  }
  fs::path bin() const { return folder.path() / "bin"; }

  TempDir folder;
};

TEST_F(HtmlPageOpenerTest, TheFirstListNamingAnHtmlProgramGivesIt) {
  const fs::path empty = WriteList("empty.list", "[Default Applications]\nimage/png=viewer.desktop\n");
  const fs::path other = WriteList("other.list", "[Removed Associations]\ntext/html=old.desktop\n");
  const fs::path added = WriteList("added.list", "# mine\n[Added Associations]\n text/html = ;web.desktop;other.desktop\n");
  const fs::path defaults = WriteList("defaults.list", "[Default Applications]\ntext/html=firefox-esr.desktop\n");
  EXPECT_EQ(DesktopHtmlHandler({folder.path() / "missing.list", empty, other, added, defaults}), "web.desktop");
  EXPECT_EQ(DesktopHtmlHandler({empty, defaults}), "firefox-esr.desktop");
  EXPECT_EQ(DesktopHtmlHandler({empty, other}), "");
}

TEST_F(HtmlPageOpenerTest, ProgramsAreFoundExecutableOnThePath) {
  const fs::path program = AddProgram("viewer");
  std::ofstream(bin() / "plain") << "not a program\n";
  EXPECT_EQ(FindProgramOnPath("viewer", Environment().path), program);
  EXPECT_EQ(FindProgramOnPath("plain", Environment().path), fs::path());
  EXPECT_EQ(FindProgramOnPath("absent", Environment().path), fs::path());
  EXPECT_EQ(FindProgramOnPath(program.string(), ""), program);
}

TEST_F(HtmlPageOpenerTest, WithoutTheDesktopsAssociationsThePageGoesToTheDefaultBrowser) {
  HtmlOpenerEnvironment environment = Environment();
  // Nothing to open it with.
  EXPECT_EQ(ChooseHtmlOpener(environment).route, HtmlOpenRoute::None);
  // The system's chosen browser, but $BROWSER before it (its first program
  // that is installed, without the arguments it names).
  const fs::path system = AddProgram("x-www-browser");
  EXPECT_EQ(ChooseHtmlOpener(environment).browser, system);
  const fs::path mine = AddProgram("mybrowser");
  environment.browser = "notinstalled:mybrowser --new-window %s";
  HtmlOpenChoice choice = ChooseHtmlOpener(environment);
  EXPECT_EQ(choice.route, HtmlOpenRoute::Browser);
  EXPECT_EQ(choice.browser, mine);
  // The desktop's opener without an HTML association does not take it...
  AddProgram("xdg-open");
  EXPECT_EQ(ChooseHtmlOpener(environment).route, HtmlOpenRoute::Browser);
  // ...with one it does.
  environment.associationLists = {WriteList("mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n")};
  EXPECT_EQ(ChooseHtmlOpener(environment).route, HtmlOpenRoute::Desktop);
}

}  // namespace
}  // namespace quel
