/*
 * Checks the bytes that open a native file, how older and damaged headers are classified, which
 * message a wrong type brings up, and the lookups of extension, filter, title and folder by
 * document type. Headers are written to a storing archive whose buffer is then loaded, or put
 * together by hand with FixedBytes where WriteFileHeader would not produce them. What
 * ReadFileHeader returns is the input of CheckFileHeader, which reports through the prompt of a
 * PromptedContext. The last test covers saving to disk, where a file changes only once the archive
 * is committed.
 */
#include "document/files/native/native_file_header.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/string_ids.h"
#include "platform/value_archive.h"
#include "platform/profile/profile.h"
#include "tests/support/archive_test_support.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

using TextList = std::vector<std::string>;

// The UTF-16LE bytes of an ASCII text.
std::string WideAscii(const std::string& text) {
  std::string out;
  // The braces matter: they make a two-character string of the letter and a zero byte, so "1"
  // gives 31 00. Parentheses would ask for that many zero bytes instead.
  for (const char c : text) out += std::string{c, '\0'};
  return out;
}

TEST(NativeFileHeader, APlanFileHeaderIsExactly73KnownBytes) {
  CArchive out = CArchive::ForStoring();
  WriteFileHeader(DocTypePlan, out);
  // The sizes add up as 2 for the mark, 9 for the signature with its zero, 4 for the int32 (E7 03
  // 00 00 is 999) and 2 for the count of five texts, which is 17. Each text then takes 4 bytes
  // plus 2 per character: 26 + 6 + 6 + 6 + 12 = 56, and 17 + 56 = 73. The length byte counts
  // characters, not bytes, so "File Header" has 0x0B.
  const std::string expected = Bytes({0x05, 0x00}) + std::string("QLAW8.00") + Bytes({0x00}) +
                               Bytes({0xE7, 0x03, 0x00, 0x00}) + Bytes({0x05, 0x00}) +
                               Bytes({0xFF, 0xFE, 0xFF, 0x0B}) + WideAscii("File Header") +
                               Bytes({0xFF, 0xFE, 0xFF, 0x01}) + WideAscii("1") +  // kind
                               Bytes({0xFF, 0xFE, 0xFF, 0x01}) + WideAscii("8") +  // format version
                               Bytes({0xFF, 0xFE, 0xFF, 0x01}) + WideAscii("5") +  // document type
                               Bytes({0xFF, 0xFE, 0xFF, 0x04}) + WideAscii("ABCD");
  EXPECT_EQ(expected.size(), 73u);
  EXPECT_EQ(out.GetBuffer(), expected);
}

TEST(NativeFileHeader, EveryWrittenTypeReadsBack) {
  for (const int type : {1, 2, 3, 5, 16, 17, 21, 38}) {
    SCOPED_TRACE(type);
    CArchive out = CArchive::ForStoring();
    WriteFileHeader(type, out);
    // The text behind the header shows that ReadFileHeader stops exactly at the header's end,
    // ready for the content that follows.
    out.WriteString("content");
    CArchive in = CArchive::ForLoading(out.TakeBuffer());
    const NativeFileHeader header = ReadFileHeader(in);
    // The struct lists kind, document type and version, while the file holds kind, version and
    // type. Swapping the two numbers here is an easy mistake.
    EXPECT_EQ(header, (NativeFileHeader{1, type, 8}));
    EXPECT_EQ(in.ReadString(), "content");
  }
}

// The fixed 15 bytes of a header: the mark, a signature and the last int32.
std::string FixedBytes(int mark, const std::string& signature, std::int32_t last) {
  CArchive out = CArchive::ForStoring();
  out.WriteInt16(static_cast<std::int16_t>(mark));
  // Resizing to nine pads a short signature with zeros and leaves a nine-character one without a
  // terminator. The result is 2 + 9 + 4 = 15 bytes whatever the signature.
  std::string nine = signature;
  nine.resize(9, '\0');
  out.WriteBytes(nine);
  out.WriteInt32(last);
  return out.TakeBuffer();
}

