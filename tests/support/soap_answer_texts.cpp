/*
 * Builds the fixed answer bodies that stand in for a web service, a proxy page and a web server's
 * error page. The functions share no state, and each call returns a fresh string. Only the item
 * summaries vary, with the count asked for.
 */
#include "tests/support/soap_answer_texts.h"

namespace quel {

// The rows differ on purpose of coverage: the first has a probability and no cost, the second a
// cost and no probability. Titles are escaped, so a reader must yield "Supplier & late" and
// "Ground <wet>". The byte-order mark stands before the XML declaration, where a parser has to
// accept it.
std::string ListItemsAnswerText() {
  return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\r\n"
         "<soap:Body><GetListItemsResponse xmlns=\"urn:x\"><GetListItemsResult>\r\n"
         "<listitems xmlns:rs=\"urn:x-rowset\" xmlns:z=\"#RowsetSchema\">\r\n"
         "<rs:data ItemCount=\"2\">\r\n"
         "<z:row ows_ID=\"1\" ows_Title=\"Supplier &amp; late\" ows_Status=\"Open\" ows_Probability=\"0.25\" />\r\n"
         "<z:row ows_ID=\"2\" ows_Title=\"Ground &lt;wet&gt;\" ows_Status=\"Closed\" ows_Cost=\"1500.5\" />\r\n"
         "</rs:data></listitems></GetListItemsResult></GetListItemsResponse></soap:Body></soap:Envelope>\r\n";
}

// Unlike the two-row answer, this one has no byte-order mark and no line ends.
std::string EmptyListItemsAnswerText() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><GetListItemsResponse xmlns=\"urn:x\"><GetListItemsResult>"
         "<listitems xmlns:rs=\"urn:x-rowset\" xmlns:z=\"#RowsetSchema\">"
         "<rs:data ItemCount=\"0\"></rs:data></listitems>"
         "</GetListItemsResult></GetListItemsResponse></soap:Body></soap:Envelope>";
}

// The faultstring carries only a general message; the specific text is in the detail, so the two
// can be told apart.
std::string SoapFaultAnswerText() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode>"
         "<faultstring>Exception of type 'SoapServerException' was thrown.</faultstring>"
         "<detail><errorstring xmlns=\"urn:x\">List does not exist</errorstring>"
         "<errorcode xmlns=\"urn:x\">0x82000006</errorcode></detail>"
         "</soap:Fault></soap:Body></soap:Envelope>";
}

std::string ItemSummaryAnswerText(int count) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soap:Body><GetImportedProjectItemResponse xmlns=\"urn:risk-service\"><GetImportedProjectItemResult>";
  // A count of 2 gives ID 101 with "Item 1" and ID 102 with "Item 2"; zero or less leaves the
  // result element empty.
  for (int i = 0; i < count; ++i) {
    text += "<ItemSummary><ID>" + std::to_string(101 + i) + "</ID><Title>Item " + std::to_string(i + 1) +
            "</Title></ItemSummary>";
  }
  text += "</GetImportedProjectItemResult></GetImportedProjectItemResponse></soap:Body></soap:Envelope>";
  return text;
}

// The unclosed <br> keeps this page from being well-formed XML.
std::string HtmlPageAnswerText() {
  return "<!DOCTYPE html>\n<html><head><title>Sign in</title></head>\n"
         "<body><p>Please sign in<br>to continue.</p></body></html>\n";
}

std::string NotFoundPageAnswerText() {
  return "<html><head><title>The resource cannot be found.</title></head>"
         "<body><h1>Server Error in '/' Application.</h1>"
         "<h2><i>The resource cannot be found.</i></h2></body></html>";
}

// The faultstring has no text of its own, only references to two external entities, so text found
// there can only come from resolving them.
std::string EntityAnswerText() {
  return "<?xml version=\"1.0\"?>\n"
         "<!DOCTYPE answer [<!ENTITY secret SYSTEM \"file:///etc/passwd\">"
         "<!ENTITY remote SYSTEM \"http://127.0.0.1:9/x\">]>\n"
         "<answer><soap:Fault xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<faultstring>&secret;&remote;</faultstring></soap:Fault></answer>";
}

}  // namespace quel
