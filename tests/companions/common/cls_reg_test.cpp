// The registry class over the profile store: conversions on write, the
// value cache, the list and expandable kinds, deletions and its messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "companions/common/cls_reg.h"
#include "companions/common/registry_access.h"
#include "platform/profile/profile.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Drives clsReg through writes, reads, listings and deletions, and compares the outcome with what
// the profile store holds. The last part of this key, Broker, is the section the values land in.
// Each case has its own config home, so it starts without stored values. A clsReg object works on
// the key set last, with the options set last, so the order of those calls matters in every case.
constexpr std::string_view kClsRegKey = "SOFTWARE\\Quellarion Software\\quellarion8x\\Broker";

// Opens a new Profile for each call, so it shows what was really stored and not what a clsReg
// object may still hold in its cache. An absent value gives an empty optional.
std::optional<ProfileValue> StoredClsRegValue(std::string_view name) {
  return Profile(std::string(kDefaultProfileCompany), std::string(kDefaultProfileName)).GetProfileValue("Broker", name);
}

TEST(ClsReg, WritesConvertByTheExistingValueAndTheOptions) {
  ScopedConfigHome home;
  clsReg reg;
  reg.Key(kClsRegKey);
  reg.Value("Count", 12);
  EXPECT_TRUE(StoredClsRegValue("Count") == ProfileValue(12));
  reg.Value("Name", std::string("a"));
  // The value already exists as text, so the number is stored as the text 5.
  reg.Value("Name", 5);
  EXPECT_TRUE(StoredClsRegValue("Name") == ProfileValue(std::string("5")));
  // A new value keeps the type it is given: digits alone do not make a text a number.
  reg.Value("Digits", std::string("123"));
  EXPECT_TRUE(StoredClsRegValue("Digits") == ProfileValue(std::string("123")));
  reg.Value("Real", 2.5);
  reg.Value("Flag", true);
  EXPECT_TRUE(StoredClsRegValue("Real") == ProfileValue(std::string("2.5")));
  EXPECT_TRUE(StoredClsRegValue("Flag") == ProfileValue(std::string("True")));
  // Here the existing value is a number, so the text 40 is converted and stored as the number 40.
  reg.Value("Count", std::string("40"));
  EXPECT_TRUE(StoredClsRegValue("Count") == ProfileValue(40));
  // An empty variant leaves no entry behind, not even an empty text.
  reg.Value("Nothing", RegVariant());
  EXPECT_FALSE(StoredClsRegValue("Nothing").has_value());
  // No number for an existing DWORD: an error, and nothing written.
  EXPECT_THROW(reg.Value("Count", std::string("many")), RegConversionError);
  EXPECT_TRUE(StoredClsRegValue("Count") == ProfileValue(40));

  // From here a new number is stored as text, where Count above became a number without the
  // option.
  reg.Options(kRegOptionNumbersAsText);
  reg.Value("Text12", 12);
  EXPECT_TRUE(StoredClsRegValue("Text12") == ProfileValue(std::string("12")));
  // The empty name is a value of its own and can be written like the others.
  reg.Value("", 3);
  EXPECT_TRUE(StoredClsRegValue("") == ProfileValue(std::string("3")));
}

TEST(ClsReg, ReadsFindNamesInAnyCaseAndSeeLaterWrites) {
  ScopedConfigHome home;
  clsReg reg;
  reg.Key(kClsRegKey);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(reg.Value("Server")));
  reg.Value("Server", std::string("short"));
  EXPECT_EQ(std::get<std::string>(reg.Value("SERVER")), "short");
  // Far longer than the 5 characters read before, so a cached value or a length kept from the
  // first read would show.
  const std::string longer(300, 'L');
  reg.Value("server", longer);
  EXPECT_EQ(std::get<std::string>(reg.Value("Server")), longer);
  EXPECT_EQ(reg.ValueCount(), 1);
  const auto all = reg.AllValues();
  ASSERT_EQ(all.size(), 1u);
  // The later write said server, but it changed the existing value, which keeps the spelling it
  // was created with.
  EXPECT_EQ(all[0].first, "Server");
  EXPECT_TRUE(reg.DeleteValue("SERVER"));
  EXPECT_FALSE(reg.DeleteValue("Server"));
  EXPECT_TRUE(reg.AllValues().empty());
}

TEST(ClsReg, ReadingAMissingKeyCreatesNothing) {
  ScopedConfigHome home;
  const std::filesystem::path file = Profile::DefaultFile(kDefaultProfileCompany, kDefaultProfileName);
  clsReg reg;
  reg.Key("SOFTWARE\\Quellarion Software\\quellarion8x\\Never\\Written");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(reg.Value("Server")));
  EXPECT_EQ(reg.ValueCount(), 0);
  EXPECT_TRUE(reg.AllKeys().empty());
  EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, "SOFTWARE\\Quellarion Software\\quellarion8x\\Never", "Server", "d"),
            "d");
  // This has to come before the first write, which creates the file.
  EXPECT_FALSE(std::filesystem::exists(file)) << "no profile was written for a read";
  reg.Value("Server", std::string("s"));
  reg.Key("SOFTWARE\\Quellarion Software\\quellarion8x\\Also\\Missing");
  EXPECT_TRUE(reg.AllValues().empty());
  // With a profile now on disk, a section made by the read of Also\Missing could be found here, as
  // could its parent.
  const Profile written{std::string(kDefaultProfileCompany), std::string(kDefaultProfileName)};
  EXPECT_FALSE(written.SectionExists("Also\\Missing")) << "the read key was not created";
  EXPECT_FALSE(written.SectionExists("Also"));
}

