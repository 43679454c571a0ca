/*
 * Pins down the stored form and the reading rules of CValueArchive, of view class records and of
 * the LOGFONT text. A CValueArchive is attached to a storing or a loading CArchive, and the same
 * exchange calls then write or read. Stored values are texts without names or types, so reads must
 * come in the order of the writes. The CArchive carries the read position and the count of failed
 * checkpoints, while the CValueArchive remembers surplus section values from one attachment to the
 * next.
 */
#include "platform/value_archive.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/archive_test_support.h"

namespace quel {

namespace {

using Texts = std::vector<std::string>;

TEST(ValueArchive, PlainValuesAreStoredAsTextsAndReadBack) {
  CArchive out = CArchive::ForStoring();
  CValueArchive writer;
  writer.Attach(out);
  EXPECT_TRUE(writer.IsStoring());
  int minInt = INT_MIN, zero = 0;
  std::int32_t maxLong = INT_MAX;
  std::uint16_t word = 65535;
  // Doubles are stored with six decimals, so these values show the loss: 1.23456789 becomes
  // "1.234568", and -0.0000004 becomes "-0.000000" with its sign kept.
  double tenth = 0.1, minusTwoAndHalf = -2.5, many = 1.23456789, big = 123456789012.0, small = -0.0000004;
  // The literal is split because a hex escape takes every hex digit after it: without the break,
  // the "e" would be read as part of \x9F.
  std::string empty, text = "Gr\xC3\xBC\xC3\x9F" "e 1,5";
  writer.SerializeInt(minInt);
  writer.SerializeInt(zero);
  writer.SerializeLong(maxLong);
  writer.SerializeWord(word);
  writer.SerializeDouble(tenth);
  writer.SerializeDouble(minusTwoAndHalf);
  writer.SerializeDouble(many);
  writer.SerializeDouble(big);
  writer.SerializeDouble(small);
  writer.SerializeString(empty);
  writer.SerializeString(text);

  EXPECT_EQ(AllTexts(out.GetBuffer()),
            (Texts{"-2147483648", "0", "2147483647", "65535", "0.100000", "-2.500000", "1.234568",
                   "123456789012.000000", "-0.000000", "", text}));
  // The empty text and "0.100000" in their exact bytes.
  EXPECT_NE(out.GetBuffer().find(Bytes({0xFF, 0xFE, 0xFF, 0x00})), std::string::npos);

  CArchive in = CArchive::ForLoading(out.GetBuffer());
  CValueArchive reader;
  reader.Attach(in);
  EXPECT_TRUE(reader.IsLoading());
  int a = 1, b = 1;
  std::int32_t c = 1;
  std::uint16_t d = 1;
  // The presets differ from the stored values. In particular i starts at 1 and s at "x", so
  // reading back a zero and an empty text proves that the variables were really assigned.
  double e = 0, f = 0, g = 0, h = 0, i = 1;
  std::string s = "x", t;
  reader.SerializeInt(a);
  reader.SerializeInt(b);
  reader.SerializeLong(c);
  reader.SerializeWord(d);
  reader.SerializeDouble(e);
  reader.SerializeDouble(f);
  reader.SerializeDouble(g);
  reader.SerializeDouble(h);
  reader.SerializeDouble(i);
  reader.SerializeString(s);
  reader.SerializeString(t);
  EXPECT_EQ(a, INT_MIN);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, INT_MAX);
  EXPECT_EQ(d, 65535);
  EXPECT_EQ(e, 0.1);
  EXPECT_EQ(f, -2.5);
  EXPECT_EQ(g, 1.234568);
  EXPECT_EQ(h, 123456789012.0);
  // The text "-0.000000" may read back as negative zero, which compares equal to 0.0.
  EXPECT_EQ(i, 0.0);
  EXPECT_EQ(s, "");
  EXPECT_EQ(t, text);
  EXPECT_TRUE(in.AtEnd());
}

// A section is one list whose first element is its name, followed by the values as texts. The same
// calls in the same order must be made for storing and loading, since nothing in the list tells
// which type an element had.
TEST(ValueArchive, EverySectionValueTypeRoundTripsWithItsText) {
  CArchive out = CArchive::ForStoring();
  CValueArchive writer;
  writer.Attach(out);
  int i = -7;
  std::int32_t l = 123456;
  // Both variables hold the same bits but are stored differently: SectionDWord writes the signed
  // form "-1", SectionUInt writes "4294967295". Each must still read its own form back to
  // 0xFFFFFFFF.
  std::uint32_t dw = 0xFFFFFFFF, u = 0xFFFFFFFF;
  std::uint8_t by = 255;
  std::uint16_t w = 65535;
  std::int64_t i64 = std::numeric_limits<std::int64_t>::min();
  double dbl = -2.5;
  std::string str = "text";
  EXPECT_TRUE(writer.BeginSection("Types"));
  EXPECT_TRUE(writer.SectionInt(i));
  EXPECT_TRUE(writer.SectionLong(l));
  EXPECT_TRUE(writer.SectionDWord(dw));
  EXPECT_TRUE(writer.SectionByte(by));
  EXPECT_TRUE(writer.SectionWord(w));
  EXPECT_TRUE(writer.SectionUInt(u));
  EXPECT_TRUE(writer.SectionInt64(i64));
  EXPECT_TRUE(writer.SectionDouble(dbl));
  EXPECT_TRUE(writer.SectionString(str));
  writer.EndSection();
  EXPECT_EQ(out.GetBuffer(), ArchiveList({"Types", "-7", "123456", "-1", "255", "65535", "4294967295",
                                          "-9223372036854775808", "-2.500000", "text"}));

  CArchive in = CArchive::ForLoading(out.GetBuffer());
  CValueArchive reader;
  reader.Attach(in);
  int i2 = 0;
  std::int32_t l2 = 0;
  std::uint32_t dw2 = 0, u2 = 0;
  std::uint8_t by2 = 0;
  std::uint16_t w2 = 0;
  std::int64_t i642 = 0;
  double dbl2 = 0;
  std::string str2;
  // The name passed when loading is not compared with the stored one, so a wrong name still opens
  // the next section and returns true.
  EXPECT_TRUE(reader.BeginSection("anything: sections are read by position"));
  EXPECT_TRUE(reader.SectionInt(i2));
  EXPECT_TRUE(reader.SectionLong(l2));
  EXPECT_TRUE(reader.SectionDWord(dw2));
  EXPECT_TRUE(reader.SectionByte(by2));
  EXPECT_TRUE(reader.SectionWord(w2));
  EXPECT_TRUE(reader.SectionUInt(u2));
  EXPECT_TRUE(reader.SectionInt64(i642));
  EXPECT_TRUE(reader.SectionDouble(dbl2));
  EXPECT_TRUE(reader.SectionString(str2));
  reader.EndSection();
  EXPECT_EQ(i2, i);
  EXPECT_EQ(l2, l);
  EXPECT_EQ(dw2, dw);
  EXPECT_EQ(by2, by);
  EXPECT_EQ(w2, w);
  EXPECT_EQ(u2, u);
  EXPECT_EQ(i642, i64);
  EXPECT_EQ(dbl2, dbl);
  EXPECT_EQ(str2, str);
}

// Reads one element text with the given exchange into a preset variable.
template <typename T, typename Exchange>
T ReadElement(const std::string& text, T preset, Exchange exchange) {
  // The list holds a section name and one element, so the single exchange reads exactly the given
  // text. The preset is passed by value, changed through the member pointer and returned, which
  // lets a caller tell an assigned 0 from an untouched variable.
  CArchive in = CArchive::ForLoading(ArchiveList({"S", text}));
  CValueArchive reader;
  reader.Attach(in);
  reader.BeginSection("S");
  // The exchange reports whether an element was present, not whether it was a number: "abc" also
  // returns true.
  EXPECT_TRUE((reader.*exchange)(preset));
  return preset;
}

TEST(ValueArchive, ElementTextsConvertLikeTheCRuntimeWithoutItsLocale) {
  // Narrow types keep the low bits of the number: 300 - 256 = 44, and -1 becomes 255.
  EXPECT_EQ(ReadElement<std::uint8_t>("300", 1, &CValueArchive::SectionByte), 44);
  EXPECT_EQ(ReadElement<std::uint8_t>("-1", 1, &CValueArchive::SectionByte), 255);
  EXPECT_EQ(ReadElement<std::uint16_t>("70000", 1, &CValueArchive::SectionWord), 70000 & 0xFFFF);
  // An element that is present but has no leading number gives 0, not the preset 5. Defaults
  // survive only when the element is missing.
  EXPECT_EQ(ReadElement<int>("abc", 5, &CValueArchive::SectionInt), 0);
  EXPECT_EQ(ReadElement<int>("", 5, &CValueArchive::SectionInt), 0);
  // Leading blanks are skipped and reading stops at the first character that is not a digit, so "
  // -12xyz" gives -12.
  EXPECT_EQ(ReadElement<int>("  -12xyz", 5, &CValueArchive::SectionInt), -12);
  // An int too large for its type stops at INT_MAX, unlike bytes and words, which wrap.
  EXPECT_EQ(ReadElement<int>("99999999999", 5, &CValueArchive::SectionInt), INT_MAX);
  EXPECT_EQ(ReadElement<std::uint32_t>("4294967295", 5, &CValueArchive::SectionDWord), 0xFFFFFFFFu);
  EXPECT_EQ(ReadElement<std::uint32_t>("-1", 5, &CValueArchive::SectionUInt), 0xFFFFFFFFu);
  EXPECT_EQ(ReadElement<std::int64_t>("9223372036854775807", 5, &CValueArchive::SectionInt64),
            std::numeric_limits<std::int64_t>::max());
  // The point is the only decimal symbol, whatever the user's locale.
  EXPECT_EQ(ReadElement<double>("1,5", 9, &CValueArchive::SectionDouble), 1.0);
  EXPECT_EQ(ReadElement<double>("2.75", 9, &CValueArchive::SectionDouble), 2.75);
  EXPECT_EQ(ReadElement<double>("x", 9, &CValueArchive::SectionDouble), 0.0);

  // Outside a section a word wraps in the same way: 70001 - 65536 = 4465.
  CArchive in = CArchive::ForLoading(ArchiveText("70001"));
  CValueArchive reader;
  reader.Attach(in);
  std::uint16_t word = 0;
  reader.SerializeWord(word);
  EXPECT_EQ(word, 70001 & 0xFFFF);
}

// A section of five integers followed by a plain text.
std::string FiveValuesThenText() {
  CArchive out = CArchive::ForStoring();
  CValueArchive writer;
  writer.Attach(out);
  writer.BeginSection("Five");
  for (int value = 1; value <= 5; ++value) writer.SectionInt(value);
  writer.EndSection();
  std::string after = "after";
  writer.SerializeString(after);
  return out.TakeBuffer();
}

TEST(ValueArchive, AReaderAskingForMoreValuesKeepsItsDefaultsForTheMissingOnes) {
  CArchive in = CArchive::ForLoading(FiveValuesThenText());
  CValueArchive reader;
  reader.Attach(in);
  std::vector<int> values = {101, 102, 103, 104, 105, 106, 107};
  reader.BeginSection("Five");
  // Indexes 0 to 4 find stored values and return true. Indexes 5 and 6 return false and must leave
  // 106 and 107 untouched.
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(reader.SectionInt(values[i]), i < 5) << i;
  reader.EndSection();
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 106, 107}));
  std::string after;
  reader.SerializeString(after);
  EXPECT_EQ(after, "after");
}

