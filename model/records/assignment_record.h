#pragma once
// A resource assignment of a task. A task's assignments are one contiguous
// block of the assignment table: its resource assignments (group 0) first,
// then its summary-resource assignments (group 1).
//
// The plan file and the clipboard carry assignments as 96-byte records,
// little-endian, at the offsets below; they are written and read field by
// field (WriteAssignmentRecord, ReadAssignmentRecord), never by copying the
// struct.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quel {

// Loadings: how an assignment's amount is spread over the task (texts of
// string 7528).
inline constexpr std::int32_t kLoadingFront = 0;   // all at the first sub-unit
inline constexpr std::int32_t kLoadingBack = 1;    // all at the last sub-unit
inline constexpr std::int32_t kLoadingNormal = 2;  // Amount in every working sub-unit
inline constexpr std::int32_t kLoadingSpread = 3;  // Amount spread evenly over the duration

// Member initialisers give the plan's default assignment: resource 0, no
// risk, loading -1, every quantity and cost 0.
struct CAssignment {
  std::int32_t Resource = 0;  // offset 0: resource index
  std::int32_t Risk = -1;     // offset 4: index of the assignment's risk, -1 none
  // offset 8: the quantity the schedule loads: a rate per working sub-unit
  // under Normal loading, a total otherwise.
  double Amount = 0.0;
  double Budget = 0.0;     // offset 16
  double Remaining = 0.0;  // offset 24
  double Earned = 0.0;     // offset 32
  double Actual = 0.0;     // offset 40
  std::int32_t Loading = -1;     // offset 48: kLoading...
  std::int32_t Reserved52 = 0;   // offset 52: copied from the default assignment
  double Reserved56 = 0.0;       // offset 56: 0 in the default assignment
  double BudgetCost = 0.0;       // offset 64
  double RemainingCost = 0.0;    // offset 72
  double EarnedCost = 0.0;       // offset 80
  double ActualCost = 0.0;       // offset 88

  bool operator==(const CAssignment&) const = default;
};

// Size of an assignment record in files and on the clipboard.
inline constexpr std::size_t kAssignmentRecordSize = 96;
// The same record as the 32-bit words in which it is appended.
inline constexpr std::size_t kAssignmentRecordWords = kAssignmentRecordSize / 4;

using AssignmentRecordBytes = std::array<std::uint8_t, kAssignmentRecordSize>;
using AssignmentRecordWords = std::array<std::int32_t, kAssignmentRecordWords>;

static_assert(4 * 2 + 8 * 5 + 4 * 2 + 8 * 5 == kAssignmentRecordSize);
static_assert(sizeof(CAssignment) == kAssignmentRecordSize);

AssignmentRecordBytes WriteAssignmentRecord(const CAssignment& assignment);
void WriteAssignmentRecord(const CAssignment& assignment, std::span<std::uint8_t, kAssignmentRecordSize> out);
CAssignment ReadAssignmentRecord(std::span<const std::uint8_t, kAssignmentRecordSize> bytes);
// Reads the record at the start of the bytes; false (assignment unchanged)
// when fewer than 96 bytes are given.
bool ReadAssignmentRecord(std::span<const std::uint8_t> bytes, CAssignment& assignment);

AssignmentRecordWords AssignmentToWords(const CAssignment& assignment);
CAssignment AssignmentFromWords(const AssignmentRecordWords& words);

}  // namespace quel
