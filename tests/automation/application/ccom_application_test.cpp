/*
 * Tests the application's automation object on a headless host, calling its members by name as a
 * script client would. A call gives back an HRESULT with a value or an error description, so
 * refusals are read from the result. Events run the other way: a test fires them on the host's
 * hub, which passes them to the application objects with an advised sink and so to the test sinks
 * defined here. How long a Ref is held matters, because the host's listeners and locks follow the
 * objects' lifetimes.
 */
#include "automation/application/ccom_application.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

class ApplicationObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folders of tests running side by side apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_application_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "Others");
    context_.m_strProgramFolder = folder_;
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile.ini"));
  }
  void TearDown() override {
    std::error_code error;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(folder_, error);
  }
  InvokeResult Get(Dispatch& object, std::string_view name) { return CallMember(object, name, InvokeKind::PropertyGet); }
  InvokeResult Put(Dispatch& object, std::string_view name, Variant value) {
    return CallMember(object, name, InvokeKind::PropertyPut, {std::move(value)});
  }
  InvokeResult Call(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::Method, std::move(args));
  }

  std::filesystem::path folder_;
  // host_ is built from context_ and must stay declared after it. SetUp fills in the folder and
  // the profile later, before a test creates an object.
  ApplicationContext context_;
  HeadlessHost host_{context_};
};

// One expected member. Reading and writing a property are separate members with the same name and
// id, as WindowState shows, so the kind is part of the lookup. VT_EMPTY stands for no result.
struct ApplicationMemberRow {
  const char* name;
  DispId id;
  InvokeKind kind;
  VarType result;
};

TEST_F(ApplicationObjectTest, TypeInformationFollowsTheInterfaceTable) {
  const InterfaceInfo& info = ApplicationInterfaceInfo();
  const ApplicationMemberRow rows[] = {
      {"Plans", 2, InvokeKind::PropertyGet, VT_DISPATCH},      {"ActivePlan", 3, InvokeKind::PropertyGet, VT_DISPATCH},
      {"WindowState", 4, InvokeKind::PropertyPut, VT_EMPTY},   {"WindowState", 4, InvokeKind::PropertyGet, VT_I4},
      {"Visible", 5, InvokeKind::PropertyGet, VT_BOOL},        {"Close", 6, InvokeKind::Method, VT_EMPTY},
      {"MouseWaitPointer", 7, InvokeKind::Method, VT_EMPTY},   {"ExePath", 8, InvokeKind::PropertyGet, VT_BSTR},
      {"SaveModuleSetting", 9, InvokeKind::Method, VT_EMPTY},  {"GetModuleSetting", 10, InvokeKind::Method, VT_BSTR},
      {"HWnd", 11, InvokeKind::PropertyGet, VT_I4},            {"VersionMajor", 12, InvokeKind::PropertyGet, VT_I4},
      {"VersionProduct", 15, InvokeKind::PropertyGet, VT_I4},  {"PublishXmlWithStylesheet", 16, InvokeKind::Method, VT_EMPTY},
      {"WorkspaceWindowState", 17, InvokeKind::PropertyPut, VT_EMPTY},
      {"DistributionAnalyzer", 18, InvokeKind::PropertyGet, VT_DISPATCH},
      {"StatusBarMessage", 19, InvokeKind::Method, VT_EMPTY},
  };
  for (const ApplicationMemberRow& row : rows) {
    const MemberInfo* member = info.Find(row.id, row.kind);
    ASSERT_NE(member, nullptr) << row.name;
    EXPECT_EQ(member->name, row.name);
    EXPECT_EQ(member->resultType, row.result) << row.name;
  }
  // Member 7 is MouseWaitPointer. Its exemption from the checks is what lets it through while a
  // modal form is showing.
  EXPECT_EQ(info.Find(7, InvokeKind::Method)->guard, MemberGuard::NoChecks);
  // Names are found without regard to case, as script clients expect.
  EXPECT_EQ(info.FindName("versionmajor"), 12);
  EXPECT_EQ(ApplicationEventsInterfaceInfo().members.size(), 18u);
  EXPECT_EQ(ApplicationClassInfo().progId, "Quellarion8.Application.1");
  EXPECT_EQ(ApplicationClassInfo().description, "Application Class");
}

