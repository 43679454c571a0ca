/*
 * Writes one risk as a fixed sequence of values, for storage or for the clipboard, and reads it
 * back. StoreRiskRecord and LoadRiskRecord must keep the same fields in the same order and be
 * called with the same clipboard flag, since no call names its field and one difference would
 * shift all that follows. LoadRiskRecordV7 reads another layout straight from the CArchive, with
 * single-precision numbers. Both readers check each list count before looping and end in
 * FinishLoadedRisk. BuildDependantsText supplies the clipboard text that names the risks following
 * the stored one.
 */
#include "risk/texts/risk_record_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/guid.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "core/dates/number_conversion.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "risk/correlation/correlation_map_text.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_calendar_texts.h"
#include "risk/texts/risk_descriptions.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "risk";
// Stands first in a record, as a word in one layout and a byte in the other. Both readers return
// false on any other value, before they change a field of the risk.
constexpr std::uint16_t kRecordVersion = 1;
constexpr double kDefaultMostLikelyPcent = 60.0;

int Count(std::size_t size) { return static_cast<int>(size); }

// A count read from the stream: every entry takes at least one byte, so a
// count above the bytes left (or below 0) cannot be right.
int CheckedCount(CArchive& archive, int count, std::size_t bytesPerEntry, const char* what) {
  // The negative test comes first because the cast would turn such a count into a huge one, and
  // dividing avoids an overflow that multiplying could cause. With 100 bytes left and 8 per entry,
  // 12 passes and 13 throws.
  if (count < 0 || static_cast<std::size_t>(count) > archive.Remaining() / bytesPerEntry)
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                            Format("Cannot read \"%s\": a risk record announces %d %s", archive.GetFileName(), count,
                                   what));
  return count;
}

// The steps every reader ends with.
void FinishLoadedRisk(CRisk& risk) {
  // A loaded 0 counts as not set and becomes the default.
  if (risk.Param(kRiskParamMostLikelyPcent) == 0.0) risk.SetParam(kRiskParamMostLikelyPcent, kDefaultMostLikelyPcent);
  // An existence risk needs a first entry: without one FormatExistence gives no text, and
  // SetExistenceText refuses a plain percent.
  if (risk.m_nKind == kRiskKindExistence && risk.m_lstTaskExist.empty()) risk.m_lstTaskExist.emplace_back(0, 100.0);
}

}  // namespace

std::string BuildDependantsText(const CRisk& risk, const PlanRiskList& list) {
  // Only a position some risk names as its parent can have dependants:
  // descriptions are made of the risks up to the last such position, not
  // of the whole list (most plans have no "same as" parent at all).
  int lastParent = -1;
  for (int i = 0; i < list.GetCount(); ++i) lastParent = std::max(lastParent, list.GetRisk(i)->m_nCorrelParent);
  if (lastParent < 0) return {};
  const std::string own = GetDescription(risk);
  int index = -1;
  // The risk is found by its description, not by its address. The loop stops at the first match,
  // so of several equal descriptions the earliest position counts.
  for (int i = 0; i < list.GetCount() && i <= lastParent && index < 0; ++i)
    if (GetDescription(*list.GetRisk(i)) == own) index = i;
  if (index < 0) return {};
  std::string dependants;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CRisk& other = *list.GetRisk(i);
    if (other.m_nCorrelParent == index) dependants += GetDescription(other) + '\t';
  }
  // The text is the risk's own description followed by those of its dependants, each ended by a
  // tab, the last one included.
  return dependants.empty() ? std::string() : own + '\t' + dependants;
}

