// The stand-in answering Open Plan's dispatch ids over a real SQLite file:
// login, projects opened read-only or exclusively, activity values, the
// writes of member 82 in the project's transaction, and the failures.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "exchange/openplan/openplan_database_location.h"
#include "exchange/openplan/openplan_object.h"
#include "exchange/openplan/openplan_standin.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/error_record.h"
#include "platform/profile/profile.h"
#include "tests/exchange/openplan/openplan_test_database.h"
#include "tests/support/child_process.h"
#include "tests/support/program_output.h"
#include "tests/support/temp_config_dir.h"

namespace quel::openplan {
namespace {

// The data behind the expected values below. A1 has an actual start but no actual finish, for the
// test of a NULL date; A2 has only a description and takes the user field writes. P2 has an empty
// description and no activities. The period 480-960 is in minutes of the day, 08:00 to 16:00.
constexpr const char* kProject =
    "<calendar_set name='CORP'><calendar name='&lt; Default &gt;' pattern='0111110' period='480-960'>"
    "<holiday holiday='2024-12-25'/></calendar></calendar_set>"
    "<project name='P1' description='First' title='Title one' calendar_set='CORP' minutes_per_day='480'"
    " minutes_per_week='2400' minutes_per_month='9600' start_date='2024-03-04'>"
    "<activity act_id='A1' description='Dig' rem_dur='5d' early_start='2024-03-04T08:00' act_start='2024-03-04'>"
    "<relationship pred_id='A0' lag='2d' rel_type='Start to Finish'/>"
    "<assignment category='Labor' resource='CREW' quantity='40'/>"
    "<cost_entry resource='CREW' kind='' unit_cost='12.5'/></activity>"
    "<activity act_id='A2' description='Fill'/></project>"
    "<project name='P2' description='' title='Two'/>";

class OpenPlanStandInTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteTestOpenPlanDatabase(database_, kProject); }

  // Invokes one member and checks its result code, S_OK unless the caller expects a failure. The
  // whole result stays in last_, so a test that expects an error can read its description
  // afterwards. The check does not stop the test, and the value is returned in either case.
  Variant Call(Dispatch& object, DispId id, std::vector<Variant> args = {}, HRESULT expected = S_OK) {
    CallArguments arguments;
    arguments.positional = std::move(args);
    InvokeResult result = object.Invoke(id, InvokeKind::Method, arguments);
    EXPECT_EQ(result.hr, expected) << "member " << id << ": " << (result.error ? result.error->description : "");
    last_ = result;
    return result.value;
  }
  // For members that answer with an object. The reference is null when the value holds no object,
  // as for a project that is not open.
  Ref<Dispatch> Object(Dispatch& object, DispId id, std::vector<Variant> args = {}) {
    return Ref<Dispatch>(Call(object, id, std::move(args)).ObjectValue());
  }
  // Logs in with the user id in small letters, which the login accepts although the stored id is
  // PLANNER.
  Ref<Dispatch> LoggedIn() {
    Ref<Dispatch> application = standIn_.CreateApplication();
    EXPECT_TRUE(Call(*application, 19, {Variant::Text("planner"), Variant::Text("planner")}).BoolValue());
    return application;
  }
  // Member 12 opens the project and answers only with true or false. The object comes from the
  // collection of open projects, member 20, whose item member 65539 takes the name.
  Ref<Dispatch> Opened(Dispatch& application, const char* name, const char* mode) {
    EXPECT_TRUE(Call(application, 12, {Variant::Text(name), Variant::Text("Project"), Variant::Text(mode)}).BoolValue());
    return Object(*Object(application, 20), 65539, {Variant::Text(name)});
  }
  std::string Query(const std::string& sql) {
    const std::optional<std::string> out = ProgramOutput("sqlite3", {database_.string(), sql});
    EXPECT_TRUE(out) << "sqlite3 could not read the database";
    return out.value_or("");
  }

