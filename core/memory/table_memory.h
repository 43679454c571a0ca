#pragma once
// Memory for large tables read at random, such as a plan's ID index or the
// objects of its tasks. On plans of tens of thousands of tasks each look-up
// lands on a page of its own, and with small pages the address translations
// no longer stay cached: every look-up then paid a page-table walk on top
// of the cache miss. A large table lies on whole 2 MB pages instead (the
// kernel backs them with large pages where it can, with small ones where it
// cannot), so a few translation entries cover it. Smaller tables come from
// the general heap: below one large page a table would still hold a whole
// one, cleared in one piece when first written (on a virtual machine whose
// host takes freed memory back, some 5 ms a page, many times what the small
// pages of a half-megabyte table cost), while the few small pages it needs
// stay in the translation cache anyway.
#include <cstddef>
#include <new>

namespace quel {

// Tables of at least this size (one large page) lie on whole large pages.
inline constexpr std::size_t kLargeTableBytes = std::size_t{2} << 20U;

// At least `bytes`, aligned to a cache line. Throws std::bad_alloc when
// memory runs out.
void* TakeTableMemory(std::size_t bytes);
// Hands back memory from TakeTableMemory with the same `bytes`.
void GiveTableMemory(void* memory, std::size_t bytes) noexcept;

// For standard containers of such tables.
template <typename T>
struct TableAllocator {
  using value_type = T;
  TableAllocator() = default;
  template <typename U>
  explicit(false) TableAllocator(const TableAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(TakeTableMemory(count * sizeof(T)));
  }
  void deallocate(T* memory, std::size_t count) noexcept { GiveTableMemory(memory, count * sizeof(T)); }
  template <typename U>
  bool operator==(const TableAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace quel
