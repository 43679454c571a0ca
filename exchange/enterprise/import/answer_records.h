#pragma once
// The elements of a bridge's answer that the import reads one after the
// other (activities, relationships, assignments, code assignments,
// user-field values) as light records made while the answer is parsed: no
// tree of nodes is built for them, nor freed again. A record is one
// element with its children, read by child names; its text is every text
// below it, as a tree gives an element's content.
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/xml_light_tree.h"

namespace quel {
struct XmlCapture;
}

namespace quel::enterprise {

class AnswerRecord {
 public:
  AnswerRecord() = default;
  AnswerRecord(const XmlLightTree* tree, XmlLightTree::Index element) : tree_(tree), element_(element) {}

  bool IsValid() const { return tree_ != nullptr && element_ != XmlLightTree::kNone; }
  std::string_view Text() const { return IsValid() ? tree_->Text(element_) : std::string_view(); }
  // The first element a path of child names reaches ("UDF/TypeObjectId");
  // a name may carry a position counted from 0 among the children of that
  // name ("StandardWorkHours[2]"). Invalid when none does.
  AnswerRecord Find(std::string_view path) const;
  // The children of that name, in document order.
  std::vector<AnswerRecord> Children(std::string_view name) const;

 private:
  const XmlLightTree* tree_ = nullptr;
  XmlLightTree::Index element_ = XmlLightTree::kNone;
};

// Every element of one name in an answer, wherever it stands, in document
// order (nested ones too, after the one that holds them).
class AnswerRecords {
 public:
  explicit AnswerRecords(std::string elementName) : elementName_(std::move(elementName)) {}
  AnswerRecords(const AnswerRecords&) = delete;
  AnswerRecords& operator=(const AnswerRecords&) = delete;

  // The parser's capture that records those elements; Collect once the
  // parse has ended.
  XmlCapture Capture();
  void Collect();

  std::size_t Count() const { return elements_.size(); }
  AnswerRecord operator[](std::size_t i) const { return {&tree_, elements_[i]}; }

 private:
  std::string elementName_;
  XmlLightTree tree_;
  std::vector<XmlLightTree::Index> elements_;
};

}  // namespace quel::enterprise
