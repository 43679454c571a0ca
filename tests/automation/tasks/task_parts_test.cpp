// SplitDates, SplitDate, SplitOptions and UserFields through late-bound
// calls on the sample plan of the headless host: the checked puts, the
// snapshot collections, the settings kept in notes texts and the objects of
// a task that is gone.
#include <gtest/gtest.h>

#include "core/dates/ole_date_time.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// Counts the plan's time analyses.
class SplitAnalysisCountingSink final : public PlanEventsSink {
 public:
  // The sink is advised on the plan's events, so this runs inside the call that causes the
  // analysis. The count is never reset; a test compares it before and after a put.
  HRESULT AfterTimeAnalysis() override {
    ++analyses;
    return S_OK;
  }
  int analyses = 0;
};

// The tests work on one ordinary task and look at it from two sides: through its late-bound
// objects, and through the document's record to see what was really stored. The two sides number
// tasks differently, so position_ counts from 1 for the script and position_ - 1 is the document's
// index.
class TaskPartsTest : public SamplePlanAutomationTest {
 protected:
  // The base has to run first because it provides the plan and its tasks. The analysis comes
  // before the task's start is read, so that start_, and every date Day() derives from it, rests
  // on scheduled dates.
  void SetUp() override {
    SamplePlanAutomationTest::SetUp();
    ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
    position_ = FirstOrdinaryPosition();
    task_ = Object(*tasks_, "Item", {Variant::I4(position_)});
    start_ = Get(*Object(*task_, "Dates"), "Start").value.RealValue();
  }
  // The task reference is dropped before the base takes its own objects down, so it does not
  // outlive them.
  void TearDown() override {
    task_ = Ref<Dispatch>();
    SamplePlanAutomationTest::TearDown();
  }
  // The record is looked up anew on each call, so no reference is held across a change to the
  // plan. Once the task is deleted the index no longer names it, which is why the deletion test
  // does not call this.
  CTask& Record() { return *Document().GetTask(position_ - 1); }
  // Picks the first normal task without an actual start and returns its 1-based position: a match
  // at index 4 gives 5. A plan without such a task gives -1.
  int FirstOrdinaryPosition() {
    for (int i = 0; i < Document().GetTaskCount(); ++i)
      if (Document().GetTask(i)->TaskType == kTaskNormal && Document().GetTask(i)->ActualStart == 0) return i + 1;
    return -1;
  }
  // A date some days after the task's start.
  Variant Day(int days) const { return Variant::Date(start_ + days); }
  // The cast cuts off the fraction that holds the time of day, so 45000.25 and 45000.75 are the
  // same day here.
  static int WholeDay(const Variant& date) { return static_cast<int>(date.RealValue()); }
  // Reads the pause and resume pairs from the document and not from a SplitDates object. The
  // snapshot collections keep their own order, so they could not show the order of the stored
  // list.
  std::vector<std::pair<int, int>> Splits() {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < Record().SplitCount; ++i)
      pairs.emplace_back(Document().GetSplitStart(position_ - 1, i), Document().GetSplitFinish(position_ - 1, i));
    return pairs;
  }

  Ref<Dispatch> task_;
  int position_ = -1;
  // A serial date in days, which is why Day() can add whole days to it.
  double start_ = 0.0;
};

