/*
 * Checks the text form of a profile purely in memory. Parse splits a text into sections of typed
 * values, "i:" for integers, "s:" for escaped strings and "b:" for hex bytes, and holds on to
 * lines it cannot read; Set, Find and the Remove methods then work by name without regard to case,
 * and Serialize gives the text back. The rule behind most tests is that a load and save must not
 * destroy what another program or a person wrote into the file.
 */
#include "platform/profile/profile_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {

namespace {

using BinaryValue = std::vector<unsigned char>;
using Names = std::vector<std::string>;

// Only the first "=" splits a line, so "a=b" needs no escape in a value, while the line feed is
// written as backslash and n to keep the value on one line.
TEST(ProfileDocument, WritesReadableTypedLines) {
  ProfileDocument document;
  document.Set("Options", "Count", 5);
  document.Set("Options", "Title", std::string("a=b\nc"));
  document.Set("WindowPositions\\Main", "Placement", BinaryValue{0x0a, 0xff});
  EXPECT_EQ(document.Serialize(),
            "[Options]\n"
            "Count=i:5\n"
            "Title=s:a=b\\nc\n"
            "\n"
            "[WindowPositions\\Main]\n"
            "Placement=b:0aff\n");
}

// The bad lines fail for different reasons: an unknown type, letters after the digits, an odd
// number of hex digits, a lone backslash at the end. "[]" and the name with an empty middle part
// still end the section before them, so Hidden does not turn up among the keys of Options.
TEST(ProfileDocument, LinesItDoesNotUnderstandAreKeptVerbatimInTheirPlace) {
  const std::string text =
      "; written by hand\n"
      "orphan=i:1\n"
      "\n"
      "[Options]\n"
      "Count=i:5\n"
      "no equals sign here\n"
      "Bad=x:unknown type\n"
      "BadInt=i:12abc\n"
      "BadHex=b:abc\n"
      "BadEscape=s:tail\\\n"
      "   \n"
      "# a comment=with equals\n"
      "Name=s:kept\n"
      "\n"
      "[]\n"
      "Hidden=i:3\n"
      "\n"
      "[A\\\\B]\n"
      "also hidden\n";
  const ProfileDocument document = ProfileDocument::Parse(text);
  EXPECT_EQ(document.Serialize(), text);
  EXPECT_EQ(document.Keys("Options"), (Names{"Count", "Name"}));
  EXPECT_EQ(document.Find("Options", "Bad"), nullptr);
  EXPECT_EQ(document.Find("Options", "BadInt"), nullptr);
  // Sections with names that cannot be addressed are not found, but kept.
  EXPECT_EQ(document.SubSections(""), (Names{"Options"}));
}

TEST(ProfileDocument, ValuesBeforeTheFirstHeaderBelongToTheTopLevel) {
  ProfileDocument document = ProfileDocument::Parse("; note\nVersion=s:8.7.0011\n\n[Shutdown]\nOK=i:1\n");
  ASSERT_NE(document.Find("", "version"), nullptr);
  EXPECT_EQ(std::get<std::string>(*document.Find("", "Version")), "8.7.0011");
  EXPECT_EQ(document.Keys(""), (Names{"Version"}));
  document.Set("", "Version", std::string("8.7.0012"));
  document.Set("", "Other", 3);
  EXPECT_EQ(document.Serialize(), "; note\nVersion=s:8.7.0012\nOther=i:3\n\n[Shutdown]\nOK=i:1\n");
  // A new top-level value of an empty file goes before every section.
  ProfileDocument fresh;
  // The top level has no header of its own. Written after [Network], Version would read back as a
  // value of Network, so it has to go in front.
  fresh.Set("Network", "Exe_Path", std::string("/opt"));
  fresh.Set("", "Version", std::string("8"));
  EXPECT_EQ(fresh.Serialize(), "Version=s:8\n\n[Network]\nExe_Path=s:/opt\n");
  EXPECT_EQ(ProfileDocument::Parse(fresh.Serialize()).Serialize(), fresh.Serialize());
}

// Count is changed where it stands, and New goes to the end of the section, behind the broken
// line.
TEST(ProfileDocument, ChangingAFileWithGarbageKeepsTheGarbage) {
  ProfileDocument document = ProfileDocument::Parse("[Options]\nbroken line\nCount=i:1\n");
  document.Set("Options", "Count", 2);
  document.Set("Options", "New", std::string("x"));
  EXPECT_EQ(document.Serialize(), "[Options]\nbroken line\nCount=i:2\nNew=s:x\n");
  document.RemoveValue("Options", "Count");
  EXPECT_EQ(document.Serialize(), "[Options]\nbroken line\nNew=s:x\n");
}

// If the CR stayed on the line, "i:1" would no longer be a whole integer and x would not be found.
TEST(ProfileDocument, ReadsFilesWithCarriageReturnsAndWithoutAFinalLineFeed) {
  const ProfileDocument document = ProfileDocument::Parse("[A]\r\nx=i:1\r\ny=s:two");
  ASSERT_NE(document.Find("a", "X"), nullptr);
  EXPECT_EQ(std::get<int>(*document.Find("a", "X")), 1);
  EXPECT_EQ(std::get<std::string>(*document.Find("A", "y")), "two");
}

// In a CR LF file one CR belongs to the line break and a further one is content; in an LF file
// every CR is content. "[x]" followed by such a CR is thus a kept line of section A, and the x=i:1
// after it is a value of A.
TEST(ProfileDocument, CarriageReturnsOfKeptLinesSurviveEverySave) {
  // A kept line ending in CR, and a "[x]" line with a CR (not a header),
  // in files of either line break: byte for byte through two saves.
  const std::string texts[] = {
      "[A]\r\nkept line\r\r\n[x]\r\r\nx=i:1\r\n",
      "[A]\nkept line\r\n[x]\r\nx=i:1\n",
      "; note\r\r\n\r\n[A]\r\nx=i:1\r\n",
  };
  for (const std::string& text : texts) {
    const ProfileDocument once = ProfileDocument::Parse(text);
    EXPECT_EQ(once.Serialize(), text);
    const ProfileDocument twice = ProfileDocument::Parse(once.Serialize());
    EXPECT_EQ(twice.Serialize(), text);
    EXPECT_EQ(twice.SubSections(""), (Names{"A"}));
    ASSERT_NE(twice.Find("A", "x"), nullptr);
  }
}

// Less is asked here than byte for byte: the first save may settle on one reading of the CRs, but
// saving its result again must change nothing.
TEST(ProfileDocument, WhatASaveWritesReadsBackAsTheSameDocument) {
  // Texts whose CRs could be read either as line ends or as line content.
  const std::string texts[] = {"\r", "\r\r", "note\r", "a\r\nb\r", "; x\r\n[A]\r\n\n[]\r\r\n\r\n[B]\r\n",
                               "[A]\r\nx=i:1\n"};
  for (const std::string& text : texts) {
    const std::string once = ProfileDocument::Parse(text).Serialize();
    EXPECT_EQ(ProfileDocument::Parse(once).Serialize(), once) << text;
  }
}

// The second header [a] joins the first [A], whose spelling and place stay. X=i:2 overwrites x
// where it stands, and the new key z goes to the end.
TEST(ProfileDocument, RepeatedNamesMerge) {
  const ProfileDocument document = ProfileDocument::Parse("[A]\nx=i:1\ny=i:1\n[a]\nX=i:2\nz=i:3\n");
  EXPECT_EQ(std::get<int>(*document.Find("A", "x")), 2);  // the later value wins
  EXPECT_EQ(document.Keys("A"), (Names{"x", "y", "z"}));
  EXPECT_EQ(document.Serialize(), "[A]\nx=i:2\ny=i:1\nz=i:3\n");
}

// Names are compared part by part, so "Options" reaches "Options\Colours\Bars" but not "Options2",
// which a plain prefix test would also remove. Colours holds no value of its own and exists only
// through Bars.
TEST(ProfileDocument, SectionTreesAreMatchedByWholePartsWithoutRegardToCase) {
  ProfileDocument document;
  for (const char* section : {"Options", "Options\\ShortMonthNames", "OPTIONS\\Colours\\Bars", "Options2", "Other"}) {
    document.Set(section, "v", 1);
  }
  EXPECT_EQ(document.SubSections(""), (Names{"Options", "Options2", "Other"}));
  EXPECT_EQ(document.SubSections("options"), (Names{"ShortMonthNames", "Colours"}));
  EXPECT_EQ(document.SubSections("Options\\colours"), (Names{"Bars"}));
  EXPECT_TRUE(document.HasSection("options\\COLOURS"));  // implied by its child
  EXPECT_FALSE(document.HasSection("Option"));

  EXPECT_TRUE(document.RemoveSectionTree("options"));
  EXPECT_EQ(document.SubSections(""), (Names{"Options2", "Other"}));
  EXPECT_FALSE(document.RemoveSectionTree("Options"));
}

// Parts are separated by single backslashes, none may be empty, and control characters are
// refused; brackets and non-ASCII letters are fine. The empty name is invalid here although Set
// and Find take it for the top level.
TEST(ProfileDocument, ValidSectionNames) {
  for (const char* name : {"Options", "WindowPositions\\Main", "A b\\[c]", "日本"}) {
    EXPECT_TRUE(IsValidProfileSectionName(name)) << name;
  }
  for (const char* name : {"", "\\", "\\A", "A\\", "A\\\\B", "A\nB", "A\tB"}) {
    EXPECT_FALSE(IsValidProfileSectionName(name)) << name;
  }
}

}  // namespace

}  // namespace quel