// Two of the five stored values are never asked for. EndSection must still pass over them, or the
// next plain read would return "4" instead of "after".
TEST(ValueArchive, AReaderAskingForFewerValuesIgnoresTheRest) {
  CArchive in = CArchive::ForLoading(FiveValuesThenText());
  CValueArchive reader;
  reader.Attach(in);
  std::vector<int> values = {0, 0, 0};
  reader.BeginSection("Five");
  for (int& value : values) EXPECT_TRUE(reader.SectionInt(value));
  reader.EndSection();
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
  std::string after;
  reader.SerializeString(after);
  EXPECT_EQ(after, "after");
}

// Loading takes three of five values, and the other two stay in the CValueArchive under their
// section. Storing through the same object appends them after the new values, so an older program
// does not drop data it does not understand. A fresh CValueArchive would have nothing to append.
TEST(ValueArchive, ValuesANewerProgramAddedSurviveLoadingAndSaving) {
  CArchive in = CArchive::ForLoading(ArchiveList({"Options", "1", "2", "3", "future 4", "future 5"}));
  CValueArchive document;
  document.Attach(in);
  std::vector<int> values = {0, 0, 0};
  document.BeginSection("Options");
  for (int& value : values) document.SectionInt(value);
  document.EndSection();

  // The second save must give the same bytes as the first: writing the remembered values neither
  // uses them up nor adds them twice.
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE(save);
    CArchive out = CArchive::ForStoring();
    // Attaching again turns the same object from loading to storing without forgetting the surplus
    // values.
    document.Attach(out);
    values = {10, 20, 30};
    document.BeginSection("Options");
    for (int& value : values) document.SectionInt(value);
    document.EndSection();
    EXPECT_EQ(out.GetBuffer(), ArchiveList({"Options", "10", "20", "30", "future 4", "future 5"}));
  }
}

