// Writing a plan as Microsoft Project XML through the shipped style sheet,
// and reading it back with the default mappings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/files/file_prompt.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/exchange/msp_xml/msp_xml_import_fixture.h"

namespace quel {
namespace {

class MspXmlExport : public MspXmlImportRun {
 protected:
  // Writes the plan through the shipped sheet chosen in the style-sheet prompt.
  XmlPlanWriteResult Export(CBrenmoDoc& plan, const std::filesystem::path& target) {
    test_.Host().ScriptDialog((test_.Context().m_strProgramFolder / "Others" / "Microsoft Project XML.xsl").string(), 1);
    CFilePrompt prompt(test_.Context(), test_.Host(), test_.Host().folders);
    CQuellarionXMLExport writer(plan, target, &prompt);
    return writer.GetResult();
  }
  // The exported file, read with the Project namespace as "msp".
  std::unique_ptr<CXmlDocumentWrapper> Exported(const std::filesystem::path& file) {
    auto document = std::make_unique<CXmlDocumentWrapper>(&test_.Context());
    EXPECT_TRUE(document->Load(file.string()));
    document->SetNamespaces("xmlns:msp='http://schemas.microsoft.com/project'");
    return document;
  }
  std::string Text(CXmlDocumentWrapper& document, const std::string& path) {
    const CXmlNodeWrapper node = document.GetRoot().FindNode(path);
    return node.IsValid() ? node.GetText() : std::string("<none>");
  }
};

TEST_F(MspXmlExport, AnImportedPlanWritesProjectXml) {
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  const std::filesystem::path out = test_.Files() / "out.xml";
  ASSERT_EQ(Export(Plan(), out), XmlPlanWriteResult::Written);
  auto xml = Exported(out);
  EXPECT_EQ(Text(*xml, "/msp:Project/msp:SaveVersion"), "12");
  EXPECT_EQ(Text(*xml, "/msp:Project/msp:MinutesPerDay"), "480");
  EXPECT_EQ(Text(*xml, "/msp:Project/msp:Tasks/msp:Task[msp:Name='Dig']/msp:OutlineNumber"), "1.1.1");
  EXPECT_EQ(Text(*xml, "/msp:Project/msp:Tasks/msp:Task[msp:Name='Pour']/msp:PredecessorLink/msp:LinkLag"), "9600");
  EXPECT_EQ(Text(*xml, "/msp:Project/msp:Tasks/msp:Task[msp:Name='Pour']/msp:PredecessorLink/msp:Type"), "1");
}

}  // namespace
}  // namespace quel
