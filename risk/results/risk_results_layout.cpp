/*
 * Turns the header, the entries and the names strings of a risk results file into little-endian
 * bytes and back, and checks decoded values before they are used as sizes or positions. Decoding
 * itself judges nothing, so a header goes through CheckRiskResultsHeader before its entry count
 * sizes a table, and the entry check counts on a header that has passed. The string readers share
 * a cursor into the block that moves only on success. Nothing is kept between calls.
 */
#include "risk/results/risk_results_layout.h"

#include <algorithm>
#include <cstring>

#include "core/text.h"
#include "core/text_format.h"
#include "model/records/record_bytes.h"

namespace quel {

using record_bytes::GetDouble;
using record_bytes::GetInt32;
using record_bytes::PutDouble;
using record_bytes::PutInt32;

// Two doubles and eleven int32 fields fill all 60 bytes, so nothing that was in `out` before
// remains.
void RiskResultsHeader::Write(std::span<std::uint8_t, kRiskResultsHeaderSize> out) const {
  PutDouble(out, risk_header::kFingerprint, fingerprint);
  PutDouble(out, risk_header::kVersion, version);
  PutInt32(out, risk_header::kEntryTableOffset, entryTableOffset);
  PutInt32(out, risk_header::kNamesOffset, namesOffset);
  PutInt32(out, risk_header::kDataOffset, dataOffset);
  PutInt32(out, risk_header::kRecordSize, recordSize);
  PutInt32(out, risk_header::kIterations, iterations);
  PutInt32(out, risk_header::kTasks, tasks);
  PutInt32(out, risk_header::kResources, resources);
  PutInt32(out, risk_header::kNpvSaved, npvSaved);
  PutInt32(out, risk_header::kIrrSaved, irrSaved);
  PutInt32(out, risk_header::kDurationConvergedAt, durationConvergedAt);
  PutInt32(out, risk_header::kCostConvergedAt, costConvergedAt);
}

// Any 60 bytes give a header: counts and offsets may be negative or huge until
// CheckRiskResultsHeader has passed.
RiskResultsHeader RiskResultsHeader::Read(std::span<const std::uint8_t, kRiskResultsHeaderSize> in) {
  RiskResultsHeader header;
  header.fingerprint = GetDouble(in, risk_header::kFingerprint);
  header.version = GetDouble(in, risk_header::kVersion);
  header.entryTableOffset = GetInt32(in, risk_header::kEntryTableOffset);
  header.namesOffset = GetInt32(in, risk_header::kNamesOffset);
  header.dataOffset = GetInt32(in, risk_header::kDataOffset);
  header.recordSize = GetInt32(in, risk_header::kRecordSize);
  header.iterations = GetInt32(in, risk_header::kIterations);
  header.tasks = GetInt32(in, risk_header::kTasks);
  header.resources = GetInt32(in, risk_header::kResources);
  header.npvSaved = GetInt32(in, risk_header::kNpvSaved);
  header.irrSaved = GetInt32(in, risk_header::kIrrSaved);
  header.durationConvergedAt = GetInt32(in, risk_header::kDurationConvergedAt);
  header.costConvergedAt = GetInt32(in, risk_header::kCostConvergedAt);
  return header;
}

// The first term is 64-bit, so the sum cannot overflow even for a damaged task count. Ten tasks,
// three saved resources and NPV give 10 + 1 + 3 + 2 = 16.
std::int64_t RiskResultsHeader::EntryCount() const {
  return std::int64_t{tasks} + 1 + SavedResources() + (HasNpv() ? 2 : 0);
}

void RiskResultsEntry::Write(std::span<std::uint8_t, kRiskResultsEntrySize> out) const {
  PutInt32(out, 0, recordOffset);
  PutInt32(out, 4, recordSize);
  PutInt32(out, 8, nameOffset);
  PutInt32(out, 12, count);
}

RiskResultsEntry RiskResultsEntry::Read(std::span<const std::uint8_t, kRiskResultsEntrySize> in) {
  RiskResultsEntry entry;
  entry.recordOffset = GetInt32(in, 0);
  entry.recordSize = GetInt32(in, 4);
  entry.nameOffset = GetInt32(in, 8);
  entry.count = GetInt32(in, 12);
  return entry;
}

// `problem` is written only on failure. The count tests come first because the offset tests below
// build on EntryCount.
bool CheckRiskResultsHeader(const RiskResultsHeader& header, std::uint64_t fileSize, std::string& problem) {
  if (header.tasks < 0) {
    problem = Format("task count %d", header.tasks);
    return false;
  }
  // -1 is valid here: it marks resource values that were not saved.
  if (header.resources < -1) {
    problem = Format("resource count %d", header.resources);
    return false;
  }
  // The IRR is saved exactly when the NPV is: the entry table has both or
  // neither.
  if (header.HasNpv() != header.HasIrr()) {
    problem = "NPV and IRR flags differ";
    return false;
  }
  if (header.recordSize <= 0) {
    problem = Format("record size %d", header.recordSize);
    return false;
  }
  if (header.entryTableOffset < static_cast<std::int32_t>(kRiskResultsHeaderSize)) {
    problem = Format("entry table offset %d", header.entryTableOffset);
    return false;
  }
  // With 16 entries and the table at 60, the names may start at 60 + 16 * 16 = 316 at the
  // earliest.
  const std::int64_t tableEnd =
      std::int64_t{header.entryTableOffset} + header.EntryCount() * std::int64_t{kRiskResultsEntrySize};
  // Gaps between the blocks are accepted, overlaps are not. Past this test both offsets are
  // positive, so the unsigned cast below cannot turn a negative one into a huge one.
  if (header.namesOffset < tableEnd || header.dataOffset < header.namesOffset) {
    problem = Format("names offset %d, data offset %d", header.namesOffset, header.dataOffset);
    return false;
  }
  // A data offset equal to the file size passes: such a file has no records.
  if (static_cast<std::uint64_t>(header.dataOffset) > fileSize) {
    problem = Format("data offset %d beyond the end of the file", header.dataOffset);
    return false;
  }
  return true;
}

// Needs a header that passed CheckRiskResultsHeader; otherwise the size of the names block could
// come out negative.
bool CheckRiskResultsEntries(const RiskResultsHeader& header, std::span<const RiskResultsEntry> entries,
                             std::string& problem) {
  if (static_cast<std::int64_t>(entries.size()) != header.EntryCount()) {
    problem = "entry count";
    return false;
  }
  const std::int64_t namesSize = std::int64_t{header.dataOffset} - header.namesOffset;
  const std::int64_t namedEntries = header.FirstResourceEntry() + header.SavedResources();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const RiskResultsEntry& entry = entries[i];
    const auto index = static_cast<std::int64_t>(i);
    // The index alone decides the kind. With ten tasks and three resources, entries 0 to 10 need
    // 24 bytes, 11 to 13 a resource total, 14 and 15 one cash value each.
    const int fixedSize = index < header.FirstResourceEntry()
                              ? kRiskTaskValuesSize
                              : (index < header.NpvEntry() ? kRiskResourceValuesSize : kRiskCashValueSize);
    // The sum is taken in 64 bits, so a large offset plus a large size cannot wrap round and seem
    // to fit.
    const bool fits = entry.recordOffset >= 0 && entry.recordSize >= fixedSize &&
                      std::int64_t{entry.recordOffset} + entry.recordSize <= header.recordSize;
    const bool named = index < namedEntries;
    // NPV and IRR have no names record, so their name offset is not looked at.
    const bool nameFits = !named || (entry.nameOffset >= 0 && entry.nameOffset < namesSize);
    if (!fits || !nameFits || entry.count < 0) {
      problem = Format("entry %d (record offset %d, size %d, name offset %d, count %d)", static_cast<int>(i),
                       entry.recordOffset, entry.recordSize, entry.nameOffset, entry.count);
      return false;
    }
  }
  return true;
}

