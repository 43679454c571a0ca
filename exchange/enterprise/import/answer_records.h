#pragma once
// The elements of a bridge's answer that the import reads one after the
// other (activities, relationships, assignments, code assignments,
// user-field values) as light records made while the answer is parsed: no
// tree of nodes is built for them, nor freed again. A record is one
// element with its children, read by child names; its text is every text
// below it, as a tree gives an element's content.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/xml_light_tree.h"

namespace quel {
struct XmlCapture;
}

namespace quel::enterprise {

// The children of the record read last, by name: the import reads dozens
// of children of one record, each by its name, before it goes on to the
// next, and a walk over some eighty children for each cost more than the
// rest of the reading.
struct AnswerChildIndex {
  const XmlLightTree* tree = nullptr;
  XmlLightTree::Index element = XmlLightTree::kNone;
  // By name number: the first child of that name, kNone where none.
  std::vector<XmlLightTree::Index> firstOfName;
  std::vector<XmlLightTree::NameId> named;
};

class AnswerRecord {
 public:
  AnswerRecord() = default;
  AnswerRecord(const XmlLightTree* tree, XmlLightTree::Index element, AnswerChildIndex* index = nullptr)
      : tree_(tree), element_(element), index_(index) {}

  bool IsValid() const { return tree_ != nullptr && element_ != XmlLightTree::kNone; }
  std::string_view Text() const { return IsValid() ? tree_->Text(element_) : std::string_view(); }
  // The first element a path of child names reaches ("UDF/TypeObjectId");
  // a name may carry a position counted from 0 among the children of that
  // name ("StandardWorkHours[2]"). Invalid when none does.
  AnswerRecord Find(std::string_view path) const;
  // The children of that name, in document order.
  std::vector<AnswerRecord> Children(std::string_view name) const;
  // Every child element, whatever its name, in document order.
  std::vector<AnswerRecord> Children() const;
  // Whether it holds a child element or text.
  bool HasContent() const;
  // How many elements of that name lie below it, at any depth.
  int CountBelow(std::string_view name) const;

 private:
  XmlLightTree::Index FirstChildNamed(std::string_view name) const;

  const XmlLightTree* tree_ = nullptr;
  XmlLightTree::Index element_ = XmlLightTree::kNone;
  AnswerChildIndex* index_ = nullptr;
};

// Every element of one name in an answer, wherever it stands, in document
// order (nested ones too, after the one that holds them).
class AnswerRecords {
 public:
  explicit AnswerRecords(std::string elementName);
  ~AnswerRecords();
  AnswerRecords(const AnswerRecords&) = delete;
  AnswerRecords& operator=(const AnswerRecords&) = delete;

  // Reads the answer's bytes with the reader of the bridge's own markup;
  // false, with nothing recorded, when they need the general parser.
  bool ReadOwn(std::string& bytes);
  // The records of a part of the answer read apart, after those of the
  // parts added before it.
  void AddPart(std::unique_ptr<XmlLightTree> part);
  // The parts of `other`, with their records, after those added before.
  void AddParts(AnswerRecords&& other);
  // The general parser's capture that records those elements; Collect
  // once the parse has ended.
  XmlCapture Capture();
  void Collect();

  std::size_t Count() const { return elements_.size(); }
  AnswerRecord operator[](std::size_t i) const { return {elements_[i].tree, elements_[i].element, &childIndex_}; }

 private:
  struct Element {
    const XmlLightTree* tree;
    XmlLightTree::Index element;
  };
  void CollectFrom(const XmlLightTree& tree);

  std::string elementName_;
  XmlLightTree tree_;
  // The second half of a large answer, read at the same time as the first.
  XmlLightTree second_;
  // The parts of an answer read apart.
  std::vector<std::unique_ptr<XmlLightTree>> parts_;
  std::vector<Element> elements_;
  mutable AnswerChildIndex childIndex_;
};

}  // namespace quel::enterprise
