#pragma once
// The nodes an XPath selection found, walked by index or as an iteration.
#include <memory>
#include <vector>

struct _xmlNode;

namespace quel {

class CXmlDocumentWrapper;
class CXmlNodeWrapper;
class XmlDocumentState;

class CXmlNodeListWrapper {
 public:
  CXmlNodeListWrapper();
  CXmlNodeListWrapper(const CXmlNodeListWrapper&);
  CXmlNodeListWrapper& operator=(const CXmlNodeListWrapper&);
  virtual ~CXmlNodeListWrapper();

  bool IsValid() const { return state_ != nullptr; }
  int GetCount() const { return static_cast<int>(nodes_.size()); }
  // Null (an empty wrapper) outside 0..GetCount()-1.
  CXmlNodeWrapper GetItem(int index) const;
  void Reset() { position_ = 0; }
  // Restarts the iteration and gives the first node.
  CXmlNodeWrapper First();
  // The next node of the iteration; empty at the end.
  CXmlNodeWrapper Next();
  // A new document whose root "NodeList" holds copies of the nodes in list
  // order; the nodes stay where they are. Not valid when no list is held.
  CXmlDocumentWrapper AsDocument() const;

 private:
  friend class CXmlNodeWrapper;
  CXmlNodeListWrapper(std::shared_ptr<XmlDocumentState> state, std::vector<_xmlNode*> nodes);

  std::shared_ptr<XmlDocumentState> state_;
  std::vector<_xmlNode*> nodes_;
  std::size_t position_ = 0;
};

}  // namespace quel