// The second section is shorter than the first on purpose. If values just stored counted as
// surplus of an earlier "Filter", the second list would end in "3" and "4".
TEST(ValueArchive, SectionsOfOneNameStoredInOnePassDoNotShareValues) {
  CArchive out = CArchive::ForStoring();
  CValueArchive writer;
  writer.Attach(out);
  std::vector<int> first = {1, 2, 3, 4};
  std::vector<int> second = {7, 8};
  writer.BeginSection("Filter");
  for (int& value : first) writer.SectionInt(value);
  writer.EndSection();
  writer.BeginSection("Filter");
  for (int& value : second) writer.SectionInt(value);
  writer.EndSection();
  EXPECT_EQ(out.GetBuffer(), ArchiveList({"Filter", "1", "2", "3", "4"}) + ArchiveList({"Filter", "7", "8"}));
}

// Sections sharing a name are told apart by their order: the first "Filter" stored gets back
// "extra A", the second "extra B1" and "extra B2". Saving must therefore visit them in the order
// of loading.
TEST(ValueArchive, SectionsOfOneNameKeepTheirOwnExtraValuesOnSaving) {
  CArchive in = CArchive::ForLoading(ArchiveList({"Filter", "1", "extra A"}) +
                                     ArchiveList({"Filter", "2", "extra B1", "extra B2"}));
  CValueArchive document;
  document.Attach(in);
  for (int k = 0; k < 2; ++k) {
    int value = 0;
    document.BeginSection("Filter");
    document.SectionInt(value);
    document.EndSection();
  }
  CArchive out = CArchive::ForStoring();
  document.Attach(out);
  for (int value : {7, 8}) {
    document.BeginSection("Filter");
    document.SectionInt(value);
    document.EndSection();
  }
  EXPECT_EQ(out.GetBuffer(), ArchiveList({"Filter", "7", "extra A"}) +
                                 ArchiveList({"Filter", "8", "extra B1", "extra B2"}));
}

