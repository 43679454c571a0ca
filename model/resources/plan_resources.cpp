// Making, finding, ordering and describing resources.
#include "model/resources/plan_resources.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "core/text.h"
#include "core/text_format.h"
#include "model/dates/plan_number_format.h"
#include "model/records/record_bytes.h"

namespace quel {

namespace {

// Number style of quantities in amount texts (written like the plain style).
constexpr int kQuantityNumberStyle = 3;

}  // namespace

// Goes through the entry's byte form, so that the fields are picked out by ReadSubResourceEntry
// alone.
CSubResourceEntry SubResourceEntryFromWords(const SubResourceEntryWords& words) {
  SubResourceEntryBytes bytes{};
  record_bytes::WordsToBytes<kSubResourceEntryWords>(words, bytes);
  return ReadSubResourceEntry(std::span<const std::uint8_t, kSubResourceEntrySize>(bytes));
}

PlanResources::PlanResources(ApplicationContext& context, PlanRecords& records, const PlanNumberFormat& numbers)
    : context_(context), records_(records), numbers_(numbers) {
  // From here on the store reports inserted and removed records, which keeps sortOrder_ and
  // costResource_ in step.
  records_.AddRecordObserver(this);
}

// Without this the store would go on calling a destroyed object.
PlanResources::~PlanResources() { records_.RemoveRecordObserver(this); }

// ---- Resources ----

bool PlanResources::AddResource(std::string_view id, std::string_view description, int defaultLoading,
                                double costPerUnit, int calendar, bool isSystemType, bool isSystemAssignable,
                                bool isSystemResource) {
  CResource resource;
  resource.ID = std::string(id);
  resource.Description = std::string(description);
  resource.WorkCalendar = calendar;
  resource.Calendar = calendar;
  resource.DefaultLoading = defaultLoading;
  resource.Level = false;
  resource.UnitCost = 0.0;
  resource.Cost = costPerUnit;
  resource.SupplyType = kSupplyInfinite;
  resource.SupplyAmount = 0.0;
  resource.IsSystemType = isSystemType;
  resource.IsSystemAssignable = isSystemAssignable;
  resource.IsSystemResource = isSystemResource;
  resource.Number = records_.MakeResourceNumber();
  // The resource table has no limit: an append always succeeds.
  records_.AppendResource(resource);
  return true;
}

int PlanResources::FindResourceById(std::string_view id) const {
  // Unlike FindResourceIndexById this respects case: "crew" does not find "CREW". Among equal IDs
  // the lowest index wins.
  for (int r = 0; r < records_.GetResourceCount(); ++r) {
    if (records_.GetResource(r)->ID == id) return r;
  }
  return -1;
}

bool PlanResources::FindResourceIndexById(std::string_view id, int& index) const {
  for (int r = 0; r < records_.GetResourceCount(); ++r) {
    if (EqualsNoCase(records_.GetResource(r)->ID, id)) {
      index = r;
      return true;
    }
  }
  // The index is written on failure too, so a caller never keeps an old value.
  index = -1;
  return false;
}

bool PlanResources::FindResourceByIdOrLabel(std::string_view text, int& index) const {
  index = -1;
  // Every label begins with the empty text: it names no resource.
  if (text.empty()) return false;
  // A whole ID goes before any label: "AB" finds the resource "ab" even when an earlier one is
  // labelled "ABC - Crane".
  if (FindResourceIndexById(text, index)) return true;
  for (int r = 0; r < records_.GetResourceCount(); ++r) {
    const CResource& resource = *records_.GetResource(r);
    // The label is "%s - %s" of ID and description; cut to the length of the
    // text, it equals the text exactly when it begins with it.
    const std::string label = Format("%s - %s", resource.ID, resource.Description);
    // "AB - Cr" finds "AB - Crane", while "ab - cr" does not.
    if (label.starts_with(text)) {
      index = r;
      return true;
    }
  }
  return false;
}

// The result tells whether the record is new, not whether the ID was found.
bool PlanResources::GetResourceOrDefaults(std::string_view id, CResource& resource) const {
  int index = -1;
  if (FindResourceIndexById(id, index)) {
    resource = *records_.GetResource(index);
    return false;
  }
  resource.ID = MakeUpper(id);
  resource.Description.clear();
  resource.WorkCalendar = 0;
  resource.Calendar = 0;
  resource.DefaultLoading = kLoadingNormal;
  resource.Level = false;
  resource.UnitCost = 0.0;
  resource.Cost = 0.0;
  resource.SupplyType = kSupplyInfinite;
  resource.SupplyAmount = 0.0;
  // Swapping with an empty temporary gives back the list's memory as well, which clear() need not
  // do.
  std::vector<SupplyPoint>().swap(resource.Supplies);
  std::vector<CSubResourceEntry>().swap(resource.SubResources);
  resource.IsSystemType = false;
  resource.IsSystemAssignable = true;
  resource.IsSystemResource = false;
  return true;
}

bool PlanResources::IsValidResourceId(std::string_view text) {
  // An empty text passes, as it holds no forbidden character.
  return text.find_first_of(kResourceIdForbiddenCharacters) == std::string_view::npos;
}

bool PlanResources::HasLeveledResources() const {
  bool found = false;
  records_.Resources().ForEach([&](const CResource& resource) {
    // Level alone is not enough: the supply must be constant or profiled for the resource to
    // count.
    const bool limited = resource.SupplyType == kSupplyConstant || resource.SupplyType == kSupplyProfiled;
    found = found || (resource.Level && limited);
  });
  return found;
}

void PlanResources::BuildResourceSortOrder() {
  const int count = records_.GetResourceCount();
  // Compared as UTF-16 code units, the order the stored texts define.
  std::vector<std::u16string> keys;
  keys.reserve(static_cast<std::size_t>(count));
  // Keys are converted once, not at each comparison. The order can differ from that of UTF-8
  // bytes: characters beyond U+FFFF become surrogates, which sort before U+E000 to U+FFFF.
  for (int r = 0; r < count; ++r) keys.push_back(ToUtf16(records_.GetResource(r)->ID));
  sortOrder_.resize(static_cast<std::size_t>(count));
  // Starting from index order and sorting stably keeps equal IDs in index order. The IDs "b", "A",
  // "a" give 1, 2, 0.
  std::iota(sortOrder_.begin(), sortOrder_.end(), 0);
  std::stable_sort(sortOrder_.begin(), sortOrder_.end(), [&keys](int a, int b) {
    return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
  });
}

std::string PlanResources::FormatResourceAmount(double amount, int resource) const {
  // The test for 0 or more matters because costResource_ is -1 when there is none: an index of -1
  // would otherwise match it and come out as money.
  if (resource >= 0 && resource == costResource_) return numbers_.FormatCost(amount);
  const std::string number = numbers_.FormatNumber(amount, kQuantityNumberStyle, quantityDecimals_);
  const CResource* record = records_.TryGetResource(resource);
  if (record == nullptr) return number;
  return Format("%s %s %s", record->PrefixDescriptor, number, record->UnitOfMeasure);
}

// ---- Renumbering ----

void PlanResources::OnRecordInserted(PlanTable table, int index) {
  if (table != PlanTable::Resources) return;
  // The new resource itself is not entered; it joins the order at the next BuildResourceSortOrder.
  // For an insert at 2, entry 2 becomes 3 and entry 1 stays.
  for (int& entry : sortOrder_) entry = RenumberAfterInsert(entry, index);
  costResource_ = RenumberAfterInsert(costResource_, index);
}

void PlanResources::OnRecordRemoved(PlanTable table, int index) {
  if (table != PlanTable::Resources) return;
  // Erase before renumbering. Removing resource 0 from the order 2, 0, 1 leaves 2, 1, which
  // becomes 1, 0. Renumbered first, the old 1 would have become 0 and been erased as well.
  std::erase(sortOrder_, index);
  for (int& entry : sortOrder_) entry = RenumberAfterRemove(entry, index);
  costResource_ = RenumberAfterRemove(costResource_, index);
}

}  // namespace quel
