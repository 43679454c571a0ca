// A document the bridge answers with (its export of business objects), read
// as the enterprise import and its dialogs read it: the file loaded, and
// each object's children taken as text, integer, number and date by the
// patterns the callers write.
#include <algorithm>
#include <string>
#include <vector>

#include "exchange/enterprise/import/answer_readers.h"
#include "fuzz/fuzz_targets.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// The patterns the import and the project selection read by.
constexpr std::string_view kAnswerPatterns[] = {
    "ObjectId",      "Id",        "Name",          "ParentEPSObjectId", "ProjectObjectId", "StartDate",
    "Code[0]/TypeObjectId", "Code[1]/ValueObjectId", "UDF[0]/TypeObjectId", "UDF[0]/StartDateValue",
    "UDF[2]/DoubleValue",   "WBS[0]/WBS[0]/Name",    "*[3]",                "@nil"};
// Objects read per answer: enough for nesting and position predicates,
// bounded so a huge answer stays one quick input.
constexpr int kObjectsRead = 64;

void ReadAnswerObject(const CXmlNodeWrapper& object) {
  for (std::string_view pattern : kAnswerPatterns) {
    const std::string text = enterprise::ReadChildTextPlain(object, pattern);
    const int number = enterprise::ReadChildInt(object, pattern);
    if (text.empty() && number != enterprise::kAbsentInt) FuzzFailure("an empty child read as an integer");
    (void)enterprise::ReadChildDouble(object, pattern);
    const OleDateTime date = enterprise::ReadChildDate(object, pattern);
    if (text.empty() && date.GetStatus() != OleDateTime::Status::Null) FuzzFailure("an empty child read as a date");
  }
}

}  // namespace

void FuzzBridgeAnswer(std::span<const std::uint8_t> input) {
  CXmlDocumentWrapper document;
  if (!document.Load(WriteFuzzFile("answer.xml", input).string())) return;
  const CXmlNodeWrapper root = document.GetRoot();
  const int count = root.IsValid() ? std::min(root.GetChildCount(), kObjectsRead) : 0;
  for (int i = 0; i < count; ++i) ReadAnswerObject(root.GetChildAt(i));
  ReadAnswerObject(root);
}

std::vector<std::string> BridgeAnswerSeeds() {
  std::vector<std::string> seeds = ExportedBusinessObjectFiles();
  seeds.push_back(
      "<?xml version=\"1.0\"?><BusinessObjects xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
      "<Project><ObjectId> +12 </ObjectId><StartDate>2024-05-10T17:00:05.25+02:00</StartDate>"
      "<ParentEPSObjectId xsi:nil=\"true\"/></Project>"
      "<Activity><Code><TypeObjectId>3</TypeObjectId><ValueObjectId>x</ValueObjectId></Code>"
      "<UDF><TypeObjectId>1</TypeObjectId><StartDateValue>2024-02-30T00:00:00Z</StartDateValue></UDF>"
      "</Activity></BusinessObjects>");
  return seeds;
}

}  // namespace quel
