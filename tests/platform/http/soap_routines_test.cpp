// Envelopes out, answers in: escaping, the fault reader and the row and
// item selection over the answers the loopback servers send.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/http/http_options.h"
#include "platform/http/http_request.h"
#include "platform/http/soap_answer.h"
#include "platform/http/soap_envelope.h"
#include "platform/profile/profile.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/platform/http/http_test_support.h"
#include "tests/support/soap_answer_texts.h"
#include "tests/support/web/loopback_web_server.h"

namespace quel {
namespace {

TEST(SoapEnvelope, EscapesValuesAndKeepsTheFixedTextByteForByte) {
  EXPECT_EQ(EscapeSoapValue("R&D <2>"), "R&amp;D &lt;2&gt;");
  EXPECT_EQ(EscapeSoapValue("\"a\" 'b' \xC3\xA9"), "&quot;a&quot; &apos;b&apos; \xC3\xA9");
  SoapEnvelopeBuilder builder;
  builder.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Body><GetListItems xmlns=\"urn:x\">")
      .Element("listName", "R&D <2>")
      .Raw("<queryOptions><QueryOptions><ViewAttributes Scope=\"Recursive\" /></QueryOptions></queryOptions>")
      .Raw("<FieldRef Name=\"")
      .Value("Mitigation_x0020_plan")
      .Raw("\" /></GetListItems></soap:Body>");
  EXPECT_EQ(builder.Text(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Body><GetListItems xmlns=\"urn:x\">"
            "<listName>R&amp;D &lt;2&gt;</listName>"
            "<queryOptions><QueryOptions><ViewAttributes Scope=\"Recursive\" /></QueryOptions></queryOptions>"
            "<FieldRef Name=\"Mitigation_x0020_plan\" /></GetListItems></soap:Body>");
}

TEST(SoapAnswer, AFaultFromTheServerGivesItsStringsAndCode) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(1, std::chrono::milliseconds(10000));
  server.Script("/lists.asmx", "", SoapFaultWebAnswer());
  ASSERT_TRUE(server.Start());
  HttpRequest request;
  ASSERT_FALSE(PostSoapEnvelope(request, server.Url("/lists.asmx"), "text/xml", "urn:xGetListItems", "<x/>").Failed());
  ASSERT_EQ(request.status(), 500);

