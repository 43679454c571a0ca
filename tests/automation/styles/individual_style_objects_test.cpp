// Task.Style and its part objects through late-bound calls on the sample
// plan of the headless host: what an unstyled task reads, the checked puts
// with the values they store, the packed line styles and tri-states, bar
// texts that follow user fields, the guards, the plan's modified mark, and
// the values kept by a save and a reopen.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/shape_style.h"
#include "document/view_notification.h"
#include "model/fields/task_fields.h"
#include "platform/automation/class_registry.h"
#include "quellarion8_interfaces.h"
#include "model/records/task_record.h"
#include "tests/automation/tasks/sample_plan_fixture.h"
#include "views/barchart/styles/individual_style_parts.h"

namespace quel {
namespace {

using Parts = IndividualStyleParts;

// Counts the updates a plan view is told of.
class StyleCountingView final : public IDocumentView {
 public:
  // The hint and its number are ignored, so a caller compares the count before and after a step
  // instead of expecting a fixed total.
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override { ++updates; }
  int updates = 0;
};

// Counts the plan's time analyses.
class StyleAnalysisCountingSink final : public PlanEventsSink {
 public:
  // Answers S_OK so that the plan goes on as it would with no sink; a test reads the count once
  // its puts are done.
  HRESULT AfterTimeAnalysis() override {
    ++analyses;
    return S_OK;
  }
  int analyses = 0;
};

// Gives each test a fresh task STYLED at the end of the sample plan, with its style object held in
// style_. Tests put and read through late-bound calls, and use Record() to look at the stored task
// behind the objects.
class IndividualStyleObjectsTest : public SamplePlanAutomationTest {
 protected:
  void SetUp() override {
    // The base goes first: AddTask below needs the tasks_ collection that it sets up.
    SamplePlanAutomationTest::SetUp();
    task_ = AddTask("STYLED");
    style_ = Object(*task_, "Style");
  }
  void TearDown() override {
    // Both references are dropped before the base takes down the plan and host they refer to.
    style_ = task_ = Ref<Dispatch>();
    SamplePlanAutomationTest::TearDown();
  }
  // A new top-level task at the end of the plan with that ID.
  Ref<Dispatch> AddTask(const char* id) {
    const Ref<Dispatch> task = Object(*tasks_, "Add");
    // EXPECT and not ASSERT, since gtest's ASSERT macros can't be used in a function that returns
    // a value.
    EXPECT_EQ(Put(*task, "ID", Variant::Text(id)).hr, S_OK);
    return task;
  }
  CTask& Record(const char* id) {
    // The index is looked up by ID at each call, so rows inserted or moved since the last call
    // don't matter. An unknown ID throws, which ends the test there instead of indexing with a
    // negative number.
    const int index = Document().GetTaskIndexById(id);
    if (index < 0) throw std::logic_error("no such task");
    return *Document().GetTask(index);
  }
  // A part object of the style, or the style itself for "".
  Ref<Dispatch> Part(const std::string& name) { return name.empty() ? style_ : Object(*style_, name); }
  int Read(const std::string& part, const char* member) {
    // Part() fetches a new part object for each named read, so the value has to come from the task
    // and not from the object an earlier put was made on.
    const InvokeResult got = Get(*Part(part), member);
    EXPECT_EQ(got.hr, S_OK) << part << "." << member;
    return static_cast<int>(got.value.IntValue());
  }
  // Saved as it is and marked unmodified, so that a put's mark shows.
  void MarkSaved() { Document().SetModifiedFlag(false); }