TEST_F(TaskPartsTest, AddingSplitsChecksTheirDatesAndKeepsTheSnapshotsOrder) {
  const Ref<Dispatch> splits = Object(*task_, "SplitDates");
  EXPECT_EQ(Get(*splits, "Count").value, Variant::I4(0));
  // With no members even position 1 is outside the collection, and that has its own number, 5000,
  // apart from the 5001 of a bad date.
  EXPECT_EQ(Get(*splits, "Item", {Variant::I4(1)}).hr, MakeInterfaceError(5000));
  const InvokeResult backwards = Call(*splits, "Add", {Day(5), Day(4)});
  EXPECT_EQ(backwards.hr, MakeInterfaceError(5001));
  EXPECT_EQ(backwards.error->description, "Error - Value is out of range.");
  // This pair is also backwards, since 2400 lies after Day(4), yet the answer is 1 and not 5001.
  // The time axis is therefore checked before the order of the two dates.
  EXPECT_EQ(Call(*splits, "Add", {Variant::Date(OleDateTime(2400, 1, 1).GetValue()), Day(4)}).hr,
            MakeInterfaceError(1))
      << "a date off the plan's time axis";
  EXPECT_EQ(Get(*splits, "Count").value, Variant::I4(0)) << "nothing added by a refusal";

  // The later split is added first on purpose: the next one then comes before it by date but after
  // it by order of adding, and the two orders can be told apart.
  const InvokeResult later = Call(*splits, "Add", {Day(8), Day(10)});
  ASSERT_EQ(later.hr, S_OK);
  const InvokeResult same = Call(*splits, "Add", {Day(4), Day(4)});
  ASSERT_EQ(same.hr, S_OK) << "equal dates make a split";
  // Object pointers are compared, so the collection must hand out the very object that Add
  // returned.
  EXPECT_EQ(Get(*splits, "Item", {Variant::I4(2)}).value.ObjectValue(), same.value.ObjectValue())
      << "a split before the others is this collection's last member";
  // A new read of SplitDates builds its snapshot from the stored list, which is in date order,
  // while the collection held above keeps its order of adding.
  const Ref<Dispatch> fresh = Object(*task_, "SplitDates");
  EXPECT_EQ(Get(*Object(*fresh, "Item", {Variant::I4(1)}), "PauseDate").value,
            Get(*same.value.ObjectValue(), "PauseDate").value)
      << "and the first of a fresh read";
  EXPECT_EQ(Get(*splits, "Item", {Variant::Text("")}).value.ObjectValue(), later.value.ObjectValue());
  // A text is not converted to a position: "1" is refused although the collection has a first
  // member.
  EXPECT_EQ(Get(*splits, "Item", {Variant::Text("1")}).hr, MakeInterfaceError(5000));
  EXPECT_TRUE(Document().IsModified());
}

TEST_F(TaskPartsTest, SplitDatePutsKeepTheListInOrderAndRefuseOverlaps) {
  const Ref<Dispatch> splits = Object(*task_, "SplitDates");
  const Ref<Dispatch> first(Call(*splits, "Add", {Day(2), Day(3)}).value.ObjectValue());
  const Ref<Dispatch> second(Call(*splits, "Add", {Day(6), Day(7)}).value.ObjectValue());
  // The stored pairs are kept to compare against after the refusals and after the move. The size
  // is asserted because before[1] is read further down.
  const auto before = Splits();
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(Put(*first, "ResumeDate", Day(1)).hr, MakeInterfaceError(5001)) << "a resume before the pause";
  // The second split runs from day 6 to day 7, so a resume on day 7 would make the first one cover
  // it.
  EXPECT_EQ(Put(*first, "ResumeDate", Day(7)).hr, MakeInterfaceError(5001)) << "reaching into the next split";
  // A put goes through the same time axis check as Add and reports the same number, 1.
  EXPECT_EQ(Put(*second, "PauseDate", Variant::Date(OleDateTime(2400, 1, 1).GetValue())).hr,
            MakeInterfaceError(1));
  EXPECT_EQ(Splits(), before) << "refused puts change nothing";

  // Adding the two splits has already marked the plan, so the flag is cleared to show that the put
  // sets it by itself.
  Document().SetModifiedFlag(false);
  // Unlike a resume before the pause, a pause after the resume is accepted and takes the resume
  // along. The splits (2,3) and (6,7) become (6,7) and (9,9), so the changed one also moves from
  // first to second place.
  ASSERT_EQ(Put(*first, "PauseDate", Day(9)).hr, S_OK) << "past its resume and past the other split";
  EXPECT_TRUE(Document().IsModified()) << "a split put marks the plan changed";
  EXPECT_EQ(WholeDay(Get(*first, "PauseDate").value), WholeDay(Day(9))) << "the same object keeps working";
  const auto after = Splits();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[1]) << "the list stays in pause order";
  EXPECT_EQ(after[1].first, after[1].second) << "the resume moved with the pause";

  // A fresh collection is needed for the removal by position: in the one held since the start the
  // moved split was added first, while the stored list now has it second.
  const Ref<Dispatch> other = Object(*task_, "SplitDates");
  Document().SetModifiedFlag(false);
  ASSERT_EQ(Call(*other, "Remove", {Variant::I4(2)}).hr, S_OK) << "the moved split is second now";
  EXPECT_TRUE(Document().IsModified()) << "a removal marks the plan changed";
  // The object of the removed split reports that it is gone instead of answering for whichever
  // split remains. The other split's object still answers below, so it is not tied to a position
  // in the list.
  const InvokeResult gone = Get(*first, "PauseDate");
  EXPECT_EQ(gone.hr, MakeInterfaceError(6900));
  EXPECT_EQ(gone.error->description, "Error - This suspended date is no longer valid.");
  EXPECT_EQ(Get(*second, "ResumeDate").hr, S_OK);
  EXPECT_EQ(Call(*other, "Remove", {Variant::I4(5)}).hr, MakeInterfaceError(5000));
}

