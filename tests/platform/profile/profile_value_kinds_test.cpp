// The expandable-text and multi-text kinds of the profile survive the file,
// another process's reader and a round trip of every byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/profile/profile.h"
#include "platform/profile/profile_document.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(ProfileValueKinds, ExpandableAndMultiTextsRoundTrip) {
  const std::vector<ProfileValue> values = {
      ProfileExpandableText{"%HOME%/x"},
      ProfileExpandableText{""},
      ProfileMultiText{{"a", "b=c", "d\\e"}},
      ProfileMultiText{{}},
      ProfileMultiText{{""}},
      ProfileMultiText{{"", "x\r\n", ""}},
  };
  for (const ProfileValue& value : values) {
    ProfileDocument document;
    document.Set("S", "V", value);
    const ProfileDocument read = ProfileDocument::Parse(document.Serialize());
    const ProfileValue* found = read.Find("S", "V");
    ASSERT_NE(found, nullptr) << document.Serialize();
    EXPECT_TRUE(*found == value) << document.Serialize();
  }
}

TEST(ProfileValueKinds, StoredFormIsReadableAndBrokenFormsAreKept) {
  ProfileDocument document;
  document.Set("S", "Path", ProfileExpandableText{"%HOME%/x"});
  document.Set("S", "Names", ProfileMultiText{{"a", "b"}});
  const std::string text = document.Serialize();
  EXPECT_NE(text.find("Path=e:%HOME%/x"), std::string::npos) << text;
  EXPECT_NE(text.find("Names=m:a\\x00b\\x00"), std::string::npos) << text;
  // A list not ending in its NUL is no list: the line stays as it is.
  const ProfileDocument broken = ProfileDocument::Parse("[S]\nNames=m:a\\x00b\n");
  EXPECT_EQ(broken.Find("S", "Names"), nullptr);
  EXPECT_NE(broken.Serialize().find("Names=m:a\\x00b"), std::string::npos);
}

TEST(ProfileValueKinds, TheProfileKeepsEveryKindAndReportsItsSize) {
  ScopedConfigHome home;
  Profile profile("Quellarion Software", "kinds");
  ASSERT_TRUE(profile.WriteProfileValue("K", "E", ProfileExpandableText{"%HOME%"}));
  ASSERT_TRUE(profile.WriteProfileValue("K", "M", ProfileMultiText{{"ab", "c"}}));
  Profile other("Quellarion Software", "kinds");
  EXPECT_TRUE(other.GetProfileValue("k", "e") == ProfileValue(ProfileExpandableText{"%HOME%"}));
  EXPECT_TRUE(other.GetProfileValue("K", "M") == ProfileValue(ProfileMultiText{{"ab", "c"}}));
  EXPECT_FALSE(other.GetProfileValue("K", "none").has_value());
  // "%HOME%" with its NUL is 14 bytes; the list "ab\0c\0\0" only 12.
  EXPECT_EQ(other.GetLongestValueSize("K"), 14);
  ASSERT_TRUE(other.WriteProfileValue("K", "M", ProfileMultiText{{"abcdef", "g"}}));
  EXPECT_EQ(other.GetLongestValueSize("K"), 20);
}

}  // namespace
}  // namespace quel
