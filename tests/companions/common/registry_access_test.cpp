// Registry values over the profile store: how each kind reads as text, the
// read buffer's limit, writes by type, and deletes of leaf keys only.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "companions/common/registry_access.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Works the registry functions on key paths and checks the results against Profile, which reads
// and writes the same values from the other side. In this path the company and program parts pick
// the profile and the last part, "Options", is its section. Each test sets up its ScopedConfigHome
// before it touches a value, so the order of these first lines has to stay.
constexpr std::string_view kOptionsKey = "SOFTWARE\\Quellarion Software\\quellarion8x\\Options";

TEST(RegistryAccess, EachKindReadsAsItsText) {
  ScopedConfigHome home;
  Profile profile{std::string(kDefaultProfileCompany), std::string(kDefaultProfileName)};
  ASSERT_TRUE(profile.WriteProfileInt("Options", "Seven", 7));
  ASSERT_TRUE(profile.WriteProfileInt("Options", "Thousand", 1000));
  // The number is read back as unsigned 32 bits, so -1 gives 4294967295. Short numbers are padded
  // to three digits, as 7 to "007", while 1000 stays as it is.
  ASSERT_TRUE(profile.WriteProfileInt("Options", "Largest", -1));
  ASSERT_TRUE(profile.WriteProfileBinary("Options", "Bytes", {0x0A, 0xFF, 0x00}));
  ASSERT_TRUE(profile.WriteProfileBinary("Options", "NoBytes", {}));
  ASSERT_TRUE(profile.WriteProfileString("Options", "Empty", ""));
  ASSERT_TRUE(profile.WriteProfileString("Options", "Fits", std::string(2047, 'x')));
  // One character past the longest text that can be read. The caller then gets its default, not a
  // shortened text.
  ASSERT_TRUE(profile.WriteProfileString("Options", "TooLong", std::string(2048, 'x')));
  // Expandable text comes back as stored, with %HOME% still in it.
  ASSERT_TRUE(profile.WriteProfileValue("Options", "Path", ProfileExpandableText{"%HOME%/x"}));
  const struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {"Seven", "007"},     {"Thousand", "1000"}, {"Largest", "4294967295"},       {"Bytes", "0AFF00"},
      {"NoBytes", ""},      {"Empty", ""},        {"Fits", std::string(2047, 'x')}, {"TooLong", "default"},
      {"Missing", "default"}, {"Path", "%HOME%/x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, kOptionsKey, c.name, "default"), c.expected) << c.name;
  }
  // A key that doesn't exist gives the default just as a missing value does.
  EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, "SOFTWARE\\Quellarion Software\\quellarion8x\\None", "Seven", "d"),
            "d");
  // Key paths compare in any case.
  EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, "software\\quellarion software\\quellarion8x\\options", "seven", ""),
            "007");
}

