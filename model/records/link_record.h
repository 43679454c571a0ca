#pragma once
// One half of a link between two tasks. Every link is stored twice: as a
// successor entry in the predecessor task's link block naming the successor,
// and as a predecessor entry in the successor task's block naming the
// predecessor, with the same kind and lag values. The summary hierarchy is
// stored the same way with the two hierarchy kinds.
//
// The plan file and the clipboard carry link halves as 48-byte records,
// little-endian, at the offsets below; they are written and read field by
// field (WriteLinkRecord, ReadLinkRecord), never by copying the struct.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quel {

// Link kinds.
inline constexpr std::int32_t kLinkStartToStart = 0;
inline constexpr std::int32_t kLinkStartToFinish = 1;
inline constexpr std::int32_t kLinkFinishToStart = 2;
inline constexpr std::int32_t kLinkFinishToFinish = 3;
// In a child's predecessor list it names the parent; in a parent's successor
// list it names a child.
inline constexpr std::int32_t kLinkParentEntry = 4;
// In a child's successor list it names the parent; in a parent's predecessor
// list it names a child.
inline constexpr std::int32_t kLinkChildEntry = 7;
// Kinds with this bit set are hierarchy entries; every logic walk skips them.
inline constexpr std::int32_t kLinkHierarchyBit = 4;

inline constexpr bool IsHierarchyLinkKind(std::int32_t kind) { return (kind & kLinkHierarchyBit) != 0; }

// Lag types.
inline constexpr std::uint8_t kLagAsValue = 0;
inline constexpr std::uint8_t kLagAsPercent = 1;

// Member initialisers give the plan's default link: every field 0 except the
// reserved word at offset 28 (-1).
struct CLink {
  std::int32_t Lag = 0;         // offset 0: sub-units
  std::int32_t Task = 0;        // offset 4: index of the task at the other end
  std::int32_t Kind = 0;        // offset 8: 0-3 logic kinds, 4 and 7 hierarchy
  std::int32_t EndIgnored = 0;  // offset 12: non-zero while the task at one end is ignored
  double LagPercent = 0.0;      // offset 16: the lag as a percentage
  // offset 24: calendar the lag is counted on: n > 0 calendar n-1, 0 the
  // plan's default for the kind, -1 none, -2 the successor's, -3 the
  // predecessor's.
  std::int32_t LagCalendar = 0;
  std::int32_t Reserved28 = -1;    // offset 28: taken from the default link
  std::int32_t RelativeFloat = 0;  // offset 32: sub-units; driving when 0 or less
  std::uint8_t Category = 0;       // offset 36: 0 to 255
  std::uint8_t LagType = kLagAsValue;  // offset 37
  std::int16_t Ignore = 0;             // offset 38: non-zero: the link is ignored
  std::int32_t Reserved40 = 0;         // offset 40: taken from the default link
  std::int32_t Reserved44 = 0;         // offset 44: taken from the default link

  bool operator==(const CLink&) const = default;
};

// Size of a link record in files and on the clipboard.
inline constexpr std::size_t kLinkRecordSize = 48;
// The same record as the 32-bit words in which it is appended.
inline constexpr std::size_t kLinkRecordWords = kLinkRecordSize / 4;

using LinkRecordBytes = std::array<std::uint8_t, kLinkRecordSize>;
using LinkRecordWords = std::array<std::int32_t, kLinkRecordWords>;

// The fields fill the byte layout exactly; the in-memory struct has the same
// size, so link chunks stay as compact as the file form.
static_assert(4 * 4 + 8 + 4 * 3 + 1 + 1 + 2 + 4 * 2 == kLinkRecordSize);
static_assert(sizeof(CLink) == kLinkRecordSize);

// TRUE when the link is driving: its relative float is 0 or less.
inline bool IsLinkDriving(const CLink& link) { return link.RelativeFloat <= 0; }

LinkRecordBytes WriteLinkRecord(const CLink& link);
void WriteLinkRecord(const CLink& link, std::span<std::uint8_t, kLinkRecordSize> out);
CLink ReadLinkRecord(std::span<const std::uint8_t, kLinkRecordSize> bytes);
// Reads the record at the start of the bytes; false (link unchanged) when
// fewer than 48 bytes are given.
bool ReadLinkRecord(std::span<const std::uint8_t> bytes, CLink& link);

LinkRecordWords LinkToWords(const CLink& link);
CLink LinkFromWords(const LinkRecordWords& words);

}  // namespace quel
