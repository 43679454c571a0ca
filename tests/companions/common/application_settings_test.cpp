// The per-user application settings store shared by companion processes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "companions/common/application_settings.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Exercises the settings store through save, read and delete, against a file that lives under a
// scoped config home, so nothing a user has saved is read or changed. Separate ApplicationSettings
// objects share no state but that file: what one saves or deletes, another sees on its next call.
// The last case carries this across two processes that write the same key 1000 times each.
constexpr int kSettingsWritesPerProcess = 1000;

TEST(ApplicationSettings, KeepsValuesByApplicationSectionAndKey) {
  ScopedConfigHome home;
  EXPECT_EQ(ApplicationSettings::DefaultFile(), home.path() / "Quellarion Software" / "Application Settings.ini");
  ApplicationSettings settings;
  EXPECT_EQ(settings.GetSetting("ReportBrowser", "Window", "Left", "10"), "10");
  ASSERT_TRUE(settings.SaveSetting("ReportBrowser", "Window", "Left", "240"));
  ASSERT_TRUE(settings.SaveSetting("QuellarionProgress", "Window", "Left", "7"));
  ApplicationSettings other;
  EXPECT_EQ(other.GetSetting("reportbrowser", "window", "left"), "240");
  EXPECT_EQ(other.GetSetting("QuellarionProgress", "Window", "Left"), "7");
  EXPECT_TRUE(other.DeleteSetting("ReportBrowser", "Window", "Left"));
  EXPECT_FALSE(other.DeleteSetting("ReportBrowser", "Window", "Left"));
  // This object saved 240 itself, yet it must give the default now: the deletion went through
  // another object, so a value remembered here would be stale.
  EXPECT_EQ(settings.GetSetting("ReportBrowser", "Window", "Left", "d"), "d");
  // Without a key the whole section goes, and Left with it.
  EXPECT_TRUE(other.DeleteSetting("QuellarionProgress", "Window"));
  EXPECT_EQ(settings.GetSetting("QuellarionProgress", "Window", "Left", "d"), "d");
}

TEST(ApplicationSettings, DamagedFileReadsAsDefaults) {
  ScopedConfigHome home;
  fs::create_directories(ApplicationSettings::DefaultFile().parent_path());
  // The length is given because the literal holds a null byte: built without it, the string would
  // end after 3 bytes instead of 14.
  std::ofstream(ApplicationSettings::DefaultFile(), std::ios::binary) << std::string("\x01\xff[\0garbage=\n", 14);
  ApplicationSettings settings;
  EXPECT_EQ(settings.GetSetting("ReportBrowser", "Window", "Left", "10"), "10");
  ASSERT_TRUE(settings.SaveSetting("ReportBrowser", "Window", "Left", "3"));
  EXPECT_EQ(ApplicationSettings().GetSetting("ReportBrowser", "Window", "Left"), "3");
}

TEST(ApplicationSettings, TwoProcessesReadOnlyWhatEitherWrote) {
  ScopedConfigHome home;
  auto writer = [](const std::string& mark) {
    return [mark] {
      ApplicationSettings settings;
      int bad = 0;
      for (int i = 0; i < kSettingsWritesPerProcess; ++i) {
        if (!settings.SaveSetting("QuellarionProgress", "Run", "Last", mark + std::to_string(i))) ++bad;
        const std::string read = settings.GetSetting("QuellarionProgress", "Run", "Last", "");
        // The value read may be the other process's, so either mark passes. The shortest complete
        // value is a mark and one digit, such as a0; an empty or shorter one means a write was
        // seen half done or the key was missing for a moment.
        if (read.empty() || (read[0] != 'a' && read[0] != 'b') || read.size() < 2) ++bad;
      }
      return bad == 0 ? 0 : 1;
    };
  };
  const pid_t a = StartChild(writer("a"));
  const pid_t b = StartChild(writer("b"));
  EXPECT_EQ(WaitForChild(a), 0);
  EXPECT_EQ(WaitForChild(b), 0);
  // Whichever process writes last ends with i = 999, so no other number can remain.
  const std::string last = ApplicationSettings().GetSetting("QuellarionProgress", "Run", "Last", "");
  EXPECT_TRUE(last == "a999" || last == "b999") << last;
}

}  // namespace
}  // namespace quel
