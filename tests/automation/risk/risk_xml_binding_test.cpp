// The plan wrapper's distributions as XML on a real run of the sample plan
// with risks: appended to a script's file, added to the distribution
// analyzer's data (a result, or the script's own numbers), read back by the
// XML reader.
#include <cstdlib>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "platform/automation/variant.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

class RiskXmlBindingTest : public RiskPlanWrapperTest {
 protected:
  void SetUp() override {
    const char* data = std::getenv("XDG_DATA_HOME");
    savedDataHome_ = data != nullptr ? data : "";
    hadDataHome_ = data != nullptr;
    RiskPlanWrapperTest::SetUp();
    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    ASSERT_TRUE(RunSeeded(20));
  }
  void TearDown() override {
    if (hadDataHome_)
      ::setenv("XDG_DATA_HOME", savedDataHome_.c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    RiskPlanWrapperTest::TearDown();
  }
  // The analyzer's data file the wrapper writes.
  std::filesystem::path AnalyzerFile() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_ / "data"))
      if (entry.path().filename() == "DistrAnalyzerData.xml") return entry.path();
    return {};
  }
  static int CountNodes(const std::filesystem::path& path, const char* xpath) {
    CXmlDocumentWrapper document;
    if (!document.Load(path.string())) return -1;
    return document.AsNode().SelectNodes(xpath).GetCount();
  }
  static Variant Numbers(VarType elementType, std::vector<ArrayBound> bounds, int count) {
    SafeArray array;
    array.elementType = elementType;
    array.bounds = std::move(bounds);
    for (int i = 0; i < count; ++i)
      array.elements.push_back(elementType == VT_DATE ? Variant::Date(46000 + i) : Variant::R8(10.0 + i));
    return Variant::Array(std::move(array));
  }

  std::string savedDataHome_;
  bool hadDataHome_ = false;
};

TEST_F(RiskXmlBindingTest, TwoExportsIntoANewFileMakeOneListOfTwoDistributions) {
  const std::filesystem::path out = folder_ / "distributions.xml";
  ASSERT_TRUE(wrapper_->ExportToXML(1, "", out.string())) << wrapper_->GetErrorText();
  ASSERT_TRUE(wrapper_->ExportToXML(5, TaskId(0), out.string())) << wrapper_->GetErrorText();
  EXPECT_EQ(CountNodes(out, "/Distributions"), 1);
  EXPECT_EQ(CountNodes(out, "/Distributions/Distribution"), 2);
  // A file of another kind gets the list as its root's first child.
  const std::filesystem::path other = folder_ / "other.xml";
  std::ofstream(other) << "<Study><Note>kept</Note></Study>";
  ASSERT_TRUE(wrapper_->ExportToXML(3, "", other.string())) << wrapper_->GetErrorText();
  EXPECT_EQ(CountNodes(other, "/Study/Distributions/Distribution"), 1);
  EXPECT_EQ(CountNodes(other, "/Study/Note"), 1);
  // A file that does not read stays as it was.
  const std::filesystem::path broken = folder_ / "broken.xml";
  std::ofstream(broken) << "<Distributions><Distr";
  EXPECT_FALSE(wrapper_->ExportToXML(1, "", broken.string()));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorRiskResultsText);
  EXPECT_NE(wrapper_->GetErrorText().find(broken.string()), std::string::npos) << wrapper_->GetErrorText();
  EXPECT_EQ(ReadRiskTestFile(broken), "<Distributions><Distr");
  EXPECT_FALSE(wrapper_->ExportToXML(9, "", out.string()));
}

TEST_F(RiskXmlBindingTest, TheAnalyzerTakesResultsAndTheScriptsOwnListsOfReals) {
  ASSERT_TRUE(wrapper_->AddToDistributionAnalyzer(1, "")) << wrapper_->GetErrorText();
  const std::filesystem::path file = AnalyzerFile();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(CountNodes(file, "//Distributions/Distribution"), 1);

  HRESULT result = S_OK;
  ASSERT_TRUE(wrapper_->AddToDistributionAnalyzer2(Numbers(VT_R8, {{5, 0}}, 5), "Mine", 5, result));
  EXPECT_EQ(result, S_OK);
  ASSERT_TRUE(wrapper_->AddToDistributionAnalyzer2(Numbers(VT_DATE, {{4, 1}}, 4), "Dates", 3, result));
  ASSERT_TRUE(wrapper_->AddToDistributionAnalyzer2(Numbers(VT_VARIANT, {{3, 0}}, 3), "Listed", 1, result));
  EXPECT_EQ(CountNodes(file, "//Distributions/Distribution"), 4);
  EXPECT_EQ(CountNodes(file, "//Distribution[CustomName='Mine']"), 1);
  {
    // The analyzer window lists them, the newest first.
    CDistrAnalyzerDlg window(nullptr, file, true);
    window.Initialise();
    ASSERT_EQ(window.Entries().size(), 4u);
    EXPECT_NE(window.Entries()[0].name.find("Listed"), std::string::npos) << window.Entries()[0].name;
    EXPECT_NE(window.Entries()[2].name.find("Mine"), std::string::npos) << window.Entries()[2].name;
    EXPECT_EQ(window.Entries()[2].type, "Cost");
  }

  // Anything but a one-dimensional list of reals or dates adds nothing.
  SafeArray eightBytes;
  eightBytes.elementType = VT_CY;
  eightBytes.bounds = {{1, 0}};
  eightBytes.elements = {Variant::Currency(10000)};
  const Variant refused[] = {Numbers(VT_R8, {{2, 0}, {2, 0}}, 4), Variant::Array(eightBytes), Variant::R8(3.0),
                             Variant::Text("1,2,3"), Variant()};
  for (const Variant& values : refused) {
    EXPECT_FALSE(wrapper_->AddToDistributionAnalyzer2(values, "No", 1, result)) << VarTypeName(values.Type());
    EXPECT_EQ(result, DISP_E_TYPEMISMATCH) << VarTypeName(values.Type());
  }
  EXPECT_EQ(CountNodes(file, "//Distributions/Distribution"), 4);

  // A data file that does not read is kept aside and a new one started.
  std::ofstream(file) << "<Distribution_Analyzer><Distri";
  ASSERT_TRUE(wrapper_->AddToDistributionAnalyzer(3, "")) << wrapper_->GetErrorText();
  EXPECT_EQ(CountNodes(file, "//Distributions/Distribution"), 1);
  EXPECT_EQ(ReadRiskTestFile(file.string() + ".bak"), "<Distribution_Analyzer><Distri");
  EXPECT_FALSE(wrapper_->AddToDistributionAnalyzer(0, "NO SUCH RESOURCE"));
}

}  // namespace
}  // namespace quel