TEST_F(TaskPartsTest, SplitOptionsAreRangedAndStoredOnTheTask) {
  const Ref<Dispatch> options = Object(*task_, "SplitOptions");
  // One put and the result it must have. The rows run in order against the same task, so the last
  // accepted value of a member is the one that stays stored.
  struct OptionCase {
    const char* member;
    std::int32_t value;
    HRESULT hr;
  };
  // The rows probe the edges of the ranges: 9999 is accepted and 10000 refused for the number of
  // splits, and 0 is a valid number of splits while a work period of -1 is not. SplitMode takes -1
  // but neither 2 nor -2.
  const OptionCase cases[] = {
      {"SplitMode", -1, S_OK},
      {"SplitMode", 2, MakeInterfaceError(5001)},
      {"SplitMode", -2, MakeInterfaceError(5001)},
      {"MaxSplitsAllowed", 9999, S_OK},
      {"MaxSplitsAllowed", 10000, MakeInterfaceError(5001)},
      {"MaxSplitsAllowed", 0, S_OK},
      {"MinDurationPerWorkPeriod", -1, MakeInterfaceError(5001)},
      {"MinDurationPerWorkPeriod", 4, S_OK},
      {"MaxDurationPerNonWorkPeriod", 10000, MakeInterfaceError(5001)},
      {"MaxDurationPerNonWorkPeriod", 6, S_OK},
  };
  const Ref<SplitAnalysisCountingSink> sink = MakeRef<SplitAnalysisCountingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(plan_->Events()->Advise(Ref<Dispatch>(sink), cookie), S_OK);
  for (const OptionCase& row : cases) {
    // The count is taken again for each row, so a row is judged by its own analyses: one more
    // after an accepted put, none after a refused one.
    const int before = sink->analyses;
    EXPECT_EQ(Put(*options, row.member, Variant::I4(row.value)).hr, row.hr) << row.member << " " << row.value;
    EXPECT_EQ(sink->analyses, before + (row.hr == S_OK ? 1 : 0)) << "an accepted setting is scheduled at once";
  }
  // The record shows what the rows left behind. MaxSplitsAllowed went to 9999, was refused 10000
  // and then took 0, so 0 is stored; the record spells that field MaxSplitAllowed.
  EXPECT_EQ(Record().SplitMode, -1);
  EXPECT_EQ(Record().MaxSplitAllowed, 0);
  EXPECT_EQ(Record().MinDurationPerWorkPeriod, 4);
  EXPECT_EQ(Get(*options, "MaxDurationPerNonWorkPeriod").value, Variant::I4(6));
}

TEST_F(TaskPartsTest, UserFieldsAreFoundByNameAndReadByTheirType) {
  // The fields must exist before the puts, because a name that is no user field is refused with
  // 5155 and is not created on the way.
  CTaskFields& fields = Document().GetTaskFields();
  fields.FindOrAddUserField("Cost Code", kFieldTypeText);
  fields.FindOrAddUserField("Weight", kFieldTypeNumber);
  fields.FindOrAddUserField("Pieces", kFieldTypeInteger);
  fields.FindOrAddUserField("Due", kFieldTypeStartDate);
  fields.FindOrAddUserField("Handover", kFieldTypeFinishDate);
  const Ref<Dispatch> values = Object(*task_, "UserFields");
  // What is put and what must be read back are kept apart, since the field's type decides the type
  // of the answer: the text "12.5" put into a number field comes back as the double 12.5.
  struct UserFieldCase {
    const char* name;
    Variant put;
    Variant read;
  };
  const double day = OleDateTime(start_).GetValue();
  // The first row asks for "cost code" although the field was added as "Cost Code", so field names
  // are matched without regard to letter case.
  const UserFieldCase cases[] = {
      {"cost code", Variant::Text("CC-7"), Variant::Text("CC-7")},
      {"Weight", Variant::Text("12.5"), Variant::R8(12.5)},
      {"Pieces", Variant::I4(12), Variant::I4(12)},
      {"Due", Variant::Date(day), Variant::Date(day)},
      {"Handover", Variant::Date(day + 2), Variant::Date(day + 2)},
  };
  for (const UserFieldCase& row : cases) {
    ASSERT_EQ(PutWith(*values, "UserField", {Variant::Text(row.name), row.put}).hr, S_OK) << row.name;
    const InvokeResult read = Get(*values, "UserField", {Variant::Text(row.name)});
    EXPECT_EQ(read.value.Type(), row.read.Type()) << row.name;
    // Dates are compared by day alone, because a date field may read back at another time of that
    // day, as the test of start and finish fields shows.
    if (row.read.Type() == VT_DATE)
      EXPECT_EQ(OleDateTime(read.value.RealValue()).GetDay(), OleDateTime(row.read.RealValue()).GetDay()) << row.name;
    else
      EXPECT_EQ(read.value, row.read) << row.name;
  }
  const InvokeResult unknown = Get(*values, "UserField", {Variant::Text("Description")});
  EXPECT_EQ(unknown.hr, MakeInterfaceError(5155)) << "built-in fields are not user fields";
  EXPECT_EQ(unknown.error->description, "Error - Task field does not exist.");
  // Letters in an integer field are a fault of the value, 5200, not of the field, and the 12
  // stored by the rows above must survive it.
  const InvokeResult letters = PutWith(*values, "UserField", {Variant::Text("Pieces"), Variant::Text("abc")});
  EXPECT_EQ(letters.hr, MakeInterfaceError(5200));
  EXPECT_EQ(letters.error->description, "Error - Value is invalid.");
  EXPECT_EQ(Get(*values, "UserField", {Variant::Text("Pieces")}).value, Variant::I4(12)) << "nothing written";
  // An object cannot become a field value at all, so the answer is the plain type mismatch code
  // and not one of the interface's own numbers.
  EXPECT_EQ(PutWith(*values, "UserField", {Variant::Text("Pieces"), Variant::Object(task_)}).hr, DISP_E_TYPEMISMATCH);
}

