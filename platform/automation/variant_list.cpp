/*
 * Keeps a collection's elements in order and resolves an Item index to one of them. Find sends
 * numbers through NumberIndexPosition and compares texts with the keys that the derived collection
 * supplies through GetKey. Lookups return plain pointers that the list's own references keep
 * alive, so a caller must not rely on one after the element is removed.
 */
#include "platform/automation/variant_list.h"

#include "platform/automation/change_type.h"
#include "platform/automation/enum_variant.h"

namespace quel {

namespace {

// The list grows by this many entries at a time.
constexpr std::size_t kListGrowBy = 10;

void ReserveBlock(std::vector<Ref<Dispatch>>& list) {
  // Acts just when the list is full, so a run of additions reallocates about once in ten.
  if (list.size() == list.capacity()) list.reserve(list.size() + kListGrowBy);
}

}  // namespace

void CVariantList::Add(Ref<Dispatch> element) {
  ReserveBlock(m_list);
  m_list.push_back(std::move(element));
}

void CVariantList::InsertAt(std::size_t position, Ref<Dispatch> element) {
  // Must come before begin() is taken below, because growing the list invalidates its iterators.
  ReserveBlock(m_list);
  // A position past the end is cut to the size, so the element is appended.
  m_list.insert(m_list.begin() + static_cast<std::ptrdiff_t>(std::min(position, m_list.size())), std::move(element));
}

void CVariantList::RemoveAt(std::size_t position) {
  if (position < m_list.size()) m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(position));
}

// Compares addresses without touching the object and stops at the first match; a second entry for
// the same element stays.
void CVariantList::RemoveElement(const Dispatch* element) {
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    if (m_list[i].Get() == element) {
      RemoveAt(i);
      return;
    }
  }
}

int NumberIndexPosition(const Variant& index, std::size_t count) {
  if (index.IsByRef()) return -1;
  switch (index.Type()) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY: {
      Variant position;
      if (Failed(ChangeType(position, index, VT_I4))) return -1;
      // With two elements, 1.8 rounds to 2 and gives position 1, while 2.6 rounds to 3 and finds
      // nothing. The 64-bit type keeps the subtraction from overflowing at the lowest 32-bit
      // number.
      const std::int64_t zeroBased = position.IntValue() - 1;
      if (zeroBased < 0 || zeroBased >= static_cast<std::int64_t>(count)) return -1;
      return static_cast<int>(zeroBased);
    }
    default:
      return -1;
  }
}

Dispatch* CVariantList::Find(const Variant& index) const {
  if (index.IsByRef()) return nullptr;
  switch (index.Type()) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY: {
      const int position = NumberIndexPosition(index, m_list.size());
      return position < 0 ? nullptr : m_list[static_cast<std::size_t>(position)].Get();
    }
    case VT_BSTR: {
      if (!m_bKeyed) return nullptr;
      // A text is never read as a number: "2" looks for the key "2", not the second element. Among
      // equal keys the first element wins.
      const std::string key = AnsiRoundTripKey(index.TextValue());
      for (const Ref<Dispatch>& element : m_list) {
        if (GetKey(*element) == key) return element.Get();
      }
      return nullptr;
    }
    default:
      return nullptr;
  }
}

Ref<Dispatch> CVariantList::NewEnum() const {
  std::vector<Variant> elements;
  elements.reserve(m_list.size());
  // The copied references make the enumerator independent of later changes to the list.
  for (const Ref<Dispatch>& element : m_list) elements.push_back(Variant::Object(element));
  return MakeRef<EnumVariant>(std::move(elements));
}

}  // namespace quel