bool StoreRiskRecord(CValueArchive& archive, CRisk& risk, bool clipboard, const PlanRiskList* list) {
  // The archive calls take their values by reference, as the same calls fill them when loading, so
  // constants and computed texts are first put into variables.
  std::uint16_t version = kRecordVersion;
  archive.SerializeWord(version);
  archive.SerializeInt(risk.m_nType);
  archive.SerializeInt(risk.m_nKind);
  archive.SerializeLong(risk.m_bRiskOn);
  archive.SerializeInt(risk.m_nCorrelParent);
  archive.SerializeDouble(risk.m_dCorrelCoef);
  archive.SerializeString(risk.m_strNotes);
  for (double& param : risk.m_dParam) archive.SerializeDouble(param);
  archive.SerializeInt(risk.m_nNumHitsBins);
  // LoadRiskRecord has the same module and number at the same place; change them together.
  archive.Checkpoint(kCheckModule, 19);

  int count = Count(risk.m_lstPoints.size());
  archive.SerializeInt(count);
  for (CRiskPoints& point : risk.m_lstPoints) {
    archive.SerializeDouble(point.m_dValue);
    archive.SerializeDouble(point.m_dPercent);
  }
  // Entries whose task is gone are not stored.
  count = 0;
  // The count must use the same test as the loop below, because the reader takes exactly that many
  // entries.
  for (const CRiskLinkExist& entry : risk.m_lstLinkExist) count += entry.m_nTask != -1 ? 1 : 0;
  archive.SerializeInt(count);
  for (CRiskLinkExist& entry : risk.m_lstLinkExist) {
    if (entry.m_nTask == -1) continue;
    archive.SerializeInt(entry.m_nTask);
    archive.SerializeInt(entry.m_nLinkType);
    archive.SerializeDouble(entry.m_dProbability);
    if (clipboard) archive.SerializeString(entry.m_strClip);
  }
  count = 0;
  for (const CRiskTaskExist& entry : risk.m_lstTaskExist) count += entry.m_nTask != -1 ? 1 : 0;
  archive.SerializeInt(count);
  for (CRiskTaskExist& entry : risk.m_lstTaskExist) {
    if (entry.m_nTask == -1) continue;
    archive.SerializeInt(entry.m_nTask);
    archive.SerializeDouble(entry.m_dProbability);
    if (clipboard) archive.SerializeString(entry.m_strClip);
  }
  archive.Checkpoint(kCheckModule, 26);

  count = Count(risk.m_lstCalendar.size());
  archive.SerializeInt(count);
  for (const CRiskCalendar& entry : risk.m_lstCalendar) {
    std::string text = FormatStored(entry, risk.m_pDoc);
    archive.SerializeString(text);
  }
  archive.SerializeLong(risk.m_nProbabilityType);
  archive.SerializeInt(risk.m_nCalendarIndex);
  archive.SerializeString(risk.m_strKey);
  std::string correlations = GetCorrelationMapText(risk);
  archive.SerializeString(correlations);

  if (clipboard) {
    risk.m_strClipDependants = list != nullptr ? BuildDependantsText(risk, *list) : std::string();
    // The loader repeats this test on the parent position it has read, so both conditions must
    // stay alike or the two clipboard texts would be mixed up.
    if (risk.m_nCorrelParent != -1) archive.SerializeString(risk.m_strClipParent);
    archive.SerializeString(risk.m_strClipDependants);
  }
  return true;
}

bool LoadRiskRecord(CValueArchive& archive, CRisk& risk, bool clipboard) {
  CArchive& stream = *archive.GetArchive();
  std::uint16_t version = 0;
  archive.SerializeWord(version);
  if (version != kRecordVersion) return false;
  archive.SerializeInt(risk.m_nType);
  archive.SerializeInt(risk.m_nKind);
  archive.SerializeLong(risk.m_bRiskOn);
  archive.SerializeInt(risk.m_nCorrelParent);
  archive.SerializeDouble(risk.m_dCorrelCoef);
  archive.SerializeString(risk.m_strNotes);
  for (double& param : risk.m_dParam) archive.SerializeDouble(param);
  archive.SerializeInt(risk.m_nNumHitsBins);
  archive.Checkpoint(kCheckModule, 19);

  // The loops below append, so parts the risk already has must go first. A bad count further down
  // throws and leaves the risk partly filled.
  risk.DeleteParts();
  int count = 0;
  archive.SerializeInt(count);
  // The size is a lower bound of one byte for each value: 2 for a point, 3 for a link entry, 1 for
  // a calendar text. Clip texts are not counted, which only makes the test looser.
  count = CheckedCount(stream, count, 2, "points");
  for (int i = 0; i < count; ++i) {
    CRiskPoints& point = risk.m_lstPoints.emplace_back();
    archive.SerializeDouble(point.m_dValue);
    archive.SerializeDouble(point.m_dPercent);
  }
  archive.SerializeInt(count);
  count = CheckedCount(stream, count, 3, "link entries");
  for (int i = 0; i < count; ++i) {
    CRiskLinkExist& entry = risk.m_lstLinkExist.emplace_back(0, 0, 0.0);
    archive.SerializeInt(entry.m_nTask);
    archive.SerializeInt(entry.m_nLinkType);
    archive.SerializeDouble(entry.m_dProbability);
    if (clipboard) archive.SerializeString(entry.m_strClip);
  }
  archive.SerializeInt(count);
  count = CheckedCount(stream, count, 2, "task entries");
  for (int i = 0; i < count; ++i) {
    CRiskTaskExist& entry = risk.m_lstTaskExist.emplace_back(0, 0.0);
    archive.SerializeInt(entry.m_nTask);
    archive.SerializeDouble(entry.m_dProbability);
    if (clipboard) archive.SerializeString(entry.m_strClip);
  }
  archive.Checkpoint(kCheckModule, 26);

  archive.SerializeInt(count);
  count = CheckedCount(stream, count, 1, "calendar entries");
  for (int i = 0; i < count; ++i) {
    std::string text;
    archive.SerializeString(text);
    ReadStored(risk.m_lstCalendar.emplace_back(), text, risk.m_pDoc);
  }
  archive.SerializeLong(risk.m_nProbabilityType);
  archive.SerializeInt(risk.m_nCalendarIndex);
  archive.SerializeString(risk.m_strKey);
  // Partners are looked up by key, so a risk that comes without one gets a new key.
  if (risk.m_strKey.empty()) risk.m_strKey = NewGuidText();
  std::string correlations;
  archive.SerializeString(correlations);
  SetCorrelationMapText(risk, correlations);
  FinishLoadedRisk(risk);

  if (clipboard) {
    if (risk.m_nCorrelParent != -1) archive.SerializeString(risk.m_strClipParent);
    archive.SerializeString(risk.m_strClipDependants);
  }
  return true;
}

