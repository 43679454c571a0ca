// The register text built in memory against the text one stored setting
// per entry gives.
#include <gtest/gtest.h>

#include "core/text/ini_text.h"
#include "modules/risk_register_sections/register_text.h"

namespace quel::regsections {
namespace {

struct Write {
  const char* section;
  const char* entry;
  const char* value;
};

TEST(RegisterText, GivesWhatOneStoredSettingPerEntryGives) {
  const std::vector<std::vector<Write>> cases = {
      {{"Details", "Currency", "$"}, {"Details", "Title", "Risk Register"}, {"RiskOptions", "rgbTarget", "1"},
       {"Details", "Version", "2.2"}},
      // A value set again stays where it was; names match in any case.
      {{"A", "1", "\tx"}, {"A", "2", "\ty"}, {"a", "1", "\tz"}, {"B", "K", "v"}, {"b", "k", "w"}},
      // Empty values remove entries, and make no section of their own.
      {{"A", "1", "x"}, {"Empty", "1", ""}, {"A", "2", "y"}, {"A", "1", ""}, {"A", "1", "again"}, {"A", "2", ""}},
      // The last entry of a section removed: its header stays.
      {{"A", "1", "x"}, {"A", "1", ""}, {"B", "1", "y"}},
      // Names outside ASCII match without regard to case too.
      {{"Ärger", "Größe", "1"}, {"ärger", "GRÖSSE", "2"}, {"äRGER", "größe", "3"}},
      // One record written to two sections, then changed in one and removed
      // from the other; a name in another case keeps its own writing.
      {{"S1", "1", "r"}, {"S2", "1", "r"}, {"S1", "1", "changed"}, {"S2", "1", ""}, {"S2", "1", "r"},
       {"S3", "K", "r"}, {"S4", "k", "r"}},
      {},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::string stored;
    RegisterText built;
    for (const Write& write : cases[c]) {
      SetIniTextValue(stored, write.section, write.entry, write.value);
      built.Set(write.section, write.entry, write.value);
    }
    EXPECT_EQ(built.Text(), stored) << "case " << c;
  }
}

// Enough entries that the section's index grows several times, names set
// again in other cases and removed on the way, and values longer than the
// blocks the text is kept in.
TEST(RegisterText, ManyAndLongEntriesGiveWhatStoredSettingsGive) {
  std::string stored;
  RegisterText built;
  const auto write = [&](const std::string& section, const std::string& entry, const std::string& value) {
    SetIniTextValue(stored, section, entry, value);
    built.Set(section, entry, value);
  };
  for (int i = 0; i < 600; ++i) {
    write("S1Impacts", "Entry" + std::to_string(i), "\t" + std::to_string(i));
    write("Other", std::to_string(i % 7), std::to_string(i));
    if (i % 5 == 0) write("s1impacts", "ENTRY" + std::to_string(i / 2), "again " + std::to_string(i));
    if (i % 11 == 0) write("S1IMPACTS", "entry" + std::to_string(i / 3), "");
  }
  // Numbered entries among names and numbers written with a leading zero,
  // set again and removed.
  for (int i = 0; i < 3000; ++i) {
    write("Mixed", std::to_string(i), "n" + std::to_string(i));
    if (i % 3 == 0) write("Mixed", "0" + std::to_string(i), "z" + std::to_string(i));
    if (i % 4 == 0) write("Mixed", "Name" + std::to_string(i), "m");
    if (i % 7 == 0) write("Mixed", std::to_string(i / 2), "");
    if (i % 9 == 0) write("Mixed", std::to_string(i / 3), "again");
  }
  write("Mixed", "1234567890", "ten digits");
  write("Mixed", "123456789", "nine digits");
  // More sections than are compared by name, written in turn.
  for (int i = 0; i < 200; ++i) write("Section" + std::to_string(i % 23), std::to_string(i % 9), std::to_string(i));
  write("Long", "1", std::string(70000, 'x'));
  write("Long", "2", "short after a long one");
  write("long", "1", std::string(140000, 'y'));
  EXPECT_EQ(built.Text(), stored);
  std::string after = "[Kept]\r\n";
  built.AppendTo(after);
  EXPECT_EQ(after, "[Kept]\r\n" + stored);
}

}  // namespace
}  // namespace quel::regsections