  TempDir dir_;
  std::filesystem::path database_ = dir_.path() / "op.sqlite";
  OpenPlanStandIn standIn_{[this] { return database_; }};
  InvokeResult last_;
};

TEST_F(OpenPlanStandInTest, TheProgIdCreatesANewApplicationThroughTheRegistry) {
  ClassRegistry registry;
  standIn_.Register(registry);
  Ref<Dispatch> first;
  Ref<Dispatch> second;
  // The two spellings differ in case, and both must find the class. Each request makes an
  // application of its own.
  ASSERT_EQ(registry.CreateInProcess("opp.application", first), S_OK);
  ASSERT_EQ(registry.CreateInProcess("OPP.Application", second), S_OK);
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_EQ(standIn_.ApplicationsMade(), 2);
}

TEST_F(OpenPlanStandInTest, LoginChecksTheUserAndPasswordAndReportsTheStoredUserId) {
  Ref<Dispatch> application = standIn_.CreateApplication();
  // Member 3 reads 0 before the login and 1 after it; the two refused logins in between do not
  // count as one.
  EXPECT_EQ(Call(*application, 3).IntValue(), 0);
  // A wrong password and an unknown user give a plain false with S_OK. An error result is kept for
  // a database that cannot be used.
  EXPECT_FALSE(Call(*application, 19, {Variant::Text("PLANNER"), Variant::Text("wrong")}).BoolValue());
  EXPECT_FALSE(Call(*application, 19, {Variant::Text("nobody"), Variant::Text("planner")}).BoolValue());
  EXPECT_TRUE(Call(*application, 19, {Variant::Text("planner"), Variant::Text("planner")}).BoolValue());
  // The id comes back as it is stored, in capitals, not as it was typed.
  EXPECT_EQ(Call(*application, 26).TextValue(), "PLANNER");
  EXPECT_EQ(Call(*application, 3).IntValue(), 1);
  EXPECT_EQ(Query("SELECT count(*) FROM users WHERE password_hash LIKE '%planner%'"), "0\n")
      << "only the hash is kept";
}

TEST_F(OpenPlanStandInTest, ADatabaseThatIsMissingOrNotSqliteFailsTheLoginWithTheReason) {
  Ref<Dispatch> application = standIn_.CreateApplication();
  // The application was made while the file was still there. The login is what needs the database,
  // so that is the call which fails.
  std::filesystem::remove(database_);
  Call(*application, 19, {Variant::Text("PLANNER"), Variant::Text("planner")}, MakeInterfaceError(kOpenPlanErrorFailed));
  ASSERT_TRUE(last_.error);
  EXPECT_NE(last_.error->description.find("does not exist"), std::string::npos) << last_.error->description;
  // The file exists again but is not SQLite, so the login must fail for another reason, this time
  // with the path in the description.
  std::ofstream(database_) << "this is not a database, only text that goes on long enough to fill a page header.";
  Call(*application, 19, {Variant::Text("PLANNER"), Variant::Text("planner")}, MakeInterfaceError(kOpenPlanErrorFailed));
  ASSERT_TRUE(last_.error);
  EXPECT_NE(last_.error->description.find(database_.string()), std::string::npos) << last_.error->description;
}

TEST_F(OpenPlanStandInTest, AMemberTheStandInDoesNotHaveIsNotFoundNamingItsId) {
  Ref<Dispatch> application = LoggedIn();
  Call(*application, 4242, {}, DISP_E_MEMBERNOTFOUND);
  ASSERT_TRUE(last_.error);
  EXPECT_NE(last_.error->description.find("4242"), std::string::npos);
}

