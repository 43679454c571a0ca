#pragma once
// The ordered set of highlighters a graph window keeps: keyed by unique id,
// shown in the order of their order numbers, stored as a "Highlighters"
// element of the window's settings text.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/common/highlighter.h"

namespace quel {

class CXmlNodeWrapper;

class CHighlighterCollection {
 public:
  // A default highlighter numbered after the others, flagged changed.
  CHighlighter& AddNew();
  // Nothing changes when the id is present.
  void AddCopy(const CHighlighter& highlighter);
  CHighlighter* FindById(std::string_view id);
  const CHighlighter* FindById(std::string_view id) const;
  // The highlighter with order number `index`; the first by id when none
  // has it. The collection must not be empty.
  CHighlighter& GetAt(int index);
  const CHighlighter& GetAt(int index) const;
  void RemoveById(std::string_view id);
  int GetCount() const { return static_cast<int>(items_.size()); }
  void RemoveAll() { items_.clear(); }
  // The first dynamic arrow by id; null when none.
  CHighlighter* FindDynamic();

  // Replaces the contents by the "Highlighter" elements below the root's
  // "Highlighters" child. An empty text changes nothing; a text that does
  // not parse leaves the collection empty. Elements without an order number
  // are numbered in document order (a dynamic arrow 0), a repeated id is
  // dropped, and the order numbers are then made 0..n-1 by order number and
  // id, so that every highlighter is written once. Returns 1.
  int LoadXml(std::string_view xml);
  // Puts the collection, as the first child "Highlighters" of the root,
  // into the text (a new "RootNode" document when the text has no root);
  // the rest of the text stays.
  void SaveXml(std::string& xml, const std::vector<std::string>& tabNames) const;
  // Writes every highlighter, by order number, into `parent`.
  void WriteElements(CXmlNodeWrapper& parent, const std::vector<std::string>& tabNames) const;
  // The four default highlighters: the hidden "Selected" dynamic arrow, the
  // yellow deterministic arrow, and arrows at 50% and 80%; each flagged
  // changed.
  void ResetToDefaults();

  // Any highlighter flagged changed; clearing all flags.
  bool IsAnyChanged() const;
  void ClearChanged();
  // Order numbers 0..n-1 by present order number, then id (silently).
  void Renumber();

 private:
  std::map<std::string, CHighlighter, std::less<>> items_;
};

}  // namespace quel