// A cut section behaves like one with fewer values: 1 and 2 are read, the third call returns false
// and c keeps -1. EndSection does not throw either, so LastSectionCut is what tells a damaged
// section from a merely shorter one.
TEST(ValueArchive, AStreamEndingInsideASectionKeepsWhatWasRead) {
  // The count promises four elements; the data ends in the middle of the third.
  const std::string whole = ArchiveList({"Short", "1", "2", "3"});
  const std::string cut = whole.substr(0, whole.size() - 5);
  CArchive in = CArchive::ForLoading(cut);
  CValueArchive reader;
  reader.Attach(in);
  int a = -1, b = -1, c = -1;
  EXPECT_TRUE(reader.BeginSection("Short"));
  EXPECT_TRUE(reader.SectionInt(a));
  EXPECT_TRUE(reader.SectionInt(b));
  EXPECT_FALSE(reader.SectionInt(c));
  reader.EndSection();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, -1);
  // Readers that must not go on with defaults can tell.
  EXPECT_TRUE(reader.LastSectionCut());
  // Outside a section the end of the stream ends the reading.
  int d = 0;
  EXPECT_THROW(reader.SerializeInt(d), CArchiveException);
}

TEST(ValueArchive, AStreamEndingInAPlainExchangeThrowsEndOfFile) {
  const std::string whole = ArchiveText("12345");
  // Each shorter length is tried, from an empty stream up to one byte less than the whole, so the
  // end falls once at every position in the text's header and characters.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    CArchive in = CArchive::ForLoading(whole.substr(0, cut), "cut.plan");
    CValueArchive reader;
    reader.Attach(in);
    int value = 9;
    try {
      reader.SerializeInt(value);
      // Reached only if the read did not throw; the message names the length that slipped through.
      ADD_FAILURE() << cut;
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    // The variable is assigned only after a complete read, so a failed one leaves the preset 9.
    EXPECT_EQ(value, 9);
  }
}

