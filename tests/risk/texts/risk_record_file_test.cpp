// The record form of risk inputs: the plan file form and the clipboard form
// through the value archive, and the binary record of version-7 plans.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/value_archive.h"
#include "risk/correlation/correlation_map_text.h"
#include "risk/risk.h"
#include "risk/texts/risk_record_file.h"

namespace quel {

namespace {

// Runs write against a value archive that stores into memory and returns the raw bytes. Tests use
// it for whole records and also for a single value, so they can find or swap the encoded form of
// that value without spelling out its bytes.
template <typename Write>
std::string Store(Write write) {
  CArchive archive = CArchive::ForStoring("risk.bin");
  CValueArchive values;
  // The value archive has no target until it is attached, so this must come before write runs.
  values.Attach(archive);
  write(values);
  return archive.TakeBuffer();
}

// A risk of every part: points, entries of both lists (one whose task is
// gone), calendar ranges, notes, correlations.
CRisk MakeFullRisk(int kind, int type) {
  CRisk risk(nullptr, kind, type);
  risk.m_bRiskOn = 0;
  risk.m_nCorrelParent = 2;
  risk.m_dCorrelCoef = 0.25;
  // Quotes, a semicolon and hashes are in the notes so that a record treating them as delimiters
  // would not read back equal.
  risk.SetNotes("notes with \"quotes\"; and #hashes#");
  // Gives -2, -0.5, 1, 2.5 and so on: all different, exact in binary, and never 0 for a whole i. A
  // most likely percentage of 0 would be replaced on loading and spoil the comparison.
  for (int i = 0; i < kRiskParamCount; ++i) risk.SetParam(i, 1.5 * i - 2.0);
  risk.m_nNumHitsBins = 250;
  risk.m_lstPoints = {CRiskPoints(3, 20), CRiskPoints(8.5, 80)};
  risk.m_lstLinkExist.emplace_back(4, kRiskLinkFinishToFinish, 30.0);
  // Task -1 marks the entry whose task is gone. It sits between two live links here and first in
  // the task list, so dropping it must also move later entries up: link task 6 goes from index 2
  // to 1, task 9 from index 1 to 0.
  risk.m_lstLinkExist.emplace_back(-1, kRiskLinkStartToStart, 10.0);
  risk.m_lstLinkExist.emplace_back(6, kRiskLinkStartToFinish, 70.0);
  risk.m_lstTaskExist.emplace_back(-1, 50.0);
  risk.m_lstTaskExist.emplace_back(9, 45.5);
  risk.m_lstCalendar.emplace_back("01/Jan/08", "31/Mar/08", 0.2, 1, 1);
  risk.m_lstCalendar.emplace_back("05/May/09", "07/May/09", 0.75, 0, 3);
  risk.m_nProbabilityType = kRiskRemoveLinksToOtherTasks;
  risk.m_nCalendarIndex = 1;
  risk.m_mapCorrelations = {{"{A}", 0.5}, {"{B}", -0.3}};
  return risk;
}

// Compares field by field with exact equality, doubles included, so a form that rounds would fail.
// The link and task lists are left out because storing drops entries of gone tasks; callers check
// those lists themselves.
void ExpectEqualRisks(const CRisk& read, const CRisk& wrote) {
  EXPECT_EQ(read.m_nType, wrote.m_nType);
  EXPECT_EQ(read.m_nKind, wrote.m_nKind);
  EXPECT_EQ(read.m_bRiskOn, wrote.m_bRiskOn);
  EXPECT_EQ(read.m_nCorrelParent, wrote.m_nCorrelParent);
  EXPECT_EQ(read.m_dCorrelCoef, wrote.m_dCorrelCoef);
  EXPECT_EQ(read.GetNotes(), wrote.GetNotes());
  EXPECT_EQ(read.m_dParam, wrote.m_dParam);
  EXPECT_EQ(read.m_nNumHitsBins, wrote.m_nNumHitsBins);
  EXPECT_EQ(read.m_lstPoints, wrote.m_lstPoints);
  EXPECT_EQ(read.m_lstCalendar, wrote.m_lstCalendar);
  EXPECT_EQ(read.m_nProbabilityType, wrote.m_nProbabilityType);
  EXPECT_EQ(read.m_nCalendarIndex, wrote.m_nCalendarIndex);
  EXPECT_EQ(read.m_strKey, wrote.m_strKey);
  EXPECT_EQ(read.m_mapCorrelations, wrote.m_mapCorrelations);
}

// Stores and reloads the full risk for each listed kind with each type, so a part that is stored
// or read only for some of them shows up as a difference.
TEST(RiskRecordFile, EveryKindAndTypeReadsBackEqualWithoutEntriesOfGoneTasks) {
  for (const int kind : {kRiskKindDuration, kRiskKindAssignment, kRiskKindSubResource, kRiskKindLinks,
                         kRiskKindBranch, kRiskKindCalendar, kRiskKindExistence}) {
    for (int type = 0; type < kRiskTypeCount; ++type) {
      CRisk wrote = MakeFullRisk(kind, type);
      const std::string bytes = Store([&](CValueArchive& values) { StoreRiskRecord(values, wrote, false); });

      CArchive archive = CArchive::ForLoading(bytes, "risk.bin");
      CValueArchive values;
      values.Attach(archive);
      // Starts as a duration triangle with its own key, so for other kinds and types the values
      // compared below can only come from the record.
      CRisk read(nullptr, kRiskKindDuration, kRiskTypeTriangle);
      ASSERT_TRUE(LoadRiskRecord(values, read, false)) << kind << " " << type;
      // Nothing may be left over: the loader has to consume exactly what the storer wrote, or
      // whatever follows a record in the same archive would be read from the wrong place.
      EXPECT_EQ(archive.Remaining(), 0u);
      ExpectEqualRisks(read, wrote);
      ASSERT_EQ(read.m_lstLinkExist.size(), 2u);
      EXPECT_EQ(read.m_lstLinkExist[1].m_nTask, 6);
      EXPECT_EQ(read.m_lstLinkExist[1].m_nLinkType, kRiskLinkStartToFinish);
      EXPECT_EQ(read.m_lstLinkExist[1].m_dProbability, 70.0);
      ASSERT_EQ(read.m_lstTaskExist.size(), 1u);
      EXPECT_EQ(read.m_lstTaskExist[0].m_nTask, 9);
      EXPECT_EQ(read.m_lstTaskExist[0].m_dProbability, 45.5);
    }
  }
}

// Three gaps are filled on loading: a most likely percentage of 0 becomes 60, an existence risk
// without entries gets one for task 0 at 100, and an empty key is replaced by a new one.
TEST(RiskRecordFile, LoadingFillsWhatAnOlderOrEditedRecordLacks) {
  CRisk wrote(nullptr, kRiskKindExistence, kRiskTypeTriangle);
  wrote.SetParam(kRiskParamMostLikelyPcent, 0.0);
  wrote.m_strKey.clear();
  const std::string bytes = Store([&](CValueArchive& values) { StoreRiskRecord(values, wrote, false); });
  CArchive archive = CArchive::ForLoading(bytes, "risk.bin");
  CValueArchive values;
  values.Attach(archive);
  CRisk read(nullptr, kRiskKindDuration, kRiskTypeTriangle);
  const std::string constructedKey = read.m_strKey;
  ASSERT_TRUE(LoadRiskRecord(values, read, false));
  EXPECT_EQ(read.Param(kRiskParamMostLikelyPcent), 60.0);
  ASSERT_EQ(read.m_lstTaskExist.size(), 1u);
  EXPECT_EQ(read.m_lstTaskExist[0].m_nTask, 0);
  EXPECT_EQ(read.m_lstTaskExist[0].m_dProbability, 100.0);
  EXPECT_FALSE(read.m_strKey.empty());
  // The key has to be newly made. Keeping the one from construction would also be non-empty, so
  // that case is ruled out separately.
  EXPECT_NE(read.m_strKey, constructedKey);
  EXPECT_EQ(read.m_strKey.front(), '{');
}

TEST(RiskRecordFile, ARecordOfAnotherVersionIsRefusedBeforeAnythingElseIsRead) {
  CRisk wrote(nullptr, kRiskKindDuration, kRiskTypeTriangle);
  std::string bytes = Store([&](CValueArchive& values) { StoreRiskRecord(values, wrote, false); });
  const std::string versionOne = Store([](CValueArchive& values) {
    std::uint16_t version = 1;
    values.SerializeWord(version);
  });
  const std::string versionTwo = Store([](CValueArchive& values) {
    std::uint16_t version = 2;
    values.SerializeWord(version);
  });
  // Confirms that the record begins with the version word 1, so the replacement below changes the
  // version and nothing else.
  ASSERT_EQ(bytes.compare(0, versionOne.size(), versionOne), 0);
  bytes.replace(0, versionOne.size(), versionTwo);

  CArchive archive = CArchive::ForLoading(bytes, "risk.bin");
  CValueArchive values;
  values.Attach(archive);
  CRisk read(nullptr, kRiskKindDuration, kRiskTypeTriangle);
  read.SetNotes("kept");
  EXPECT_FALSE(LoadRiskRecord(values, read, false));
  // The position right after the version word shows that loading stopped there, and the notes set
  // beforehand show that the target risk was not reset.
  EXPECT_EQ(archive.GetPosition(), versionTwo.size());
  EXPECT_EQ(read.GetNotes(), "kept");
}

TEST(RiskRecordFile, AnImpossibleEntryCountThrowsInsteadOfAllocating) {
  CRisk wrote(nullptr, kRiskKindDuration, kRiskTypeTriangle);
  // Exactly one point, so the count to look for in the bytes is known to be 1.
  wrote.m_lstPoints = {CRiskPoints(1, 2)};
  std::string bytes = Store([&](CValueArchive& values) { StoreRiskRecord(values, wrote, false); });
  // The point count "1" follows the first check marker.
  const std::string marker = Store([](CValueArchive& values) { values.Checkpoint("risk", 0); });
  const std::string one = Store([](CValueArchive& values) {
    int count = 1;
    values.SerializeInt(count);
  });
  const std::string huge = Store([](CValueArchive& values) {
    int count = 200000000;
    values.SerializeInt(count);
  });
  // The bytes of a 1 could occur in many places; together with the marker before them they pin
  // down the point count.
  const std::size_t at = bytes.find(marker + one);
  ASSERT_NE(at, std::string::npos);
  // Only the count is swapped. The marker stays intact, so loading gets past the check and reaches
  // the count of 200000000 with data for a single point behind it.
  bytes.replace(at + marker.size(), one.size(), huge);

  CArchive archive = CArchive::ForLoading(bytes, "risk.bin");
  CValueArchive values;
  values.Attach(archive);
  CRisk read(nullptr, kRiskKindDuration, kRiskTypeTriangle);
  // Unlike a foreign version, which returns false, a damaged count must end in the archive's own
  // exception.
  EXPECT_THROW(LoadRiskRecord(values, read, false), CArchiveException);
}

TEST(RiskRecordFile, TheClipboardFormCarriesEntryTextsAndParentTexts) {
  CRisk wrote = MakeFullRisk(kRiskKindBranch, kRiskTypeTriangle);
  // The texts go on entries with live tasks, since the others are not stored. The task entry is at
  // index 1 here and at index 0 after loading.
  wrote.m_lstLinkExist[0].m_strClip = "A1000";
  wrote.m_lstTaskExist[1].m_strClip = "A1020";
  wrote.m_strClipParent = "exist: A1050 - Parent";
  const std::string plain = Store([&](CValueArchive& values) { StoreRiskRecord(values, wrote, false); });
  const std::string clip = Store([&](CValueArchive& values) { StoreRiskRecord(values, wrote, true); });
  EXPECT_GT(clip.size(), plain.size());
  EXPECT_EQ(plain.find("A1000"), std::string::npos);

  CArchive archive = CArchive::ForLoading(clip, "risk.bin");
  CValueArchive values;
  values.Attach(archive);
  CRisk read(nullptr, kRiskKindDuration, kRiskTypeTriangle);
  ASSERT_TRUE(LoadRiskRecord(values, read, true));
  EXPECT_EQ(archive.Remaining(), 0u);
  ExpectEqualRisks(read, wrote);
  EXPECT_EQ(read.m_lstLinkExist[0].m_strClip, "A1000");
  EXPECT_EQ(read.m_lstTaskExist[0].m_strClip, "A1020");
  EXPECT_EQ(read.m_strClipParent, "exist: A1050 - Parent");
  EXPECT_EQ(read.m_strClipDependants, "");
}

// The record is written by hand, straight to the archive, because its layout differs from the
// value form: a single version byte, type before kind, and 4-byte floats. The float values used,
// such as 0.5 and i + 0.25, are exact in binary and therefore compare equal after widening to
// double.
TEST(RiskRecordFile, VersionSevenBinaryRecordWidensFloatsAndReadsTheExtraText) {
  CArchive out = CArchive::ForStoring("v7.bin");
  out.WriteUInt8(1);
  out.WriteInt32(kRiskTypeBetaPert);
  out.WriteInt32(kRiskKindCalendar);
  out.WriteInt32(1);
  out.WriteInt32(-1);
  out.WriteFloat(0.5f);
  for (int i = 0; i < kRiskParamCount; ++i) out.WriteFloat(static_cast<float>(i) + 0.25f);
  out.WriteInt32(300);
  out.WriteInt32(1);
  out.WriteFloat(2.0f);
  out.WriteFloat(50.0f);
  out.WriteInt32(0);
  out.WriteInt32(0);
  // Tabs separate probability type 1, calendar index 2, entry count 1 and the entries; "|"
  // separates entries and "#" their fields. The probability is the last field of an entry, but the
  // third constructor argument in the expected value below.
  out.WriteString("1\t2\t1\t01/Jan/08#31/Mar/08#1#0#0.200000|02/Feb/08#03/Feb/08#0#2#0.5");
  const std::string bytes = out.TakeBuffer();

  CArchive archive = CArchive::ForLoading(bytes, "v7.bin");
  CRisk read(nullptr, kRiskKindDuration, kRiskTypeTriangle);
  const std::string key = read.m_strKey;
  ASSERT_TRUE(LoadRiskRecordV7(archive, read));
  EXPECT_EQ(archive.Remaining(), 0u);
  EXPECT_EQ(read.m_nType, kRiskTypeBetaPert);
  EXPECT_EQ(read.m_nKind, kRiskKindCalendar);
  EXPECT_EQ(read.m_dCorrelCoef, 0.5);
  EXPECT_EQ(read.Param(3), 3.25);
  EXPECT_EQ(read.m_nNumHitsBins, 300);
  EXPECT_EQ(read.m_lstPoints, (std::vector<CRiskPoints>{CRiskPoints(2, 50)}));
  EXPECT_EQ(read.m_nProbabilityType, 1);
  EXPECT_EQ(read.m_nCalendarIndex, 2);
  // Only the announced entry is read; a length of 0 is made 1.
  ASSERT_EQ(read.m_lstCalendar.size(), 1u);
  EXPECT_EQ(read.m_lstCalendar[0], CRiskCalendar("01/Jan/08", "31/Mar/08", 0.2, 1, 1));
  // This layout holds no key, so the one given at construction must survive the load.
  EXPECT_EQ(read.m_strKey, key);

  std::string versionTwo = bytes;
  versionTwo[0] = 2;
  CArchive refused = CArchive::ForLoading(versionTwo, "v7.bin");
  EXPECT_FALSE(LoadRiskRecordV7(refused, read));
}

TEST(CorrelationMapText, KeysInOrderWithSixDecimals) {
  CRisk risk(nullptr, kRiskKindDuration, kRiskTypeTriangle);
  EXPECT_EQ(GetCorrelationMapText(risk), "");
  // Inserted with key2 first to show that the text follows key order, not the order of insertion.
  risk.m_mapCorrelations = {{"key2", -0.3}, {"key1", 0.5}};
  EXPECT_EQ(GetCorrelationMapText(risk), "key1#0.500000#key2#-0.300000");

  // Setting a text replaces the whole map, so an empty text clears it.
  SetCorrelationMapText(risk, "");
  EXPECT_TRUE(risk.m_mapCorrelations.empty());
  SetCorrelationMapText(risk, "k#0.5");
  EXPECT_EQ(risk.m_mapCorrelations, (CorrelationMap{{"k", 0.5}}));
  // A last key without a value is dropped, while the complete pair before it is kept.
  SetCorrelationMapText(risk, "a#0.25#b");
  EXPECT_EQ(risk.m_mapCorrelations, (CorrelationMap{{"a", 0.25}}));
  // No clamping: the stored value is kept as written.
  SetCorrelationMapText(risk, "a#1.5#b#-0.125");
  EXPECT_EQ(risk.m_mapCorrelations, (CorrelationMap{{"a", 1.5}, {"b", -0.125}}));
}

}  // namespace

}  // namespace quel
