/*
 * Builds the flat element record and walks it by index arithmetic. Open and Close must come in
 * pairs and in document order: the open_ stack supplies each parent, and Close sets the end marks
 * on which the walking methods rest. Name look-ups fill mutable tables, so even const reading
 * changes shared state.
 */
#include "core/xml/xml_light_tree.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace quel {

// Entry 0 is the empty name that kNoName stands for, so the first real name is numbered 1.
XmlLightTree::XmlLightTree() : recent_(kRecentNames) { names_.emplace_back(); }

void XmlLightTree::Reserve(std::size_t elements, std::size_t textBytes) {
  elements_.reserve(elements);
  text_.reserve(textBytes);
}

XmlLightTree::NameId XmlLightTree::Add(std::string_view name) const {
  // A name's number is its index in names_, so both tables must grow together.
  const auto id = static_cast<NameId>(names_.size());
  names_.emplace_back(name);
  ids_.emplace(std::string(name), id);
  return id;
}

XmlLightTree::NameId XmlLightTree::Intern(std::string_view name) { return FindName(name); }

void XmlLightTree::Open(NameId name) {
  // Indexes and text offsets are kept in 32 bits; the check keeps the casts below from cutting
  // them and keeps kNone from becoming a real index.
  if (elements_.size() >= kNone || text_.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("The XML record is too large.");
  Element element;
  element.name = name;
  element.parent = open_.empty() ? kNone : open_.back();
  element.textBegin = static_cast<std::uint32_t>(text_.size());
  open_.push_back(static_cast<Index>(elements_.size()));
  elements_.push_back(element);
}

void XmlLightTree::Close() {
  if (open_.empty()) return;
  if (text_.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("The XML record is too large.");
  Element& element = elements_[open_.back()];
  // For a root with two leaf children at 1 and 2 the ends become 3, 2 and 3.
  element.end = static_cast<Index>(elements_.size());
  // In <a>x<b>y</b>z</a> b covers bytes 1 to 2 and a covers 0 to 3, so the text of a is "xyz".
  element.textEnd = static_cast<std::uint32_t>(text_.size());
  open_.pop_back();
}

XmlLightTree::NameId XmlLightTree::FindName(std::string_view name) const {
  if (name.empty()) return kNoName;
  // Address and length choose the slot. The stored pointer is only compared, never read through,
  // so it may outlive its text.
  const std::uint64_t address = reinterpret_cast<std::uintptr_t>(name.data()) ^ name.size();
  RecentName& recent = recent_[((address * 0x9E3779B97F4A7C15ULL) >> 32) % kRecentNames];
  // The same address may hold another text by now: the name is compared.
  if (recent.text == name.data() && recent.size == name.size() &&
      std::char_traits<char>::compare(names_[recent.id].data(), name.data(), name.size()) == 0)
    return recent.id;
  const auto found = ids_.find(name);
  const NameId id = found != ids_.end() ? found->second : Add(name);
  recent = {name.data(), name.size(), id};
  return id;
}

XmlLightTree::Index XmlLightTree::FirstChild(Index element) const {
  // A leaf's end is its own index plus one, which leaves no room for a child. An element still
  // open has end 0 and shows none either.
  return element + 1 < End(element) ? element + 1 : kNone;
}

XmlLightTree::Index XmlLightTree::NextSibling(Index element) const {
  const Index parent = Parent(element);
  const Index next = End(element);
  if (parent == kNone) return next < elements_.size() ? next : kNone;
  // The parent's end stops the walk from running on into the parent's next sibling.
  return next < End(parent) ? next : kNone;
}

std::string_view XmlLightTree::Text(Index element) const {
  const Element& entry = elements_[element];
  return std::string_view(text_).substr(entry.textBegin, entry.textEnd - entry.textBegin);
}

XmlLightTree::Index XmlLightTree::FirstChildNamed(Index element, NameId name) const {
  if (name == kNoName) return kNone;
  for (Index child = FirstChild(element); child != kNone; child = NextSibling(child))
    if (NameOf(child) == name) return child;
  return kNone;
}

XmlLightTree::Index XmlLightTree::Find(Index element, std::string_view path) const {
  const std::size_t slash = path.find('/');
  const NameId name = FindName(path.substr(0, slash));
  if (name == kNoName) return kNone;
  for (Index child = FirstChild(element); child != kNone; child = NextSibling(child)) {
    if (NameOf(child) != name) continue;
    if (slash == std::string_view::npos) return child;
    // When this branch lacks the rest of the path the loop tries the next child of the same name,
    // so "Costs/Actual" may be found under the second Costs.
    if (const Index found = Find(child, path.substr(slash + 1)); found != kNone) return found;
  }
  return kNone;
}

void XmlLightTree::CollectOnPath(Index element, std::string_view path, std::vector<Index>& found) const {
  const std::size_t slash = path.find('/');
  const NameId name = FindName(path.substr(0, slash));
  if (name == kNoName) return;
  for (Index child = FirstChild(element); child != kNone; child = NextSibling(child)) {
    if (NameOf(child) != name) continue;
    if (slash == std::string_view::npos)
      found.push_back(child);
    else
      CollectOnPath(child, path.substr(slash + 1), found);
  }
}

std::vector<XmlLightTree::Index> XmlLightTree::FindAll(Index element, std::string_view path) const {
  std::vector<Index> found;
  CollectOnPath(element, path, found);
  return found;
}

int XmlLightTree::CountBelow(Index element, NameId name) const {
  int count = 0;
  if (name == kNoName) return count;
  // Descendants lie side by side in the array, so a plain index range visits them at every depth.
  for (Index e = element + 1; e < End(element); ++e) count += NameOf(e) == name ? 1 : 0;
  return count;
}

}  // namespace quel