// The type given and the kind of value work together: text for a number type is converted, so "17"
// is stored as 17 and reads "017", while a truth value or a whole number written as text becomes
// "True" or "42".
TEST(RegistryAccess, WritesByTypeAndOtherPathsAreSectionsOfTheProgramsProfile) {
  ScopedConfigHome home;
  const RegistryRoot user = RegistryRoot::CurrentUser;
  EXPECT_TRUE(SetRegValue(user, kOptionsKey, "Flag", kRegSz, true));
  EXPECT_TRUE(SetRegValue(user, kOptionsKey, "Count", kRegDword, std::string("17")));
  EXPECT_TRUE(SetRegValue(user, kOptionsKey, "Text", kRegSz, std::string("abc")));
  EXPECT_TRUE(SetRegValue(user, kOptionsKey, "Whole", kRegSz, 42LL));
  EXPECT_FALSE(SetRegValue(user, kOptionsKey, "Bad", kRegDword, std::string("x17")));
  // 4294967296 is 2^32, one more than 32 bits hold, so the write is refused and not wrapped to 0.
  EXPECT_FALSE(SetRegValue(user, kOptionsKey, "Big", kRegDword, 4294967296LL));
  EXPECT_EQ(GetRegValue(user, kOptionsKey, "Flag", ""), "True");
  EXPECT_EQ(GetRegValue(user, kOptionsKey, "Count", ""), "017");
  EXPECT_EQ(GetRegValue(user, kOptionsKey, "Text", ""), "abc");
  EXPECT_EQ(GetRegValue(user, kOptionsKey, "Whole", ""), "42");
  // A refused write leaves no value behind, so the default comes back.
  EXPECT_EQ(GetRegValue(user, kOptionsKey, "Bad", "none"), "none");
  Profile profile{std::string(kDefaultProfileCompany), std::string(kDefaultProfileName)};
  EXPECT_EQ(profile.GetProfileInt("Options", "Count", 0), 17);

  // This path isn't under the company's key, so the whole of it serves as a section name in the
  // program's own profile.
  const std::string pageSetup = "Software\\Browser\\PageSetup";
  EXPECT_TRUE(SetRegValue(user, pageSetup, "footer", kRegSz, std::string("")));
  EXPECT_EQ(profile.GetProfileString(pageSetup, "footer", "x"), "");
  // Below the company's key the next part names the profile, here "Other", and the rest names the
  // section, "A".
  EXPECT_TRUE(SetRegValue(user, "SOFTWARE\\Quellarion Software\\Other\\A", "V", kRegSz, std::string("o")));
  EXPECT_EQ(Profile(std::string(kDefaultProfileCompany), "Other").GetProfileString("A", "V"), "o");
}

TEST(RegistryAccess, DeletesLeafKeysOnly) {
  ScopedConfigHome home;
  const RegistryRoot user = RegistryRoot::CurrentUser;
  const std::string parent = std::string(kOptionsKey) + "\\Reports";
  ASSERT_TRUE(SetRegValue(user, parent, "A", kRegSz, std::string("1")));
  ASSERT_TRUE(SetRegValue(user, parent + "\\Leaf", "B", kRegSz, std::string("2")));
  // The subkey blocks the delete, and the parent keeps its value. Once the leaf is gone the same
  // call succeeds.
  EXPECT_FALSE(DeleteRegKey(user, parent));
  EXPECT_EQ(GetRegValue(user, parent, "A", ""), "1");
  EXPECT_TRUE(DeleteRegKey(user, parent + "\\Leaf"));
  EXPECT_EQ(GetRegValue(user, parent + "\\Leaf", "B", "gone"), "gone");
  EXPECT_FALSE(DeleteRegKey(user, parent + "\\Leaf"));
  EXPECT_TRUE(DeleteRegKey(user, parent));
  // A path that ends at the program's name, with no section after it, is not deleted.
  EXPECT_FALSE(DeleteRegKey(user, "SOFTWARE\\Quellarion Software\\quellarion8x"));
}

TEST(RegistryAccess, TheMachineRootIsReadOnly) {
  ScopedConfigHome home;
  TempDir system;
  ScopedEnvironmentVariable dirs("XDG_CONFIG_DIRS", system.path().c_str());
  fs::create_directories(system.path() / "Quellarion Software");
  // The "s:" in the file marks the kind of value and is not part of the text read. The stream is a
  // temporary, so the file is closed before the first read.
  std::ofstream(system.path() / "Quellarion Software" / "quellarion8x.ini") << "[Network]\nExe_Path=s:/opt/q\n";
  const std::string network = "SOFTWARE\\Quellarion Software\\quellarion8x\\Network";
  EXPECT_EQ(GetRegValue(RegistryRoot::LocalMachine, network, "Exe_Path", ""), "/opt/q");
  EXPECT_FALSE(SetRegValue(RegistryRoot::LocalMachine, network, "Exe_Path", kRegSz, std::string("/x")));
  EXPECT_EQ(GetRegValue(RegistryRoot::LocalMachine, network, "Exe_Path", ""), "/opt/q");
  // The user root doesn't fall back to the machine's values, and the refused write above did not
  // land there.
  EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, network, "Exe_Path", "none"), "none");
}

}  // namespace
}  // namespace quel