TEST_F(TaskPartsTest, UserDateFieldsReadInTheirOwnSense) {
  std::string refusal;
  // The sub-units are changed before any date is read, and the plan is analysed again so that the
  // start text used below comes from the new structure.
  ASSERT_TRUE(Document().RestructureSubUnits(8, nullptr, refusal)) << refusal;
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  CTaskFields& fields = Document().GetTaskFields();
  fields.FindOrAddUserField("Due", kFieldTypeStartDate);
  fields.FindOrAddUserField("Handover", kFieldTypeFinishDate);
  // One day's text in both: a start is read at the start of the day's
  // work, a finish at its end.
  const std::string day = Document().GetTaskFieldText(task_field::kStart, Record());
  const Ref<Dispatch> values = Object(*task_, "UserFields");
  ASSERT_EQ(PutWith(*values, "UserField", {Variant::Text("Due"), Variant::Text(day)}).hr, S_OK);
  ASSERT_EQ(PutWith(*values, "UserField", {Variant::Text("Handover"), Variant::Text(day)}).hr, S_OK);
  const double due = Get(*values, "UserField", {Variant::Text("Due")}).value.RealValue();
  const double handover = Get(*values, "UserField", {Variant::Text("Handover")}).value.RealValue();
  // Both values share the whole day and differ in the fraction. Values such as 45000.3 and 45000.7
  // would pass: the casts make both 45000, and the first is still the smaller.
  EXPECT_EQ(static_cast<int>(due), static_cast<int>(handover)) << "the same day";
  EXPECT_LT(due, handover);
}

