#pragma once
// A light record of XML elements made from a parser's events rather than a
// tree of nodes: every element in document order in one flat array, names
// interned as numbers, all text in one buffer. An element's descendants
// follow it up to its end, and its text is the run of the buffer from its
// start to its end: every text below it in document order, as a tree gives
// an element's content. Attributes, comments and processing instructions
// are not kept. An element in a namespace has no plain name: no name asked
// for finds it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quel {

class XmlLightTree {
 public:
  using Index = std::uint32_t;
  using NameId = std::uint32_t;
  static constexpr Index kNone = ~Index{0};
  // The name of every element in a namespace, and of a name no element has.
  static constexpr NameId kNoName = 0;

  XmlLightTree();
  // Room for so many elements and bytes of text.
  void Reserve(std::size_t elements, std::size_t textBytes);

  // Building, in document order: an element opened is closed after its
  // texts and children.
  NameId Intern(std::string_view name);
  void Open(NameId name);
  void AppendText(std::string_view text) { text_.append(text); }
  void Close();
  bool IsOpen() const { return !open_.empty(); }

  // Reading.
  std::size_t Size() const { return elements_.size(); }
  // The number of a plain name (kNoName for an empty one). A name no
  // element bears is given a number of its own, which no element has. The
  // names asked for are mostly the same few texts in one place: a text
  // asked for again at the same address is found without hashing it.
  NameId FindName(std::string_view name) const;
  NameId NameOf(Index element) const { return elements_[element].name; }
  std::string_view Name(Index element) const { return names_[NameOf(element)]; }
  Index Parent(Index element) const { return elements_[element].parent; }
  // One past the element's last descendant.
  Index End(Index element) const { return elements_[element].end; }
  Index FirstChild(Index element) const;
  Index NextSibling(Index element) const;
  std::string_view Text(Index element) const;

  std::size_t NameCount() const { return names_.size(); }
  // The first child named so; kNone when there is none.
  Index FirstChildNamed(Index element, NameId name) const;
  // The first element a path of plain child names ("Costs/Actual") reaches
  // from the element, in document order; kNone when none does.
  Index Find(Index element, std::string_view path) const;
  // Every element the path reaches, in document order.
  std::vector<Index> FindAll(Index element, std::string_view path) const;
  // How many elements below this one are named so.
  int CountBelow(Index element, NameId name) const;

 private:
  struct Element {
    NameId name = kNoName;
    Index parent = kNone;
    Index end = 0;
    std::uint32_t textBegin = 0;
    std::uint32_t textEnd = 0;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  void CollectOnPath(Index element, std::string_view path, std::vector<Index>& found) const;
  NameId Add(std::string_view name) const;

  static constexpr std::size_t kRecentNames = 1024;
  struct RecentName {
    const char* text = nullptr;
    std::size_t size = 0;
    NameId id = kNoName;
  };

  std::vector<Element> elements_;
  std::string text_;
  std::vector<Index> open_;
  // Names are added by look-ups too; the record's content is unchanged by it.
  mutable std::vector<std::string> names_;
  mutable std::unordered_map<std::string, NameId, NameHash, std::equal_to<>> ids_;
  mutable std::vector<RecentName> recent_;
};

}  // namespace quel
