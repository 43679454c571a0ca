#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <chrono>
#include <string>

#include "platform/http/http_request.h"
#include "platform/http/soap_answer.h"
#include "platform/http/soap_envelope.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/support/soap_answer_texts.h"
#include "tests/support/web/loopback_web_server.h"

namespace quel {
namespace {

constexpr const char* kBenchEnvelope =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<soap:Body><GetListItems xmlns=\"urn:x\"><listName>Risks</listName></GetListItems></soap:Body></soap:Envelope>";

// Sequential SOAP POSTs of one request object to a loopback server, the
// connection kept open between them: the cost of the client and of the
// loopback round trip per request.
void BM_SequentialSoapPosts(benchmark::State& state) {
  LoopbackWebServer server(1 << 30, std::chrono::minutes(10));
  server.Script("/lists.asmx", "", XmlWebAnswer(EmptyListItemsAnswerText()));
  if (!server.Start()) {
    state.SkipWithError("the loopback server did not start");
    return;
  }
  const std::string url = server.Url("/lists.asmx");
  HttpRequest request;
  for (auto _ : state) {
    const HttpError& error = PostSoapEnvelope(request, url, "text/xml; charset=utf-8", "urn:xGetListItems", kBenchEnvelope);
    if (error.Failed() || request.status() != 200) {
      state.SkipWithError("a request failed");
      break;
    }
    benchmark::DoNotOptimize(request.responseBody().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SequentialSoapPosts)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// A list answer of about 10 MB: rows of list items.
std::string LargeListAnswer() {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soap:Body><GetListItemsResponse xmlns=\"urn:x\"><GetListItemsResult>"
      "<listitems xmlns:rs=\"urn:x-rowset\" xmlns:z=\"#RowsetSchema\"><rs:data>";
  for (int id = 1; text.size() < 10 * 1024 * 1024; ++id) {
    const std::string number = std::to_string(id);
    text += "<z:row ows_ID=\"" + number + "\" ows_Title=\"Risk " + number +
            " &amp; its cause\" ows_Status=\"Open\" ows_Probability=\"0.25\" ows_Cost=\"1500.5\" "
            "ows_Description=\"&lt;div&gt;A description of the risk&lt;/div&gt;\" />\r\n";
  }
  text += "</rs:data></listitems></GetListItemsResult></GetListItemsResponse></soap:Body></soap:Envelope>";
  return text;
}

// libxml2's own parse of the answer, the yardstick of the next benchmark.
void BM_PlainLibxml2ParseOfLargeAnswer(benchmark::State& state) {
  const std::string answer = LargeListAnswer();
  for (auto _ : state) {
    xmlDoc* doc = xmlReadMemory(answer.data(), static_cast<int>(answer.size()), nullptr, nullptr, XML_PARSE_NONET);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(answer.size()));
}
BENCHMARK(BM_PlainLibxml2ParseOfLargeAnswer)->Unit(benchmark::kMillisecond);

// The clients' read of the same answer: the XML layer's parse and the
// selection of its rows.
void BM_SoapAnswerParseOfLargeAnswer(benchmark::State& state) {
  const std::string answer = LargeListAnswer();
  for (auto _ : state) {
    CXmlDocumentWrapper document;
    if (!LoadSoapAnswer(answer, document)) {
      state.SkipWithError("the answer was refused");
      break;
    }
    benchmark::DoNotOptimize(document.GetRoot().SelectNodesAsWritten("//z:row").GetCount());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(answer.size()));
}
BENCHMARK(BM_SoapAnswerParseOfLargeAnswer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