TEST(NativeFileHeader, OlderSignaturesAreRecognisedAndTheStreamStaysAtByte11) {
  struct Case {
    std::string signature;
    NativeFileHeader expected;
  };
  // Only "QLAW7.10" gives version 7 here; the 4.x and 5.00 signatures are known but give version
  // 0, and "QLCA2.00" is of kind 2. A signature that differs in case, length or number is unknown
  // and gives type 0 with version -1.
  const std::vector<Case> cases = {
      {"QLAW7.10", {1, 5, 7}},  {"QLAW4.0 ", {1, 5, 0}}, {"QLAW4.00", {1, 5, 0}}, {"QLAW4.20", {1, 5, 0}},
      {"QLAW5.00", {1, 5, 0}},  {"QLCA2.00", {2, 5, 2}}, {"qlaw7.10", {1, 0, -1}}, {"QLAW7.1", {1, 0, -1}},
      {"QLAW9.99", {1, 0, -1}}, {"", {1, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signature);
    CArchive in = CArchive::ForLoading(FixedBytes(5, c.signature, 1234) + "older data");
    EXPECT_EQ(ReadFileHeader(in), c.expected);
    // Position 11 is the mark and the signature, 2 + 9 bytes. The int32 behind them is left unread
    // for whoever loads the older content, and reading it next gives the 1234 that was put there.
    EXPECT_EQ(in.GetPosition(), 11u);
    EXPECT_EQ(in.ReadInt32(), 1234);
  }
  // Nine signature bytes without a terminating zero are still compared as text.
  CArchive in = CArchive::ForLoading(FixedBytes(5, "QLAW7.10X", 0));
  EXPECT_EQ(ReadFileHeader(in), (NativeFileHeader{1, 0, -1}));
}

TEST(NativeFileHeader, MarkSixWithoutTheCurrentFormIsNotValid) {
  // The section behind the fixed bytes is well formed, so the refusal comes from the mark and
  // signature alone. The result is a value-initialised header, unlike the {1, 0, -1} of an unknown
  // signature under mark 5.
  CArchive in = CArchive::ForLoading(FixedBytes(6, "QLAW7.10", 0) + ArchiveList({"File Header", "1", "8", "5"}));
  EXPECT_EQ(ReadFileHeader(in), NativeFileHeader{});
}

TEST(NativeFileHeader, AWrongCheckValueMakesTheHeaderInvalid) {
  // Only the last text differs, "ABCE" for "ABCD". The type and version in front of it are then
  // dropped too, although both were readable.
  CArchive in = CArchive::ForLoading(FixedBytes(5, "QLAW8.00", 999) +
                                     ArchiveList({"File Header", "1", "8", "5", "ABCE"}));
  const NativeFileHeader header = ReadFileHeader(in);
  EXPECT_EQ(header, (NativeFileHeader{1, 0, -1}));
  PromptedContext prompted;
  // The invalid header has type 0, which is not the plan type, so the user sees the message for
  // the expected type and not the general one about an invalid file.
  EXPECT_FALSE(CheckFileHeader(prompted.Context(), header, DocTypePlan));
  EXPECT_EQ(prompted.ShownTexts(), TextList{LoadResString(kStrNotAPlanFile)});
}

TEST(NativeFileHeader, ADamagedSectionLeavesFreshValues) {
  // Only the kind survived: version and type stay unknown.
  CArchive shortSection = CArchive::ForLoading(FixedBytes(5, "QLAW8.00", 999) + ArchiveList({"File Header", "1"}));
  EXPECT_EQ(ReadFileHeader(shortSection), (NativeFileHeader{1, 0, -1}));
  // The section's count promises more than the file holds.
  const std::string whole = FixedBytes(5, "QLAW8.00", 999) + ArchiveList({"File Header", "1", "8", "5", "ABCD"});
  // The last 14 bytes are the 12 of "ABCD" and the two that hold the character of "5". The cut
  // therefore falls inside the document type, after the version has been read, which is why 8
  // survives while the type stays 0.
  CArchive cut = CArchive::ForLoading(whole.substr(0, whole.size() - 14));
  EXPECT_EQ(ReadFileHeader(cut), (NativeFileHeader{1, 0, 8}));
}

TEST(NativeFileHeader, AFileShorterThanTheFixedBytesIsAnEndOfFileError) {
  const std::string fixed = FixedBytes(5, "QLAW8.00", 999);
  // Tries each length from 0 to 14. The failure line is reached only when nothing is thrown, and
  // an exception of another type would escape the handler and fail the test.
  for (std::size_t length = 0; length < fixed.size(); ++length) {
    CArchive in = CArchive::ForLoading(fixed.substr(0, length));
    try {
      ReadFileHeader(in);
      ADD_FAILURE() << length;
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  }
}

TEST(NativeFileHeader, SerializeFileHeaderLoadsOnlyTheSection) {
  NativeFileHeader written{1, DocTypeWorkspace, 8};
  CArchive out = CArchive::ForStoring();
  SerializeFileHeader(written, out);
  CArchive in = CArchive::ForLoading(out.TakeBuffer());
  // Storing writes the whole header, but loading expects the archive to be past the 15 fixed bytes
  // already, as it is once ReadFileHeader has examined them. Without this seek the section would
  // be read from the mark.
  in.Seek(15);
  NativeFileHeader read;
  SerializeFileHeader(read, in);
  EXPECT_EQ(read, written);
  EXPECT_TRUE(in.AtEnd());
}

struct CheckCase {
  int fileType;
  int version;
  int expectedType;
  bool accepted;
  unsigned int message;  // 0: none
};

TEST(CheckFileHeader, WrongTypesShowTheExpectedTypesMessage) {
  // The type is judged before the version: type 0 with version -1 brings up the plan message,
  // while a plan of version -1 brings up the general one. Acceptance is not symmetric: a Gantt
  // view passes where a sheet is expected, but a sheet does not pass as a Gantt view. A version of
  // 7 is still accepted for a plan.
  const std::vector<CheckCase> cases = {
      {DocTypeFilter, 8, DocTypeSort, false, kStrNotASortFile},           // code 101
      {DocTypeSort, 8, DocTypeFilter, false, kStrNotAFilterFile},         // code 102
      {DocTypePlan, 8, DocTypeCalendar, false, kStrNotACalendarFile},     // code 103
      {DocTypeSort, 8, DocTypePlan, false, kStrNotAPlanFile},             // code 104
      {DocTypePlan, 8, DocTypePageSetup, false, kStrNotAPageSetupFile},   // code 105
      {DocTypeSheet, 8, DocTypeGanttView, false, kStrNotAViewFile},       // code 106
      {DocTypePlan, 8, DocTypeSheet, false, kStrNotASheetFile},           // code 108
      {DocTypeSheet, 8, DocTypeWorkspace, false, kStrNotAWorkspaceFile},  // code 109
      {0, -1, DocTypePlan, false, kStrNotAPlanFile},                      // an unknown older file
      {DocTypeGanttView, 8, DocTypeAnyView, false, kStrNotValidFile},
      {DocTypeGanttView, 8, DocTypeSheet, true, 0},
      {DocTypePertView, 8, DocTypeSheet, true, 0},
      {DocTypeAnyView, 8, DocTypeResGraphView, true, 0},
      {DocTypePlan, 8, DocTypePlan, true, 0},
      {DocTypePlan, 7, DocTypePlan, true, 0},
      {DocTypePlan, -1, DocTypePlan, false, kStrNotValidFile},            // code 110
      {DocTypeGanttView, -1, DocTypeSheet, false, kStrNotValidFile},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fileType << " as " << c.expectedType);
    PromptedContext prompted;
    EXPECT_EQ(CheckFileHeader(prompted.Context(), NativeFileHeader{1, c.fileType, c.version}, c.expectedType),
              c.accepted);
    // Comparing the whole list checks that a refusal shows exactly one message and an accepted
    // file none.
    const TextList expected = c.message != 0 ? TextList{LoadResString(c.message)} : TextList{};
    EXPECT_EQ(prompted.ShownTexts(), expected);
    if (c.message != 0) {
      EXPECT_EQ(prompted.Context().m_strLastError, LoadResString(c.message));
    }
  }
}

TEST(CheckFileHeader, AFilterFileWhereASortIsExpectedGivesTheSortMessage) {
  CArchive out = CArchive::ForStoring();
  WriteFileHeader(DocTypeFilter, out);
  CArchive in = CArchive::ForLoading(out.TakeBuffer());
  PromptedContext prompted;
  EXPECT_FALSE(CheckFileHeader(prompted.Context(), ReadFileHeader(in), DocTypeSort));
  // Spelled out rather than loaded from the resources, so a wrong resource text is noticed here.
  EXPECT_EQ(prompted.ShownTexts(), TextList{"This file is not a Varendel Risk Analysis sort file."});
}

TEST(DocumentTypes, Extensions) {
  // Types outside the table, here 0, 41 and -3, give "*" just like known types without an
  // extension of their own. Letter case is part of the result, as in "Sheet" and "WkSpc".
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "calx"},         {2, "flt"},       {3, "srt"},         {5, "plan"},     {6, "*"},        {8, "*"},
      {9, "plnx"},         {15, "p2s"},      {16, "Sheet"},      {17, "WkSpc"},   {21, "pertNetwork"},
      {27, "mfMSPServer"}, {29, "mfmallor"}, {31, "qrt"},        {36, "csv"},     {37, "*"},       {38, "leg"},
      {39, "xml"},         {40, "xml"},      {0, "*"},           {41, "*"},       {-3, "*"},
  };
  for (const auto& [type, extension] : cases) EXPECT_EQ(GetDocTypeExtension(type), extension) << type;
}

