// The list request against a loopback SharePoint service: the envelope
// byte for byte, the headers, the rows of an answer in a default namespace,
// and the failures that stop the import.
#include <gtest/gtest.h>

#include <chrono>

#include "modules/sharepoint_risks/risk_list_reader.h"
#include "platform/http/http_request.h"
#include "platform/xml/xml_document_wrapper.h"
#include "tests/platform/http/http_test_support.h"
#include "tests/support/web/loopback_web_server.h"

namespace quel::sharepoint {
namespace {

using namespace std::chrono_literals;

// The whole request is compared as one text, so element order, attribute order and spacing all
// count. The ampersand of the list name is escaped once, and _x0020_ is how SharePoint spells a
// space inside a field's internal name.
constexpr const char* kGoldenEnvelope =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<soap:Body><GetListItems xmlns=\"http://schemas.microsoft.com/sharepoint/soap/\">"
    "<listName>R&amp;D Risks</listName>"
    "<queryOptions><QueryOptions><ViewAttributes Scope=\"Recursive\" /></QueryOptions></queryOptions><rowLimit></rowLimit>"
    "<query><Query><Where><Eq><FieldRef Name=\"IsCurrent\" /><Value Type=\"Boolean\">1</Value></Eq>"
    "<OrderBy><FieldRef Name=\"ID\"/></OrderBy></Where></Query></query>"
    "<viewFields><ViewFields><FieldRef Name=\"Title\" /><FieldRef Name=\"ID\" /><FieldRef Name=\"Created\" />"
    "<FieldRef Name=\"AssignedTo\" /><FieldRef Name=\"Status\" /><FieldRef Name=\"Probability\" />"
    "<FieldRef Name=\"Cost\" /><FieldRef Name=\"Exposure\" /><FieldRef Name=\"Category\" />"
    "<FieldRef Name=\"DueDate\" /><FieldRef Name=\"Owner\" /><FieldRef Name=\"Impact\" />"
    "<FieldRef Name=\"Description\" /><FieldRef Name=\"Mitigation_x0020_plan\" />"
    "<FieldRef Name=\"Contingency_x0020_plan\" /></ViewFields></viewFields>"
    "</GetListItems></soap:Body></soap:Envelope>";

// Wraps rows in an answer whose response element sets a default namespace while the rows use the z
// prefix, so a reader must cope with both to find them. The rows are pasted in as they are:
// callers must pass well-formed XML with special characters already escaped.
std::string RowsAnswer(const std::string& rows) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
         "<GetListItemsResponse xmlns=\"http://schemas.microsoft.com/sharepoint/soap/\"><GetListItemsResult>"
         "<listitems xmlns:rs=\"urn:schemas-microsoft-com:rowset\" xmlns:z=\"#RowsetSchema\"><rs:data>" +
         rows + "</rs:data></listitems></GetListItemsResult></GetListItemsResponse></soap:Body></soap:Envelope>";
}

// The list name goes in unescaped, since escaping is the builder's part.
TEST(GetListItemsEnvelopeTest, EqualsTheGoldenText) { EXPECT_EQ(BuildGetListItemsEnvelope("R&D Risks"), kGoldenEnvelope); }

class ListReaderTest : public ::testing::Test {
 protected:
  // Scripts one answer, starts the server and then runs the import's request against it. The
  // results stay in risks_ and failure_ for the test to inspect, while the sent and received texts
  // are dropped. The id pairs tie list item 1 to object 501 and item 2 to 502. A start failure is
  // checked with EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  bool Read(ScriptedWebAnswer answer) {
    server_.Script("/sites/Tower/_vti_bin/lists.asmx", "", std::move(answer));
    EXPECT_TRUE(server_.Start());
    HttpRequest request;
    std::string sent;
    std::string received;
    return GetProjectRisks(request, server_.Url("/sites/Tower/_vti_bin/lists.asmx"), "R&D Risks",
                           {{"1", "501"}, {"2", "502"}}, risks_, failure_, sent, received);
  }