// "AB" becomes 02 00 00 00 41 00 42 00. An empty string takes the ASCII path and leaves just a
// zero count.
void AppendResultsString(std::string& out, std::string_view utf8) {
  const std::size_t countAt = out.size();
  // Most names are ASCII: each character is one unit, written in place.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::uint8_t count[4];
    PutInt32(count, 0, static_cast<std::int32_t>(utf8.size()));
    // The zero fill supplies the high byte of each unit, so the loop below writes only the low
    // ones.
    out.resize(countAt + 4 + 2 * utf8.size(), '\0');
    char* units = out.data() + countAt;
    std::memcpy(units, count, 4);
    for (std::size_t i = 0; i < utf8.size(); ++i) units[4 + 2 * i] = utf8[i];
    return;
  }
  // The count goes first: its place is kept and filled once the units are
  // written, through a small buffer.
  out.append(4, '\0');
  std::uint8_t buffer[256];
  for (std::size_t pos = 0; pos < utf8.size();) {
    // The loop ends only because this call moves `pos` forward.
    const std::size_t used = PutUtf16Units(utf8, pos, buffer, sizeof buffer);
    out.append(reinterpret_cast<const char*>(buffer), used);
  }
  std::uint8_t bytes[4];
  // Counts units, not characters or UTF-8 bytes: "é" adds 4 + 2 bytes, hence (6 - 4) / 2 = 1,
  // while a character outside the BMP counts as two.
  PutInt32(bytes, 0, static_cast<std::int32_t>((out.size() - countAt - 4) / 2));
  out.replace(countAt, 4, reinterpret_cast<const char*>(bytes), 4);
}