  Ref<Dispatch> task_;
  Ref<Dispatch> style_;
};

// One member of one part and the value it reads; an empty part name means the style object itself.
struct ReadCase {
  const char* part;
  const char* member;
  int value;
};

TEST_F(IndividualStyleObjectsTest, AnUnstyledTaskReadsTheNotSetValues) {
  // Two kinds of "not set" appear here. Colours, shapes, bar and fill styles and field ids read
  // -1, because 0 is a value of its own there (black, or the first style). MultipleBars, the line
  // styles, Show and the tri-states read 0.
  const ReadCase cases[] = {
      {"", "MultipleBars", 0},           {"", "Symbol1Field", -1},         {"", "Symbol2Field", -1},
      {"BarStyle", "Color", -1},         {"BarStyle", "Color2", -1},       {"BarStyle", "Color3", -1},
      {"BarStyle", "BarStyle", -1},      {"BarStyle", "FillStyle", -1},    {"BarText", "Top", -1},
      {"BarText", "Left", -1},           {"BarText", "Right", -1},         {"BarText", "Inside", -1},
      {"Symbol1", "Color", -1},          {"Symbol1", "Shape", -1},         {"Symbol2", "Color", -1},
      {"Symbol2", "Shape", -1},          {"AboveLine", "Style", 0},        {"AboveLine", "Color", -1},
      {"BelowLine", "Style", 0},         {"BelowLine", "Color", -1},       {"TextAttributes", "Color", -1},
      {"TextAttributes", "BackgroundColor", -1}, {"TextAttributes", "Show", 0}, {"TextAttributes", "Bold", 0},
      {"TextAttributes", "Italic", 0},   {"TextAttributes", "Underline", 0},
  };
  for (const ReadCase& row : cases) EXPECT_EQ(Read(row.part, row.member), row.value) << row.part << "." << row.member;
}

// One put and its outcome. The number is the interface error expected, wrapped by
// MakeInterfaceError before it is compared. Tables that don't look at the value afterwards fill
// the last column with 0.
struct PutCase {
  const char* part;
  const char* member;
  int value;
  int number;  // 0 taken
  int reads;   // afterwards
};

TEST_F(IndividualStyleObjectsTest, PutsAreCheckedAndStoredAsGiven) {
  // The rows run in order on the same task, so a refused row must read what the last taken row
  // left: Symbol1Field takes 16, and the seven refused ids after it still read 16. FillStyle 261
  // is 256 + 5 and reads 5, so just the low byte is kept, while 58 and -1 are refused.
  // MultipleBars 4 gives 5001 and 2 gives 5002 on this normal task, so the range is checked before
  // the task type. Keep the order when adding rows.
  const PutCase cases[] = {
      {"", "Symbol1Field", 16, 0, 16},          {"", "Symbol1Field", 10, 5001, 16},
      {"", "Symbol1Field", 89, 5001, 16},       {"", "Symbol1Field", -1, 5001, 16},
      {"", "Symbol1Field", 203, 5001, 16},      {"", "Symbol1Field", 22, 5001, 16},
      {"", "Symbol1Field", 141, 5001, 16},      {"", "Symbol1Field", 100000, 5001, 16},
      {"", "Symbol2Field", 109, 0, 109},
      {"", "Symbol2Field", 140, 0, 140},        {"", "MultipleBars", 2, 5002, 0},
      {"", "MultipleBars", 4, 5001, 0},         {"BarStyle", "BarStyle", 11, 0, 11},
      {"BarStyle", "BarStyle", 12, 5001, 11},   {"BarStyle", "BarStyle", -1, 5001, 11},
      {"BarStyle", "FillStyle", 3, 0, 3},       {"BarStyle", "FillStyle", 261, 0, 5},
      {"BarStyle", "FillStyle", 57, 0, 57},     {"BarStyle", "FillStyle", 58, 5001, 57},
      {"BarStyle", "FillStyle", -1, 5001, 57},  {"BarStyle", "Color", 255, 0, 255},
      {"BarStyle", "Color", -1, 0, -1},         {"BarStyle", "Color2", 65535, 0, 65535},
      {"BarStyle", "Color3", 0x123456, 0, 0x123456},
      {"BarText", "Top", 2, 0, 2},              {"BarText", "Inside", 16, 0, 16},
      {"BarText", "Inside", -1, 0, -1},         {"BarText", "Left", -2, 5001, -1},
      {"Symbol1", "Shape", 19, 0, 19},          {"Symbol1", "Shape", 20, 5001, 19},
      {"Symbol1", "Shape", -1, 5001, 19},       {"Symbol2", "Shape", 0, 0, 0},
      {"Symbol1", "Color", 0xFF00, 0, 0xFF00},  {"AboveLine", "Style", 8, 0, 8},
      {"BelowLine", "Style", 3, 0, 3},          {"AboveLine", "Style", 9, 5001, 8},
      {"BelowLine", "Style", -1, 5001, 3},      {"AboveLine", "Color", 0xFF, 0, 0xFF},
      {"TextAttributes", "Show", 3, 0, 3},      {"TextAttributes", "Show", 4, 5001, 3},
      {"TextAttributes", "Color", 255, 0, 255}, {"TextAttributes", "BackgroundColor", 0xFFFF, 0, 0xFFFF},
  };
  for (const PutCase& row : cases) {
    // The part is fetched anew for the put, and again by Read below, so each row also shows that
    // the value passes from one object to another through the task.
    const InvokeResult put = Put(*Part(row.part), row.member, Variant::I4(row.value));
    EXPECT_EQ(put.hr, row.number == 0 ? S_OK : MakeInterfaceError(row.number))
        << row.part << "." << row.member << " = " << row.value;
    // The error is looked at just for refused rows; a taken put has no description to compare.
    if (row.number == 5001) {
      EXPECT_EQ(put.error->description, "Error - Value is out of range.");
    }
    if (row.number == 5002) {
      EXPECT_EQ(put.error->description, "Error - Value is not suitable for this type of task.");
    }
    // Read after refused puts too: a put that fails must not leave its value behind.
    EXPECT_EQ(Read(row.part, row.member), row.reads) << row.part << "." << row.member << " after " << row.value;
  }
  // Symbol 1 was last given 19 and symbol 2 was given 0, so a shared slot would show 19 here.
  EXPECT_EQ(Read("Symbol2", "Shape"), 0) << "symbol 1's shape left symbol 2's";
  EXPECT_EQ(Read("BelowLine", "Color"), -1) << "the line above has its own colour";
  // Stored where the chart and the dialog read them.
  CTask& record = Record("STYLED");
  // 57 is the last fill style taken in the table; the 58 and -1 after it were refused.
  EXPECT_EQ(Parts::Style(record, 0).Value(ShapeStyle::kFillStyle), 57);
  // Both line styles share one number: the line above in the high byte (8) and the line below in
  // the low byte (3), which makes 0x0803. A put to one has to keep the other's byte.
  EXPECT_EQ(Parts::LineStyles(record), 0x0803);
  // Symbol fields count from 0 here, so index 1 is what the script calls Symbol2Field, last set to
  // 140.
  EXPECT_EQ(Parts::SymbolField(record, 1).GetFieldId(), 140);
}

// Each attribute has an "on" and an "off" flag in FontStyle: 0 means neither is set, 1 is on and 2
// is off. A put may change its own pair alone.
TEST_F(IndividualStyleObjectsTest, TheTriStatesShareOneWordOfFlags) {
  const Ref<Dispatch> text = Part("TextAttributes");
  ASSERT_EQ(Put(*text, "Bold", Variant::I4(1)).hr, S_OK);
  ASSERT_EQ(Put(*text, "Italic", Variant::I4(2)).hr, S_OK);
  EXPECT_EQ(Read("TextAttributes", "Bold"), 1);
  EXPECT_EQ(Read("TextAttributes", "Italic"), 2);
  EXPECT_EQ(Read("TextAttributes", "Underline"), 0);
  // The whole word is compared, so a stray flag for Underline would fail here even though the
  // member reads 0.
  EXPECT_EQ(Record("STYLED").FontStyle, kFontBold | kFontItalicOff);
  // 0 takes bold back to not set, which is different from 2, an explicit "off"; italic's flag must
  // survive it.
  ASSERT_EQ(Put(*text, "Bold", Variant::I4(0)).hr, S_OK);
  EXPECT_EQ(Read("TextAttributes", "Bold"), 0);
  EXPECT_EQ(Read("TextAttributes", "Italic"), 2);
  // 3 would be both flags at once if it were written straight into the word, so it is refused as
  // out of range.
  EXPECT_EQ(Put(*text, "Bold", Variant::I4(3)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Record("STYLED").FontStyle, kFontItalicOff) << "a refused put leaves the flags";
  // Both bits set (a damaged word) reads as off.
  Record("STYLED").FontStyle = kFontUnderline | kFontUnderlineOff;
  EXPECT_EQ(Read("TextAttributes", "Underline"), 2);
}

TEST_F(IndividualStyleObjectsTest, MultipleBarsNeedASummaryAndStayWhenItBecomesNormal) {
  const Ref<Dispatch> summary = AddTask("SUMMARY");
  AddTask("CHILD");
  // Attaching a child is what turns SUMMARY into a summary task, checked on the next line; without
  // that the put of 3 below would be refused with 5002.
  ASSERT_EQ(Call(*Object(*summary, "SubTasks"), "Attach", {Variant::Text("CHILD")}).hr, S_OK);
  ASSERT_EQ(Record("SUMMARY").TaskType, kTaskSummary);
  const Ref<Dispatch> style = Object(*summary, "Style");
  // 4 is out of range for a summary as well, so this refusal has nothing to do with the task's
  // type.
  EXPECT_EQ(Put(*style, "MultipleBars", Variant::I4(4)).hr, MakeInterfaceError(5001));
  ASSERT_EQ(Put(*style, "MultipleBars", Variant::I4(3)).hr, S_OK);
  EXPECT_EQ(Get(*style, "MultipleBars").value, Variant::I4(3));
  // The child is detached by number, where Attach took its ID.
  ASSERT_EQ(Call(*Object(*summary, "SubTasks"), "Detach", {Variant::I4(1)}).hr, S_OK);
  // Either outcome of the detach is accepted: if the task is still a summary, its type is put to
  // normal by hand, so that the check below starts from a normal task both ways.
  if (Record("SUMMARY").TaskType == kTaskSummary) {
    ASSERT_EQ(Put(*summary, "TaskType", Variant::I4(0)).hr, S_OK);
  }
  ASSERT_EQ(Record("SUMMARY").TaskType, kTaskNormal);
  // The style object was fetched while the task was a summary. A new put of 3 would now be refused
  // for the type, but the stored 3 can still be read.
  EXPECT_EQ(Get(*style, "MultipleBars").value, Variant::I4(3)) << "kept after the type changed";
}

TEST_F(IndividualStyleObjectsTest, ABarTextFollowsItsUserFieldAndAnUnknownIdChangesNothing) {
  const Ref<Dispatch> definitions = Object(*plan_, "TaskUserFieldDefinitions");
  // FIRST is added before SECOND so that removing it later shifts SECOND's id.
  ASSERT_EQ(Call(*definitions, "Add", {Variant::Text("FIRST"), Variant::I4(1)}).hr, S_OK);
  ASSERT_EQ(Call(*definitions, "Add", {Variant::Text("SECOND"), Variant::I4(1)}).hr, S_OK);
  int second = -1;
  // The id is looked up by name, as it depends on how many fields the plan already has.
  ASSERT_TRUE(Document().GetTaskFields().FindUserFieldByName(second, "SECOND"));
  const Ref<Dispatch> texts = Part("BarText");
  ASSERT_EQ(Put(*texts, "Left", Variant::I4(second)).hr, S_OK);
  EXPECT_EQ(Get(*texts, "Left").value, Variant::I4(second));
  ASSERT_EQ(Call(*definitions, "Remove", {Variant::Text("FIRST")}).hr, S_OK);
  int moved = -1;
  ASSERT_TRUE(Document().GetTaskFields().FindUserFieldByName(moved, "SECOND"));
  // Guards the test itself: if the id had stayed the same, the next check would pass without the
  // bar text following anything.
  ASSERT_NE(moved, second);
  EXPECT_EQ(Get(*texts, "Left").value, Variant::I4(moved)) << "the field's new id";

  // A known value goes in first, so that "unchanged" (2) can be told from "cleared" (-1).
  ASSERT_EQ(Put(*texts, "Right", Variant::I4(2)).hr, S_OK);
  // Adding 5 to the count gives an id past the last field. The put answers S_OK and does nothing,
  // unlike an id below -1, which is refused with 5001.
  EXPECT_EQ(Put(*texts, "Right", Variant::I4(Document().GetTaskFields().GetCount() + 5)).hr, S_OK);
  EXPECT_EQ(Get(*texts, "Right").value, Variant::I4(2)) << "an id past the plan's fields leaves the text";
}

TEST_F(IndividualStyleObjectsTest, PartsAreNewObjectsOnTheTaskAndFailWithTheirNumbersOnceItIsGone) {
  const Ref<Dispatch> first = Part("BarStyle");
  const Ref<Dispatch> second = Part("BarStyle");
  // Both references are still held, so equal addresses would mean one shared object and not memory
  // used again.
  EXPECT_NE(first.Get(), second.Get());
  ASSERT_EQ(Put(*first, "Color", Variant::I4(255)).hr, S_OK);
  EXPECT_EQ(Get(*second, "Color").value, Variant::I4(255));

  // Each kind of object reports a lost task with a number of its own, while the description is the
  // same for all.
  struct Held {
    const char* part;
    const char* member;
    int number;
  };
  const Held held[] = {{"", "MultipleBars", 5460},      {"BarStyle", "Color", 5200}, {"BarText", "Top", 5300},
                       {"Symbol1", "Shape", 5480},      {"AboveLine", "Style", 5500},
                       {"TextAttributes", "Bold", 5520}};
  std::vector<Ref<Dispatch>> objects;
  // Fetched before the plan changes and held to the end: the checks below are about objects that
  // outlive a change of rows and then their task.
  for (const Held& row : held) objects.push_back(Part(row.part));
  // Rows inserted above: the objects find their task again.
  CTask above;
  // Inserting at index 0 moves STYLED down one row, so an object that kept just a row number would
  // now be on its neighbour.
  ASSERT_TRUE(Document().InsertTaskAt(Document().NewTaskFromDefault(above, ""), 0));
  for (std::size_t i = 0; i < objects.size(); ++i)
    EXPECT_EQ(Get(*objects[i], held[i].member).hr, S_OK) << held[i].part;
  // The 255 put earlier identifies the task: S_OK alone would also come from a wrong row, where an
  // unstyled task reads -1.
  EXPECT_EQ(Get(*objects[1], "Color").value, Variant::I4(255));

  // The style objects keep their references, so they are still there to be called once the task is
  // gone.
  ASSERT_EQ(Call(*tasks_, "Remove", {Variant::Text("STYLED")}).hr, S_OK);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    for (const InvokeKind kind : {InvokeKind::PropertyGet, InvokeKind::PropertyPut}) {
      std::vector<Variant> args;
      // MultipleBars gets 1 here, which a normal task refuses with 5002; the 5460 expected shows
      // that the missing task is noticed first.
      if (kind == InvokeKind::PropertyPut) args.push_back(Variant::I4(1));
      // The arguments are moved away, which is fine as they are built anew for each call.
      const InvokeResult gone = CallMember(*objects[i], held[i].member, kind, std::move(args));
      EXPECT_EQ(gone.hr, MakeInterfaceError(held[i].number)) << held[i].part;
      EXPECT_EQ(gone.error->description, "Error - This object doesn't belong to a valid task.");
    }
  }
}

TEST_F(IndividualStyleObjectsTest, AModalFormRefusesEveryMemberAndARiskRunNone) {
  // Fetched before the form shows, because getting a part is itself refused while it is up, as the
  // BarText line shows.
  const Ref<Dispatch> bar = Part("BarStyle");
  host_.SetModalFormShowing(true);
  EXPECT_EQ(Get(*bar, "Color").hr, MakeInterfaceError(5004));
  EXPECT_EQ(Put(*bar, "Color", Variant::I4(1)).hr, MakeInterfaceError(5004));
  EXPECT_EQ(Get(*style_, "BarText").hr, MakeInterfaceError(5004));
  EXPECT_EQ(Get(*style_, "Symbol1Field").hr, MakeInterfaceError(5004));
  host_.SetModalFormShowing(false);
  // Only the flag is set, with no analysis behind it; the puts below must succeed in spite of it,
  // including one on a part fetched meanwhile.
  Document().SetRiskRunning(true);
  EXPECT_EQ(Put(*bar, "Color", Variant::I4(7)).hr, S_OK);
  EXPECT_EQ(Put(*style_, "Symbol1Field", Variant::I4(16)).hr, S_OK);
  EXPECT_EQ(Put(*Part("TextAttributes"), "Bold", Variant::I4(1)).hr, S_OK);
  Document().SetRiskRunning(false);
  EXPECT_EQ(Get(*bar, "Color").value, Variant::I4(7));
}

TEST_F(IndividualStyleObjectsTest, EveryPutMarksThePlanRedrawsItsViewsAndSchedulesNothing) {
  const Ref<StyleAnalysisCountingSink> sink = MakeRef<StyleAnalysisCountingSink>();
  std::uint32_t cookie = 0;
  // Advised after SetUp has added the task, so analyses from building the plan aren't counted.
  ASSERT_EQ(plan_->Events()->Advise(Ref<Dispatch>(sink), cookie), S_OK);
  // The colours and bar texts too: a close would otherwise lose them
  // without a question.
  const PutCase cases[] = {
      {"BarStyle", "Color", 255, 0, 0},       {"BarStyle", "Color2", 1, 0, 0},      {"BarStyle", "Color3", 1, 0, 0},
      {"BarStyle", "BarStyle", 2, 0, 0},      {"BarStyle", "FillStyle", 2, 0, 0},   {"BarText", "Top", 2, 0, 0},
      {"Symbol1", "Color", 1, 0, 0},          {"Symbol2", "Shape", 4, 0, 0},        {"AboveLine", "Color", 1, 0, 0},
      {"BelowLine", "Style", 2, 0, 0},        {"TextAttributes", "Color", 1, 0, 0},
      {"TextAttributes", "BackgroundColor", 1, 0, 0},                               {"TextAttributes", "Show", 1, 0, 0},
      {"TextAttributes", "Italic", 1, 0, 0},  {"", "Symbol2Field", 17, 0, 0},       {"BarStyle", "BarStyle", 12, 5001, 0},
      {"", "MultipleBars", 1, 5002, 0},       {"BarText", "Left", -5, 5001, 0},     {"BarStyle", "FillStyle", 200, 5001, 0},
  };
  StyleCountingView view;
  Document().AddView(&view);
  for (const PutCase& row : cases) {
    // The part is fetched before the plan is marked saved, so the modified mark checked below can
    // come from the put alone.
    const Ref<Dispatch> part = Part(row.part);
    MarkSaved();
    // Kept by value, since the record itself is what the put may change.
    const TaskIndividualStyle before = Record("STYLED").GetIndividualStyle();
    const int redraws = view.updates;
    const InvokeResult put = Put(*part, row.member, Variant::I4(row.value));
    EXPECT_EQ(put.hr, row.number == 0 ? S_OK : MakeInterfaceError(row.number)) << row.part << "." << row.member;
    // Taken puts mark the plan and refused ones leave it unmodified.
    EXPECT_EQ(Document().IsModified(), row.number == 0) << row.part << "." << row.member;
    // Refused puts are included: the views are told either way. The count just has to grow, as the
    // number of updates for one put isn't fixed here.
    EXPECT_GT(view.updates, redraws) << "views redrawn after " << row.part << "." << row.member;
    if (row.number != 0) {
      const TaskIndividualStyle after = Record("STYLED").GetIndividualStyle();
      EXPECT_EQ(after.ShapeStyles, before.ShapeStyles) << row.member;
      EXPECT_EQ(after.FontStyle, before.FontStyle) << row.member;
      EXPECT_EQ(after.RowStyle, before.RowStyle) << row.member;
    }
  }
  // The view is a local that the document holds by pointer, so it has to be taken out before the
  // test ends.
  Document().RemoveView(&view);
  EXPECT_EQ(sink->analyses, 0) << "no style put schedules the plan";
  // Ends the subscription with the cookie that Advise filled in.
  plan_->Events()->Unadvise(cookie);
}

TEST_F(IndividualStyleObjectsTest, AColourGivenAsATextThatIsNoNumberIsATypeMismatch) {
  // The failure comes from converting the argument, so it is the platform's type mismatch and not
  // the 5001 of a number out of range.
  EXPECT_EQ(Put(*Part("BarStyle"), "Color", Variant::Text("red")).hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Put(*Part("BarStyle"), "Color", Variant::Text("255")).hr, S_OK);
  EXPECT_EQ(Read("BarStyle", "Color"), 255);
}

TEST_F(IndividualStyleObjectsTest, ASavedAndReopenedPlanKeepsEveryValue) {
  // The values are chosen so that each reads back exactly as put; one like fill style 261, which
  // reads 5, would fail the comparison with row.value at the end.
  const PutCase puts[] = {
      {"BarStyle", "Color", 255, 0, 0},          {"BarStyle", "FillStyle", 2, 0, 0},
      {"BarStyle", "Color2", 65535, 0, 0},       {"BarStyle", "BarStyle", 4, 0, 0},
      {"", "Symbol1Field", 16, 0, 0},            {"Symbol1", "Shape", 19, 0, 0},
      {"Symbol2", "Color", 0xFF00, 0, 0},        {"BarText", "Right", 2, 0, 0},
      {"AboveLine", "Style", 8, 0, 0},           {"BelowLine", "Color", 0x808080, 0, 0},
      {"TextAttributes", "Bold", 1, 0, 0},       {"TextAttributes", "Underline", 2, 0, 0},
      {"TextAttributes", "Show", 2, 0, 0},       {"TextAttributes", "BackgroundColor", 0xFFFF, 0, 0},
  };
  for (const PutCase& row : puts) ASSERT_EQ(Put(*Part(row.part), row.member, Variant::I4(row.value)).hr, S_OK);
  const std::string path = (folder_ / "styled.plan").string();
  ASSERT_EQ(Call(*plan_, "SaveAs", {Variant::Text(path)}).hr, S_OK);
  ASSERT_EQ(Call(*plan_, "Close", {Variant::Bool(false)}).hr, S_OK);
  // Every reference to the closed plan is dropped, so the reads below can't be answered by objects
  // from before the save.
  style_ = task_ = tasks_ = plan_ = Ref<Dispatch>();
  plan_ = Object(*Object(*app_, "Plans"), "OpenPlan", {Variant::Text(path)});
  tasks_ = Object(*plan_, "Tasks");
  // The task is found by its ID in the reopened plan, and style_ is replaced because Read() goes
  // through it.
  style_ = Object(*Object(*tasks_, "Item", {Variant::Text("STYLED")}), "Style");
  for (const PutCase& row : puts) EXPECT_EQ(Read(row.part, row.member), row.value) << row.part << "." << row.member;
}


// Bar and Line are in the description only: their members by dispatch id,
// no ProgID and no class object behind them.
TEST(DeclaredStyleInterfacesTest, BarAndLineAreDescribedButNotCreatable) {
  // Gathers the ids into a set, so the order in which members are described doesn't matter.
  const auto ids = [](const InterfaceInfo& info) {
    std::set<int> found;
    for (const MemberInfo& member : info.members) found.insert(static_cast<int>(member.id));
    return found;
  };
  EXPECT_EQ(ids(BarInterfaceInfo()), (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(ids(LineInterfaceInfo()), (std::set<int>{2, 3}));
  // The addresses are compared: the class must point at that very description and not at an equal
  // copy.
  EXPECT_EQ(BarClassInfo().defaultInterface, &BarInterfaceInfo());
  EXPECT_EQ(LineClassInfo().defaultInterface, &LineInterfaceInfo());
  for (const CoClassInfo* info : {&BarClassInfo(), &LineClassInfo()}) {
    EXPECT_TRUE(info->progId.empty()) << info->name;
    EXPECT_FALSE(info->clsid.empty()) << info->name;
    ClassRegistry registry;
    Ref<Dispatch> object;
    EXPECT_EQ(registry.CreateInProcess(info->clsid, object), REGDB_E_CLASSNOTREG) << info->name;
    // The class has no ProgID, so one is made up from its name in the usual form, to show that
    // this isn't a way in either.
    EXPECT_EQ(registry.CreateInProcess("Quellarion8." + info->name, object), REGDB_E_CLASSNOTREG) << info->name;
  }
}

}  // namespace
}  // namespace quel