TEST_F(OpenPlanStandInTest, TheProjectListGivesNamesAndDescriptionsByPositionOrExactName) {
  Ref<Dispatch> application = LoggedIn();
  Ref<Dispatch> list = Object(*Object(*application, 18), 1);
  // Member 65537 of the list is its count, while on an entry of the list the same id takes a field
  // name. The meaning of an id depends on the object it is called on.
  EXPECT_EQ(Call(*list, 65537).IntValue(), 2);
  // Positions count from 1, so 2 is the second project, P2.
  Ref<Dispatch> second = Object(*list, 65539, {Variant::I4(2)});
  EXPECT_EQ(Call(*second, 2).TextValue(), "P2");
  EXPECT_EQ(Call(*second, 65537, {Variant::Text("DESCRIPTION")}).TextValue(), "");
  EXPECT_EQ(Call(*Object(*list, 65539, {Variant::Text("P1")}), 65537, {Variant::Text("DESCRIPTION")}).TextValue(), "First");
  // The name must match in case too, unlike the user id at the login. p1 gives the same error as a
  // position out of range.
  Call(*list, 65539, {Variant::Text("p1")}, MakeInterfaceError(kOpenPlanErrorIndex));
}

TEST_F(OpenPlanStandInTest, AnActivityAnswersItsFieldsAndItsChildCollections) {
  Ref<Dispatch> application = LoggedIn();
  Ref<Dispatch> project = Opened(*application, "P1", "Read-Only");
  ASSERT_TRUE(project);
  EXPECT_EQ(Call(*project, 22).TextValue(), "P1");
  EXPECT_EQ(Call(*project, 8).TextValue(), "Title one");
  EXPECT_EQ(Call(*project, 2).TextValue(), "CORP");
  // Compare the activity's missing actual finish below, which is an error and not 0.
  EXPECT_EQ(Call(*project, 37).RealValue(), 0) << "a project date not set reads as 0";
  Ref<Dispatch> activities = Object(*project, 40);
  EXPECT_EQ(Call(*activities, 65537).IntValue(), 2);
  Ref<Dispatch> activity = Object(*activities, 65539, {Variant::I4(1)});
  EXPECT_EQ(Call(*activity, 2).TextValue(), "A1");
  EXPECT_EQ(Call(*activity, 18).TextValue(), "5d");
  // The fixture's text date keeps its time of day: 08:00 comes back as a third of a day after
  // midnight.
  EXPECT_DOUBLE_EQ(Call(*activity, 4).RealValue(), OleDateTime(2024, 3, 4, 8, 0, 0).GetValue());
  Call(*activity, 17, {}, MakeInterfaceError(kOpenPlanErrorNull));
  ASSERT_TRUE(last_.error);
  EXPECT_NE(last_.error->description.find("actual finish"), std::string::npos) << "a NULL date names its field";
  // The child collections behind members 75 and 87 take the item member 65539. The cost entries
  // behind 74 take member 2 instead.
  Ref<Dispatch> link = Object(*Object(*activity, 75), 65539, {Variant::I4(1)});
  EXPECT_EQ(Call(*link, 3).TextValue(), "A0");
  EXPECT_EQ(Call(*link, 4).TextValue(), "2d");
  EXPECT_EQ(Call(*link, 5).TextValue(), "Start to Finish");
  Ref<Dispatch> assignment = Object(*Object(*activity, 87), 65539, {Variant::I4(1)});
  EXPECT_EQ(Call(*assignment, 65537).TextValue(), "Labor");
  EXPECT_EQ(Call(*assignment, 65544).RealValue(), 40);
  Ref<Dispatch> entries = Object(*activity, 74);
  EXPECT_EQ(Call(*Object(*entries, 2, {Variant::I4(1)}), 3).RealValue(), 12.5);
  // A1 has one cost entry, so position 2 is past the end and gives the index error instead of an
  // empty object.
  Call(*entries, 2, {Variant::I4(2)}, MakeInterfaceError(kOpenPlanErrorIndex));
}

