#pragma once
// What the relationships step reads of each relationship, read from its
// record on the thread that reads the answer ahead of the step. Texts are
// the record's own, as they stand.
#include <string_view>

namespace quel::enterprise {

class AnswerRecord;

struct RelationshipFields {
  int predecessor = 0;
  int successor = 0;
  double lagHours = 0.0;
  std::string_view type, lag;
};

// The fields as ReadChildInt, ReadChildDouble and ReadChildTextPlain read them.
RelationshipFields ReadRelationshipFields(const AnswerRecord& relationship);

}  // namespace quel::enterprise
