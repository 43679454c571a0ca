/*
 * Checks that a parse which diverts the root's Tasks sections into a light record gives the same
 * outcome as reading the whole file into a libxml2 tree. A well-formed text is parsed both ways;
 * the sections are then recorded out of the whole tree, and the two records and the two remaining
 * trees are compared as text. A broken text must fail both ways with the same error details. Each
 * comparison runs with our own reader for the plain form switched off and on, so both routes into
 * the record are held to the tree's result.
 */
#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/xml/xml_light_tree.h"
#include "core/xml/xml_plain_markup_reader.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_parse.h"

namespace quel {
namespace {

using Index = XmlLightTree::Index;

// The root's "Tasks" children go into the record, as the plan read takes
// them.
// With `own`, a file in the plain form has them read by our own reader.
XmlCapture RootTasksCapture(XmlLightTree& record, bool own = false) {
  XmlCapture capture;
  // The capture holds only a pointer, so the record has to outlive the parse.
  capture.record = &record;
  capture.rootChildrenOnly = own;
  // Takes an element only if it is named Tasks, has no namespace and is a child of the root, which
  // is the case when its parent's parent is the document node. Tasks inside Options, or in a
  // default namespace, stay in the tree. The parent is tested for null before it is followed.
  capture.takes = [](const xmlNode* parent, std::string_view name, bool namespaced) {
    return !namespaced && name == "Tasks" && parent != nullptr && parent->parent != nullptr &&
           parent->parent->type == XML_DOCUMENT_NODE;
  };
  return capture;
}

// Appends name[text](children), going down by recursion. A Task without text of its own and with
// the ID T1 gives Task[](ID[T1]()), so a lost blank or an element at the wrong level shows up as a
// difference between two strings.
void DumpBelow(const XmlLightTree& record, Index element, std::string& out) {
  out += std::string(record.Name(element)) + "[" + std::string(record.Text(element)) + "](";
  for (Index child = record.FirstChild(element); child != XmlLightTree::kNone; child = record.NextSibling(child))
    DumpBelow(record, child, out);
  out += ")";
}

// Every element of the record with its text and its children.
std::string Dump(const XmlLightTree& record) {
  std::string out;
  // An element and all below it lie together in the record, and End gives the index just behind
  // them. Stepping by one instead would dump each descendant a second time, as if it were a top
  // element.
  for (Index top = 0; top < record.Size(); top = record.End(top)) DumpBelow(record, top, out);
  return out;
}

std::string Serialised(xmlDoc* doc) {
  // libxml2 allocates this buffer, so the bytes are copied by their length and the buffer is given
  // back with xmlFree.
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpMemory(doc, &bytes, &size);
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  xmlFree(bytes);
  return text;
}

// The whole tree's "Tasks" sections, recorded from the tree and taken out
// of it.
std::string RecordAndRemoveTasks(xmlDoc* doc) {
  // Changes the document it is given: afterwards the tree is the whole one less its Tasks
  // sections, which is what the caller compares with the rest of the captured parse.
  XmlLightTree record;
  xmlNode* root = xmlDocGetRootElement(doc);
  // Sections are collected first, because freeing a node during the walk would destroy the next
  // pointer the loop goes on with.
  std::vector<xmlNode*> sections;
  // This choice has to match the one in RootTasksCapture: children of the root, named Tasks,
  // without a namespace. If the two drifted apart, different sections would be compared.
  for (xmlNode* child = root->children; child != nullptr; child = child->next)
    if (child->type == XML_ELEMENT_NODE && child->ns == nullptr && std::string_view("Tasks") == reinterpret_cast<const char*>(child->name))
      sections.push_back(child);
  for (xmlNode* section : sections) {
    // Recording reads the live node, so it comes first. Unlinking comes before freeing because
    // xmlFreeNode does not take the node out of its parent's list of children.
    RecordXmlElement(section, record);
    xmlUnlinkNode(section);
    xmlFreeNode(section);
  }
  return Dump(record);
}

struct RecordCase {
  // Becomes part of the gtest test name, so it may hold only letters, digits and underscores and
  // must be unique in its suite.
  std::string name;
  std::string text;
  // Whether our own reader takes the file (else the parser reads it all).
  bool plain = false;
};

// Whether our own reader takes the file whole, as the plan read asks it.
bool OwnReaderTakes(std::string_view text) {
  // An empty root means the text is not in the plain form, and ReadPlainXmlParts is then not
  // called. The record and the rest it fills are thrown away, as only its answer counts.
  const std::string_view root = FindPlainXmlRoot(text, true);
  XmlLightTree record;
  std::string rest;
  return !root.empty() &&
         ReadPlainXmlParts(text, root, [](std::string_view name) { return name == "Tasks"; }, record, rest);
}

class TasksRecordedWhileParsed : public ::testing::TestWithParam<RecordCase> {};

// What the record holds is what the tree would have held, blanks dropped
// or kept alike, and the rest of the tree is the whole tree less those
// sections.
TEST_P(TasksRecordedWhileParsed, GiveTheTreesTextsAndLeaveTheRestOfTheTree) {
  const std::string& text = GetParam().text;
  // Asked separately because the parses below must give the same result whoever reads the file.
  // Without this check, a reader that turned down every text would go unnoticed.
  EXPECT_EQ(OwnReaderTakes(text), GetParam().plain);
  // Two sources and two settings of own make four rounds for each text. The whole tree is parsed
  // anew in every round, since RecordAndRemoveTasks takes its sections out.
  for (const XmlSource source : {XmlSource::FileBytes, XmlSource::StyleSheet}) {
   for (const bool own : {false, true}) {
    XmlParseError wholeError;
    xmlDoc* whole = ParseXml(text, "whole.plnx", source, wholeError);
    ASSERT_NE(whole, nullptr) << wholeError.reason;
    XmlLightTree record;
    XmlParseError error;
    xmlDoc* rest = ParseXml(text, "rest.plnx", source, error, RootTasksCapture(record, own));
    ASSERT_NE(rest, nullptr) << error.reason;
    // Every element begun in the record must have been ended by the time the parse returns.
    EXPECT_FALSE(record.IsOpen());
    // Has to come before the trees are serialised: until then whole still holds the sections that
    // rest lacks.
    const std::string fromTree = RecordAndRemoveTasks(whole);
    // Two empty dumps would be equal as well, so at least one section must have been recorded.
    EXPECT_FALSE(fromTree.empty());
    EXPECT_EQ(Dump(record), fromTree);
    EXPECT_EQ(Serialised(rest), Serialised(whole));
    xmlFreeDoc(whole);
    xmlFreeDoc(rest);
   }
  }
}

// Tries how text is gathered: blanks alone, text on both sides of a child, blanks after a comment,
// a CDATA part or an instruction, references, and a Task inside a Task. The instruction and the
// namespaced element each rule out our own reader, as InstructionInATask and NamespaceInATask show
// singly.
constexpr const char* kValues =
    "<Task><ID>T1</ID><Blank>   </Blank><Line>\n</Line><Mixed>a<b/> c </Mixed><Noted><!--c-->  </Noted>"
    "<Data><![CDATA[ q ]]>  </Data><Pi><?p x?> </Pi><Refs>&amp;&#65;&lt;</Refs><o:Z xmlns:o=\"urn:o\">t</o:Z>"
    "<Task>\n  <ID> T2 </ID>\n  <Empty/>\n</Task>\n</Task>";

// The root as our writer starts it: every text kept.
const std::string kPlainRoot =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" XmlFileVersion=\"2.1\" "
    "QuellarionVersion=\"8.7.0012\" xml:space=\"preserve\">";

// Tasks as our writer writes them, and what a hand or another program may
// make of them: comments, CDATA, entities, character references, quotes,
// attributes in another order, blanks inside tags, several UTF-8 lengths.
constexpr const char* kPlainValues =
    "<Task ID=\"a&amp;b&lt;c&gt;\" Name='x\"y'><ID>a&amp;b&lt;c&gt;</ID><Type><!--Values are: 0 = a-->0</Type>"
    "<Comment>q &quot;x&quot; &apos;y&apos; &#9;&#x263A;&#13;&#128512; &gt; ] ]] > \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
    "</Comment><Data><![CDATA[<not a tag> & ]] ]]></Data><Blank>  \t\n </Blank><Empty/><Spaced  ></Spaced >"
    "<Task Name = \"n\"\n ID=\"b\" ><ID>b</ID>\n  <Notes1>line\nline</Notes1>\n</Task><WBS/></Task>"
    "<Task ID=\"c\"/>";

// ASCII text as UTF-16, little-endian after its mark.
std::string Utf16(std::string_view text) {
  // Each character becomes its own byte followed by a zero byte, so T is 54 00. That is right only
  // for ASCII: the multi-byte characters in kPlainValues would turn into others, so do not pass
  // them in.
  std::string out = "\xFF\xFE";
  for (const char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

// The three cases marked true must be taken whole by our own reader. The others are valid too but
// fall to the parser, for instance because of another encoding, raw carriage returns, a document
// type, or a namespace or xml:space="default" in a task. Tasks inside Options must stay in the
// tree, while a second section under the root must be recorded like the first. In DefaultNamespace
// only the section that resets the namespace is taken.
INSTANTIATE_TEST_SUITE_P(
    Files, TasksRecordedWhileParsed,
    ::testing::Values(
        RecordCase{"Preserved", std::string("<?xml version=\"1.0\"?>\n<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" "
                                             "xml:space=\"preserve\">\n  <Calendars/>\n  <Tasks>\n    ") +
                                     kValues + "\n  </Tasks>\n  <UserFields/>\n</qlp:Plan>\n"},
        RecordCase{"Indented", std::string("<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\">\n  <Calendars> </Calendars>\n"
                                            "  <Tasks>\n    <Configuration>\n      <X/>\n    </Configuration>\n    ") +
                                   kValues + "\n  </Tasks>\n  <Resources/>\n</qlp:Plan>"},
        RecordCase{"TwoSections", std::string("<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\">text<Tasks>") + kValues +
                                      "</Tasks> between <Options><Tasks>inner</Tasks></Options><Tasks>\n  " + kValues +
                                      "</Tasks>after</qlp:Plan>"},
        RecordCase{"SpacePreservedInside",
                   std::string("<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\"><Tasks xml:space=\"preserve\">\n") +
                       kValues + "\n<Task xml:space=\"default\">\n <ID> </ID>\n</Task>\n</Tasks></qlp:Plan>"},
        RecordCase{"DeclaredElements",
                   std::string("<!DOCTYPE qlp:Plan [<!ELEMENT Blank (#PCDATA)><!ELEMENT Task ANY>]>"
                               "<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\"><Tasks>\n ") +
                       kValues + "\n</Tasks></qlp:Plan>"},
        RecordCase{"PlainOddButValid", kPlainRoot + std::string("<Calendars/> <Tasks>") + kPlainValues +
                                           "</Tasks>\n<Options><Tasks>inner</Tasks></Options><Tasks/>"
                                           "<Tasks ><Task ID='z'/></Tasks >tail<!-- end --></qlp:Plan>\n<!-- after -->",
                   true},
        RecordCase{"PlainWithMarkAndNoDeclaration",
                   "\xEF\xBB\xBF" + std::string(kPlainRoot).substr(kPlainRoot.find('\n') + 1) + "<Tasks>" +
                       kPlainValues + "</Tasks></qlp:Plan>",
                   true},
        RecordCase{"PlainDeclaredInLowerCase",
                   "<?xml version='1.0' encoding='utf-8' standalone='yes'?>\n<!-- made by hand -->\n" +
                       std::string(kPlainRoot).substr(kPlainRoot.find('\n') + 1) + "<Tasks>" + kPlainValues +
                       "</Tasks></qlp:Plan>",
                   true},
        RecordCase{"Latin1Declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" +
                                         std::string(kPlainRoot).substr(kPlainRoot.find('\n') + 1) +
                                         "<Tasks><Task><ID>caf\xE9</ID></Task></Tasks></qlp:Plan>"},
        RecordCase{"Utf16", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" +
                                  std::string(kPlainRoot).substr(kPlainRoot.find('\n') + 1) +
                                  "<Tasks><Task><ID>T1</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"CarriageReturns", kPlainRoot + std::string("<Tasks>\r\n<Task><ID>a\rb</ID></Task></Tasks>"
                                                               "</qlp:Plan>")},
        RecordCase{"InstructionInATask",
                   kPlainRoot + std::string("<Tasks><Task><?p x?><ID>a</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"NamespaceInATask", kPlainRoot + std::string("<Tasks><Task><o:ID xmlns:o=\"urn:o\">a</o:ID>"
                                                                "</Task></Tasks></qlp:Plan>")},
        RecordCase{"SpaceDefaultInATask",
                   kPlainRoot + std::string("<Tasks><Task xml:space=\"default\">\n <ID> </ID>\n</Task></Tasks>"
                                            "</qlp:Plan>")},
        RecordCase{"DefaultNamespace", "<Plan xmlns=\"urn:p\" XmlFileVersion=\"2.1\" xml:space=\"preserve\">"
                                       "<Tasks><Task/></Tasks><Tasks xmlns=\"\"><Task/></Tasks></Plan>"},
        RecordCase{"DocumentType", "<!DOCTYPE qlp:Plan>" + std::string(kPlainRoot).substr(kPlainRoot.find('\n') + 1) +
                                       "<Tasks><Task/></Tasks></qlp:Plan>"}),
    [](const ::testing::TestParamInfo<RecordCase>& param) { return param.param.name; });

class BrokenWhileRecorded : public ::testing::TestWithParam<RecordCase> {};

// A file that breaks inside or after the recorded sections is refused
// with the parser's reason, line and place, as the whole tree's read
// refuses it.
TEST_P(BrokenWhileRecorded, IsRefusedWithTheTreeReadsReason) {
  const std::string& text = GetParam().text;
  XmlParseError wholeError;
  xmlDoc* whole = ParseXml(text, "broken.plnx", XmlSource::FileBytes, wholeError);
  EXPECT_EQ(whole, nullptr);
  // xmlFreeDoc does nothing for null, so this matters only when the expectation above has failed
  // and there is a tree to free.
  xmlFreeDoc(whole);
  // With own set, a text may be turned down by our own reader first. The error must still be the
  // one the parser reports, so that users of either route see the same message.
  for (const bool own : {false, true}) {
  SCOPED_TRACE(own ? "own reader" : "parser");
  XmlLightTree record;
  XmlParseError error;
  xmlDoc* rest = ParseXml(text, "broken.plnx", XmlSource::FileBytes, error, RootTasksCapture(record, own));
  EXPECT_EQ(rest, nullptr);
  xmlFreeDoc(rest);
  // Two empty reasons would count as equal, so there must be one.
  EXPECT_FALSE(error.reason.empty());
  EXPECT_EQ(error.reason, wholeError.reason);
  EXPECT_EQ(error.code, wholeError.code);
  // Line breaks inside recorded sections still count. In PlainBrokenAfterTheTasks the wrong end
  // tag comes after a Tasks section with four breaks inside, and a count over the rest alone would
  // be four too low.
  EXPECT_EQ(error.line, wholeError.line);
  EXPECT_EQ(error.linePosition, wholeError.linePosition);
  EXPECT_EQ(error.sourceText, wholeError.sourceText);
  }
}

// Deep(2) opens a Task with an ID, opens another inside it, then closes both. The result is
// well-formed at every depth, so with 2000 levels the nesting alone makes the parse fail.
std::string Deep(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<Task><ID>x</ID>";
  for (int i = 0; i < levels; ++i) text += "</Task>";
  return text;
}

// Cases named Plain start with kPlainRoot, so their opening is in the plain form and the break
// comes later. Among the bad bytes, C0 AF is an overlong form, ED A0 80 stands for the surrogate
// D800 and EF BF BE for FFFE, none of which XML allows. An external entity is refused even when
// declared. This suite does not read the plain field, so it is left at false.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenWhileRecorded,
    ::testing::Values(
        RecordCase{"TruncatedInATask", "<qlp:Plan xmlns:qlp=\"u\"><Tasks><Task><ID>A</ID></Task>\n<Task><ID>B</I"},
        RecordCase{"TruncatedAfterTheTasks", "<qlp:Plan xmlns:qlp=\"u\"><Tasks><Task><ID>A</ID></Task></Tasks>\n<Us"},
        RecordCase{"WrongEndTag", "<qlp:Plan xmlns:qlp=\"u\"><Tasks><Task><ID>A</Name></Task></Tasks></qlp:Plan>"},
        RecordCase{"UndeclaredEntity", "<qlp:Plan xmlns:qlp=\"u\"><Tasks><Task><ID>&x;</ID></Task></Tasks></qlp:Plan>"},
        RecordCase{"EntityDeclared",
                   "<!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><qlp:Plan xmlns:qlp=\"u\"><Tasks><Task>"
                   "<ID>&x;</ID></Task></Tasks></qlp:Plan>"},
        RecordCase{"BadCharacter", std::string("<qlp:Plan xmlns:qlp=\"u\"><Tasks><Task><ID>a\x01</ID></Task></Tasks>"
                                               "</qlp:Plan>")},
        RecordCase{"TooDeep", "<qlp:Plan xmlns:qlp=\"u\"><Tasks>" + Deep(2000) + "</Tasks></qlp:Plan>"},
        RecordCase{"TwoRoots", "<qlp:Plan xmlns:qlp=\"u\"><Tasks><Task/></Tasks></qlp:Plan><qlp:Plan xmlns:qlp=\"u\"/>"},
        RecordCase{"PlainTruncatedInATask", kPlainRoot + std::string("<Tasks><Task><ID>A</ID></Task>\n<Task><ID>B</I")},
        RecordCase{"PlainWrongEndTag", kPlainRoot + std::string("<Tasks><Task><ID>A</IDs></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainBadUtf8", kPlainRoot + std::string("<Tasks><Task><ID>\xC3\x28</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainOverlongUtf8",
                   kPlainRoot + std::string("<Tasks><Task><ID>\xC0\xAF</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainSurrogate",
                   kPlainRoot + std::string("<Tasks><Task><ID>\xED\xA0\x80</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainNotACharacter",
                   kPlainRoot + std::string("<Tasks><Task><ID>\xEF\xBF\xBE</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainControlCharacter",
                   kPlainRoot + std::string("<Tasks><Task><ID>a\x01</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainCDataEndInText",
                   kPlainRoot + std::string("<Tasks><Task><ID>a]]>b</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainDoubleHyphenInComment",
                   kPlainRoot + std::string("<Tasks><Task><!-- a -- b --><ID>a</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainUnclosedComment", kPlainRoot + std::string("<Tasks><Task><!-- a <ID>a</ID></Task></Tasks>")},
        RecordCase{"PlainSameAttributeTwice",
                   kPlainRoot + std::string("<Tasks><Task ID=\"a\" ID=\"b\"/></Tasks></qlp:Plan>")},
        RecordCase{"PlainNoBlankBetweenAttributes",
                   kPlainRoot + std::string("<Tasks><Task ID=\"a\"Name=\"b\"/></Tasks></qlp:Plan>")},
        RecordCase{"PlainLessThanInAttribute",
                   kPlainRoot + std::string("<Tasks><Task ID=\"a<b\"/></Tasks></qlp:Plan>")},
        RecordCase{"PlainBadCharacterReference",
                   kPlainRoot + std::string("<Tasks><Task><ID>&#1;</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainSurrogateReference",
                   kPlainRoot + std::string("<Tasks><Task><ID>&#xD800;</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainUnknownEntity", kPlainRoot + std::string("<Tasks><Task><ID>&x;</ID></Task></Tasks></qlp:Plan>")},
        RecordCase{"PlainBrokenAfterTheTasks",
                   kPlainRoot + std::string("<Tasks>\n<Task>\n<ID>A</ID>\n</Task>\n</Tasks>\n<UserFields>\n<Texts>"
                                            "</UserFields></qlp:Plan>")},
        RecordCase{"PlainTextAfterTheRoot",
                   kPlainRoot + std::string("<Tasks><Task/></Tasks></qlp:Plan>\ntrailing")},
        RecordCase{"PlainTooDeep", kPlainRoot + "<Tasks>" + Deep(2000) + "</Tasks></qlp:Plan>"}),
    [](const ::testing::TestParamInfo<RecordCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quel