TEST_F(OpenPlanStandInTest, CalendarSetsGiveCalendarsWithTheirDaysAndHolidays) {
  Ref<Dispatch> application = LoggedIn();
  Ref<Dispatch> set = Object(*Object(*application, 22), 65539, {Variant::Text("CORP")});
  ASSERT_TRUE(set);
  Ref<Dispatch> calendar = Object(*set, 65539, {Variant::I4(1)});
  // The entities in the fixture are decoded on the way in, so the name has real angle brackets.
  EXPECT_EQ(Call(*calendar, 4).TextValue(), "< Default >");
  EXPECT_EQ(Call(*calendar, 7).TextValue(), "0111110");
  // Days count from 1 with Sunday first, in the order of the pattern 0111110: 2 is Monday, a
  // working day, and 1 is Sunday, whose 0 means it has no period to give.
  Ref<Dispatch> monday = Object(*calendar, 5, {Variant::I4(2)});
  Ref<Dispatch> period = Object(*Object(*monday, 2), 2, {Variant::I4(1)});
  EXPECT_EQ(Call(*period, 1).IntValue(), 480);
  EXPECT_EQ(Call(*period, 2).IntValue(), 960);
  Ref<Dispatch> sunday = Object(*calendar, 5, {Variant::I4(1)});
  Call(*Object(*sunday, 2), 2, {Variant::I4(1)}, MakeInterfaceError(kOpenPlanErrorIndex));
  Ref<Dispatch> holidays = Object(*calendar, 3);
  // Holidays answer their count under 131073, not under 65537 as the projects and activities do.
  EXPECT_EQ(Call(*holidays, 131073).IntValue(), 1);
  EXPECT_DOUBLE_EQ(Call(*Object(*holidays, 65539, {Variant::I4(1)}), 1).RealValue(), OleDateTime(2024, 12, 25).GetValue());
}

TEST_F(OpenPlanStandInTest, WritesGoIntoTheProjectsTransactionWhichTheSaveCommits) {
  Ref<Dispatch> application = LoggedIn();
  Ref<Dispatch> project = Opened(*application, "P1", "Exclusive");
  Ref<Dispatch> activity = Object(*Object(*project, 40), 65539, {Variant::I4(1)});
  // The project has to be opened exclusively for this. The value waits in the project's
  // transaction, and the query from outside still finds none.
  Call(*activity, 82, {Variant::Text("USER_NUM01"), Variant::R8(16.5)});
  EXPECT_EQ(Query("SELECT count(*) FROM activities WHERE user_num01 IS NOT NULL"), "0\n") << "not saved yet";
  // Member 56 saves, which commits the transaction; 16.5 can then be read from outside.
  Call(*project, 56);
  EXPECT_EQ(Query("SELECT user_num01 FROM activities WHERE act_id = 'A1'"), "16.5\n");
  // This second write comes after the save, so it belongs to a new transaction, which the close
  // through member 55 rolls back.
  Call(*activity, 82, {Variant::Text("USER_NUM02"), Variant::R8(3)});
  Call(*project, 55);
  EXPECT_EQ(Query("SELECT count(*) FROM activities WHERE user_num02 IS NOT NULL"), "0\n") << "closed without saving";
  // Closing also gives up the project's lock.
  EXPECT_EQ(Query("SELECT count(*) FROM project_locks"), "0\n");
  // The activity was handed out before the close, and the test still has a reference to it. It
  // answers with an error of its own kind.
  Call(*activity, 2, {}, MakeInterfaceError(kOpenPlanErrorNoLongerValid));
  // The refused call to the activity came later, yet the close is the last entry: a call on an
  // object no longer valid is not logged.
  EXPECT_EQ(standIn_.CallLog().back(), "project.55");
}