TEST_F(ApplicationObjectTest, MembersReadAndChangeTheProgram) {
  Ref<CCOMApplication> app = CCOMApplication::Create(host_);
  EXPECT_EQ(Get(*app, "VersionMajor").value, Variant::I4(8));
  EXPECT_EQ(Get(*app, "VersionMinor").value, Variant::I4(7));
  EXPECT_EQ(Get(*app, "VersionBuild").value, Variant::I4(12));
  EXPECT_EQ(Get(*app, "VersionProduct").value, Variant::I4(0));
  // VersionProduct goes from 0 to 1 with this switch, so it must be read on both sides of it.
  host_.EventHub().SetStartupComplete(true);
  EXPECT_EQ(Get(*app, "VersionProduct").value, Variant::I4(1));
  context_.m_strProgramFolder = folder_.string() + "/";
  EXPECT_EQ(Get(*app, "ExePath").value, Variant::Text(folder_.string())) << "no trailing separator";

  EXPECT_EQ(Put(*app, "WindowState", Variant::I4(2)).hr, S_OK);
  EXPECT_EQ(Get(*app, "WindowState").value, Variant::I4(2));
  // 2 was just accepted and 3 is refused, which fixes the upper end of the range.
  const InvokeResult outside = Put(*app, "WindowState", Variant::I4(3));
  // The low word 0x1389 is 5001, the number of the out-of-range error.
  EXPECT_EQ(outside.hr, static_cast<HRESULT>(0x80041389u));
  ASSERT_TRUE(outside.error);
  EXPECT_EQ(outside.error->description, "Error - Value is out of range.");
  EXPECT_EQ(outside.error->source, "Quellarion8.Application.1");
  EXPECT_EQ(outside.error->iid, ApplicationInterfaceInfo().iid);
  EXPECT_EQ(Get(*app, "WindowState").value, Variant::I4(2)) << "a refused put changes nothing";

  EXPECT_EQ(Get(*app, "Visible").value, Variant::Bool(false));
  EXPECT_EQ(Put(*app, "Visible", Variant::Bool(true)).hr, S_OK);
  // Automation's true is -1, not 1, and the raw number has to show that.
  EXPECT_EQ(Get(*app, "Visible").value.IntValue(), -1);
  EXPECT_EQ(Get(*app, "WorkspaceWindowState").value, Variant::I4(0)) << "no child window";
  // Without a child window, reading gives 0 but writing is refused.
  EXPECT_EQ(Put(*app, "WorkspaceWindowState", Variant::I4(-1)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Call(*app, "StatusBarMessage", {Variant::Text("Busy")}).hr, S_OK);
  EXPECT_EQ(host_.StatusText(), "Busy");
  // A new analyzer object at each read.
  const InvokeResult analyzer = Get(*app, "DistributionAnalyzer");
  ASSERT_EQ(analyzer.hr, S_OK);
  ASSERT_NE(analyzer.value.ObjectValue(), nullptr);
  // analyzer still holds the first object, so the second cannot merely have been given the same
  // address again.
  EXPECT_NE(Get(*app, "DistributionAnalyzer").value.ObjectValue(), analyzer.value.ObjectValue());
}

TEST_F(ApplicationObjectTest, AModalFormRefusesAllButTheWaitPointer) {
  Ref<CCOMApplication> app = CCOMApplication::Create(host_);
  host_.SetModalFormShowing(true);
  const InvokeResult refused = Get(*app, "VersionMajor");
  // The low word 0x138C is 5004, a different error from the out-of-range one.
  EXPECT_EQ(refused.hr, static_cast<HRESULT>(0x8004138Cu));
  EXPECT_EQ(refused.error->description, "Error - The application cannot be accessed while a modal form is showing.");
  EXPECT_EQ(Call(*app, "MouseWaitPointer", {Variant::Bool(true)}).hr, S_OK);
  EXPECT_TRUE(host_.WaitPointer());
  host_.SetModalFormShowing(false);
  EXPECT_EQ(Get(*app, "VersionMajor").hr, S_OK);
}

TEST_F(ApplicationObjectTest, ModuleSettingsRoundTripWholeAndStayInTheirSection) {
  Ref<CCOMApplication> app = CCOMApplication::Create(host_);
  // Reads one entry of module M, section S, with "d" as the default, so "d" in a result means that
  // nothing was stored.
  const auto get = [&](const char* entry) {
    return Call(*app, "GetModuleSetting", {Variant::Text("M"), Variant::Text("S"), Variant::Text(entry), Variant::Text("d")});
  };
  EXPECT_EQ(get("E").value, Variant::Text("d"));
  EXPECT_EQ(Call(*app, "SaveModuleSetting", {Variant::Text("M"), Variant::Text("S"), Variant::Text("E"), Variant::Text("v")}).hr,
            S_OK);
  EXPECT_EQ(get("E").value, Variant::Text("v"));
  const std::string longValue(300, 'x');
  Call(*app, "SaveModuleSetting", {Variant::Text("M"), Variant::Text("S"), Variant::Text("Long"), Variant::Text(longValue)});
  EXPECT_EQ(get("Long").value, Variant::Text(longValue)) << "a long value comes back whole";
  // Module and section are joined by backslashes into one profile section name; reading the
  // profile directly checks the stored place and not just the round trip.
  EXPECT_EQ(context_.GetProfile()->GetProfileString("VBASettings\\M\\S", "E", ""), "v");
  // A backslash separates the parts of the section name, so a module called M\..\Other could lead
  // out of its own section. Saving refuses it, and the read below refuses one in the entry name
  // too.
  const InvokeResult escape =
      Call(*app, "SaveModuleSetting", {Variant::Text("M\\..\\Other"), Variant::Text("S"), Variant::Text("E"), Variant::Text("v")});
  EXPECT_EQ(escape.hr, MakeInterfaceError(5001));
  EXPECT_EQ(get("E\\x").hr, MakeInterfaceError(5001));
}

TEST_F(ApplicationObjectTest, PublishingSkipsXmlThatDoesNotLoadAndFindsSheetsInOthers) {
  Ref<CCOMApplication> app = CCOMApplication::Create(host_);
  const std::filesystem::path output = folder_ / "out.html";
  // A missing XML file is not an error to the caller: the call succeeds and simply writes no
  // output.
  EXPECT_EQ(Call(*app, "PublishXmlWithStylesheet", {Variant::Text((folder_ / "missing.xml").string()),
                                                    Variant::Text("sheet.xsl"), Variant::Text(output.string())})
                .hr,
            S_OK);
  EXPECT_FALSE(std::filesystem::exists(output));
  // The unnamed stream closes at the end of the statement, so the text is on disk before the call
  // reads it.
  std::ofstream(folder_ / "in.xml") << "<plan><name>P1</name></plan>";
  std::ofstream(folder_ / "Others" / "sheet.xsl")
      << "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:output method=\"text\"/><xsl:template match=\"/\">Name: <xsl:value-of select=\"plan/name\"/>"
         "</xsl:template></xsl:stylesheet>";
  // The sheet is given by its bare name, which works because it is looked for in the Others folder
  // that SetUp made.
  EXPECT_EQ(Call(*app, "PublishXmlWithStylesheet", {Variant::Text((folder_ / "in.xml").string()),
                                                    Variant::Text("sheet.xsl"), Variant::Text(output.string())})
                .hr,
            S_OK);
  std::ifstream written(output);
  std::string text;
  std::getline(written, text);
  EXPECT_EQ(text, "Name: P1");
  std::ofstream(folder_ / "Others" / "fails.xsl")
      << "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">no</xsl:message></xsl:template></xsl:stylesheet>";
  // terminate="yes" makes the transformation itself fail. The call still reports S_OK, so the
  // failure has to be read from the last error.
  EXPECT_EQ(Call(*app, "PublishXmlWithStylesheet", {Variant::Text((folder_ / "in.xml").string()),
                                                    Variant::Text("fails.xsl"), Variant::Text((folder_ / "x").string())})
                .hr,
            S_OK);
  EXPECT_EQ(context_.m_strLastError, "Transformation failed") << "with no window the message becomes the last error";
}

// Hears application events; may cancel, or raise the same event again.
class ApplicationTestSink final : public ApplicationEventsSink {
 public:
  HRESULT PlanAfterOpen(const Ref<Dispatch>& Plan) override {
    ++opened;
    // An empty Ref tests as false, so this notes that the event came without a plan object.
    planWasNothing = !Plan;
    return S_OK;
  }
  HRESULT PlanBeforeSave(const Ref<Dispatch>&, std::int16_t* Cancel) override {
    // The incoming value is noted before it can be overwritten, so a test can see what an earlier
    // sink left in it.
    seenCancel.push_back(*Cancel);
    // Cancel is set but not cleared, so a sink that does not object leaves another's refusal
    // standing.
    if (cancels) *Cancel = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT PlanAfterPlanModify(const Ref<Dispatch>&) override {
    ++modified;
    // Raises the same event while it is still being handled; without the hub's guard this would go
    // on without end.
    if (hub) hub->FirePlanAfterPlanModify(nullptr);
    return S_OK;
  }
  HRESULT BeforeClose(std::int16_t* Cancel) override {
    *Cancel = cancels ? VARIANT_TRUE : *Cancel;
    return S_OK;
  }
  int opened = 0;
  int modified = 0;
  bool planWasNothing = false;
  bool cancels = false;
  std::vector<std::int16_t> seenCancel;
  // Not owned, and null unless a test wants the event raised again.
  ApplicationEventHub* hub = nullptr;
};

// Returns the cookie that Unadvise needs. A test that ignores it leaves the sink advised.
std::uint32_t AdviseApplicationTestSink(CCOMApplication& app, const Ref<ApplicationTestSink>& sink) {
  std::uint32_t cookie = 0;
  EXPECT_EQ(app.Events()->Advise(sink, cookie), S_OK);
  return cookie;
}

TEST_F(ApplicationObjectTest, EveryObjectHearsEventsOnlyWhileASinkIsAdvised) {
  ApplicationEventHub& hub = host_.EventHub();
  // The host's plan event relay listens from the start.
  const std::size_t relay = hub.ListenerCount();
  Ref<CCOMApplication> first = CCOMApplication::Create(host_);
  Ref<CCOMApplication> second = CCOMApplication::Create(host_);
  EXPECT_EQ(hub.ListenerCount(), relay) << "no sink, no listener";
  Ref<ApplicationTestSink> firstSink = MakeRef<ApplicationTestSink>();
  Ref<ApplicationTestSink> secondSink = MakeRef<ApplicationTestSink>();
  AdviseApplicationTestSink(*first, firstSink);
  const std::uint32_t secondCookie = AdviseApplicationTestSink(*second, secondSink);
  hub.FirePlanAfterOpen(nullptr);
  EXPECT_EQ(firstSink->opened, 1);
  EXPECT_EQ(secondSink->opened, 1);
  EXPECT_TRUE(firstSink->planWasNothing) << "no plan, no plan object";
  // The sink is taken off first and the object released after it; the first object's connection
  // must survive both.
  second->Events()->Unadvise(secondCookie);
  second = nullptr;
  hub.FirePlanAfterOpen(nullptr);
  EXPECT_EQ(firstSink->opened, 2) << "the first keeps hearing after the second went";
  EXPECT_EQ(hub.ListenerCount(), relay + 1);
}

TEST_F(ApplicationObjectTest, CancelPassesFromObjectToObjectAndEventsDoNotNest) {
  ApplicationEventHub& hub = host_.EventHub();
  Ref<CCOMApplication> first = CCOMApplication::Create(host_);
  Ref<CCOMApplication> second = CCOMApplication::Create(host_);
  Ref<ApplicationTestSink> firstSink = MakeRef<ApplicationTestSink>();
  Ref<ApplicationTestSink> secondSink = MakeRef<ApplicationTestSink>();
  firstSink->cancels = true;
  AdviseApplicationTestSink(*first, firstSink);
  AdviseApplicationTestSink(*second, secondSink);
  bool cancel = false;
  hub.FirePlanBeforeSave(nullptr, cancel);
  EXPECT_TRUE(cancel);
  // The first sink's refusal reaches the second as its incoming value, so the objects share one
  // Cancel and do not each start from false.
  EXPECT_EQ(secondSink->seenCancel, std::vector<std::int16_t>{VARIANT_TRUE});

  firstSink->hub = &hub;
  hub.FirePlanAfterPlanModify(nullptr);
  // The save event above was delivered before start-up was complete, but this one is held back
  // until then.
  EXPECT_EQ(firstSink->modified, 0) << "gated until start-up completes";
  hub.SetStartupComplete(true);
  hub.FirePlanAfterPlanModify(nullptr);
  // The hub is fired once by the test and once more by the first sink. The inner one reaches
  // neither sink, so both counts stay at 1.
  EXPECT_EQ(firstSink->modified, 1) << "the event the sink caused again is not delivered";
  EXPECT_EQ(secondSink->modified, 1);
}

TEST_F(ApplicationObjectTest, ACancellingBeforeCloseKeepsTheProgramAndCloseSucceeds) {
  Ref<CCOMApplication> app = CCOMApplication::Create(host_);
  Ref<ApplicationTestSink> sink = MakeRef<ApplicationTestSink>();
  sink->cancels = true;
  AdviseApplicationTestSink(*app, sink);
  // Close reports success even when a sink cancels it, so the result does not tell whether the
  // program closed; the host does.
  EXPECT_EQ(Call(*app, "Close").hr, S_OK);
  EXPECT_FALSE(host_.Closed());
  sink->cancels = false;
  EXPECT_EQ(Call(*app, "Close").hr, S_OK);
  EXPECT_TRUE(host_.Closed());
}

// Notes in a shared log which object's sink heard PlanAfterOpen; may close
// the program from inside the event.
class OrderedOpenTestSink final : public ApplicationEventsSink {
 public:
  // The log is held by reference and must outlive the sink.
  OrderedOpenTestSink(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  HRESULT PlanAfterOpen(const Ref<Dispatch>&) override {
    log_.push_back(name_);
    if (closes) closeResult = CallMember(*closes, "Close", InvokeKind::Method).hr;
    return S_OK;
  }
  HRESULT BeforeClose(std::int16_t*) override {
    log_.push_back(name_ + " BeforeClose");
    return S_OK;
  }
  // A bare pointer, as the object already holds its sink; a counted reference back would keep both
  // alive for ever.
  Dispatch* closes = nullptr;
  // Starts as a failure, so S_OK proves that Close was really called.
  HRESULT closeResult = E_FAIL;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST_F(ApplicationObjectTest, EventsReachObjectsInCreationOrderAndACloseFromASinkWaitsForTheEvent) {
  // Beside the host's plan event relay.
  const std::size_t relay = host_.EventHub().ListenerCount();
  Ref<CCOMApplication> older = CCOMApplication::Create(host_);
  Ref<CCOMApplication> newer = CCOMApplication::Create(host_);
  std::vector<std::string> log;
  Ref<OrderedOpenTestSink> newerSink = MakeRef<OrderedOpenTestSink>(log, "newer");
  Ref<OrderedOpenTestSink> olderSink = MakeRef<OrderedOpenTestSink>(log, "older");
  std::uint32_t cookie = 0;
  // Advised in the reverse of creation order, so the log shows which of the two orders decides.
  // The cookie is overwritten because nothing is unadvised.
  ASSERT_EQ(newer->Events()->Advise(newerSink, cookie), S_OK);
  ASSERT_EQ(older->Events()->Advise(olderSink, cookie), S_OK);
  EXPECT_EQ(host_.EventHub().ListenerCount(), relay + 1) << "one listener for all objects";

  olderSink->closes = older.Get();
  host_.EventHub().FirePlanAfterOpen(nullptr);
  // Close answers S_OK at once, while the closing itself waits: "newer" still hears the open event
  // before either BeforeClose is logged.
  EXPECT_EQ(olderSink->closeResult, S_OK);
  EXPECT_EQ(log, (std::vector<std::string>{"older", "newer", "older BeforeClose", "newer BeforeClose"}))
      << "the older object first although its sink came second; the close after the event";
  EXPECT_TRUE(host_.Closed());
}

// A sink that names the events it handles, as a client's sink does.
class NamedEventsTestSink final : public ApplicationEventsSink {
 public:
  explicit NamedEventsTestSink(DispId heard) : heard_(heard) {}
  // Claims a single event, which lets the hub tell what a sink listens for without sending it
  // anything.
  bool HearsEvent(DispId id) const override { return id == heard_; }

 private:
  DispId heard_;
};

TEST_F(ApplicationObjectTest, OnlyIterationSinksCountAsRiskIterationListeners) {
  ApplicationEventHub& hub = host_.EventHub();
  const std::size_t relay = hub.ListenerCount();
  Ref<CCOMApplication> app = CCOMApplication::Create(host_);
  std::uint32_t openCookie = 0, iterationCookie = 0;
  // Id 5 is PlanAfterOpen. The sink counts as a listener, but not as one for risk iterations.
  app->Events()->Advise(MakeRef<NamedEventsTestSink>(5), openCookie);
  EXPECT_EQ(hub.ListenerCount(), relay + 1);
  EXPECT_FALSE(hub.HasRiskIterationListeners()) << "a PlanAfterOpen sink leaves risk runs on every thread";
  app->Events()->Advise(MakeRef<NamedEventsTestSink>(10), iterationCookie);
  EXPECT_TRUE(hub.HasRiskIterationListeners());
  // Just the iteration sink goes; the other stays advised, so the answer must follow the kind of
  // sink and not the number of them.
  app->Events()->Unadvise(iterationCookie);
  EXPECT_FALSE(hub.HasRiskIterationListeners());
}

TEST_F(ApplicationObjectTest, TheFirstObjectHoldsNoServerLock) {
  Ref<CCOMApplication> first = CCOMApplication::Create(host_);
  EXPECT_EQ(host_.Locks(), 0);
  Ref<CCOMApplication> second = CCOMApplication::Create(host_);
  EXPECT_EQ(host_.Locks(), 1);
  // Locks follow the number of live objects less one, not which object came first: one object
  // gives 0, two give 1, and releasing the first leaves 0 although the second lives on.
  first = nullptr;
  EXPECT_EQ(host_.Locks(), 0);
  second = nullptr;
  // The last release must not take the count below zero.
  EXPECT_EQ(host_.Locks(), 0);
  EXPECT_EQ(host_.m_nLiveApplications, 0);
}

}  // namespace
}  // namespace quel