bool ReadResultsInt(std::span<const std::uint8_t> block, std::size_t& pos, std::int32_t& value) {
  // Testing `pos` first keeps the subtraction from wrapping below zero.
  if (pos > block.size() || block.size() - pos < 4) return false;
  value = GetInt32(block, pos);
  pos += 4;
  return true;
}

// Works on a copy of the position, so `pos` stays at the count when the string does not fit.
bool SkipResultsString(std::span<const std::uint8_t> block, std::size_t& pos) {
  std::size_t at = pos;
  std::int32_t count = 0;
  if (!ReadResultsInt(block, at, count) || count < 0) return false;
  const auto units = static_cast<std::size_t>(count);
  if (block.size() - at < 2 * units) return false;
  pos = at + 2 * units;
  return true;
}

// SkipResultsString does the bounds checks, which lets the loops below index the block directly.
// On failure `pos` and `utf8` are unchanged.
bool ReadResultsString(std::span<const std::uint8_t> block, std::size_t& pos, std::string& utf8) {
  std::size_t end = pos;
  if (!SkipResultsString(block, end)) return false;
  const std::size_t at = pos + 4;
  const std::size_t units = (end - at) / 2;
  // Most names are ASCII: their units are their characters.
  bool ascii = true;
  for (std::size_t i = 0; ascii && i < units; ++i) ascii = block[at + 2 * i] < 0x80 && block[at + 2 * i + 1] == 0;
  if (ascii) {
    utf8.resize(units);
    for (std::size_t i = 0; i < units; ++i) utf8[i] = static_cast<char>(block[at + 2 * i]);
  } else {
    std::u16string text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i) {
      // Joining the bytes by hand, low one first, gives the same unit on any host byte order.
      text[i] = static_cast<char16_t>(block[at + 2 * i] | (block[at + 2 * i + 1] << 8));
    }
    utf8 = ToUtf8(text);
  }
  pos = end;
  return true;
}

std::filesystem::path MakeRiskResultsPath(const std::filesystem::path& planPath,
                                          const std::filesystem::path& userDataFolder) {
  // A path that ends in a separator has no file name and gives an empty result too.
  if (planPath.empty() || !planPath.has_filename()) return {};
  std::filesystem::path result = userDataFolder.empty() ? planPath : userDataFolder / planPath.filename();
  // Only the last extension goes: "site.v2.abc" becomes "site.v2.rsk".
  result.replace_extension("rsk");
  return result;
}

}  // namespace quel
