// The value readers of the XML plan file: each fetches the text of one
// entry and converts it by the file's value forms, with a fixed rule for a
// missing or empty entry.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "core/xml/xml_light_tree.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/xml/xml_element_values.h"
#include "exchange/xml/xml_plan_format.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_nodes.h"
#include "platform/xml/xml_select.h"

namespace quel {
namespace {

constexpr int kModeDateTime = 0;
constexpr int kModeDate = 1;
constexpr int kModeTimeOfDay = 2;
// The plan's number reader gives 0 for longer texts; a huge value written
// in the "%f" form is longer and is read in full instead.
constexpr int kPlanNumberTextLimit = 30;

// The path's steps when each is a plain child name ("Costs/Actual");
// empty for any other path.
std::vector<std::string_view> PlainSteps(std::string_view path) {
  std::vector<std::string_view> steps;
  for (std::size_t from = 0;;) {
    const std::size_t slash = path.find('/', from);
    const std::string_view step = path.substr(from, slash == std::string_view::npos ? slash : slash - from);
    if (!IsPlainChildName(step)) return {};
    steps.push_back(step);
    if (slash == std::string_view::npos) return steps;
    from = slash + 1;
  }
}

// The first element the steps reach in document order, as the query of the
// same path would give it, found without building a query per value.
const xmlNode* FirstOnSteps(const xmlNode* node, std::span<const std::string_view> steps) {
  if (steps.empty()) return node;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE || child->ns != nullptr) continue;
    if (steps.front() != reinterpret_cast<const char*>(child->name)) continue;
    if (const xmlNode* found = FirstOnSteps(child, steps.subspan(1))) return found;
  }
  return nullptr;
}

// The node's text. A value's element holds one text or none: its text is
// taken as it stands, where the general call builds it in a buffer of its
// own (three allocations for each of a plan's millions of values).
std::string ElementText(const xmlNode* node) {
  const xmlNode* child = node->type == XML_ELEMENT_NODE ? node->children : nullptr;
  if (node->type == XML_ELEMENT_NODE && child == nullptr) return {};
  const bool oneText = child != nullptr && child->next == nullptr &&
                       (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE);
  if (oneText)
    return child->content != nullptr ? std::string(reinterpret_cast<const char*>(child->content)) : std::string();
  return NodeText(node);
}

// A value's text; a line end already written as CR LF stays one line end.
std::string ValueText(std::string text) {
  if (text.find('\n') == std::string::npos) return text;
  return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\r\n");
}

void ConvertBool(std::string_view text, bool& target) {
  if (!text.empty()) target = text == "true";
}

// "-123": at most nine digits, read as the general reader reads it.
bool ReadShortInt(std::string_view text, int& target) {
  const std::size_t from = text.starts_with('-') ? 1 : 0;
  if (text.size() == from || text.size() - from > 9) return false;
  int value = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  target = from == 1 ? -value : value;
  return true;
}

void ConvertInt(const CImport& run, std::string_view text, int& target, int mode, bool finish) {
  if (text.empty()) return;
  switch (mode) {
    case kModeDateTime:
      target = run.XmlDateTimeToPlanTime(text, finish);
      return;
    case kModeDate:
      target = run.XmlAnyDateToPlanTime(text, finish);
      return;
    case kModeTimeOfDay:
      target = CImport::XmlTimeToMinutes(text);
      return;
    default:
      if (!ReadShortInt(text, target)) target = ParseIntPrefix(text);
      return;
  }
}

// "-12.500000": an optional minus, digits, and a point with digits after
// it or none; the form the file writes its numbers in.
bool IsPlainDecimal(std::string_view text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  const std::size_t digitsFrom = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digitsFrom) return false;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == fraction) return false;
  }
  return i == text.size();
}

// A plain decimal of at most 15 digits and 22 after the point, exactly:
// its digits as a whole number and a power of ten are both exact doubles,
// so their quotient is the correctly rounded value the full conversion
// gives. False for longer texts.
bool ReadShortDecimal(std::string_view text, double& value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = text.starts_with('-');
  std::uint64_t digits = 0;
  int significant = 0;
  int fraction = -1;
  for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    if (text[i] == '.') {
      fraction = 0;
      continue;
    }
    digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (digits != 0) ++significant;
    if (fraction >= 0) ++fraction;
  }
  if (significant > 15 || fraction > 22) return false;
  value = static_cast<double>(digits) / kPowersOfTen[fraction < 0 ? 0 : fraction];
  if (negative) value = -value;
  return true;
}

