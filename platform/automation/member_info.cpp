#include "platform/automation/member_info.h"

#include <algorithm>
#include <bit>

#include "core/text.h"

namespace quel {

namespace {

// Ids spread wider than this many per member go into the sorted list.
constexpr std::int64_t kDenseIdsPerMember = 4;
constexpr std::int64_t kDenseIdsAlways = 64;

// 0 to 3 for the four kinds (1, 2, 4 and 8).
std::uint8_t KindSlot(InvokeKind kind) {
  return static_cast<std::uint8_t>(std::countr_zero(static_cast<unsigned>(kind)) & 3);
}

bool IsAsciiName(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; });
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A hash of the length and of the first and last two characters, any
// letter case alike (0x20 set): cheap whatever the name, and enough to
// spread the few hundred names of an interface; the name itself is compared
// on a hit.
inline std::size_t LowerNameHash(std::string_view text) {
  const std::size_t n = text.size();
  const auto at = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(text[i]) | 0x20U); };
  std::uint64_t key = n;
  if (n > 0) key |= at(0) << 8 | at(n - 1) << 16;
  if (n > 1) key |= at(1) << 24 | at(n - 2) << 32;
  if (n > 2) key |= at(n / 2) << 40;
  key *= 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(key >> 32);
}

bool AsciiEqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

void MemberIndex::Build(const std::vector<MemberInfo>& members) {
  *this = MemberIndex();
  built_ = true;
  count_ = members.size();
  if (members.empty()) return;
  const auto [low, high] = std::minmax_element(members.begin(), members.end(),
                                               [](const MemberInfo& a, const MemberInfo& b) { return a.id < b.id; });
  const std::int64_t span = static_cast<std::int64_t>(high->id) - low->id + 1;
  const bool dense = span <= kDenseIdsAlways + kDenseIdsPerMember * static_cast<std::int64_t>(members.size());
  lowest_ = low->id;
  if (dense) byId_.assign(static_cast<std::size_t>(span) * 4, 0);
  for (std::size_t position = members.size(); position-- > 0;) {
    // Walked backwards so that the first of two equal entries wins, as a
    // walk of the list would find it.
    const MemberInfo& member = members[position];
    const std::uint8_t kind = KindSlot(member.kind);
    if (dense) {
      byId_[static_cast<std::size_t>(member.id - lowest_) * 4 + kind] = static_cast<std::uint16_t>(position + 1);
    } else {
      sparse_.push_back({member.id, kind, static_cast<std::uint16_t>(position)});
    }
  }
  // Stable: of equal keys the first position (pushed last) must come first.
  std::reverse(sparse_.begin(), sparse_.end());
  std::stable_sort(sparse_.begin(), sparse_.end(), [](const Sparse& a, const Sparse& b) {
    return a.id != b.id ? a.id < b.id : a.kind < b.kind;
  });
  if (!std::all_of(members.begin(), members.end(), [](const MemberInfo& m) { return IsAsciiName(m.name); })) return;
  std::size_t size = 8;
  while (size < members.size() * 2) size *= 2;
  nameSlots_.assign(size, 0);
  for (std::size_t position = 0; position < members.size(); ++position) {
    const std::string& name = members[position].name;
    for (std::size_t slot = LowerNameHash(name) & (size - 1);; slot = (slot + 1) & (size - 1)) {
      if (nameSlots_[slot] == 0) {
        nameSlots_[slot] = static_cast<std::uint16_t>(position + 1);
        break;
      }
      // A name already held keeps its first member.
      if (AsciiEqualsNoCase(members[nameSlots_[slot] - 1].name, name)) break;
    }
  }
}

namespace {

[[gnu::noinline]] int FindSparse(const auto& sparse, DispId id, std::uint8_t slot) {
  const auto found = std::lower_bound(sparse.begin(), sparse.end(), std::pair(id, slot), [](const auto& entry, const auto& key) {
    return entry.id != key.first ? entry.id < key.first : entry.kind < key.second;
  });
  if (found == sparse.end() || found->id != id || found->kind != slot) return -1;
  return found->position;
}

}  // namespace

int MemberIndex::Find(DispId id, InvokeKind kind) const {
  const std::uint8_t slot = KindSlot(kind);
  if (byId_.empty()) return FindSparse(sparse_, id, slot);
  const std::size_t offset = static_cast<std::size_t>(static_cast<std::int64_t>(id) - lowest_) * 4 + slot;
  // Below the lowest id the offset wraps round past the end.
  return offset < byId_.size() ? static_cast<int>(byId_[offset]) - 1 : -1;
}

int MemberIndex::FindAscii(std::string_view memberName, const std::vector<MemberInfo>& members) const {
  const std::size_t mask = nameSlots_.size() - 1;
  for (std::size_t slot = LowerNameHash(memberName) & mask; nameSlots_[slot] != 0; slot = (slot + 1) & mask) {
    const std::string& name = members[nameSlots_[slot] - 1].name;
    // Scripts mostly spell a name as it is declared: one compare of bytes.
    if (name.size() == memberName.size() && (name == memberName || AsciiEqualsNoCase(name, memberName)))
      return nameSlots_[slot] - 1;
  }
  return -1;
}

const MemberInfo* InterfaceInfo::Find(DispId id, InvokeKind kind) const {
  if (index.Matches(members)) {
    const int position = index.Find(id, kind);
    return position < 0 ? nullptr : &members[static_cast<std::size_t>(position)];
  }
  for (const MemberInfo& member : members) {
    if (member.id == id && member.kind == kind) return &member;
  }
  return nullptr;
}

const MemberInfo* InterfaceInfo::FindAny(DispId id) const {
  for (const MemberInfo& member : members) {
    if (member.id == id) return &member;
  }
  return nullptr;
}

DispId InterfaceInfo::FindName(std::string_view memberName) const {
  if (index.Matches(members) && index.HasNames()) {
    // A name equal to an ASCII member name, letter case aside, is ASCII
    // itself; only a name not found may still match one by a wider case
    // rule, and only when it is not ASCII.
    const int position = index.FindAscii(memberName, members);
    if (position >= 0) return members[static_cast<std::size_t>(position)].id;
    if (IsAsciiName(memberName)) return DISPID_UNKNOWN;
  }
  // Member names are ASCII, so an ASCII name of another length cannot match:
  // late-bound scripts look a name up at every call.
  const bool ascii = IsAsciiName(memberName);
  for (const MemberInfo& member : members) {
    if (ascii && member.name.size() != memberName.size()) continue;
    if (EqualsNoCase(member.name, memberName)) return member.id;
  }
  return DISPID_UNKNOWN;
}

}  // namespace quel
