// The values of one enterprise activity code type, read through the bridge
// and flattened into the plan's code list in display order.
#include "core/text_format.h"
#include "exchange/enterprise/import/activity_code_order.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::enterprise {

// Has the bridge write the values to a working file, reads the rows back from it and appends the
// flattened result to the caller's two lists. Each value adds one entry to both, so lists that
// start equally long stay matched by position. Existing entries are kept.
int CVantryJImport::ReadActivityCodes(const std::string& codeTypeObjectId, std::vector<std::string>& codes,
                                      std::vector<std::string>& descriptions) {
  const std::filesystem::path file = WorkingFileName("ACE");
  // Made before the call because a bridge failure and the loading of the answer both report under
  // this text.
  const std::string method = Format("Method CVantryJLink::GetActivityCodes(%s, %s) Failed", codeTypeObjectId, file.string());
  try {
    std::string result;
    bridge_->Call(&IVantryJLinkInterface::GetActivityCodes, codeTypeObjectId, file.string(), &result);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error, method, true);
  }
  const CXmlDocumentWrapper answer = LoadAnswer(file, method);
  const CXmlNodeListWrapper nodes = answer.AsNode().SelectNodes("//ActivityCode");
  std::vector<ActivityCodeRow> rows;
  // Validity is tested before the count is asked for; an invalid list gives no rows, adds no codes
  // and still returns 1.
  for (int i = 0; nodes.IsValid() && i < nodes.GetCount(); ++i) {
    const CXmlNodeWrapper node = nodes.GetItem(i);
    rows.push_back({ReadChildTextPlain(node, "ObjectId"), ReadChildTextPlain(node, "SequenceNumber"),
                    version_ == ImporterVersion::V4 ? ReadChildTextPlain(node, "ParentObjectId")
                                                    : ReadChildText(node, "ParentObjectId"),
                    ReadChildText(node, "CodeValue"), ReadChildText(node, "Description")});
  }
  for (FlattenedCode& code : FlattenActivityCodes(rows)) {
    // The full code is copied into the map before the move below empties it. Both maps are keyed
    // by the value's ObjectId, so a value can later be traced to its code and its type.
    activityCodeValues_[code.objectId] = code.fullCode;
    activityCodeTypeOfValue_[code.objectId] = codeTypeObjectId;
    codes.push_back(std::move(code.fullCode));
    descriptions.push_back(std::move(code.description));
  }
  return 1;
}

}  // namespace quel::enterprise
