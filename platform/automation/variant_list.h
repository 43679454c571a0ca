#pragma once
// The base of every collection: its elements in order, each holding one
// reference, and the index rule of Item: a number (I2, I4, R4, R8, CY)
// rounded to a 1-based position; a text, after the Western code page's round
// trip, as a key compared exactly with each element's GetKey from the head,
// but only in a collection that turned its keyed flag on; anything else
// (empty, null, dates, objects, booleans, errors, and every value passed by
// reference) finds nothing.
#include <cstddef>
#include <string>

#include "platform/automation/dispatch.h"

namespace quel {

// The 0-based position a number index (I2, I4, R4, R8, CY, rounded)
// names in a list of `count` elements; -1 for a number outside it, for a
// number the conversion cannot hold and for every other index.
int NumberIndexPosition(const Variant& index, std::size_t count);

class CVariantList {
 public:
  virtual ~CVariantList() = default;

  void Add(Ref<Dispatch> element);
  void InsertAt(std::size_t position, Ref<Dispatch> element);
  void RemoveAt(std::size_t position);
  // Drops the list's reference to that element, wherever it stands.
  void RemoveElement(const Dispatch* element);
  void RemoveAll() { m_list.clear(); }
  long GetCount() const { return static_cast<long>(m_list.size()); }
  Dispatch* GetAt(std::size_t position) const { return m_list[position].Get(); }

  void SetKeyed(bool keyed) { m_bKeyed = keyed; }
  bool IsKeyed() const { return m_bKeyed; }

  // The element the index names; null when it names none.
  Dispatch* Find(const Variant& index) const;
  // A snapshot enumerator of the elements as objects.
  Ref<Dispatch> NewEnum() const;

  virtual std::string GetKey(Dispatch& element) const = 0;

 private:
  std::vector<Ref<Dispatch>> m_list;
  bool m_bKeyed = false;
};

}  // namespace quel