TEST(DocumentTypes, FiltersEndWithAllFilesUnlessTheTableSaysOtherwise) {
  // A filter is a run of label and pattern pairs parted by bars. The blanks around the bar in this
  // closing pair are part of the text, and a type without a filter gets this pair alone.
  const std::string all = "All Files (*.*) | *.*||";
  EXPECT_EQ(GetDocTypeFilter(DocTypeSort), "Sort Files (*.srt)|*.srt|" + all);
  EXPECT_EQ(GetDocTypeFilter(DocTypePlan), "Plan|*.plan;*.pln|" + all);
  EXPECT_EQ(GetDocTypeFilter(DocTypeDelimitedText), "Comma Delimited (*.csv)|*.csv|Tab Delimited (*.txt)|*.txt||");
  EXPECT_EQ(GetDocTypeFilter(DocTypeLegend), "Legend|*.leg|");
  EXPECT_EQ(GetDocTypeFilter(DocTypeMergeScript), "Merge Scripts (*.mrg)|*.mrg|" + all);
  EXPECT_EQ(GetDocTypeFilter(DocTypeSheet), "Sheet Files (*.sheet)|*.sheet|" + all);
  EXPECT_EQ(GetDocTypeFilter(DocTypeRiskProfileDefinition), GetDocTypeFilter(DocTypeRiskProfile));
  EXPECT_EQ(GetDocTypeFilter(15), all);
  EXPECT_EQ(GetDocTypeFilter(99), all);

  const std::string importFilter = GetDocTypeFilter(DocTypePlanImport);
  const std::string lastImport = "Other Applications xml (*.xml) |*.xml|";
  // Finding the text at size minus its own length proves that it ends the filter. If it were
  // absent, rfind would give npos and the comparison would fail.
  EXPECT_EQ(importFilter.rfind(lastImport), importFilter.size() - lastImport.size());
  EXPECT_EQ(importFilter.find("Microsoft Project Files (*.mp*)|*.mp*|"), 0u);
  EXPECT_EQ(importFilter.find("All Files"), std::string::npos);

  const std::string sheetOrView = GetDocTypeFilter(DocTypeSheet, true);
  EXPECT_EQ(sheetOrView.find("Sheet or View Files"), 0u);
  EXPECT_NE(sheetOrView.find("Resource Sheet Files (*.resSheet)|*.resSheet|"), std::string::npos);
  // 30 is the length of "Sheet Files (*.sheet)|*.sheet|", so the comparison takes in that pair and
  // the closing one and shows that the sheet pair is the last before it.
  EXPECT_EQ(sheetOrView.substr(sheetOrView.size() - all.size() - 30), "Sheet Files (*.sheet)|*.sheet|" + all);
}

