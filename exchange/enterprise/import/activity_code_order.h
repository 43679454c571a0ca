#pragma once
// An enterprise code type's value tree flattened into the plan's code list:
// each value's full code is the path of short codes joined by ".", and the
// values come in display order (parents before children, siblings by
// sequence number, equal numbers in document order).
#include <string>
#include <unordered_map>
#include <vector>

namespace quel::enterprise {

struct ActivityCodeRow {
  std::string objectId;
  std::string sequenceNumber;
  std::string parentObjectId;
  std::string codeValue;
  std::string description;
};

struct FlattenedCode {
  std::string objectId;
  std::string fullCode;
  std::string description;
};

// Rows in document order. A value whose parent comes later in the document
// (or is the value itself) is a top value.
std::vector<FlattenedCode> FlattenActivityCodes(const std::vector<ActivityCodeRow>& rows);

}  // namespace quel::enterprise
