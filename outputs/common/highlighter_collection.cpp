/*
 * Holds highlighters in a map sorted by id, while their sequence comes from the order number
 * inside them. ByOrder bridges the two by sorting pointers, and Renumber and WriteElements build
 * on it. LoadXml closes gaps in the numbers, but additions and removals do not, so numbers can
 * repeat or go missing until the next Renumber. SaveXml replaces one element of a larger settings
 * text and keeps the rest.
 */
#include "outputs/common/highlighter_collection.h"

#include <algorithm>
#include <utility>

#include "core/colour_ref.h"
#include "core/resource_strings.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

constexpr const char* kHighlightersElement = "Highlighters";

}  // namespace

CHighlighter& CHighlighterCollection::AddNew() {
  CHighlighter highlighter;
  // The count is a free number while the numbers run 0..n-1. After 0 is removed from 0, 1, 2 the
  // count is 2, so the new highlighter shares 2 with an existing one until Renumber.
  highlighter.SetInt(CHighlighter::kNOrderNumber, GetCount(), false);
  const std::string id = highlighter.GetId();
  // The reference stays valid while other entries are added or removed, since map nodes do not
  // move.
  return items_.insert_or_assign(id, std::move(highlighter)).first->second;
}

void CHighlighterCollection::AddCopy(const CHighlighter& highlighter) {
  items_.try_emplace(highlighter.GetId(), highlighter);
}

CHighlighter* CHighlighterCollection::FindById(std::string_view id) {
  const auto found = items_.find(id);
  return found != items_.end() ? &found->second : nullptr;
}

const CHighlighter* CHighlighterCollection::FindById(std::string_view id) const {
  const auto found = items_.find(id);
  return found != items_.end() ? &found->second : nullptr;
}

CHighlighter& CHighlighterCollection::GetAt(int index) {
  return const_cast<CHighlighter&>(std::as_const(*this).GetAt(index));
}

const CHighlighter& CHighlighterCollection::GetAt(int index) const {
  for (const auto& [id, highlighter] : items_)
    if (highlighter.GetOrderNumber() == index) return highlighter;
  return items_.begin()->second;
}

void CHighlighterCollection::RemoveById(std::string_view id) {
  const auto found = items_.find(id);
  if (found != items_.end()) items_.erase(found);
}

CHighlighter* CHighlighterCollection::FindDynamic() {
  for (auto& [id, highlighter] : items_)
    if (highlighter.GetType() == HL_DYNAMIC_ARROW) return &highlighter;
  return nullptr;
}

int CHighlighterCollection::LoadXml(std::string_view xml) {
  if (xml.empty()) return 1;
  CXmlDocumentWrapper document;
  const bool parsed = document.LoadXml(xml);
  RemoveAll();
  if (!parsed) return 1;
  const CXmlNodeWrapper highlighters = document.GetRoot().FindNode(kHighlightersElement);
  // A text that parses but lacks this element also leaves the collection empty.
  if (!highlighters.IsValid()) return 1;
  CXmlNodeListWrapper elements = highlighters.SelectNodes("Highlighter");
  int counter = 1;
  for (int i = 0; i < elements.GetCount(); ++i) {
    // A new object per element keeps one element's values from reaching the next.
    CHighlighter highlighter;
    highlighter.ReadXml(elements.GetItem(i));
    if (highlighter.GetOrderNumber() == -1) {
      highlighter.SetInt(CHighlighter::kNOrderNumber, highlighter.GetType() == HL_DYNAMIC_ARROW ? 0 : counter, true);
      // The dynamic arrow advances the counter too: an arrow, a dynamic arrow and an arrow without
      // numbers get 1, 0 and 3, which Renumber turns into 1, 0 and 2.
      ++counter;
    }
    AddCopy(highlighter);
  }
  Renumber();
  return 1;
}

