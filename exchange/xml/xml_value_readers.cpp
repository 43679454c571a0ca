// The value readers of the XML plan file: each fetches the text of one
// entry and converts it by the file's value forms, with a fixed rule for a
// missing or empty entry.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>

#include "core/number_conversion.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/xml/xml_plan_format.h"
#include "model/dates/plan_dates.h"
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

}  // namespace

std::string CImport::GetXmlChildText(const CXmlNodeWrapper& context, std::string_view path) const {
  if (!context.IsValid()) return {};
  std::string text;
  const std::vector<std::string_view> steps = PlainSteps(path);
  if (!steps.empty()) {
    const xmlNode* node = FirstOnSteps(context.GetInterface(), steps);
    if (node == nullptr) return {};
    text = NodeText(node);
  } else {
    const CXmlNodeWrapper node = context.FindNode(path);
    if (!node.IsValid()) return {};
    text = node.GetText();
  }
  // A line end already written as CR LF stays one line end.
  if (text.find('\n') == std::string::npos) return text;
  return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\r\n");
}

void CImport::ReadXmlString(const CXmlNodeWrapper& context, std::string_view path, std::string& target) const {
  std::string text = GetXmlChildText(context, path);
  if (!text.empty()) target = std::move(text);
}

void CImport::ReadXmlBool(const CXmlNodeWrapper& context, std::string_view path, bool& target) const {
  const std::string text = GetXmlChildText(context, path);
  if (!text.empty()) target = text == "true";
}

void CImport::ReadXmlInt(const CXmlNodeWrapper& context, std::string_view path, int& target, int mode,
                         bool finish) const {
  const std::string text = GetXmlChildText(context, path);
  if (text.empty()) return;
  switch (mode) {
    case kModeDateTime:
      target = XmlDateTimeToPlanTime(text, finish);
      return;
    case kModeDate:
      target = XmlAnyDateToPlanTime(text, finish);
      return;
    case kModeTimeOfDay:
      target = XmlTimeToMinutes(text);
      return;
    default:
      target = ParseIntPrefix(text);
      return;
  }
}

void CImport::ReadXmlNumber(const CXmlNodeWrapper& context, std::string_view path, double& target) const {
  const std::string text = GetXmlChildText(context, path);
  if (text.empty() || document_ == nullptr) {
    target = 0;
  } else if (Utf16Length(text) > kPlanNumberTextLimit) {
    target = ParseDoublePrefix(ReplaceAll(TrimLeft(text), ",", ""));
  } else {
    target = document_->ParseNumber(text, false);
  }
}

int CImport::XmlDateTimeToPlanTime(std::string_view text, bool finish) const {
  return document_ != nullptr ? document_->GetDates().ParseDateXml(text, true, finish) : 0;
}

int CImport::XmlAnyDateToPlanTime(std::string_view text, bool finish) const {
  return document_ != nullptr ? document_->GetDates().ParseDateXml(text, false, finish) : 0;
}

int CImport::XmlTimeToMinutes(std::string_view text) { return XmlTextField(text, 1, 2) * 60 + XmlTextField(text, 4, 2); }

}  // namespace quel