// Calling in the wrong order throws std::logic_error, which keeps it apart from the
// CArchiveException of damaged data. Attach must come before an exchange, and BeginSection before
// a section value.
TEST(ValueArchive, MisuseIsAProgrammingErrorNotSilentLoss) {
  CValueArchive unattached;
  int value = 0;
  EXPECT_THROW(unattached.SerializeInt(value), std::logic_error);
  CArchive out = CArchive::ForStoring();
  CValueArchive writer;
  writer.Attach(out);
  EXPECT_THROW(writer.SectionInt(value), std::logic_error);
}

TEST(ValueArchiveCheckpoint, StoringWritesTheMarker) {
  CArchive out = CArchive::ForStoring();
  CValueArchive writer;
  writer.Attach(out);
  // Neither the name nor the number reaches the stream; they serve only the message shown when a
  // later load finds another marker.
  writer.Checkpoint("sort", 222);
  EXPECT_EQ(out.GetBuffer(), ArchiveText("abcdef"));
}

// The stream alternates markers and values. A checkpoint consumes one text whether it matches or
// not, so 41, 42 and 43 still arrive in their places. Three of the four markers are wrong, but
// only the first, at "sort" 222, is shown.
TEST(ValueArchiveCheckpoint, AWrongMarkerIsReportedOnceAndReadingGoesOn) {
  PromptedContext prompted;
  const std::string bytes = ArchiveText("abcdeg") + ArchiveText("41") + ArchiveText("abcdef") +
                            ArchiveText("xyz") + ArchiveText("42") + ArchiveText("nope") + ArchiveText("43");
  CArchive in = CArchive::ForLoading(bytes, "plan.plan");
  in.SetContext(&prompted.Context());
  CValueArchive reader;
  reader.Attach(in);
  int a = 0, b = 0, c = 0;
  reader.Checkpoint("sort", 222);
  reader.SerializeInt(a);
  reader.Checkpoint("sort", 223);  // right
  reader.Checkpoint("sort", 224);
  reader.SerializeInt(b);
  // A second value archive on the same stream: still the same load.
  CValueArchive local;
  local.Attach(in);
  local.Checkpoint("view", 7);
  local.SerializeInt(c);
  EXPECT_EQ(a, 41);
  EXPECT_EQ(b, 42);
  EXPECT_EQ(c, 43);
  EXPECT_EQ(prompted.ShownTexts(), Texts{"Check failed whilst loading in file sort, line 222"});
  EXPECT_EQ(in.GetCheckFailureCount(), 3);
}

