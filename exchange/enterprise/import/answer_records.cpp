/*
 * Lists the elements of one name in a parsed answer as pairs of tree and index, and finds their
 * children by name. The trees are filled by the own reader, by the general parser's capture or as
 * parts read apart, and CollectFrom then picks out the matching elements. A record is a thin
 * pointer into a tree and must not outlive it. Records taken from the list share one child index,
 * refilled whenever another record is read, so they are for one thread at a time and fastest when
 * read one after the other.
 */
#include "exchange/enterprise/import/answer_records.h"

#include <charconv>
#include <utility>

#include "exchange/enterprise/import/answers/own_answer_reader.h"
#include "platform/xml/xml_parse.h"

namespace quel::enterprise {

namespace answer_records {

// "Name[2]" as the name and the position 2; "Name" as position 0. A
// position that is no number leaves the whole text as the name, which no
// element bears.
std::string_view NameAndPosition(std::string_view step, std::size_t& position) {
  position = 0;
  if (!step.ends_with(']')) return step;
  const std::size_t open = step.find('[');
  if (open == std::string_view::npos) return step;
  const char* first = step.data() + open + 1;
  const char* last = step.data() + step.size() - 1;
  const auto [end, error] = std::from_chars(first, last, position);
  if (first == last || error != std::errc() || end != last) {
    // For "Name[2x]" from_chars has already stored 2, so the position is set back.
    position = 0;
    return step;
  }
  return step.substr(0, open);
}

}  // namespace answer_records

AnswerRecord AnswerRecord::Find(std::string_view path) const {
  if (!IsValid()) return {};
  // A path of plain names: the first element any path through children of
  // those names reaches, as a selection by path gives the first in
  // document order.
  // The import reads some eighty children of every record by name: a name
  // is told from a path by a '/' and from a position by its closing ']'
  // (a '[' elsewhere leaves a name no element bears, read either way).
  if (path.find('/') == std::string_view::npos && !path.ends_with(']')) {
    const XmlLightTree::Index found = FirstChildNamed(path);
    // The record returned carries no index, so lookups below a child leave the shared index on its
    // parent.
    return found == XmlLightTree::kNone ? AnswerRecord() : AnswerRecord(tree_, found);
  }
  if (path.find('[') == std::string_view::npos) {
    const XmlLightTree::Index found = tree_->Find(element_, path);
    return found == XmlLightTree::kNone ? AnswerRecord() : AnswerRecord(tree_, found);
  }
  XmlLightTree::Index element = element_;
  // Each step settles on one child before the next begins: "A/B[1]" looks for the second B within
  // the first A only.
  while (true) {
    const std::size_t slash = path.find('/');
    std::size_t position = 0;
    const XmlLightTree::NameId id = tree_->FindName(answer_records::NameAndPosition(path.substr(0, slash), position));
    XmlLightTree::Index child = tree_->FirstChildNamed(element, id);
    // "B[2]" passes over two children named B; siblings of other names between them do not count.
    for (std::size_t skipped = 0; child != XmlLightTree::kNone && skipped < position; ++skipped) {
      do {
        child = tree_->NextSibling(child);
      } while (child != XmlLightTree::kNone && tree_->NameOf(child) != id);
    }
    if (child == XmlLightTree::kNone) return {};
    if (slash == std::string_view::npos) return {tree_, child};
    element = child;
    path.remove_prefix(slash + 1);
  }
}

XmlLightTree::Index AnswerRecord::FirstChildNamed(std::string_view name) const {
  const XmlLightTree::NameId id = tree_->FindName(name);
  if (index_ == nullptr) return tree_->FirstChildNamed(element_, id);
  AnswerChildIndex& index = *index_;
  // Element numbers are counted per tree, so the same number in another tree is another element
  // and both must match.
  if (index.element != element_ || index.tree != tree_) {
    // Resets just the slots the previous record filled, so the cost follows its distinct names and
    // not the size of the table. This must run before the list of names is cleared.
    for (const XmlLightTree::NameId named : index.named) index.firstOfName[named] = XmlLightTree::kNone;
    index.named.clear();
    index.element = element_;
    index.tree = tree_;
    for (XmlLightTree::Index child = tree_->FirstChild(element_); child != XmlLightTree::kNone;
         child = tree_->NextSibling(child)) {
      const XmlLightTree::NameId childName = tree_->NameOf(child);
      if (childName >= index.firstOfName.size()) index.firstOfName.resize(childName + 1, XmlLightTree::kNone);
      // With children A, B, A the slot of A keeps the first one, and A enters the list of names
      // once.
      if (index.firstOfName[childName] != XmlLightTree::kNone) continue;
      index.firstOfName[childName] = child;
      index.named.push_back(childName);
    }
  }
  // A name the tree knows need not occur in this record, and its number may lie past the end of
  // the table.
  return id != XmlLightTree::kNoName && id < index.firstOfName.size() ? index.firstOfName[id] : XmlLightTree::kNone;
}

std::vector<AnswerRecord> AnswerRecord::Children(std::string_view name) const {
  std::vector<AnswerRecord> children;
  if (!IsValid()) return children;
  const XmlLightTree::NameId id = tree_->FindName(name);
  if (id == XmlLightTree::kNoName) return children;
  for (XmlLightTree::Index child = tree_->FirstChild(element_); child != XmlLightTree::kNone;
       child = tree_->NextSibling(child))
    if (tree_->NameOf(child) == id) children.emplace_back(tree_, child);
  return children;
}

std::vector<AnswerRecord> AnswerRecord::Children() const {
  std::vector<AnswerRecord> children;
  if (!IsValid()) return children;
  for (XmlLightTree::Index child = tree_->FirstChild(element_); child != XmlLightTree::kNone;
       child = tree_->NextSibling(child))
    children.emplace_back(tree_, child);
  return children;
}

bool AnswerRecord::HasContent() const {
  // A child element counts as content even when it is itself empty.
  return IsValid() && (tree_->FirstChild(element_) != XmlLightTree::kNone || !tree_->Text(element_).empty());
}

int AnswerRecord::CountBelow(std::string_view name) const {
  if (!IsValid()) return 0;
  const XmlLightTree::NameId id = tree_->FindName(name);
  return id == XmlLightTree::kNoName ? 0 : tree_->CountBelow(element_, id);
}

AnswerRecords::AnswerRecords(std::string elementName) : elementName_(std::move(elementName)) {}

AnswerRecords::~AnswerRecords() = default;

bool AnswerRecords::ReadOwn(std::string& bytes) {
  if (ReadOwnAnswerInTwo(bytes, elementName_, tree_, second_)) {
    // The list must be rebuilt after each read, since its entries refer to elements by their
    // number in the trees.
    Collect();
    return true;
  }
  // Drops whatever the reader filled in before it gave up, so the general parser finds empty
  // trees.
  tree_ = XmlLightTree();
  second_ = XmlLightTree();
  elements_.clear();
  return false;
}

void AnswerRecords::AddPart(std::unique_ptr<XmlLightTree> part) {
  // The list keeps the tree's address; moving the unique_ptr afterwards leaves the tree itself in
  // place. The part must not be null.
  CollectFrom(*part);
  parts_.push_back(std::move(part));
}

// Only the trees held as parts change owner. The other object must have been filled through
// AddPart or AddParts alone, since records of its own two trees would still point into it.
void AnswerRecords::AddParts(AnswerRecords&& other) {
  // The trees stay where they are: the records keep pointing at them.
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  for (std::unique_ptr<XmlLightTree>& part : other.parts_) parts_.push_back(std::move(part));
  other.parts_.clear();
  other.elements_.clear();
}

// The capture holds the address of this object's tree and the object itself, so the object must
// stay alive until the parse has ended. Elements in a namespace are passed over.
XmlCapture AnswerRecords::Capture() {
  XmlCapture capture;
  capture.record = &tree_;
  capture.takes = [this](const xmlNode*, std::string_view name, bool namespaced) {
    return !namespaced && name == elementName_;
  };
  return capture;
}

void AnswerRecords::CollectFrom(const XmlLightTree& tree) {
  if (tree.Size() == 0) return;
  // Name numbers belong to one tree, so the name is looked up anew in each.
  const XmlLightTree::NameId id = tree.FindName(elementName_);
  if (id == XmlLightTree::kNoName) return;
  for (XmlLightTree::Index i = 0; i < tree.Size(); ++i)
    if (tree.NameOf(i) == id) elements_.push_back({&tree, i});
}

void AnswerRecords::Collect() {
  // Starting from an empty list keeps a second call from doubling the records. It also drops those
  // of parts already added, so parts are added after this call.
  elements_.clear();
  CollectFrom(tree_);
  CollectFrom(second_);
}

}  // namespace quel::enterprise