// A plain decimal read as the plan's reader reads it (leading zeros
// dropped, zero without a sign), without the copies of the text the
// reader's general forms need; false for any other text, or where the
// plan's currency symbol could be taken for its start.
bool ReadPlainDecimal(const CBrenmoDoc& plan, std::string_view text, double& target) {
  if (text.size() > static_cast<std::size_t>(kPlanNumberTextLimit) || !IsPlainDecimal(text)) return false;
  const std::string_view rest = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  const std::string& symbol = plan.GetNumberFormat().Settings().currencySymbol;
  if (!symbol.empty() && rest.starts_with(symbol)) return false;
  double value = 0;
  if (!ReadShortDecimal(text, value)) value = ParseDoublePrefix(rest);
  target = value == 0 ? 0.0 : value;
  return true;
}

void ConvertNumber(const CImport& run, std::string_view text, double& target) {
  if (text.empty() || run.GetDocument() == nullptr) {
    target = 0;
  } else if (ReadPlainDecimal(*run.GetDocument(), text, target)) {
    return;
  } else if (Utf16Length(text) > kPlanNumberTextLimit) {
    target = ParseDoublePrefix(ReplaceAll(TrimLeft(text), ",", ""));
  } else {
    target = run.GetDocument()->ParseNumber(text, false);
  }
}

}  // namespace

std::string CImport::GetXmlChildText(const CXmlNodeWrapper& context, std::string_view path) const {
  if (!context.IsValid()) return {};
  const std::vector<std::string_view> steps = PlainSteps(path);
  if (!steps.empty()) {
    const xmlNode* node = FirstOnSteps(context.GetInterface(), steps);
    return node != nullptr ? ValueText(ElementText(node)) : std::string();
  }
  const CXmlNodeWrapper node = context.FindNode(path);
  return node.IsValid() ? ValueText(node.GetText()) : std::string();
}

void CImport::ReadXmlString(const CXmlNodeWrapper& context, std::string_view path, std::string& target) const {
  std::string text = GetXmlChildText(context, path);
  if (!text.empty()) target = std::move(text);
}

void CImport::ReadXmlBool(const CXmlNodeWrapper& context, std::string_view path, bool& target) const {
  ConvertBool(GetXmlChildText(context, path), target);
}

void CImport::ReadXmlInt(const CXmlNodeWrapper& context, std::string_view path, int& target, int mode,
                         bool finish) const {
  ConvertInt(*this, GetXmlChildText(context, path), target, mode, finish);
}

void CImport::ReadXmlNumber(const CXmlNodeWrapper& context, std::string_view path, double& target) const {
  ConvertNumber(*this, GetXmlChildText(context, path), target);
}

XmlElementValues::XmlElementValues(const CImport& run, const CXmlNodeWrapper& element)
    : run_(run), index_(element.IsValid() ? element.GetInterface() : nullptr) {}

std::string XmlElementValues::Text(std::string_view path) const {
  const xmlNode* node = index_.Find(path);
  return node != nullptr ? ValueText(ElementText(node)) : std::string();
}

void XmlElementValues::ReadString(std::string_view path, std::string& target) const {
  std::string text = Text(path);
  if (!text.empty()) target = std::move(text);
}

void XmlElementValues::ReadBool(std::string_view path, bool& target) const { ConvertBool(Text(path), target); }

void XmlElementValues::ReadInt(std::string_view path, int& target, int mode, bool finish) const {
  ConvertInt(run_, Text(path), target, mode, finish);
}

void XmlElementValues::ReadNumber(std::string_view path, double& target) const {
  ConvertNumber(run_, Text(path), target);
}

