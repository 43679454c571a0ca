#pragma once
// One entry of the risk breakdown structure: a category of risks that knows
// its own identifier, its parent's (empty at the top of the tree) and its
// description. The tree exists only through the parent links.
#include <string>

namespace quel {

class CXmlNodeWrapper;

class CRiskRBS {
 public:
  // A new entry with a fresh GUID.
  CRiskRBS();
  CRiskRBS(std::string guid, std::string description, std::string parentGuid);
  explicit CRiskRBS(const CXmlNodeWrapper& element);
  CRiskRBS(const CRiskRBS&) = default;
  CRiskRBS& operator=(const CRiskRBS&) = default;
  virtual ~CRiskRBS() = default;

  void CopyFrom(const CRiskRBS& other) { *this = other; }
  bool IsTopLevel() const { return parentGuid.empty(); }
  // Appends `RBSGUID`, `RBSPARENTGUID` and `RBSDescription`.
  void WriteXml(CXmlNodeWrapper& element) const;
  // A missing child gives an empty text.
  void ReadXml(const CXmlNodeWrapper& element);

  std::string guid;
  std::string parentGuid;
  std::string description;
};

}  // namespace quel