  CXmlDocumentWrapper answer;
  ASSERT_TRUE(LoadSoapAnswer(request.responseBody(), answer));
  SoapFault fault;
  ASSERT_TRUE(ReadSoapFault(answer, fault));
  EXPECT_EQ(fault.faultcode, "soap:Server");
  EXPECT_EQ(fault.faultstring, "Exception of type 'SoapServerException' was thrown.");
  EXPECT_EQ(fault.errorstring, "List does not exist");
  EXPECT_EQ(fault.errorcode, "0x82000006");
}

TEST(SoapAnswer, AFaultUnderAnotherPrefixOfTheEnvelopeNamespaceIsAFault) {
  CXmlDocumentWrapper answer;
  ASSERT_TRUE(LoadSoapAnswer("<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body><e:Fault>"
                             "<faultstring>Server busy</faultstring></e:Fault></e:Body></e:Envelope>",
                             answer));
  SoapFault fault;
  ASSERT_TRUE(ReadSoapFault(answer, fault));
  EXPECT_EQ(fault.faultstring, "Server busy");
  EXPECT_EQ(fault.errorcode, "");
}

TEST(SoapAnswer, RowsAndItemsAreSelectedByTheirWrittenNames) {
  CXmlDocumentWrapper rows;
  ASSERT_TRUE(LoadSoapAnswer(ListItemsAnswerText(), rows));
  SoapFault fault;
  EXPECT_FALSE(ReadSoapFault(rows, fault));
  const CXmlNodeListWrapper found = rows.GetRoot().SelectNodesAsWritten("//z:row");
  ASSERT_EQ(found.GetCount(), 2);
  EXPECT_EQ(found.GetItem(0).GetAttribute("ows_Title"), "Supplier & late");
  EXPECT_EQ(found.GetItem(1).GetAttribute("ows_Title"), "Ground <wet>");
  CXmlDocumentWrapper empty;
  ASSERT_TRUE(LoadSoapAnswer(EmptyListItemsAnswerText(), empty));
  EXPECT_EQ(empty.GetRoot().SelectNodesAsWritten("//z:row").GetCount(), 0);

  for (int count : {0, 1, 2}) {
    CXmlDocumentWrapper items;
    ASSERT_TRUE(LoadSoapAnswer(ItemSummaryAnswerText(count), items));
    const CXmlNodeListWrapper ids = items.GetRoot().SelectNodesAsWritten("//ItemSummary/ID");
    ASSERT_EQ(ids.GetCount(), count);
    if (count > 0) {
      EXPECT_EQ(ids.GetItem(0).GetText(), "101");
    }
  }
}

TEST(SoapAnswer, WhatIsNoXmlOrDeclaresEntitiesIsRefusedWithTheReason) {
  CXmlDocumentWrapper page;
  EXPECT_FALSE(LoadSoapAnswer(HtmlPageAnswerText(), page));
  EXPECT_FALSE(page.GetParseError().reason.empty());
  EXPECT_FALSE(page.GetRoot().IsValid());

  CXmlDocumentWrapper entity;
  EXPECT_FALSE(LoadSoapAnswer(EntityAnswerText(), entity));
  EXPECT_FALSE(entity.GetParseError().reason.empty());
  SoapFault fault;
  EXPECT_FALSE(ReadSoapFault(entity, fault));
  EXPECT_EQ(fault.faultstring, "");
}

TEST(SoapAnswer, AnEntityNamingAServerOrAFileReadsNeither) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(1, std::chrono::milliseconds(3000));
  server.Script("/secret.xml", "", XmlWebAnswer("<secret>from the server</secret>"));
  ASSERT_TRUE(server.Start());
  const std::string answer = "<?xml version=\"1.0\"?>\n<!DOCTYPE answer [<!ENTITY remote SYSTEM \"" +
                             server.Url("/secret.xml") + "\"><!ENTITY % dtd SYSTEM \"" + server.Url("/secret.xml") +
                             "\"> %dtd;]>\n<answer>&remote;</answer>";
  CXmlDocumentWrapper document;
  EXPECT_FALSE(LoadSoapAnswer(answer, document));
  EXPECT_EQ(document.GetXml().find("from the server"), std::string::npos);
  EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpOptionsProfile, TimeoutsAndTheAuthorityFileComeFromTheProfile) {
  const TempDir folder;
  Profile profile(folder.path() / "settings.ini");
  HttpOptions defaults = ReadHttpOptions(profile);
  EXPECT_EQ(defaults.connectTimeout, std::chrono::seconds(15));
  EXPECT_EQ(defaults.requestTimeout, std::chrono::seconds(120));
  EXPECT_EQ(defaults.extraCaFile, "");
  EXPECT_EQ(defaults.maxAnswerBytes, std::size_t{256} * 1024 * 1024);

  ASSERT_TRUE(profile.WriteProfileInt("WebServices", "ConnectTimeout", 5));
  ASSERT_TRUE(profile.WriteProfileInt("WebServices", "RequestTimeout", 0));
  ASSERT_TRUE(profile.WriteProfileString("WebServices", "CertificateAuthorityFile", "/etc/quel/ca.pem"));
  const HttpOptions read = ReadHttpOptions(profile);
  EXPECT_EQ(read.connectTimeout, std::chrono::seconds(5));
  EXPECT_EQ(read.requestTimeout, std::chrono::seconds(120));
  EXPECT_EQ(read.extraCaFile, "/etc/quel/ca.pem");
}

}  // namespace
}  // namespace quel
