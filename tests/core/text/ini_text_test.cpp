#include "core/text/ini_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quel {

namespace {

TEST(GetIniTextValue, FindsTheKeyOfTheSection) {
  struct Case { std::string text; std::string section; std::string key; std::string value; };
  const Case cases[] = {
      {"[Section]\r\nKey=5", "SECTION", "key", "5"},
      {"[Section]\r\nKey=5\r\n", "section", "KEY", "5"},
      // Nothing may stand between the key and the equals sign.
      {"[Section]\r\nKey =5", "Section", "Key", "default"},
      // An empty value leaves the default.
      {"[S]\r\nk=", "S", "k", "default"},
      {"[S]\r\nk= \t ", "S", "k", "default"},
      // Lines and values are trimmed of tab, line feed and space.
      {" \t[S] \r\n  k=  7\t\r\n", "S", "k", "7"},
      {"[S]\r\nk=a=b", "S", "k", "a=b"},
      {"[S]\r\nk=1\r\nk=2", "S", "k", "1"},
      // Entries before the header or in another section do not count.
      {"k=0\r\n[S]\r\nk=1", "S", "k", "1"},
      {"[A]\r\nx=1\r\n[B]\r\nk=2", "A", "k", "default"},
      {"[A]\r\nx=1\r\n[B]\r\nk=2", "B", "k", "2"},
      {"[S]\r\n[T]\r\nk=2", "S", "k", "default"},
      {"[S] x\r\nk=1", "S", "k", "default"},
      {"[S]\r\nk=1", "T", "k", "default"},
      {"", "S", "k", "default"},
      // A line without an equals sign is not an entry, even for an empty key.
      {"[S]\r\nabc\r\n=5", "S", "", "5"},
      {"[S]\r\nabc", "S", "", "default"},
      {"[S]\r\nkey=1", "S", "k", "default"},
      // Only CR LF ends a line.
      {"[S]\nk=1", "S", "k", "default"},
      {"[\xC3\x84rger]\r\n\xC3\x96l=ja", "\xC3\xA4RGER", "\xC3\xB6L", "ja"},
      {"[S]\r\nk=Gr\xC3\xB6\xC3\x9F" "e \xE6\x97\xA5", "S", "K", "Gr\xC3\xB6\xC3\x9F" "e \xE6\x97\xA5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetIniTextValue(c.text, c.section, c.key, "default"), c.value) << c.text;
}

TEST(GetIniTextValue, TrimsOnlyTheGivenCharacters) {
  EXPECT_EQ(GetIniTextValue("[S]\r\n  k=1", "S", "k", "d", ""), "d");
  EXPECT_EQ(GetIniTextValue("[S]\r\nk=**1**", "S", "k", "d", "*"), "1");
  EXPECT_EQ(GetIniTextValue("[S]\r\nk=1\r", "S", "k", "d"), "1\r");
}

TEST(SetIniTextValue, SetsReplacesAndRemoves) {
  struct Case { std::string text; std::string section; std::string key; std::string value; std::string result; };
  const Case cases[] = {
      {"", "S", "k", "1", "[S]\r\nk=1"},
      {"[S]\r\nk=1", "S", "k", "2", "[S]\r\nk=2"},
      {"[S]\r\nK=1", "s", "k", "2", "[S]\r\nk=2"},
      {"[S]\r\na=1", "S", "k", "2", "[S]\r\nk=2\r\na=1"},
      {"[A]\r\nx=1", "S", "k", "1", "[A]\r\nx=1\r\n[S]\r\nk=1"},
      // The lines are joined again without a CR LF after the last one.
      {"[A]\r\nx=1\r\n", "S", "k", "1", "[A]\r\nx=1\r\n[S]\r\nk=1"},
      {"[S]\r\nk=1\r\n", "S", "k", "2", "[S]\r\nk=2"},
      // Only the section's own entry changes.
      {"[A]\r\nk=1\r\n[S]\r\nm=2", "S", "k", "5", "[A]\r\nk=1\r\n[S]\r\nk=5\r\nm=2"},
      {"[S]\r\n[T]\r\nk=1", "S", "k", "2", "[S]\r\nk=2\r\n[T]\r\nk=1"},
      {"[S]\r\nk =1", "S", "k", "2", "[S]\r\nk=2\r\nk =1"},
      {"[S]\r\nkey=1", "S", "k", "2", "[S]\r\nk=2\r\nkey=1"},
      {"  [S]  \r\n\tk=1", "S", "k", "2", "  [S]  \r\nk=2"},
      {"[S]\r\nk=1\r\nk=1", "S", "k", "2", "[S]\r\nk=2\r\nk=1"},
      // Removing an entry.
      {"[S]\r\nk=1\r\na=2", "S", "k", "", "[S]\r\na=2"},
      {"[S]\r\nK=1\r\n", "S", "k", "", "[S]"},
      // Removing a section: its header and lines up to an empty line, the next header or the end.
      {"[A]\r\nx=1\r\n[S]\r\ny=2\r\nz=3", "S", "", "", "[A]\r\nx=1"},
      {"[A]\r\nx=1\r\n\r\n[S]\r\ny=2", "S", "", "", "[A]\r\nx=1\r\n"},
      {"[S]\r\ny=2\r\n[B]\r\nb=1", "s", "", "", "[B]\r\nb=1"},
      {"[S]\r\ny=2\r\n  \r\nfree text\r\n", "S", "", "", "  \r\nfree text"},
      {"[\xC3\x84rger]\r\n\xC3\x96l=1", "\xC3\xA4rger", "\xC3\xB6l", "2", "[\xC3\x84rger]\r\n\xC3\xB6l=2"},
      {"[S]\r\nk=1", "S", "k", "\xE6\x97\xA5\xE6\x9C\xAC", "[S]\r\nk=\xE6\x97\xA5\xE6\x9C\xAC"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    SetIniTextValue(text, c.section, c.key, c.value);
    EXPECT_EQ(text, c.result) << c.text << " / [" << c.section << "] " << c.key << "=" << c.value;
  }
}

TEST(SetIniTextValue, RemovingWhatIsMissingChangesNothing) {
  struct Case { std::string text; std::string section; std::string key; };
  const Case cases[] = {
      {"[S]\r\na=2\r\n", "S", "k"},
      {"[S]\r\na=2\r\n", "T", "k"},
      {"[A]\r\nk=1\r\n[S]\r\n", "S", "k"},
      {"[S]\r\na=2\r\n\r\n", "T", ""},
      {"", "S", ""},
      {"", "S", "k"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    SetIniTextValue(text, c.section, c.key, "");
    EXPECT_EQ(text, c.text);
  }
}

TEST(IniText, WhatIsSetReadsBack) {
  std::string text = "; settings\r\n[View]\r\nZoom=3\r\n\r\n[Risk]\r\nColumns=5";
  SetIniTextValue(text, "view", "Width", "120");
  SetIniTextValue(text, "Risk", "columns", "7");
  SetIniTextValue(text, "Module", "Name", "Gr\xC3\xB6\xC3\x9F" "e");
  EXPECT_EQ(GetIniTextValue(text, "VIEW", "width", ""), "120");
  EXPECT_EQ(GetIniTextValue(text, "View", "Zoom", ""), "3");
  EXPECT_EQ(GetIniTextValue(text, "risk", "Columns", ""), "7");
  EXPECT_EQ(GetIniTextValue(text, "module", "name", ""), "Gr\xC3\xB6\xC3\x9F" "e");
  EXPECT_EQ(GetIniTextValue(text, "", "settings", "none"), "none");

  SetIniTextValue(text, "View", "Zoom", "");
  EXPECT_EQ(GetIniTextValue(text, "View", "Zoom", "gone"), "gone");
  EXPECT_EQ(GetIniTextValue(text, "View", "Width", ""), "120");
  SetIniTextValue(text, "Risk", "", "");
  EXPECT_EQ(GetIniTextValue(text, "Risk", "Columns", "gone"), "gone");
  EXPECT_EQ(text, "; settings\r\n[View]\r\nWidth=120\r\n\r\n[Module]\r\nName=Gr\xC3\xB6\xC3\x9F" "e");
}

}  // namespace

}  // namespace quel