TEST(DocumentTypes, DialogTitlesAndDefaultNames) {
  // The second argument is true for opening and false for saving. A type without a title for that
  // direction, or an unknown type, gives an empty text.
  EXPECT_EQ(GetDocTypeDialogTitle(DocTypePlan, true), "Open Varendel Risk Analysis Plans");
  EXPECT_EQ(GetDocTypeDialogTitle(DocTypePlan, false), "Save As");
  EXPECT_EQ(GetDocTypeDialogTitle(DocTypeMspServerMapping, true), "Load MSP Server Mapping");
  EXPECT_EQ(GetDocTypeDialogTitle(DocTypeRiskRegisterLoad, false), "");
  EXPECT_EQ(GetDocTypeDialogTitle(DocTypePageSetup, true), "");
  EXPECT_EQ(GetDocTypeDialogTitle(77, true), "");
  EXPECT_EQ(GetDocTypeDefaultName(DocTypePlan), "Plan");
  EXPECT_EQ(GetDocTypeDefaultName(DocTypePrint), "print");
  EXPECT_EQ(GetDocTypeDefaultName(DocTypeRiskProfileDefinition), "RiskProfile");
  EXPECT_EQ(GetDocTypeDefaultName(DocTypeAnyView), "");
}

TEST(DocumentTypes, FoldersComeFromTheOptionsOfTheProfile) {
  EXPECT_EQ(GetDocTypeFolderSetting(DocTypePlan), "PlanPath");
  EXPECT_EQ(GetDocTypeFolderSetting(DocTypeImport), "PlanPath");
  EXPECT_EQ(GetDocTypeFolderSetting(DocTypeFilter), "OtherPath");
  EXPECT_EQ(GetDocTypeFolderSetting(DocTypeRiskProfileDefinition), "OtherPath");
  EXPECT_EQ(GetDocTypeFolderSetting(123), "OtherPath");

  ScopedConfigHome home;
  PromptedContext prompted;
  // No profile has been set on the context yet: the folder is then empty instead of an error.
  EXPECT_EQ(GetDocTypeFolder(prompted.Context(), DocTypePlan), "");
  auto profile = std::make_shared<Profile>(std::string(kDefaultProfileCompany), "archive-tests");
  ASSERT_TRUE(profile->WriteProfileString("Options", "PlanPath", "/plans"));
  ASSERT_TRUE(profile->WriteProfileString("Options", "OtherPath", "/others"));
  prompted.Context().SetProfile(profile);
  EXPECT_EQ(GetDocTypeFolder(prompted.Context(), DocTypePlan), "/plans");
  EXPECT_EQ(GetDocTypeFolder(prompted.Context(), DocTypeWorkspace), "/others");
}