// One row for each pairing of field and value. Text fields take numbers and dates and store them
// as text. Date fields refuse a number. Number fields refuse even the text 7 but take a date as
// its day number, so 5 March 2024 becomes 45356.0. A field number past the range and a field not
// meant for users are refused.
TEST_F(OpenPlanStandInTest, UserFieldsTakeTheValuesOfTheirKindAndRefuseTheRest) {
  struct Case {
    const char* code;
    Variant value;
    const char* stored;  // null: refused
  };
  const double day = OleDateTime(2024, 3, 5).GetValue();
  const Case cases[] = {
      {"USER_CHR01", Variant::Text("kerb"), "kerb"},
      {"USER_CHR02", Variant::Date(day), "2024-03-05"},
      {"USER_CHR03", Variant::R8(0.1), "0.1"},
      {"USER_DTE01", Variant::Date(day + 0.5), "2024-03-05T12:00:00"},
      {"USER_DTE02", Variant::R8(3), nullptr},
      {"USER_NUM01", Variant::I4(7), "7.0"},
      {"USER_NUM02", Variant::Date(day), "45356.0"},
      {"USER_NUM03", Variant::Text("7"), nullptr},
      {"USER_NUM11", Variant::I4(1), nullptr},
      {"DURATION", Variant::I4(1), nullptr},
  };
  Ref<Dispatch> application = LoggedIn();
  Ref<Dispatch> project = Opened(*application, "P1", "Exclusive");
  Ref<Dispatch> activity = Object(*Object(*project, 40), 65539, {Variant::I4(2)});
  // All the writes go into one transaction before the save. The refused ones must not spoil the
  // accepted ones, which are read back below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Call(*activity, 82, {Variant::Text(c.code), c.value}, c.stored ? S_OK : MakeInterfaceError(kOpenPlanErrorFailed));
  }
  Call(*project, 56);
  for (const Case& c : cases) {
    // Refused values have nothing stored to compare, and DURATION is not queried as a user field.
    if (c.stored == nullptr || std::string(c.code).size() != 10) continue;
    EXPECT_EQ(Query("SELECT " + std::string(c.code) + " FROM activities WHERE act_id = 'A2'"), c.stored + std::string("\n"))
        << c.code;
  }
}

TEST_F(OpenPlanStandInTest, AProjectOpenedReadOnlyRefusesWrites) {
  Ref<Dispatch> application = LoggedIn();
  // Opening for reading works as usual, and the refusal comes only with the write.
  Ref<Dispatch> project = Opened(*application, "P1", "Read-Only");
  Ref<Dispatch> activity = Object(*Object(*project, 40), 65539, {Variant::I4(1)});
  Call(*activity, 82, {Variant::Text("USER_CHR01"), Variant::Text("x")}, MakeInterfaceError(kOpenPlanErrorFailed));
}

TEST_F(OpenPlanStandInTest, AProjectAnotherProcessHoldsExclusivelyCannotBeOpened) {
  // ready carries the child's answer to the test, and release tells the child to end. Together
  // they fix the order: the child holds the project first, then the test tries to open it, then
  // the child goes.
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const std::filesystem::path database = database_;
  const pid_t child = StartChild([&] {
    OpenPlanStandIn other([database] { return database; });
    Ref<Dispatch> application = other.CreateApplication();
    CallArguments login;
    login.positional = {Variant::Text("PLANNER"), Variant::Text("planner")};
    application->Invoke(19, InvokeKind::Method, login);
    CallArguments open;
    open.positional = {Variant::Text("P1"), Variant::Text("Project"), Variant::Text("Exclusive")};
    const bool opened = application->Invoke(12, InvokeKind::Method, open).value.BoolValue();
    const char answer = opened ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    // This read blocks until the test writes to release, so the project stays open in the child
    // while the test tries its luck.
    char done = 0;
    (void)!::read(release[0], &done, 1);
    // The child ends without closing the project, so its lock remains in the database for the last
    // check.
    return 0;
  });
  char answer = 0;
  // Waits for the child's answer. Opening the project any earlier could succeed and prove nothing.
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  Ref<Dispatch> application = LoggedIn();
  EXPECT_FALSE(Call(*application, 12, {Variant::Text("P1"), Variant::Text("Project"), Variant::Text("Exclusive")}).BoolValue());
  // An exclusive hold keeps readers out as well, and the refusal is a plain false, not an error.
  EXPECT_FALSE(Call(*application, 12, {Variant::Text("P1"), Variant::Text("Project"), Variant::Text("Read-Only")}).BoolValue());
  EXPECT_FALSE(Object(*Object(*application, 20), 65539, {Variant::Text("P1")})) << "not open: no object";
  // The lock is on one project, not on the whole database, so P2 can still be opened.
  EXPECT_TRUE(Call(*application, 12, {Variant::Text("P2"), Variant::Text("Project"), Variant::Text("Read-Only")}).BoolValue());
  (void)!::write(release[1], "x", 1);
  // The child has to be gone before the last opening, since only the lock of an ended process is
  // passed over.
  int status = 0;
  ::waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  // The lock of the process that ended stays behind and no longer counts.
  EXPECT_TRUE(Call(*application, 12, {Variant::Text("P1"), Variant::Text("Project"), Variant::Text("Exclusive")}).BoolValue());
}

