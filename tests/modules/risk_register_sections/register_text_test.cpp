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

}  // namespace
}  // namespace quel::regsections
