#include "exchange/xml/xml_child_index.h"

#include <algorithm>

#include <libxml/tree.h>

namespace quel {
namespace {

// Children sorted by insertion at most (and room made for at once):
// beyond, an element of many children out of order would take quadratic
// time.
constexpr std::size_t kInsertionSortLimit = 64;

bool IsPlainElement(const xmlNode* node) { return node->type == XML_ELEMENT_NODE && node->ns == nullptr; }

std::string_view NameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// The first element reached below `node` through the remaining steps, in
// document order, trying each child of a step's name in turn.
const xmlNode* FirstOnPath(const xmlNode* node, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (!IsPlainElement(child) || NameOf(child) != step) continue;
    if (slash == std::string_view::npos) return child;
    if (const xmlNode* found = FirstOnPath(child, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

XmlChildIndex::XmlChildIndex(const xmlNode* element) : element_(element) {
  if (element == nullptr) return;
  // Sorted stably, so the first of each name in document order leads its
  // run. An element of values (files list them in name order) is sorted by
  // insertion as its children come, each mostly going in last and no
  // buffer allocated; a long list of children by merging. The children are
  // walked once: in a large file they are far from the cache.
  entries_.reserve(kInsertionSortLimit);
  const auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (!IsPlainElement(child)) continue;
    const Entry entry{NameOf(child), child, false};
    auto at = entries_.end();
    while (entries_.size() < kInsertionSortLimit && at != entries_.begin() && byName(entry, *(at - 1))) --at;
    entries_.insert(at, entry);
  }
  if (entries_.size() > kInsertionSortLimit) std::stable_sort(entries_.begin(), entries_.end(), byName);
  std::size_t kept = 0;
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    if (kept > 0 && entries_[kept - 1].name == entries_[e].name) {
      entries_[kept - 1].repeated = true;
      continue;
    }
    entries_[kept++] = entries_[e];
  }
  entries_.resize(kept);
}

const XmlChildIndex::Entry* XmlChildIndex::FindEntry(std::string_view name) const {
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), name,
                                      [](const Entry& entry, std::string_view key) { return entry.name < key; });
  return found != entries_.end() && found->name == name ? &*found : nullptr;
}

const xmlNode* XmlChildIndex::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const Entry* entry = FindEntry(path.substr(0, slash));
  if (entry == nullptr) return nullptr;
  if (slash == std::string_view::npos) return entry->first;
  const std::string_view rest = path.substr(slash + 1);
  // With one child of the name the path can only go on through it; with
  // more, a later one may hold what the first lacks.
  if (!entry->repeated) return FirstOnPath(entry->first, rest);
  return FirstOnPath(element_, path);
}

}  // namespace quel