TEST(NativeFileSave, NothingReachesAGoodFileUntilTheNewOneIsComplete) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "sort.srt";
  {
    CArchive out = CArchive::ForStoring(file.string());
    WriteFileHeader(DocTypeSort, out);
    out.WriteString("good content");
    std::string error;
    ASSERT_TRUE(out.CommitToFile(file, error)) << error;
  }
  // A save that fails half way never commits: the good file stays as it was.
  try {
    // Reopens the path of the good file for storing. Leaving this block through the exception
    // destroys the archive without CommitToFile, so what was written to it is dropped.
    CArchive out = CArchive::ForStoring(file.string());
    WriteFileHeader(DocTypeSort, out);
    CValueArchive values;
    values.Attach(out);
    int value = 1;
    values.SectionInt(value);  // outside a section: a serialiser's fault
    FAIL() << "the faulty save went through";
  } catch (const std::logic_error&) {
  }
  // Reading back the header and the content, not merely finding the file, shows that neither part
  // was overwritten by the abandoned save.
  CFileException error;
  std::optional<CArchive> in = CArchive::OpenForLoading(file, error);
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(ReadFileHeader(*in), (NativeFileHeader{1, DocTypeSort, 8}));
  EXPECT_EQ(in->ReadString(), "good content");
}

}  // namespace

}  // namespace quel