TEST(ValueArchiveCheckpoint, EachLoadReportsItsOwnFirstFailure) {
  PromptedContext prompted;
  for (int load = 0; load < 2; ++load) {
    // A new CArchive for each round starts a new load, so a shared context does not silence the
    // second message. The numbers 10 and 11 tell the two apart.
    CArchive in = CArchive::ForLoading(ArchiveText("abcdeg"));
    in.SetContext(&prompted.Context());
    CValueArchive reader;
    reader.Attach(in);
    reader.Checkpoint("calendars", 10 + load);
  }
  EXPECT_EQ(prompted.ShownTexts(), (Texts{"Check failed whilst loading in file calendars, line 10",
                                          "Check failed whilst loading in file calendars, line 11"}));
}

TEST(ValueArchiveCheckpoint, WithoutAnApplicationTheFailureIsOnlyCounted) {
  // The marker is compared with its letter case, so capitals count as a failure. With no context
  // set there is nowhere to show a message, and reading simply continues.
  CArchive in = CArchive::ForLoading(ArchiveText("ABCDEF"));
  CValueArchive reader;
  reader.Attach(in);
  reader.Checkpoint("sort", 1);
  EXPECT_EQ(in.GetCheckFailureCount(), 1);
}

// A view class record followed by its block and a text after it.
std::string ViewRecord(int kind, int length, const std::string& block) {
  return ArchiveText(std::to_string(kind)) + ArchiveText(std::to_string(length)) + block + ArchiveText("next");
}

TEST(ViewClassRecord, KnownKindsNameTheirViewClass) {
  const std::vector<std::pair<int, StoredViewKind>> kinds = {{0, StoredViewKind::Barchart},
                                                             {1, StoredViewKind::ResourceGraph},
                                                             {2, StoredViewKind::ResourceSheet},
                                                             {3, StoredViewKind::Pert}};
  for (const auto& [code, expected] : kinds) {
    SCOPED_TRACE(code);
    PromptedContext prompted;
    const std::string record = ViewRecord(code, 4, "abcd");
    CArchive in = CArchive::ForLoading(record);
    in.SetContext(&prompted.Context());
    StoredViewKind kind = StoredViewKind::Barchart;
    EXPECT_TRUE(ReadViewClassRecord(in, kind));
    EXPECT_EQ(kind, expected);
    // The block is left for the view to read.
    EXPECT_EQ(in.ReadBytes(4), "abcd");
    EXPECT_TRUE(prompted.ShownTexts().empty());
  }
}

TEST(ViewClassRecord, AnUnknownKindIsReportedAndItsBlockSkippedExactly) {
  PromptedContext prompted;
  // The skip must cover all 120 bytes and no more: one byte off and "next" could not be read as a
  // text.
  CArchive in = CArchive::ForLoading(ViewRecord(7, 120, std::string(120, '\xFF')));
  in.SetContext(&prompted.Context());
  StoredViewKind kind = StoredViewKind::Pert;
  EXPECT_FALSE(ReadViewClassRecord(in, kind));
  EXPECT_EQ(prompted.ShownTexts(), Texts{"A view is being retrieved that is unknown. It will be ignored."});
  EXPECT_EQ(in.ReadString(), "next");
  EXPECT_TRUE(in.AtEnd());
}

TEST(ViewClassRecord, ADamagedBlockLengthIsAReadErrorNotAnOverrun) {
  for (const int code : {9, 0}) {
    // Exactly 120 bytes follow the length, so 121 is the smallest length that is too large; -1 and
    // INT_MAX cover the ends of the int range.
    for (const int length : {-1, 121, INT_MAX}) {
      SCOPED_TRACE(std::to_string(code) + " " + std::to_string(length));
      PromptedContext prompted;
      CArchive in =
          CArchive::ForLoading(ArchiveText(std::to_string(code)) + ArchiveText(std::to_string(length)) + std::string(120, 'x'));
      in.SetContext(&prompted.Context());
      StoredViewKind kind = StoredViewKind::Barchart;
      EXPECT_THROW(ReadViewClassRecord(in, kind), CArchiveException);
      // Even for the unknown code 9 no message appears: the bad length ends the read before the
      // kind is reported.
      EXPECT_TRUE(prompted.ShownTexts().empty());
    }
  }
}

