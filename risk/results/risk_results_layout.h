#pragma once
// The byte layout of the risk results file, little-endian, field by field:
//
//   header        60 bytes at offset 0 (RiskResultsHeader)
//   entry table   16 bytes per item with values (RiskResultsEntry), at the
//                 header's entry table offset (always 60)
//   names block   one names record per task, for the plan and per saved
//                 resource, at the header's names offset
//   records       one record of the header's record size per iteration,
//                 from the header's data offset
//
// Entries, by index: one per task (index = task index), the plan (index =
// task count), one per saved resource, then NPV and IRR when saved.
//
// A names string is an int32 count of UTF-16 code units followed by that
// many UTF-16LE units. A task's record values are: int32 duration, start,
// finish and float, double cost (24 bytes), then a double per counted
// assignment; an absent task has duration, start and finish -1, float 0,
// cost 0.0. The plan's are the same 24 bytes (float 0); a resource's a
// double total and a double per counted sub-resource entry; NPV and IRR one
// double each.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace quel {

inline constexpr double kRiskResultsVersion = 8.0;
inline constexpr std::size_t kRiskResultsHeaderSize = 60;
inline constexpr std::size_t kRiskResultsEntrySize = 16;
// Bytes of the fixed values of an entry inside a record.
inline constexpr int kRiskTaskValuesSize = 24;
inline constexpr int kRiskResourceValuesSize = 8;
inline constexpr int kRiskCashValueSize = 8;

// Offsets of the header fields.
namespace risk_header {
inline constexpr std::size_t kFingerprint = 0;
inline constexpr std::size_t kVersion = 8;
inline constexpr std::size_t kEntryTableOffset = 16;
inline constexpr std::size_t kNamesOffset = 20;
inline constexpr std::size_t kDataOffset = 24;
inline constexpr std::size_t kRecordSize = 28;
inline constexpr std::size_t kIterations = 32;
inline constexpr std::size_t kTasks = 36;
inline constexpr std::size_t kResources = 40;
inline constexpr std::size_t kNpvSaved = 44;
inline constexpr std::size_t kIrrSaved = 48;
inline constexpr std::size_t kDurationConvergedAt = 52;
inline constexpr std::size_t kCostConvergedAt = 56;
}  // namespace risk_header

// Offsets of the fields of a task's (or the plan's) values in a record.
namespace risk_task_values {
inline constexpr std::size_t kDuration = 0;
inline constexpr std::size_t kStart = 4;
inline constexpr std::size_t kFinish = 8;
inline constexpr std::size_t kFloat = 12;
inline constexpr std::size_t kCost = 16;
}  // namespace risk_task_values

struct RiskResultsHeader {
  double fingerprint = 0.0;
  double version = kRiskResultsVersion;
  std::int32_t entryTableOffset = static_cast<std::int32_t>(kRiskResultsHeaderSize);
  std::int32_t namesOffset = 0;
  std::int32_t dataOffset = 0;
  std::int32_t recordSize = 0;
  std::int32_t iterations = 0;
  std::int32_t tasks = 0;
  std::int32_t resources = -1;  // -1: resource values not saved
  std::int32_t npvSaved = 0;
  std::int32_t irrSaved = 0;
  std::int32_t durationConvergedAt = 0;
  std::int32_t costConvergedAt = 0;

  void Write(std::span<std::uint8_t, kRiskResultsHeaderSize> out) const;
  static RiskResultsHeader Read(std::span<const std::uint8_t, kRiskResultsHeaderSize> in);

  // Resources with values in the records (0 when not saved).
  int SavedResources() const { return resources > 0 ? resources : 0; }
  bool HasNpv() const { return npvSaved != 0; }
  bool HasIrr() const { return irrSaved != 0; }
  // tasks + 1 + saved resources + 2 with NPV (wide: the counts are unchecked).
  std::int64_t EntryCount() const;
  std::int64_t PlanEntry() const { return tasks; }
  std::int64_t FirstResourceEntry() const { return std::int64_t{tasks} + 1; }
  std::int64_t NpvEntry() const { return std::int64_t{tasks} + 1 + SavedResources(); }
  std::int64_t IrrEntry() const { return NpvEntry() + 1; }
};

struct RiskResultsEntry {
  std::int32_t recordOffset = 0;  // of the item's values inside a record
  std::int32_t recordSize = 0;    // bytes of the item's values
  std::int32_t nameOffset = 0;    // of its names record inside the names block
  std::int32_t count = 0;         // sub-values (assignments, sub-resource entries)

  void Write(std::span<std::uint8_t, kRiskResultsEntrySize> out) const;
  static RiskResultsEntry Read(std::span<const std::uint8_t, kRiskResultsEntrySize> in);
};

// Whether a file of `fileSize` bytes can hold the header's entry table and
// its names block and records start inside the file; checked before the
// table is read. `problem` says what is wrong.
bool CheckRiskResultsHeader(const RiskResultsHeader& header, std::uint64_t fileSize, std::string& problem);
// Whether every entry lies inside a record and has room for its fixed
// values, and its names record starts inside the names block.
bool CheckRiskResultsEntries(const RiskResultsHeader& header, std::span<const RiskResultsEntry> entries,
                             std::string& problem);

// A names string: the count of UTF-16 units, then the units.
void AppendResultsString(std::string& out, std::string_view utf8);
// Reads a names string at `pos` of the block and moves past it; false for a
// negative count or one that runs past the block.
bool ReadResultsString(std::span<const std::uint8_t> block, std::size_t& pos, std::string& utf8);
// Moves past the names string at `pos` without reading it; false where
// ReadResultsString would be.
bool SkipResultsString(std::span<const std::uint8_t> block, std::size_t& pos);
// Reads an int32 at `pos` and moves past it; false past the block.
bool ReadResultsInt(std::span<const std::uint8_t> block, std::size_t& pos, std::int32_t& value);

// The results file of a plan: the plan's path with the extension "rsk"
// (another extension replaced, case kept), or, with a user data folder,
// that folder followed by the plan's file name with the extension "rsk".
// Empty for a plan without a path.
std::filesystem::path MakeRiskResultsPath(const std::filesystem::path& planPath,
                                          const std::filesystem::path& userDataFolder = {});

}  // namespace quel