XmlRecordValues::XmlRecordValues(const CImport& run, const XmlLightTree& record, std::uint32_t element)
    : run_(run), record_(record), element_(element) {
  // A child's next sibling starts where the child ends.
  const XmlLightTree::Index end = record.End(element);
  std::size_t children = 0;
  for (XmlLightTree::Index child = element + 1; child < end; child = record.End(child)) ++children;
  // At most half full, so that a look-up mostly hits at once; an element of
  // values fits the table kept inside the object.
  std::size_t size = kInlineEntries;
  while (size < 2 * children) size *= 2;
  if (size > kInlineEntries) {
    more_.resize(size);
    entries_ = more_.data();
  } else {
    entries_ = inline_.data();
    std::fill_n(entries_, size, Entry{});
  }
  mask_ = static_cast<std::uint32_t>(size - 1);
  for (XmlLightTree::Index child = element + 1; child < end; child = record.End(child)) {
    const XmlLightTree::NameId name = record.NameOf(child);
    if (name == XmlLightTree::kNoName) continue;
    Entry& entry = Place(name);
    if (entry.name == name) {
      entry.repeated = true;
    } else {
      entry = {name, child, false};
    }
  }
}

XmlRecordValues::Entry& XmlRecordValues::Place(std::uint32_t name) {
  for (std::uint32_t at = (name * 0x9E3779B1U) >> 8;; ++at) {
    Entry& entry = entries_[at & mask_];
    if (entry.name == name || entry.name == XmlLightTree::kNoName) return entry;
  }
}

const XmlRecordValues::Entry* XmlRecordValues::Lookup(std::uint32_t name) const {
  for (std::uint32_t at = (name * 0x9E3779B1U) >> 8;; ++at) {
    const Entry& entry = entries_[at & mask_];
    if (entry.name == name) return &entry;
    if (entry.name == XmlLightTree::kNoName) return nullptr;
  }
}

std::uint32_t XmlRecordValues::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const XmlLightTree::NameId name = record_.FindName(path.substr(0, slash));
  if (name == XmlLightTree::kNoName) return XmlLightTree::kNone;
  const Entry* entry = Lookup(name);
  if (entry == nullptr) return XmlLightTree::kNone;
  if (slash == std::string_view::npos) return entry->first;
  // With one child of the name the path can only go on through it; with
  // more, a later one may hold what the first lacks.
  return entry->repeated ? record_.Find(element_, path) : record_.Find(entry->first, path.substr(slash + 1));
}

std::string_view XmlRecordValues::Raw(std::string_view path) const {
  const XmlLightTree::Index found = Find(path);
  return found != XmlLightTree::kNone ? record_.Text(found) : std::string_view();
}

std::string XmlRecordValues::Text(std::string_view path) const { return ValueText(std::string(Raw(path))); }

void XmlRecordValues::ReadString(std::string_view path, std::string& target) const {
  std::string text = Text(path);
  if (!text.empty()) target = std::move(text);
}

// A text without a line end is converted as it lies in the record: the
// line-end rule changes no other.
void XmlRecordValues::ReadBool(std::string_view path, bool& target) const {
  const std::string_view raw = Raw(path);
  if (raw.find('\n') == std::string_view::npos)
    ConvertBool(raw, target);
  else
    ConvertBool(ValueText(std::string(raw)), target);
}

void XmlRecordValues::ReadInt(std::string_view path, int& target, int mode, bool finish) const {
  const std::string_view raw = Raw(path);
  if (raw.find('\n') == std::string_view::npos)
    ConvertInt(run_, raw, target, mode, finish);
  else
    ConvertInt(run_, ValueText(std::string(raw)), target, mode, finish);
}

void XmlRecordValues::ReadNumber(std::string_view path, double& target) const {
  const std::string_view raw = Raw(path);
  if (raw.find('\n') == std::string_view::npos)
    ConvertNumber(run_, raw, target);
  else
    ConvertNumber(run_, ValueText(std::string(raw)), target);
}

int CImport::XmlDateTimeToPlanTime(std::string_view text, bool finish) const {
  return document_ != nullptr ? document_->GetDates().ParseDateXml(text, true, finish) : 0;
}

int CImport::XmlAnyDateToPlanTime(std::string_view text, bool finish) const {
  return document_ != nullptr ? document_->GetDates().ParseDateXml(text, false, finish) : 0;
}

int CImport::XmlTimeToMinutes(std::string_view text) { return XmlTextField(text, 1, 2) * 60 + XmlTextField(text, 4, 2); }

}  // namespace quel