TEST_F(TaskPartsTest, NotesAndTheSettingsKeptInThem) {
  const Ref<Dispatch> values = Object(*task_, "UserFields");
  // The notes are numbered 1 and 2, so 0 and 3 lie just outside at either end.
  for (int item : {0, 3})
    EXPECT_EQ(Get(*values, "Notes", {Variant::I4(item)}).hr, MakeInterfaceError(5001)) << item;
  EXPECT_EQ(Get(*values, "UserField", {Variant::Text("zz")}).hr, MakeInterfaceError(5155))
      << "the object answers after a refusal";
  ASSERT_EQ(PutWith(*values, "Notes", {Variant::I4(2), Variant::Text("x")}).hr, S_OK);
  EXPECT_EQ(Document().GetTaskFieldText(73, Record()), "x");

  // Emptied first so that the whole text can be compared after the save, not just the part that
  // was added.
  Record().Notes1.clear();
  ASSERT_EQ(Call(*values, "SaveCustomSetting", {Variant::I4(1), Variant::Text("Mod"), Variant::Text("Key"),
                                                 Variant::Text("7")})
                .hr,
            S_OK);
  // The section header and the entry are separate lines joined by a carriage return and line feed,
  // with no line break after the last one.
  EXPECT_EQ(Record().Notes1, "[Mod]\r\nKey=7");
  // Reads from notes 1 with the default "d". No test value is "d", so getting it back means that
  // the entry was not found.
  const auto setting = [&](const char* section, const char* entry) {
    return Call(*values, "GetCustomSetting",
                {Variant::I4(1), Variant::Text(section), Variant::Text(entry), Variant::Text("d")})
        .value;
  };
  // The section was saved as "Mod" and is asked for as "mod": section names match without regard
  // to letter case.
  EXPECT_EQ(setting("mod", "Key"), Variant::Text("7"));
  EXPECT_EQ(setting("mod", "Other"), Variant::Text("d")) << "a missing key gives the default";
  ASSERT_EQ(Call(*values, "SaveCustomSetting", {Variant::I4(1), Variant::Text("Mod"), Variant::Text("Key"),
                                                 Variant::Text("")})
                .hr,
            S_OK);
  EXPECT_EQ(setting("Mod", "Key"), Variant::Text("d")) << "an empty value removes the key";
  // An entry is put back first, so the section has content when the next call removes it together
  // with its header line.
  Call(*values, "SaveCustomSetting", {Variant::I4(1), Variant::Text("Mod"), Variant::Text("A"), Variant::Text("1")});
  Call(*values, "SaveCustomSetting", {Variant::I4(1), Variant::Text("Mod"), Variant::Text(""), Variant::Text("")});
  EXPECT_EQ(Record().Notes1, "") << "an empty entry removes the section";

  Record().Notes1 = "[Keep]\r\nA=1";
  struct BrokenSettingCase {
    const char* section;
    const char* entry;
    const char* value;
  };
  // These texts would break the line format if they were written. An entry "K=ey" with value 1
  // would read back as key K with value "ey=1", and the value that carries a line break would
  // start a second [Keep] section.
  const BrokenSettingCase broken[] = {
      {"[Mod", "Key", "1"}, {"Mod", "Key\r\nB", "1"}, {"Mod\n", "Key", "1"}, {"Mod", "[Key", "1"},
      {"Mod", "Key", "1\r\n[Keep]"}, {"", "Key", "1"}, {"Mod", "K=ey", "1"},
  };
  for (const BrokenSettingCase& row : broken)
    EXPECT_EQ(Call(*values, "SaveCustomSetting",
                   {Variant::I4(1), Variant::Text(row.section), Variant::Text(row.entry), Variant::Text(row.value)})
                  .hr,
              MakeInterfaceError(5001))
        << row.section << "/" << row.entry;
  EXPECT_EQ(Record().Notes1, "[Keep]\r\nA=1") << "refused settings leave the notes as they were";
  EXPECT_EQ(Call(*values, "SaveCustomSetting", {Variant::I4(3), Variant::Text("Mod"), Variant::Text("Key"),
                                                 Variant::Text("7")})
                .hr,
            MakeInterfaceError(5001));
}

TEST_F(TaskPartsTest, ObjectsOfADeletedTaskFailWithTheirClassesNumbers) {
  // All the objects are fetched while the task still exists, because afterwards there is no task
  // to ask for them.
  const Ref<Dispatch> splits = Object(*task_, "SplitDates");
  const Ref<Dispatch> split(Call(*splits, "Add", {Day(2), Day(3)}).value.ObjectValue());
  const Ref<Dispatch> options = Object(*task_, "SplitOptions");
  const Ref<Dispatch> values = Object(*task_, "UserFields");
  const Ref<Dispatch> links = Object(*task_, "Links");
  const Ref<Dispatch> preceding = Object(*links, "Preceding");
  ASSERT_TRUE(Document().DeleteTask(nullptr, position_ - 1, true, false, false));
  // The pointer is not owned; the references above keep the objects alive while the rows run.
  struct GoneCase {
    Dispatch* object;
    const char* member;
    int number;
  };
  // The number depends on the class of the object asked, not on the cause, which is the same for
  // all rows. The split collection and the preceding links share 5560.
  const GoneCase cases[] = {
      {splits.Get(), "Count", 5560},  {split.Get(), "PauseDate", 6900},    {options.Get(), "SplitMode", 5660},
      {values.Get(), "Notes", 5720},  {links.Get(), "Succeeding", 5580}, {preceding.Get(), "Count", 5560},
  };
  for (const GoneCase& row : cases) {
    // Notes needs its number as an argument, so that row gets a valid 1; otherwise the call could
    // fail for its argument and not for the missing task.
    const InvokeResult gone = Get(*row.object, row.member, row.number == 5720 ? std::vector{Variant::I4(1)}
                                                                                : std::vector<Variant>{});
    EXPECT_EQ(gone.hr, MakeInterfaceError(row.number)) << row.member;
  }
}

}  // namespace
}  // namespace quel
