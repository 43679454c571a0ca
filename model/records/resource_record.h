#pragma once
// A resource of the plan, its supply points and its sub-resource entries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quel {

// Supply types.
inline constexpr std::int32_t kSupplyInfinite = 0;
inline constexpr std::int32_t kSupplyConstant = 1;
inline constexpr std::int32_t kSupplyProfiled = 2;

// One point of a profiled supply: from Date on, Supply units are available.
struct SupplyPoint {
  double Supply = 0.0;
  std::int32_t Date = 0;  // plan time
  std::int32_t Reserved = 0;

  bool operator==(const SupplyPoint&) const = default;
};

// Codes of a sub-resource amount other than a risk index (0 and above).
inline constexpr std::int32_t kSubResourceConstant = -1;
// Codes from -2 down name a row of the plan's profile table: row -Code-2.
inline constexpr std::int32_t kSubResourceFirstProfileCode = -2;

inline constexpr bool IsProfiledSubResourceCode(std::int32_t code) { return code <= kSubResourceFirstProfileCode; }
inline constexpr std::int32_t ProfileRowOfSubResourceCode(std::int32_t code) { return -code - 2; }
inline constexpr std::int32_t SubResourceCodeOfProfileRow(std::int32_t row) { return -row - 2; }

// A resource needed by a parent resource: Amount units of Resource per unit
// of the parent. Six 32-bit words; Code is -1 for a constant amount, -2 and
// below for a profiled amount, 0 and above the index of a risk on the amount.
struct CSubResourceEntry {
  std::int32_t Resource = 0;  // offset 0: index of the sub-resource
  std::int32_t Reserved4 = 0;
  double Amount = 0.0;  // offset 8
  std::int32_t Code = kSubResourceConstant;  // offset 16
  std::int32_t Reserved20 = 0;

  bool operator==(const CSubResourceEntry&) const = default;
};

inline constexpr std::size_t kSubResourceEntrySize = 24;
// A sub-resource entry as its six 32-bit words (the amount is words 2-3,
// low word first).
inline constexpr std::size_t kSubResourceEntryWords = kSubResourceEntrySize / 4;
using SubResourceEntryWords = std::array<std::int32_t, kSubResourceEntryWords>;
using SubResourceEntryBytes = std::array<std::uint8_t, kSubResourceEntrySize>;
static_assert(4 * 2 + 8 + 4 * 2 == kSubResourceEntrySize);
static_assert(sizeof(CSubResourceEntry) == kSubResourceEntrySize);

SubResourceEntryBytes WriteSubResourceEntry(const CSubResourceEntry& entry);
CSubResourceEntry ReadSubResourceEntry(std::span<const std::uint8_t, kSubResourceEntrySize> bytes);
// False (entry unchanged) when fewer than 24 bytes are given.
bool ReadSubResourceEntry(std::span<const std::uint8_t> bytes, CSubResourceEntry& entry);

// Member initialisers give a resource as it is made, apart from its Number,
// which the plan draws from its counter (PlanRecords::MakeResourceNumber).
// Copies are deep: supply points and sub-resource entries are owned.
class CResource {
 public:
  std::string ID;
  std::string Description;
  // Calendar slot for the resource's working time: its Calendar when made;
  // the calendar model may point it at a temporary calendar.
  std::int32_t WorkCalendar = -1;
  std::int32_t Calendar = -1;  // -1 none
  // Loading given to new assignments (kLoading...).
  std::int32_t DefaultLoading = 0;
  bool Level = false;  // the resource is levelled
  // Cost per unit including the sub-resources (computed).
  double UnitCost = 0.0;
  double Cost = 0.0;  // cost per unit
  std::int32_t SupplyType = kSupplyInfinite;
  double SupplyAmount = 0.0;  // the constant supply
  // Kept sorted by date.
  std::vector<SupplyPoint> Supplies;
  std::vector<CSubResourceEntry> SubResources;
  bool IsSystemType = false;
  bool IsSystemAssignable = false;
  // A system resource cannot be deleted by the user.
  bool IsSystemResource = false;
  // Shown before and after an amount of the resource.
  std::string PrefixDescriptor;
  std::string UnitOfMeasure;
  // Unique within the plan.
  std::int32_t Number = 0;

  int SupplyCount() const { return static_cast<int>(Supplies.size()); }
  int SubResourceCount() const { return static_cast<int>(SubResources.size()); }
  // Removes sub-resource entry i (nothing for an index outside the list);
  // the list's storage is freed when it becomes empty.
  bool RemoveSubResource(int i);

  bool operator==(const CResource&) const = default;
};

}  // namespace quel