TEST_F(OpenPlanStandInTest, EndingTheConnectionMakesItsObjectsRefuseCalls) {
  Ref<Dispatch> application = LoggedIn();
  Ref<Dispatch> project = Opened(*application, "P1", "Read-Only");
  // Member 9 ends the connection, and the two objects then fail differently: the project is no
  // longer valid, while the application still exists but has no database to list projects from.
  Call(*application, 9);
  Call(*project, 22, {}, MakeInterfaceError(kOpenPlanErrorNoLongerValid));
  Call(*application, 18, {}, MakeInterfaceError(kOpenPlanErrorFailed));
}

// The attribute names of the fixture become columns, so a misspelt one must stop the test data
// from being built instead of being dropped in silence.
TEST(OpenPlanFixture, AColumnTheTableDoesNotHaveIsRefusedAndNoDatabaseIsLeft) {
  TempDir dir;
  const std::optional<XmlElement> root =
      ParseXmlDocument("<openplan><project name='P'><activity act_id='A' colour='red'/></project></openplan>");
  ASSERT_TRUE(root);
  try {
    WriteOpenPlanFixture(*root, dir.path() / "db.sqlite");
    // Reached only when nothing was thrown. The handler takes this one error type; another
    // exception would end the test as a failure by itself.
    FAIL() << "accepted an unknown column";
  } catch (const OpenPlanFixtureError& failure) {
    EXPECT_NE(std::string(failure.what()).find("colour"), std::string::npos);
  }
  // The whole directory is checked and not just db.sqlite, so a half-written database under
  // another name would be found too.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace quel::openplan

namespace quel::openplan {
namespace {

TEST(OpenPlanDatabaseLocation, TheUserGetsACopyOfTheShippedSampleUnlessTheProfileNamesADatabase) {
  TempDir dir;
  // Points the user's data directory into the temporary one before the first lookup, so the copy
  // lands there and not among the real user's files.
  const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", (dir.path() / "data").c_str());
  std::filesystem::create_directories(dir.path() / "program" / "Samples");
  WriteTestOpenPlanDatabase(dir.path() / "program" / "Samples" / kOpenPlanSampleName, "");
  // Without a profile the answer is the user's copy, which this call makes from the sample in the
  // program's Samples directory.
  const std::filesystem::path copy = OpenPlanDatabaseFile(nullptr, dir.path() / "program");
  EXPECT_EQ(copy, dir.path() / "data" / "quellarion" / "OpenPlan" / kOpenPlanSampleName);
  EXPECT_TRUE(std::filesystem::is_regular_file(copy));
  Profile profile(dir.path() / "profile.ini");
  profile.WriteProfileString("OpenPlan", "Database", (dir.path() / "other.sqlite").string());
  // The database named in the profile goes before the copy that now exists. Its path is returned
  // as written, although no such file was made.
  EXPECT_EQ(OpenPlanDatabaseFile(&profile, dir.path() / "program"), dir.path() / "other.sqlite");
  // Both have to go: with the sample still there, a missing copy could simply be made again.
  std::filesystem::remove(copy);
  std::filesystem::remove(dir.path() / "program" / "Samples" / kOpenPlanSampleName);
  EXPECT_THROW(OpenPlanDatabaseFile(nullptr, dir.path() / "program"), OpenPlanSqlError);
}

}  // namespace
}  // namespace quel::openplan