TEST(ViewClassRecord, TheBlockLengthIsGivenForAKnownKind) {
  CArchive in = CArchive::ForLoading(ViewRecord(2, 4, "abcd"));
  StoredViewKind kind = StoredViewKind::Barchart;
  int length = -1;
  // This overload also hands out the block length, so the caller knows how many bytes belong to
  // the view.
  EXPECT_TRUE(ReadViewClassRecord(in, kind, length));
  EXPECT_EQ(kind, StoredViewKind::ResourceSheet);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(in.ReadBytes(4), "abcd");
}

TEST(LogFontText, ARegularArialFont) {
  LOGFONT font;
  font.lfHeight = -13;
  font.lfWeight = 400;
  font.lfFaceName = "Arial";
  // The fourteen fields stand in alphabetical order of their names after the "lf", each closed by
  // a bar, with "#" at the end. Height is fifth and weight thirteenth.
  EXPECT_EQ(LogFontToText(font), "0|0|0|Arial|-13|0|0|0|0|0|0|0|400|0|#");
  EXPECT_EQ(TextToLogFont("0|0|0|Arial|-13|0|0|0|0|0|0|0|400|0|#"), font);
}

// Each field gets a value matching its position, with the face name fourth and the height
// negative, so two swapped fields would change the text.
TEST(LogFontText, EveryFieldHasItsOwnPlace) {
  LOGFONT font;
  font.lfCharSet = 1;
  font.lfClipPrecision = 2;
  font.lfEscapement = 3;
  font.lfFaceName = "Z\xC3\xBCrich Sans";
  font.lfHeight = -5;
  font.lfItalic = 6;
  font.lfOrientation = 7;
  font.lfOutPrecision = 8;
  font.lfPitchAndFamily = 9;
  font.lfQuality = 10;
  font.lfStrikeOut = 11;
  font.lfUnderline = 12;
  font.lfWeight = 13;
  font.lfWidth = 14;
  const std::string text = LogFontToText(font);
  EXPECT_EQ(text, "1|2|3|Z\xC3\xBCrich Sans|-5|6|7|8|9|10|11|12|13|14|#");
  EXPECT_EQ(TextToLogFont(text), font);
}

TEST(LogFontText, ReadingIsTolerant) {
  // Missing fields are 0 or empty; fields after the fourteenth are ignored;
  // byte fields keep their low 8 bits; the face name holds 31 characters.
  EXPECT_EQ(TextToLogFont(""), LOGFONT{});
  const LOGFONT partial = TextToLogFont("300|1|2|Face");
  // 300 does not fit in a byte, and its low 8 bits are 300 - 256 = 44.
  EXPECT_EQ(partial.lfCharSet, 44);
  EXPECT_EQ(partial.lfClipPrecision, 1);
  EXPECT_EQ(partial.lfEscapement, 2);
  EXPECT_EQ(partial.lfFaceName, "Face");
  EXPECT_EQ(partial.lfHeight, 0);
  EXPECT_EQ(partial.lfWidth, 0);
  // 700 and 9 are the thirteenth and fourteenth fields; 99 and 98 lie beyond them and must not
  // shift or overwrite anything.
  const LOGFONT extra = TextToLogFont("0|0|0|F|1|0|0|0|0|0|0|0|700|9|99|98|#");
  EXPECT_EQ(extra.lfWeight, 700);
  EXPECT_EQ(extra.lfWidth, 9);
  const LOGFONT longName = TextToLogFont("0|0|0|" + std::string(40, 'n') + "|");
  EXPECT_EQ(longName.lfFaceName, std::string(31, 'n'));
}

}  // namespace

}  // namespace quel
