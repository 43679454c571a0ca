#pragma once
// A reader of the list service's answer straight from its bytes: the
// answer is plain markup (a declaration, elements with attributes), and a
// list of thousands of items read into a document tree only to be freed
// again cost most of the import's memory traffic. The reader hands on the
// attributes of each "z:row" element in document order. Anything it does
// not read exactly as the general parser would (a comment, a section, a
// document type, an instruction, an entity, an undeclared prefix, another
// encoding, a fault, markup that is not well formed) makes it give up: the
// caller then reads the answer with the general parser, which also reports
// what is wrong.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::sharepoint {

// One row's attributes: written names and values as the parser gives them
// (references replaced, white space normalised). Lent for the call.
class ListRowAttributes {
 public:
  // The value of the attribute of that name; empty when there is none.
  std::string_view Get(std::string_view name) const;

 private:
  friend class ListAnswerMarkup;
  struct Attribute {
    std::string_view name;
    std::string value;
  };
  std::vector<Attribute> attributes_;
  std::size_t count_ = 0;
};

// False when the answer holds anything left to the general parser; rows
// handed on before that are to be dropped.
bool ReadListAnswerMarkup(std::string_view bytes, const std::function<void(const ListRowAttributes&)>& row);

}  // namespace quel::sharepoint
