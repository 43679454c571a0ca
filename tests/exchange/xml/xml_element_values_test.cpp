/*
 * Holds the quick readers of an element's values to the slower ones they stand in for.
 * XmlElementValues is compared with the import's path-by-path reading of the same node, and
 * XmlRecordValues, which works on an element recorded into an XmlLightTree, is compared with
 * XmlElementValues. Number reading is checked against the plan's and the general parser over many
 * spellings. Since agreement alone could hide a shared mistake, further tests state expected texts
 * outright. An element must be recorded before an XmlRecordValues is made over it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/dates/number_conversion.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_number_format.h"
#include "exchange/framework/import.h"
#include "core/xml/xml_light_tree.h"
#include "exchange/xml/xml_element_values.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_parse.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

// Names repeated (the first "Costs" lacks "Actual", a later one has two),
// a namespaced look-alike, comments and text between the children, nested
// steps, a line end and values of every kind.
constexpr const char* kElement =
    "<Task xmlns:o=\"urn:other\"> lead <!-- c -->"
    "<Costs><Budget>1</Budget></Costs>"
    "<o:ID>wrong</o:ID><ID>T1</ID><ID>T2</ID>"
    "<Costs><Actual>2</Actual><Actual>3</Actual></Costs>"
    "<o:Costs><Earned>4</Earned></o:Costs>"
    "<Dates><ActualStart>2007-03-05T09:00:00</ActualStart><Finish><Day>5</Day></Finish></Dates>"
    "<Dates><NudgeDate>2007-03-06</NudgeDate></Dates>"
    "<Notes>a\nb</Notes><Crlf>a\r\nb</Crlf><Critical>true</Critical><Empty/>"
    "<Number>12.5</Number><Big>100000000000000000000000.000000</Big><Time>08:30:00</Time>"
    "<Alpha>x</Alpha><alpha>y</alpha>"
    "</Task>";

// The document is loaded in SetUp and not in a constructor because ASSERT_TRUE returns from the
// function on failure, which a constructor does not allow. The plan, the run on it, the document
// and its root node are declared in the order they depend on each other.
class XmlElementValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document_.LoadXml(kElement));
    element_ = document_.GetRoot();
  }

  ImportTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_ = test_.MakeNewPlan();
  CImport run_{test_.Context(), *plan_};
  CXmlDocumentWrapper document_;
  CXmlNodeWrapper element_;
};

TEST_F(XmlElementValuesTest, EveryPathGivesWhatTheOneByOneReaderGives) {
  const XmlElementValues values(run_, element_);
  for (const char* path : {"ID", "Costs/Actual", "Costs/Budget", "Costs/Earned", "Costs/Missing", "Costs",
                           "Dates/ActualStart", "Dates/NudgeDate", "Dates/Finish/Day", "Dates/Finish/Missing",
                           "Notes", "Crlf", "Critical", "Empty", "Number", "Missing", "Missing/Deeper", "Alpha",
                           "alpha", "Big", "Time"}) {
    EXPECT_EQ(values.Text(path), run_.GetXmlChildText(element_, path)) << path;
    // The odd start value shows whether a reader wrote a zero or left the variable alone; both
    // must do the same. The two variables are not reset between modes, so each mode starts from
    // what the one before left.
    int fromIndex = -7, oneByOne = -7;
    for (int mode : {-1, 0, 1, 2}) {
      // The last argument is true for mode 0 alone, so both of its settings are exercised.
      values.ReadInt(path, fromIndex, mode, mode == 0);
      run_.ReadXmlInt(element_, path, oneByOne, mode, mode == 0);
      EXPECT_EQ(fromIndex, oneByOne) << path << " mode " << mode;
    }
    double numberFromIndex = -7, numberOneByOne = -7;
    values.ReadNumber(path, numberFromIndex);
    run_.ReadXmlNumber(element_, path, numberOneByOne);
    EXPECT_EQ(numberFromIndex, numberOneByOne) << path;
    bool flagFromIndex = false, flagOneByOne = false;
    values.ReadBool(path, flagFromIndex);
    run_.ReadXmlBool(element_, path, flagOneByOne);
    EXPECT_EQ(flagFromIndex, flagOneByOne) << path;
    // A text that is already there reveals whether a missing element clears the string or leaves
    // it.
    std::string textFromIndex = "kept", textOneByOne = "kept";
    values.ReadString(path, textFromIndex);
    run_.ReadXmlString(element_, path, textOneByOne);
    EXPECT_EQ(textFromIndex, textOneByOne) << path;
  }
}

// The same element recorded as the file's read records a task: every
// reader gives what the tree's gives.
TEST_F(XmlElementValuesTest, TheRecordedElementGivesWhatTheTreeGives) {
  XmlLightTree record;
  RecordXmlElement(element_.GetInterface(), record);
  // The record holds just this one element, and 0 is where it starts.
  const XmlRecordValues recorded(run_, record, 0);
  const XmlElementValues values(run_, element_);
  // Beyond the paths of the test above, this list has "Dates", an element with only child
  // elements, and the empty path.
  for (const char* path : {"ID", "Costs/Actual", "Costs/Budget", "Costs/Earned", "Costs/Missing", "Costs",
                           "Dates/ActualStart", "Dates/NudgeDate", "Dates/Finish/Day", "Dates/Finish/Missing",
                           "Notes", "Crlf", "Critical", "Empty", "Number", "Missing", "Missing/Deeper", "Alpha",
                           "alpha", "Big", "Time", "Dates", ""}) {
    EXPECT_EQ(recorded.Text(path), values.Text(path)) << path;
    for (int mode : {-1, 0, 1, 2}) {
      // Declared inside the loop, so here each mode starts from -7 again.
      int fromRecord = -7, fromTree = -7;
      recorded.ReadInt(path, fromRecord, mode, mode == 0);
      values.ReadInt(path, fromTree, mode, mode == 0);
      EXPECT_EQ(fromRecord, fromTree) << path << " mode " << mode;
    }
    double numberFromRecord = -7, numberFromTree = -7;
    recorded.ReadNumber(path, numberFromRecord);
    values.ReadNumber(path, numberFromTree);
    EXPECT_EQ(numberFromRecord, numberFromTree) << path;
    bool flagFromRecord = false, flagFromTree = false;
    recorded.ReadBool(path, flagFromRecord);
    values.ReadBool(path, flagFromTree);
    EXPECT_EQ(flagFromRecord, flagFromTree) << path;
    std::string textFromRecord = "kept", textFromTree = "kept";
    recorded.ReadString(path, textFromRecord);
    values.ReadString(path, textFromTree);
    EXPECT_EQ(textFromRecord, textFromTree) << path;
  }
  EXPECT_EQ(recorded.Text("Costs/Actual"), "2");
  EXPECT_EQ(recorded.Text("Costs/Earned"), "");
}

// The file's plain decimals are read at once: each as the plan's own
// reader reads it, a zero without its sign, other forms left to it.
TEST_F(XmlElementValuesTest, NumbersReadAsThePlansReaderReadsThem) {
  // The currency symbol may itself be a digit or the minus sign, which can change how the plan's
  // reader takes "5.5" or "-5". The quick way has to give the same result under each symbol.
  for (const std::string currency : {"$", "5", "-"}) {
    plan_->GetNumberFormat().SetCurrencySymbol(currency);
    // The long values probe the limits of a double. 9007199254740993 is 2^53 + 1 and
    // 4503599627370497.5 is 2^52 + 1.5; both lie exactly halfway between two doubles, so one
    // careless rounding step gives a different result. Others go past the 15 digits a double is
    // sure to keep, or have more than 20 decimals.
    for (const std::string text : {"0", "-0.000000", "12.500000", "000123.5", "-5", "1.", ".5", "1e5", "00", "-0",
                                   "5.000000", "0.000001", "-00012.25", "1,234.5", " 7", "5.5", "--1", "1.2.3",
                                   "123456789012345678901234567.5", "0.1", "0.3", "2.675", "1.005",
                                   "123456789012345", "1234567890123456", "99999999999999.9", "-3.141592653589793",
                                   "9007199254740993", "0.1234567890123456789012", "0.0000000000000000000001",
                                   "0.00000000000000000000001", "-0.0000000000000000000009", "4503599627370497.5"}) {
      CXmlDocumentWrapper document;
      ASSERT_TRUE(document.LoadXml("<v><N>" + text + "</N></v>"));
      XmlLightTree record;
      RecordXmlElement(document.GetRoot().GetInterface(), record);
      double read = -7;
      XmlRecordValues(run_, record, 0).ReadNumber("N", read);
      const double expected = plan_->ParseNumber(text, false);
      EXPECT_EQ(read, expected) << currency << " " << text;
      // 0.0 and -0.0 compare equal, so the sign needs a check of its own; "-0.000000" is the case
      // in point.
      EXPECT_EQ(std::signbit(read), std::signbit(expected)) << currency << " " << text;
    }
  }
}

// Whole numbers likewise: short ones at once, the rest (a sign, blanks,
// overflow, trailing text) by the general reader.
TEST_F(XmlElementValuesTest, WholeNumbersReadAsTheGeneralReaderReadsThem) {
  // Nine digits always fit an int, since 999999999 is below 2147483647. With ten it depends on the
  // value, and the list goes on to eleven digits, which cannot fit.
  for (const std::string text : {"0", "-0", "7", "-123", "123456789", "-999999999", "1234567890", "99999999999",
                                 "-2147483648", "+5", " 5", "5x", "-", "007", "1.5"}) {
    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.LoadXml("<v><N>" + text + "</N></v>"));
    XmlLightTree record;
    RecordXmlElement(document.GetRoot().GetInterface(), record);
    int read = -7;
    XmlRecordValues(run_, record, 0).ReadInt("N", read);
    // The expected value comes from the general reader itself, so this test does not fix what an
    // overflow or a lone "-" gives, only that both agree.
    EXPECT_EQ(read, ParseIntPrefix(text)) << text;
  }
}

TEST_F(XmlElementValuesTest, TheFirstMatchInDocumentOrderWins) {
  const XmlElementValues values(run_, element_);
  EXPECT_EQ(values.Text("ID"), "T1");
  // The first "Costs" has no "Actual": the second one's first is taken.
  EXPECT_EQ(values.Text("Costs/Actual"), "2");
  // Only elements without a namespace count.
  EXPECT_EQ(values.Text("Costs/Earned"), "");
  // The first "Dates" has no "NudgeDate", so the search goes on to the second here as well.
  EXPECT_EQ(values.Text("Dates/NudgeDate"), "2007-03-06");
  // The parser reduces both kinds of line end to a single line feed, and the values give it back
  // as CR LF, so the two elements read the same.
  EXPECT_EQ(values.Text("Notes"), "a\r\nb");
  EXPECT_EQ(values.Text("Crlf"), "a\r\nb");
  // "Alpha" comes first in the element but is a different name: case counts.
  EXPECT_EQ(values.Text("alpha"), "y");
}

// Far more children than an element of values has, in falling name order
// and each name twice: the first in document order still wins.
TEST_F(XmlElementValuesTest, ALongElementOutOfOrderGivesTheFirstOfEachName) {
  // 600 children in all. The first pass gives V5 the value 5 and the second 1005; getting 1005
  // back would mean that sorting or indexing had lost the document order.
  constexpr int kNames = 300;
  std::string text = "<Task>";
  for (int pass = 0; pass < 2; ++pass)
    for (int n = kNames - 1; n >= 0; --n)
      text += "<V" + std::to_string(n) + ">" + std::to_string(pass * 1000 + n) + "</V" + std::to_string(n) + ">";
  text += "</Task>";
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(text));
  const XmlElementValues values(run_, document.GetRoot());
  for (int n = 0; n < kNames; ++n) EXPECT_EQ(values.Text("V" + std::to_string(n)), std::to_string(n)) << n;
  // One past the highest name, so a search that settles for the nearest name is caught.
  EXPECT_EQ(values.Text("V300"), "");
  XmlLightTree record;
  RecordXmlElement(document.GetRoot().GetInterface(), record);
  const XmlRecordValues recorded(run_, record, 0);
  for (int n = 0; n < kNames; ++n) EXPECT_EQ(recorded.Text("V" + std::to_string(n)), std::to_string(n)) << n;
  EXPECT_EQ(recorded.Text("V300"), "");
}

// The readers differ on a missing value: ReadInt leaves the variable as it was, while ReadNumber
// sets it to 0. Code that relies on a default set beforehand can do so with the first but not with
// the second.
TEST_F(XmlElementValuesTest, AnInvalidElementHasNoValues) {
  const XmlElementValues values(run_, CXmlNodeWrapper());
  EXPECT_EQ(values.Text("ID"), "");
  int kept = 4;
  values.ReadInt("ID", kept);
  EXPECT_EQ(kept, 4);
  double number = 4;
  values.ReadNumber("ID", number);
  EXPECT_EQ(number, 0);
}

}  // namespace
}  // namespace quel