namespace {

// The highlighters by order number, ties by id (the map walks by id and the
// sort is stable).
template <typename Items, typename Pointer>
std::vector<Pointer> ByOrder(Items& items) {
  std::vector<Pointer> ordered;
  ordered.reserve(items.size());
  // The pointers refer into the map and hold until their entry is erased. The order number is not
  // the map key, so it may be changed through them.
  for (auto& [id, highlighter] : items) ordered.push_back(&highlighter);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](Pointer a, Pointer b) { return a->GetOrderNumber() < b->GetOrderNumber(); });
  return ordered;
}

}  // namespace

void CHighlighterCollection::Renumber() {
  const std::vector<CHighlighter*> ordered = ByOrder<decltype(items_), CHighlighter*>(items_);
  // Sorting is finished before the first write, so new numbers cannot disturb it: 0, 4, 4 become
  // 0, 1, 2.
  for (std::size_t i = 0; i < ordered.size(); ++i)
    ordered[i]->SetInt(CHighlighter::kNOrderNumber, static_cast<int>(i), true);
}

// Every highlighter once, in order, numbered 0..n-1 even when removals left
// gaps or an addition repeated a number.
void CHighlighterCollection::WriteElements(CXmlNodeWrapper& parent, const std::vector<std::string>& tabNames) const {
  const std::vector<const CHighlighter*> ordered = ByOrder<const decltype(items_), const CHighlighter*>(items_);
  // Here i is the child position; the stored order number is the highlighter's own, and LoadXml
  // closes gaps on reading.
  for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i]->WriteElement(parent, tabNames, static_cast<int>(i));
}

void CHighlighterCollection::SaveXml(std::string& xml, const std::vector<std::string>& tabNames) const {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  // root is assigned inside the condition, after a successful parse. If either test fails, the old
  // text is dropped for a fresh document.
  if (!document.LoadXml(xml) || !(root = document.GetRoot()).IsValid()) {
    document = CXmlDocumentWrapper();
    document.CreateRoot("RootNode", root);
  }
  const CXmlNodeWrapper old = root.FindNode(kHighlightersElement);
  // Without the removal, saving again would put a second element beside the old one.
  if (old.IsValid()) root.RemoveChild(old);
  CXmlNodeWrapper highlighters = root.InsertChildElement(0, kHighlightersElement);
  WriteElements(highlighters, tabNames);
  xml = document.GetXml();
}

void CHighlighterCollection::ResetToDefaults() {
  RemoveAll();
  struct Default {
    bool selected;
    int type;
    int value;
    double percentile;
    ColourRef colour;
  };
  static constexpr Default kDefaults[] = {
      {true, HL_DYNAMIC_ARROW, HL_PERCENTILE, 50, MakeRgb(0, 0, 0)},
      {false, HL_ARROW, HL_DETERMINISTIC, 50, MakeRgb(255, 255, 0)},
      {false, HL_ARROW, HL_PERCENTILE, 50, MakeRgb(0, 0, 0)},
      {false, HL_ARROW, HL_PERCENTILE, 80, MakeRgb(0, 0, 0)},
  };
  for (const Default& entry : kDefaults) {
    // The collection was just emptied, so AddNew numbers these 0 to 3 in table order.
    CHighlighter& highlighter = AddNew();
    if (entry.selected) {
      highlighter.SetValue(CHighlighter::kStrName, LoadResString(kStrSelected), true);
      std::fill(highlighter.m_showInTab.begin(), highlighter.m_showInTab.end(), 0);
    }
    highlighter.SetInt(CHighlighter::kEHLType, entry.type, true);
    highlighter.SetInt(CHighlighter::kEHLValue, entry.value, true);
    highlighter.SetDouble(CHighlighter::kDPercentile, entry.percentile, true);
    highlighter.SetColour(CHighlighter::kRgbLineColour, entry.colour, true);
  }
}

bool CHighlighterCollection::IsAnyChanged() const {
  // The flags live in the highlighters, so a removal by itself does not show here, and an empty
  // collection gives false.
  return std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item.second.m_bChanged != 0; });
}

void CHighlighterCollection::ClearChanged() {
  for (auto& [id, highlighter] : items_) highlighter.m_bChanged = 0;
}

}  // namespace quel
