/*
 * Runs style sheets and schemas over small documents in a temporary folder and checks the files,
 * messages and shell requests that result. The fixture writes the sheets to disk, points the
 * runtime folder into the temporary one, and gives the context a scripted prompt and a recording
 * shell, so nothing is shown or opened. Failures are therefore read from two places: the return
 * value, and the texts the prompt recorded. Where xmllint is installed, its verdicts serve as a
 * second opinion on schema checks and written documents; otherwise those tests skip.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_dates.h"
#include "platform/xml/report_files.h"
#include "platform/xml/reports_folder.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/platform/xml/xml_test_support.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Lists every parameter it was given, one "name=value;" after the other.
constexpr std::string_view kParameterSheet = R"xsl(<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:param name="m_strThousandsSeparator" select="'-'"/>
  <xsl:param name="m_strDecimalSeparator" select="'-'"/>
  <xsl:param name="m_nPlanDecPlaces" select="'-'"/>
  <xsl:param name="m_strCurrency" select="'-'"/>
  <xsl:param name="m_strSuffCurrency" select="'-'"/>
  <xsl:param name="QuellarionExePath" select="'-'"/>
  <xsl:param name="m_strOthersDir" select="'-'"/>
  <xsl:param name="quote" select="'-'"/>
  <xsl:template match="/">ts=<xsl:value-of select="$m_strThousandsSeparator"/>;ds=<xsl:value-of
    select="$m_strDecimalSeparator"/>;dp=<xsl:value-of select="$m_nPlanDecPlaces"/>;cur=<xsl:value-of
    select="$m_strCurrency"/>;suff=<xsl:value-of select="$m_strSuffCurrency"/>;exe=<xsl:value-of
    select="$QuellarionExePath"/>;others=<xsl:value-of select="$m_strOthersDir"/>;quote=<xsl:value-of
    select="$quote"/>;</xsl:template>
</xsl:stylesheet>)xsl";

// Every value of the document as an HTML table, in Latin-1.
constexpr std::string_view kHtmlSheet = R"xsl(<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="ISO-8859-1" indent="no"/>
  <xsl:template match="/Values">
    <html><body><table><xsl:for-each select="*"><tr><td><xsl:value-of select="name()"/></td><td><xsl:value-of
      select="."/></td></tr></xsl:for-each></table></body></html>
  </xsl:template>
</xsl:stylesheet>)xsl";

// The empty template for the root keeps XSLT's built-in rules from copying the document's text, so
// the result is truly empty.
constexpr std::string_view kEmptySheet = R"xsl(<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <xsl:template match="/"/>
</xsl:stylesheet>)xsl";

// The sheet itself loads without fault and stops while running, which separates a failed run from
// a sheet that cannot be loaded.
constexpr std::string_view kFailingSheet = R"xsl(<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/"><xsl:message terminate="yes">stop</xsl:message></xsl:template>
</xsl:stylesheet>)xsl";

// Writing a file from a sheet is refused by the security settings.
constexpr std::string_view kWritingSheet = R"xsl(<xsl:stylesheet version="1.1"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/"><xsl:document href="written.txt">x</xsl:document>done</xsl:template>
</xsl:stylesheet>)xsl";

// The value forms of the node wrapper, as a schema of our own states them.
constexpr std::string_view kSchema = R"xsl(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:complexType name="date">
    <xs:simpleContent><xs:extension base="xs:date">
      <xs:attribute name="INTVAL" type="xs:string"/>
    </xs:extension></xs:simpleContent>
  </xs:complexType>
  <xs:element name="Values">
    <xs:complexType><xs:sequence>
      <xs:element name="Name" type="xs:string"/>
      <xs:element name="Start" type="date"/>
      <xs:element name="Blank" type="date"/>
      <xs:element name="Count" type="xs:int"/>
      <xs:element name="Small" type="xs:short"/>
      <xs:element name="Amount" type="xs:decimal"/>
      <xs:element name="Done" type="xs:boolean"/>
      <xs:element name="Colour">
        <xs:simpleType><xs:restriction base="xs:string">
          <xs:pattern value="#[0-9A-F]{6}"/>
        </xs:restriction></xs:simpleType>
      </xs:element>
      <xs:element name="Note" type="xs:string"/>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>)xsl";

// The exit code of xmllint with the arguments (output discarded); -1 when it
// could not be run.
int RunXmllint(std::vector<std::string> arguments) {
  // By convention the first argument is the program's own name.
  arguments.insert(arguments.begin(), "xmllint");
  std::vector<char*> argv;
  // The pointers are taken after the insert above, which may move the strings. The vector was
  // passed by value, so they stay valid until the child has started.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // The argument array must end with a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opens descriptors 1 and 2 in the child only; the test's own output is untouched.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, "xmllint", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The order of the conditions matters: after a failed start pid is still 0, and waitpid with 0
  // would wait for some other child of the process group. A child ended by a signal has no exit
  // code and counts as not run.
  if (started != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  // posix_spawnp may report success although the program could not be executed; the child then
  // exits with 127.
  return code == 127 ? -1 : code;
}

// Gives the tests a temporary folder with the sheets and the schema, a context pointing into it,
// and an input document. The order of the members is part of the setup: runtime takes its path
// from folder, and input takes the address of context. Destruction runs backwards, so the document
// goes before its context, and the environment variable is restored before the folder goes.
class XmlTransforms : public ::testing::Test {
 protected:
  XmlTransforms() : runtime("XDG_RUNTIME_DIR", (folder.path() / "run").string()) {
    // The folder the variable names has to exist and belong to the user alone, hence the mode set
    // next.
    fs::create_directories(folder.path() / "run", ignored);
    ::chmod((folder.path() / "run").c_str(), 0700);
    context.SetPrompt(prompt);
    context.SetShell(shell);
    context.m_strProgramFolder = folder.path() / "program";
    context.m_strOtherPath = folder.path() / "other";
    fs::create_directories(context.m_strProgramFolder / "Others");
    fs::create_directories(context.m_strOtherPath);
    Put("params.xsl", kParameterSheet);
    Put("html.xsl", kHtmlSheet);
    Put("empty.xsl", kEmptySheet);
    Put("failing.xsl", kFailingSheet);
    Put("writing.xsl", kWritingSheet);
    // Well-formed XML, so it is refused for not being a style sheet and not for its syntax.
    Put("notxsl.xsl", "<not-a-sheet/>");
    Put("values.xsd", kSchema);
    EXPECT_TRUE(input.LoadXml("<in/>"));
  }

  // The name may hold subfolders, as in "program/Others/params.xsl"; the constructor has made
  // those folders.
  void Put(const std::string& name, std::string_view text) { WriteFileBytes(folder.path() / name, std::string(text)); }
  fs::path At(const std::string& name) const { return folder.path() / name; }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    // Keeps the order of showing, so back() is the latest message.
    for (const PromptRequest& request : prompt->Shown()) texts.push_back(request.text);
    return texts;
  }
  void UsePlan(PlanNumberSettings settings) {
    plan = std::make_unique<FakeActivePlan>(std::move(settings));
    // The provider looks at the member when it is called, so a second UsePlan takes effect without
    // a new hook. The fixture keeps ownership and the context gets a bare pointer.
    context.activePlanProvider = [this] { return plan.get(); };
  }

  TempDir folder;
  std::error_code ignored;
  ScopedEnvironment runtime;
  ApplicationContext context;
  // Shared with the context, so the tests can read what the code under test asked for.
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
  std::unique_ptr<FakeActivePlan> plan;
  // Bound to the context, which is how its failures reach the prompt. Documents made without a
  // context are used where no message is expected.
  CXmlDocumentWrapper input{&context};
};

TEST_F(XmlTransforms, WithoutAPlanOnlyTheCallersParametersArePassed) {
  // The value holds both kinds of quotes, which no XPath 1.0 string literal can. It arrives whole
  // only if it is passed as a plain value and not as an expression. A "-" in the output marks a
  // parameter that was not passed, as it is the sheet's default.
  ASSERT_TRUE(input.TransformToFile(At("params.xsl"), At("out.txt"), {{"quote", "it's \"so\""}}));
  EXPECT_EQ(ReadFileBytes(At("out.txt")), "ts=-;ds=-;dp=-;cur=-;suff=-;exe=-;others=-;quote=it's \"so\";");
  EXPECT_TRUE(input.GetStandardXslParameters().empty());
}

TEST_F(XmlTransforms, APlanAddsItsSeparatorsAndCurrencyByPlacement) {
  PlanNumberSettings settings;
  settings.thousandsSeparator = ".";
  settings.decimalSymbol = ",";
  settings.costDecimals = 3;
  settings.currencySymbol = "kr";
  // Position 1 puts the symbol behind the amount: "kr" arrives as the suffix parameter, and
  // m_strCurrency is not passed at all, so its default "-" stays.
  settings.currencyPosition = 1;
  UsePlan(settings);
  ASSERT_TRUE(input.TransformToFile(At("params.xsl"), At("out.txt")));
  EXPECT_EQ(ReadFileBytes(At("out.txt")), "ts=.;ds=,;dp=3;cur=-;suff=kr;exe=" + context.m_strProgramFolder.string() +
                                              ";others=-;quote=-;");
  settings.currencyPosition = 0;
  // The plan took its own copy of the settings, so the changed position needs a new plan.
  UsePlan(settings);
  const std::vector<xslParameterStruct> standard = input.GetStandardXslParameters();
  // Three number parameters, one for the currency and the program folder make five. With position
  // 0 the currency entry, at index 3, has the other name.
  ASSERT_EQ(standard.size(), 5u);
  EXPECT_EQ(standard[3].name, "m_strCurrency");
  EXPECT_EQ(standard[4].name, "QuellarionExePath");
}

TEST_F(XmlTransforms, FailuresShowTheMessageAndLeaveTheOldOutput) {
  Put("out.txt", "old");
  // Four different causes: no file, a file that is no sheet, a sheet that stops itself, and one
  // that tries to write a file of its own. Each gives one message, and the old output must
  // survive, so the target may not be emptied before the run has succeeded.
  for (const char* sheet : {"missing.xsl", "notxsl.xsl", "failing.xsl", "writing.xsl"}) {
    EXPECT_FALSE(input.TransformToFile(At(sheet), At("out.txt"))) << sheet;
    EXPECT_EQ(ReadFileBytes(At("out.txt")), "old") << sheet;
  }
  EXPECT_FALSE(fs::exists(At("written.txt")));
  EXPECT_EQ(Messages(), std::vector<std::string>(4, "There was a problem with the xml transformation."));
}

TEST_F(XmlTransforms, EmptyOutputWritesAnEmptyFileButNoDocument) {
  Put("out.txt", "old");
  EXPECT_TRUE(input.TransformToFile(At("empty.xsl"), At("out.txt")));
  EXPECT_EQ(ReadFileBytes(At("out.txt")), "");
  CXmlDocumentWrapper target;
  // An empty text is a valid file but no XML document, as it has no root element. Only this call
  // adds a message; the file before it added none.
  EXPECT_FALSE(input.TransformToDocument(At("empty.xsl"), target));
  EXPECT_EQ(Messages().size(), 1u);
}

// HTML written straight into the file is the processor's own HTML, byte
// for byte, whatever the tree holds: plain and escaped texts and values,
// addresses, bare names, empty elements with and without end tags, raw
// script and unescaped output, namespaces, comments and instructions.
TEST_F(XmlTransforms, HtmlWrittenIntoTheFileIsTheProcessorsOwn) {
  Put("mixed.xsl", R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
      xmlns:q="urn:q" exclude-result-prefixes="q">
    <xsl:output method="html" encoding="UTF-8" indent="no"/>
    <xsl:template match="/">
      <xsl:comment>top</xsl:comment>
      <html><head><meta http-equiv="Content-Type" content="text/html"/><title>T</title>
      <style type="text/css">td.h { x: "a&lt;b" }</style><script>if (a &lt; b &amp;&amp; c) {}</script></head>
      <body bgcolor="#FFFFFF"><table width="100%" cellpadding="4">
        <xsl:for-each select="//v">
          <tr class="row {@k}" id="r-{position()}"><td title="{.}" alt="" nowrap="nowrap"><xsl:value-of select="."/></td>
          <td><a href="{.}" name="{@k}"><img src="{.}"/></a><br/><li/><p/><span/><Foo/></td>
          <td><xsl:value-of select="." disable-output-escaping="yes"/><xsl:processing-instruction name="pi">x</xsl:processing-instruction></td>
          <td><q:x q:a="1"><b>in</b></q:x><svg xmlns="urn:svg"><g/></svg></td></tr>
        </xsl:for-each>
        <tr><td/><th></th></tr>
      </table><hr/><xsl:text>&#13;cr</xsl:text></body></html>
    </xsl:template>
  </xsl:stylesheet>)xsl");
  // The attribute k runs through an escaped ampersand, a non-ASCII letter, a leading space, an
  // empty value and a quote. Braces in the data, as in "{x}", must stay as they are: only those
  // written in the sheet are evaluated.
  ASSERT_TRUE(input.LoadXml("<in><v k='a'>plain</v><v k='b&amp;c'>a &amp; b &lt;c&gt; \"q\" 'r'</v>"
                            "<v k='&#233;'>caf\xC3\xA9 \xE2\x82\xAC</v><v k=' x'> lead &amp;{x} tab\ttab</v>"
                            "<v k=''></v><v k='q\"'>it's \"so\"</v></in>"));
  ASSERT_TRUE(input.TransformToFile(At("mixed.xsl"), At("mixed.html")));
  // The same sheet run into a string is the reference for the file. The two searches at the end
  // make sure that this reference really holds the accented and the escaped text, so that equality
  // says something.
  const StyleSheetRun text = input.RunStyleSheet(At("mixed.xsl"), {});
  ASSERT_EQ(text.outcome, StyleSheetOutcome::Done);
  EXPECT_EQ(ReadFileBytes(At("mixed.html")), text.output);
  EXPECT_NE(text.output.find("caf\xC3\xA9"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("a &amp; b &lt;c&gt;"), std::string::npos) << text.output;
}

// The result tree taken as it is, without its text, outlives the sheet and
// reads as the text of the same run; a failed run leaves the target alone.
TEST_F(XmlTransforms, ARunIntoADocumentHoldsWhatTheTextRunWrites) {
  Put("tree.xsl", R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
      xmlns:q="urn:q"><xsl:output method="xml" encoding="UTF-8"/>
    <xsl:template match="/"><q:Out n="{count(//*)}"><Item>a &amp; b</Item><Item/></q:Out></xsl:template>
  </xsl:stylesheet>)xsl");
  ASSERT_TRUE(input.LoadXml("<in><x/><x/></in>"));
  CXmlDocumentWrapper target;
  ASSERT_TRUE(target.LoadXml("<old/>"));
  // The failing runs come first, while the target still holds <old/>. The two outcomes differ:
  // failing.xsl loads and then stops, missing.xsl cannot be loaded at all.
  EXPECT_EQ(input.RunStyleSheetInto(At("failing.xsl"), {}, target), StyleSheetOutcome::Failed);
  EXPECT_EQ(input.RunStyleSheetInto(At("missing.xsl"), {}, target), StyleSheetOutcome::NotLoaded);
  EXPECT_EQ(target.GetRoot().GetBaseName(), "old");
  ASSERT_EQ(input.RunStyleSheetInto(At("tree.xsl"), {}, target), StyleSheetOutcome::Done);
  const StyleSheetRun text = input.RunStyleSheet(At("tree.xsl"), {});
  ASSERT_EQ(text.outcome, StyleSheetOutcome::Done);
  EXPECT_EQ(target.GetXml(), text.output);
  // Uses the prefix q as the result tree declares it, without a call to SetNamespaces.
  EXPECT_EQ(target.AsNode().SelectNodesAsWritten("q:Out/Item").GetCount(), 2);
  EXPECT_EQ(target.GetRoot().GetAttribute("n"), "3");
  // RunStyleSheetInto reports through its outcome alone; even the two failed runs showed nothing.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(XmlTransforms, EveryValueFormSurvivesSaveLoadSchemaAndATransformIntoTheReportsFolder) {
  ApplicationContext planContext;
  const PlanDates dates(planContext);
  CXmlDocumentWrapper document(&context);
  CXmlNodeWrapper root;
  // The children below are added in the order of the schema's sequence. Another order would make
  // the later validation fail although each value is right.
  document.CreateRoot("Values", root);
  // The line break is stored as the marker <CRLF> inside the text, as the HTML further down shows,
  // and turned back when read as multiline text. A bare CR LF would depend on how the parser
  // treats line ends.
  root.SetChildMultilineText("Name", "Caf\xC3\xA9 <A&B>\r\nline 2");
  root.SetChildDateTime("Start", OleDateTime(2024, 1, 5));
  // A date without a value is still written in a form the schema's date type accepts, and it reads
  // back as blank.
  root.SetChildDate("Blank", CAnyDate(&dates));
  root.SetChildInt("Count", 12);
  root.SetChildShort("Small", -5);
  root.SetChildDouble("Amount", 2.5);
  root.SetChildBool("Done", true);
  // The three bytes all differ, so a mix-up of the colour parts between writing and reading would
  // show. The schema wants a # and six upper-case hex digits.
  root.SetChildColour("Colour", 0x0080FF);
  root.AppendCDataElement("Note", "<raw>");
  const fs::path file = At("values.xml");
  ASSERT_TRUE(document.Save(file));

  CXmlDocumentWrapper loaded(&context);
  ASSERT_TRUE(loaded.Load(file.string()));
  const CXmlNodeWrapper values = loaded.GetRoot();
  EXPECT_EQ(values.GetChildMultilineText("Name"), "Caf\xC3\xA9 <A&B>\r\nline 2");
  EXPECT_EQ(values.GetChildDateTime("Start", false), OleDateTime(2024, 1, 5));
  EXPECT_TRUE(values.GetChildDate("Blank", dates, false).IsBlank());
  EXPECT_EQ(values.GetChildInt("Count", 0), 12);
  EXPECT_EQ(values.GetChildInt("Small", 0), -5);
  EXPECT_EQ(values.GetChildDouble("Amount", 0.0), 2.5);
  EXPECT_TRUE(values.GetChildBool("Done", false));
  EXPECT_EQ(values.GetChildColour("Colour"), 0x0080FFu);
  EXPECT_EQ(values.GetChildText("Note"), "<raw>");

  // Gives every setting the value "true", which switches the validation on.
  context.iniStringReader = [](std::string_view, std::string_view, std::string_view) { return std::string("true"); };
  EXPECT_TRUE(loaded.ValidateAgainstSchema(At("values.xsd"), ""));
  EXPECT_TRUE(prompt->Shown().empty());
  // The validation leaves its working copy in the reports folder, also when the document is valid.
  EXPECT_TRUE(fs::exists(GetHtmlReportPath("XMLSchemaTest.xml")));

  const fs::path report = GetHtmlReportPath("values.html");
  ASSERT_FALSE(report.empty());
  ASSERT_TRUE(loaded.TransformToFile(At("html.xsl"), report));
  const std::string html = ReadFileBytes(report);
  // The sheet's own encoding: é is the one byte E9.
  EXPECT_NE(html.find("<td>Caf\xE9 &lt;A&amp;B&gt;&lt;CRLF&gt;line 2</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td>Count</td><td>12</td>"), std::string::npos) << html;
}

TEST_F(XmlTransforms, SchemaValidationFollowsTheSettingAndReportsViolations) {
  CXmlDocumentWrapper document(&context);
  // Month 13 makes the date wrong, and the elements after Start are missing too, so the document
  // can pass only while validation is off.
  ASSERT_TRUE(document.LoadXml("<Values><Name>x</Name><Start>2024-13-01</Start></Values>"));
  // Missing setting: off, no working file.
  EXPECT_TRUE(document.ValidateAgainstSchema(At("values.xsd"), ""));
  EXPECT_FALSE(fs::exists(GetHtmlReportPath("XMLSchemaTest.xml")));

  std::string setting = "FALSE";
  // Reads the variable by reference, so each assignment to it below changes the setting for the
  // next call. Other sections and keys get an empty text, the same as a missing entry.
  context.iniStringReader = [&setting](std::string_view section, std::string_view key, std::string_view) {
    return section == "XML" && key == "SchemaValidationOn" ? setting : std::string();
  };
  EXPECT_TRUE(document.ValidateAgainstSchema(At("values.xsd"), ""));
  EXPECT_TRUE(prompt->Shown().empty());

  // The comparison is exact: "FALSE" switches the validation off, while "false" in lower case
  // counts as on, just as "true" and "1" do in the other tests.
  setting = "false";
  EXPECT_FALSE(document.ValidateAgainstSchema(At("values.xsd"), ""));
  ASSERT_EQ(prompt->Shown().size(), 1u);
  const std::string& message = prompt->Shown()[0].text;
  EXPECT_TRUE(message.starts_with("The document failed to load for the following reasons.")) << message;
  // The message has to name both the offending value and the working copy in which the user can
  // look it up.
  EXPECT_NE(message.find("2024-13-01"), std::string::npos) << message;
  EXPECT_NE(message.find("XMLSchemaTest.xml"), std::string::npos) << message;

  EXPECT_FALSE(document.ValidateAgainstSchema(At("missing.xsd"), ""));
  // The schema has no target namespace, so asking for one does not fit it. Like the missing schema
  // file, this counts as a problem with the validation itself and not as a violation in the
  // document.
  EXPECT_FALSE(document.ValidateAgainstSchema(At("values.xsd"), "urn:other"));
  EXPECT_EQ(Messages().back(), "There was a problem with the validation of the xml document.");
}

TEST_F(XmlTransforms, SchemaVerdictsAgreeWithXmllint) {
  if (RunXmllint({"--version"}) != 0) GTEST_SKIP() << "xmllint is not installed (scripts/install-deps adds it)";
  context.iniStringReader = [](std::string_view, std::string_view, std::string_view) { return std::string("1"); };
  // Everything up to Colour, without the closing Note, so that each document can go on from here
  // in its own way.
  const std::string good =
      "<Name>n</Name><Start INTVAL=\"20240105\">2024-01-05</Start><Blank>1899-12-30</Blank><Count>1</Count>"
      "<Small>2</Small><Amount>2.500000</Amount><Done>true</Done><Colour>#FF8000</Colour>";
  // Only the first is valid. The others lack Note, add an unknown element, name a day February
  // does not have, write the colour in lower case, or exceed xs:short, whose largest value is
  // 32767.
  const std::string documents[] = {
      "<Values>" + good + "<Note/></Values>",
      "<Values>" + good + "</Values>",
      "<Values>" + good + "<Note/><Extra/></Values>",
      "<Values><Name>n</Name><Start>2024-02-30</Start></Values>",
      "<Values>" + good.substr(0, good.find("<Colour>")) + "<Colour>#ff8000</Colour><Note/></Values>",
      "<Values>" + good.substr(0, good.find("<Small>")) + "<Small>40000</Small></Values>",
  };
  int valid = 0;
  for (const std::string& text : documents) {
    Put("candidate.xml", text);
    const int lint = RunXmllint({"--noout", "--schema", At("values.xsd").string(), At("candidate.xml").string()});
    // -1 means xmllint did not run, which must not be taken for the verdict "invalid".
    ASSERT_GE(lint, 0) << text;
    CXmlDocumentWrapper document(&context);
    ASSERT_TRUE(document.LoadXml(text));
    const bool ours = document.ValidateAgainstSchema(At("values.xsd"), "");
    EXPECT_EQ(ours, lint == 0) << text;
    valid += ours ? 1 : 0;
  }
  // Guards the comparison itself: if both sides refused every document, all the verdicts would
  // agree and prove nothing.
  EXPECT_EQ(valid, 1);
}

TEST_F(XmlTransforms, WrittenDocumentsAreWellFormedForXmllint) {
  if (RunXmllint({"--version"}) != 0) GTEST_SKIP() << "xmllint is not installed (scripts/install-deps adds it)";
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("r", root);
  root.SetChildText("t", "a & <b> \"c\" \xC3\xA9", "a -- comment");
  // "]]>" would end the section early, so it cannot stand inside a single one; the text must still
  // read back whole.
  root.AppendCDataElement("c", "x ]]> y");
  // A parser turns a literal tab or line end in an attribute into a space. They come back
  // unchanged only if they are written as character references.
  root.SetAttribute("q", "'\"<&>\r\n\t");
  Put("written.xml", document.GetXml());
  EXPECT_EQ(RunXmllint({"--noout", At("written.xml").string()}), 0) << document.GetXml();
  CXmlDocumentWrapper again;
  ASSERT_TRUE(again.LoadXml(document.GetXml()));
  EXPECT_EQ(again.GetRoot().GetChildText("c"), "x ]]> y");
  EXPECT_EQ(again.GetRoot().GetAttribute("q"), "'\"<&>\r\n\t");
}

TEST_F(XmlTransforms, ReportsFolderIsTheUsersOwn) {
  const fs::path reports = GetHtmlReportsFolder();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports, folder.path() / "run" / "QuellarionHTMLReports");
  struct stat status {};
  // lstat looks at the entry itself, where stat would follow a link and describe its target.
  ASSERT_EQ(::lstat(reports.c_str(), &status), 0);
  // The mask leaves the permission bits and drops the file type. Only the owner may read, write or
  // enter the folder.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(GetHtmlReportPath("a.html"), reports / "a.html");

  // A link planted in its place is not used.
  fs::remove_all(reports);
  fs::create_directories(At("elsewhere"));
  fs::create_directory_symlink(At("elsewhere"), reports);
  // Refusal is an empty path and not an exception, so callers have to test for it before they
  // write.
  EXPECT_TRUE(GetHtmlReportsFolder().empty());
}

TEST_F(XmlTransforms, TransformReportWritesTheReportAndShowsIt) {
  Put("program/Others/params.xsl", kParameterSheet);
  std::vector<xslParameterStruct> parameters{{"quote", "q"}};
  // A plan is present on purpose: its separators must still not reach the sheet, as the "-"
  // entries in the expected text show.
  UsePlan({});
  TransformReport(context, input, "params.xsl", At("report.txt"), parameters);
  // TransformReport adds the folder to the caller's own vector, which therefore grows from one
  // entry to two.
  ASSERT_EQ(parameters.size(), 2u);
  EXPECT_EQ(parameters[1].name, "m_strOthersDir");
  // Only the caller's parameters reach the sheet.
  EXPECT_EQ(ReadFileBytes(At("report.txt")),
            "ts=-;ds=-;dp=-;cur=-;suff=-;exe=-;others=" + (context.m_strProgramFolder / "Others").string() +
                ";quote=q;");
  // No report browser exists in the program folder yet, so the file goes to the shell to be
  // opened.
  ASSERT_EQ(shell->opened.size(), 1u);
  EXPECT_EQ(shell->opened[0].target, At("report.txt"));

  // With the report browser installed it shows the report, with the plan's title.
  Put("program/ReportBrowser", "");
  TransformReport(context, input, "params.xsl", At("report.txt"), parameters);
  ASSERT_EQ(shell->started.size(), 1u);
  EXPECT_EQ(shell->started[0].target, context.m_strProgramFolder / "ReportBrowser");
  // One argument with its parts separated by semicolons, starting with the report's path and
  // ending with the plan's title. The empty file put in place above is enough for the browser to
  // count as installed.
  EXPECT_EQ(shell->started[0].argument, At("report.txt").string() + ";true;false;;Bridge plan");
  EXPECT_EQ(shell->started[0].workingFolder, context.m_strProgramFolder);
  EXPECT_TRUE(prompt->Shown().empty());
}

TEST_F(XmlTransforms, TransformReportLooksInTheOtherFolderFirstAndIsSilentWithoutASheet) {
  Put("other/empty.xsl", kEmptySheet);
  // A sheet of the same name in the other folder wins. If it is not there, the path under Others
  // is returned even though no such file exists in this test, so the result does not promise a
  // file. A full path comes back unchanged.
  EXPECT_EQ(FindReportStyleSheet(context, "empty.xsl"), context.m_strOtherPath / "empty.xsl");
  EXPECT_EQ(FindReportStyleSheet(context, "params.xsl"),
            fs::path((context.m_strProgramFolder / "Others").string() + "/params.xsl"));
  EXPECT_EQ(FindReportStyleSheet(context, At("params.xsl").string()), At("params.xsl"));

  std::vector<xslParameterStruct> parameters;
  // A sheet that cannot be found ends the call without output or message, yet the folder parameter
  // has been added by then.
  TransformReport(context, input, "unknown.xsl", At("report.txt"), parameters);
  EXPECT_FALSE(fs::exists(At("report.txt")));
  EXPECT_TRUE(prompt->Shown().empty());
  ASSERT_EQ(parameters.size(), 1u);
  EXPECT_EQ(parameters[0].name, "m_strOthersDir");

  TransformReport(context, input, At("failing.xsl").string(), At("report.txt"), parameters);
  EXPECT_FALSE(fs::exists(At("report.txt")));
  // One message in all: the report call shows its own text, and the general transformation message
  // of the other tests does not come on top.
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text, "Transformation failed");
  EXPECT_EQ(prompt->Shown()[0].caption, "Error");
}

TEST_F(XmlTransforms, ShowReportFileTellsOfAMissingFile) {
  ShowReportFile(context, At("nothing.html"), true, true);
  // The missing file is reported and nothing is opened.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Report file does not exist."}));
  EXPECT_TRUE(shell->opened.empty());
  Put("there.html", "<html/>");
  ShowReportFile(context, At("there.html"), false, false);
  ASSERT_EQ(shell->opened.size(), 1u);
}

TEST_F(XmlTransforms, TransformReportFileLoadsItsInputFirst) {
  Put("input.xml", "<Values><A>1</A></Values>");
  TransformReportFileNoParameters(context, At("input.xml").string(), At("html.xsl").string(), At("r.html"));
  EXPECT_NE(ReadFileBytes(At("r.html")).find("<td>A</td><td>1</td>"), std::string::npos);
  // Without its input the transform does not start, so no output file appears.
  TransformReportFileNoParameters(context, At("nothing.xml").string(), At("html.xsl").string(), At("n.html"));
  EXPECT_FALSE(fs::exists(At("n.html")));
  CXmlDocumentWrapper document;
  // A network address is refused here just as in Load, with the result false.
  EXPECT_FALSE(LoadXmlDocument(document, "http://example.invalid/input.xml", true));
}

}  // namespace
}  // namespace quel