bool LoadRiskRecordV7(CArchive& archive, CRisk& risk) {
  if (archive.ReadUInt8() != kRecordVersion) return false;
  risk.m_nType = archive.ReadInt32();
  risk.m_nKind = archive.ReadInt32();
  risk.m_bRiskOn = archive.ReadInt32();
  risk.m_nCorrelParent = archive.ReadInt32();
  // Numbers are single precision in this layout, so a stored 0.1 arrives as about 0.1000000015.
  // Notes and key are not read here and keep the values the risk had.
  risk.m_dCorrelCoef = static_cast<double>(archive.ReadFloat());
  for (double& param : risk.m_dParam) param = static_cast<double>(archive.ReadFloat());
  risk.m_nNumHitsBins = archive.ReadInt32();

  risk.DeleteParts();
  // The sizes are exact here: 8 bytes for two floats, 12 for two integers and a float.
  int count = CheckedCount(archive, archive.ReadInt32(), 8, "points");
  for (int i = 0; i < count; ++i) {
    // The value is read in a statement of its own because C++ leaves the order of evaluating
    // function arguments open; two reads in one call could swap value and percent.
    const auto value = static_cast<double>(archive.ReadFloat());
    risk.m_lstPoints.emplace_back(value, static_cast<double>(archive.ReadFloat()));
  }
  count = CheckedCount(archive, archive.ReadInt32(), 12, "link entries");
  for (int i = 0; i < count; ++i) {
    const int task = archive.ReadInt32();
    const int type = archive.ReadInt32();
    risk.m_lstLinkExist.emplace_back(task, type, static_cast<double>(archive.ReadFloat()));
  }
  count = CheckedCount(archive, archive.ReadInt32(), 8, "task entries");
  for (int i = 0; i < count; ++i) {
    const int task = archive.ReadInt32();
    risk.m_lstTaskExist.emplace_back(task, static_cast<double>(archive.ReadFloat()));
  }

  // One string holds the remaining fields, separated by tabs: probability type, calendar index,
  // number of ranges, and the range texts joined by "|". With fewer than four fields none of them
  // is applied.
  const std::string extra = archive.ReadString();
  if (CountTokens(extra, U'\t') >= 4) {
    risk.m_nProbabilityType = ParseIntPrefix(GetToken(extra, 0, U'\t'));
    risk.m_nCalendarIndex = ParseIntPrefix(GetToken(extra, 1, U'\t'));
    const int entries = ParseIntPrefix(GetToken(extra, 2, U'\t'));
    const std::string texts = GetToken(extra, 3, U'\t');
    const int available = CountTokens(texts, U'|');
    // Both limits are needed: an announced 5 with only two texts present gives two entries.
    for (int i = 0; i < entries && i < available; ++i)
      ReadStored(risk.m_lstCalendar.emplace_back(), GetToken(texts, i, U'|'), risk.m_pDoc);
  }
  FinishLoadedRisk(risk);
  return true;
}

}  // namespace quel