  // Members are built in this order and destroyed in reverse, so the proxy scope surrounds the
  // server's whole life.
  NoProxyScope noProxy_;
  LoopbackWebServer server_{2, 20s};
  std::vector<SharepointRisk> risks_;
  ListReadFailure failure_;
};

TEST_F(ListReaderTest, ReadsTheRowsOfTheAnswer) {
  // The three rows differ on purpose: a full one, one with an empty cost, and one whose id 9 is
  // not among the linked items. The description is HTML escaped inside an attribute, so it is
  // decoded first to markup and then stripped of its tags: the div and b elements go and "a b"
  // remains.
  ASSERT_TRUE(Read(XmlWebAnswer(RowsAnswer(
      "<z:row ows_ID=\"1\" ows_Title=\"Crane &amp; wind\" ows_Status=\"(1) Active\" ows_Probability=\"0.35\" "
      "ows_Cost=\"10000.5\" ows_Impact=\"7\" ows_DueDate=\"2024-03-15 00:00:00\" ows_Owner=\"12;#Ann Lee\" "
      "ows_Description=\"&lt;div&gt;a &lt;b&gt;b&lt;/b&gt;&lt;/div&gt;\" ows_Contingency_x0020_plan=\"Hire\" />"
      "<z:row ows_ID=\"2\" ows_Cost=\"\" ows_Probability=\"0.5\" />"
      "<z:row ows_ID=\"9\" ows_Title=\"Unlinked\" />"))));
  const std::vector<RecordedWebRequest> requests = server_.Requests();
  // Fatal, because the checks below index the first request. It also shows that one read sends a
  // single request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, kGoldenEnvelope);
  EXPECT_EQ(requests[0].Header("Content-Type"), "text/xml; charset=utf-8");
  EXPECT_EQ(requests[0].Header("SOAPAction"), "http://schemas.microsoft.com/sharepoint/soap/GetListItems");
  ASSERT_EQ(risks_.size(), 3u);
  // Item id 1 is looked up among the pairs handed to the read, which give object 501.
  EXPECT_EQ(risks_[0].webObject, 501);
  EXPECT_EQ(risks_[0].title, "Crane & wind");
  EXPECT_DOUBLE_EQ(risks_[0].probability, 0.35);
  EXPECT_DOUBLE_EQ(risks_[0].cost, 10000.5);
  EXPECT_DOUBLE_EQ(risks_[0].impact, 7);
  EXPECT_EQ(risks_[0].description, "a b");
  EXPECT_EQ(risks_[0].contingencyPlan, "Hire");
  // An empty cost keeps 0 after an item with a cost.
  EXPECT_EQ(risks_[1].webObject, 502);
  EXPECT_DOUBLE_EQ(risks_[1].cost, 0.0);
  // An item the database does not know keeps object 0.
  EXPECT_EQ(risks_[2].webObject, 0);
}

TEST_F(ListReaderTest, ASoapFaultGivesItsTexts) {
  EXPECT_FALSE(Read(SoapFaultWebAnswer()));
  // The description joins three parts of the fault with CR LF: the general message, the detail
  // text and the error code. The source names the request, so a user can tell which step stopped.
  EXPECT_EQ(failure_.description,
            "Exception of type 'SoapServerException' was thrown.\r\nList does not exist\r\nSoap Error Code: 0x82000006");
  EXPECT_EQ(failure_.source, "GetListItems Sharepoint Soap Request");
}

TEST_F(ListReaderTest, AnHtmlPageOrNoAnswerFails) {
  // A page that is not a SOAP answer must count as a failure and not as an empty list. The wording
  // is left open here; the test asks just for some description.
  EXPECT_FALSE(Read(HtmlPageWebAnswer()));
  EXPECT_FALSE(failure_.description.empty());
}

TEST_F(ListReaderTest, AClosedConnectionFails) {
  EXPECT_FALSE(Read(ClosedConnectionWebAnswer()));
  EXPECT_FALSE(failure_.description.empty());
  // No rows may be left behind when the connection breaks, so a caller cannot take a partial list
  // for a result.
  EXPECT_TRUE(risks_.empty());
}

}  // namespace
}  // namespace quel::sharepoint