TEST(ClsReg, ExpandableAndMultiTexts) {
  ScopedConfigHome home;
  ScopedEnvironmentVariable variable("CLSREG_FOLDER", "/srv/data");
  clsReg reg;
  reg.Key(kClsRegKey);
  // The variable is set in upper case and named here in lower case; it is still recognised, which
  // makes the value expandable. A lone percent sign or an unknown variable leaves the text plain.
  reg.Value("Path", std::string("%clsreg_folder%/x"));
  reg.Value("Percent", std::string("50% done"));
  reg.Value("Unknown", std::string("%NO_SUCH_VARIABLE_HERE%"));
  EXPECT_TRUE(StoredClsRegValue("Path") == ProfileValue(ProfileExpandableText{"%clsreg_folder%/x"}));
  EXPECT_TRUE(StoredClsRegValue("Percent") == ProfileValue(std::string("50% done")));
  EXPECT_TRUE(StoredClsRegValue("Unknown") == ProfileValue(std::string("%NO_SUCH_VARIABLE_HERE%")));
  // Without the expand option the text comes back as it was written.
  EXPECT_EQ(std::get<std::string>(reg.Value("Path")), "%clsreg_folder%/x");

  reg.Value("Names", std::vector<std::string>{"a", "b", "c"});
  // The list is joined with null characters and has none at its end: 3 letters and 2 separators
  // make 5. The explicit length keeps the expected string from stopping at the first null.
  EXPECT_EQ(std::get<std::string>(reg.Value("Names")), std::string("a\0b\0c", 5));
  clsReg arrays;
  arrays.Key(kClsRegKey);
  // Options belong to the object, so this second one reads the same stored values as an array and
  // with the variable filled in.
  arrays.Options(kRegOptionMultiTextAsArray | kRegOptionExpandTexts);
  EXPECT_EQ(std::get<std::vector<std::string>>(arrays.Value("Names")), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(std::get<std::string>(arrays.Value("Path")), "/srv/data/x");
}

TEST(ClsReg, KeysAndDeletion) {
  ScopedConfigHome home;
  ScriptedPrompt prompt;
  clsReg reg(&prompt);
  reg.Key(std::string(kClsRegKey) + "\\Sites\\One");
  reg.Value("A", 1);
  reg.Key(std::string(kClsRegKey) + "\\Sites\\Two\\Deep");
  reg.Value("B", 2);
  // Sites holds no values of its own. Only its direct subkeys are listed, so Deep does not appear.
  reg.Key(std::string(kClsRegKey) + "\\Sites");
  EXPECT_EQ(reg.AllKeys(), (std::vector<std::string>{"One", "Two"}));
  // Asked twice because a repeated call must not add to the earlier list.
  EXPECT_EQ(reg.AllKeys(), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(reg.KeyCount(), 2);
  reg.Key(std::string(kClsRegKey) + "\\Sites\\Two");
  // Deletes Two together with Deep below it. The object then stands on the parent key, which is
  // why the next listing shows the subkeys of Sites.
  EXPECT_TRUE(reg.DeleteKey());
  EXPECT_EQ(reg.AllKeys(), (std::vector<std::string>{"One"}));

  clsReg flat(&prompt);
  flat.Options(kRegOptionShowErrors);
  // Neither this path nor the one ending in a backslash splits into a parent and a subkey name.
  // Deletion answers false and shows no message, even with the error option on.
  flat.Key("NoBackslash");
  EXPECT_FALSE(flat.DeleteKey());
  flat.Key("Trailing\\");
  EXPECT_FALSE(flat.DeleteKey());
  EXPECT_TRUE(prompt.Shown().empty());
}

TEST(ClsReg, ErrorsShowOnlyWithTheirOption) {
  ScopedConfigHome home;
  Profile(std::string(kDefaultProfileCompany), std::string(kDefaultProfileName))
      .WriteProfileBinary("Broker", "Blob", {1, 2});
  ScriptedPrompt prompt;
  clsReg silent(&prompt);
  // No key is set yet: the write fails, and without the option nobody is told.
  silent.Value("X", 1);
  silent.Key(kClsRegKey);
  silent.Value("Blob", std::string("text"));
  EXPECT_TRUE(prompt.Shown().empty());

  clsReg shown(&prompt);
  shown.Options(kRegOptionShowErrors);
  shown.Value("X", 1);
  shown.Key(kClsRegKey);
  shown.Value("Blob", std::string("text"));
  // Reading the binary value gives this placeholder text and no message, so the two prompts
  // counted next both come from writes.
  EXPECT_EQ(std::get<std::string>(shown.Value("Blob")), "(unsupported data format)");
  ASSERT_EQ(prompt.Shown().size(), 2u);
  EXPECT_EQ(prompt.Shown()[0].text, "No Key name specified!");
  EXPECT_EQ(prompt.Shown()[1].text, "Existing value has unsupported data type and will not be overwritten");
  EXPECT_EQ(prompt.Shown()[1].caption, "Registry Error");
  EXPECT_EQ(prompt.Shown()[1].icon, PromptIcon::Warning);
  // Neither refused write touched the two stored bytes.
  EXPECT_TRUE(StoredClsRegValue("Blob") == ProfileValue(std::vector<unsigned char>{1, 2}));

  shown.Root(0x80000002u);
  shown.Value("Y", 1);
  EXPECT_EQ(prompt.Shown().back().text, "Could not open Registry Key!");
}

}  // namespace
}  // namespace quel
