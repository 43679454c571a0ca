// The protocol between processes: a server forked into a child process
// serves test objects on a real socket; the test is its client.
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation/connection_point.h"
#include "platform/automation/described_dispatch.h"
#include "platform/automation/enum_variant.h"
#include "platform/automation/ipc/automation_client.h"
#include "platform/automation/ipc/automation_server.h"
#include "platform/automation/ipc/call_pipeline.h"
#include "platform/automation/ipc/serve_loop.h"
#include "platform/automation/ipc/socket_io.h"
#include "platform/automation/ipc/wire.h"

namespace quel {
namespace {

// Checks the automation protocol from the client's side: most tests call a probe object that lives
// in a forked child, through proxies that a connection hands out, and compare results, errors and
// events with what the probe's code gives. The fixture opens the listening socket, forks the
// server and kills it afterwards, so each of its tests has a server of its own. One table of
// interface data describes the probe in both processes, and a recording sink plays the client's
// event handler. Other tests write raw frames, use a server that stays mute, or run a server
// within the test process.
enum : DispId {
  kProbeValue = 1,
  kProbeEcho = 2,
  kProbeFire = 3,
  kProbeChild = 4,
  kProbeLive = 5,
  kProbeFail = 6,
  kProbeSwap = 7,
  kProbeName = 8,
};

// The event interface that the probe raises and the recording sink implements. Cancel is the
// by-reference argument: what a sink writes into it travels back to the probe, which returns it
// from Fire.
const InterfaceInfo& ProbeEventsInfo() {
  static const InterfaceInfo info = [] {
    InterfaceInfo iface{"_ProbeEvents", "{0F0F0F0F-0000-0000-0000-0000000000E1}", true, {}, "", 0, 0, nullptr};
    MemberInfo before{1, "BeforeThing", InvokeKind::Method, VT_EMPTY, {}, MemberGuard::Standard, {}, {}};
    before.params.push_back({"Source", VT_DISPATCH, false, false, false, {}});
    before.params.push_back({"Cancel", VT_BOOL, false, true, false, {}});
    MemberInfo after{2, "AfterThing", InvokeKind::Method, VT_EMPTY, {}, MemberGuard::Standard, {}, {}};
    iface.members = {before, after};
    return iface;
  }();
  return info;
}

// Built once on the first call and then shared, so every probe in a process returns the same
// description. The forked server and the test each build an equal one, which lets the test compare
// an error's interface id with its own copy.
const InterfaceInfo& ProbeInfo() {
  static const InterfaceInfo info = [] {
    InterfaceInfo iface{"_Probe", "{0F0F0F0F-0000-0000-0000-0000000000A1}", false, {}, "Test.Probe.1", 0, 0, nullptr};
    const auto add = [&](DispId id, const char* name, InvokeKind kind, VarType result, std::vector<ParamInfo> params) {
      iface.members.push_back({id, name, kind, result, std::move(params), MemberGuard::Standard, {}, {}});
    };
    add(kProbeValue, "Value", InvokeKind::PropertyGet, VT_I4, {});
    // Value has two entries under one id, one for reading and one for writing, so InvokeMember has
    // to look at the kind as well as the id.
    add(kProbeValue, "Value", InvokeKind::PropertyPut, VT_EMPTY, {{"Value", VT_I4, false, false, false, {}}});
    add(kProbeEcho, "Echo", InvokeKind::Method, VT_VARIANT, {{"Anything", VT_VARIANT, true, false, false, {}}});
    add(kProbeFire, "Fire", InvokeKind::Method, VT_BOOL, {});
    add(kProbeChild, "Child", InvokeKind::PropertyGet, VT_DISPATCH, {});
    add(kProbeLive, "LiveProbes", InvokeKind::PropertyGet, VT_I4, {});
    add(kProbeFail, "Fail", InvokeKind::Method, VT_EMPTY, {});
    add(kProbeSwap, "Swap", InvokeKind::Method, VT_EMPTY, {{"Value", VT_I4, false, true, false, {}}});
    add(kProbeName, "Name", InvokeKind::PropertyGet, VT_BSTR, {});
    add(DISPID_NEWENUM, "_NewEnum", InvokeKind::PropertyGet, VT_DISPATCH, {});
    return iface;
  }();
  return info;
}

// The count belongs to one process. The server's child process counts its own probes, so a test
// has to read the number over the connection through LiveProbes; calling this function directly
// would count the probes made in the test process.
int& LiveProbeCount() {
  static int count = 0;
  return count;
}

// The server's test object: a value, an echo, events with a Cancel, a child
// with a stable identity, a collection of its children and a failing member.
class ProtocolProbe final : public DescribedDispatch {
 public:
  // Construction and destruction keep the count, so an object that a connection still holds shows
  // up as a number that does not go back down.
  explicit ProtocolProbe(int number) : number_(number) { ++LiveProbeCount(); }
  ~ProtocolProbe() override { --LiveProbeCount(); }
  const InterfaceInfo& Interface() const override { return ProbeInfo(); }
  ConnectionPoint* Events() override { return &events_; }

 protected:
  // Runs one member for a call that has been matched to its description. Results go out through
  // result, by-reference arguments through args, and failures through the returned code, so the
  // tests can follow each of these ways separately.
  HRESULT InvokeMember(const MemberInfo& member, BoundArguments& args, Variant& result) override {
    switch (member.id) {
      case kProbeValue:
        if (member.kind == InvokeKind::PropertyPut)
          value_ = static_cast<int>(args[0].IntValue());
        else
          result = Variant::I4(value_);
        return S_OK;
      case kProbeEcho:
        result = args[0];
        return S_OK;
      case kProbeFire: {
        // Cancel starts as false and is passed by reference. Fire has to return before it is
        // copied into the result; a sink that does not answer in time therefore leaves false as
        // the answer.
        Variant cancel = Variant::Bool(false);
        std::vector<Variant> eventArgs = {Variant::Object(Ref<Dispatch>(this)), Variant::ByRef(cancel)};
        events_.Fire(1, eventArgs);
        result = cancel;
        return S_OK;
      }
      case kProbeChild:
        // The child is made on first use and then kept, so repeated reads name the same object.
        // Its number is ten times the parent's: element 3 has child 30, whose Name reads "probe
        // 30".
        if (!child_) {
          child_ = MakeRef<ProtocolProbe>(number_ * 10);
        }
        result = Variant::Object(child_);
        return S_OK;
      case kProbeLive:
        result = Variant::I4(LiveProbeCount());
        return S_OK;
      case kProbeFail:
        return ReportError(Interface(), 5001, "Value is out of range.");
      case kProbeSwap:
        // Negates the argument and writes it back in place: 8 sent by reference comes back as -8.
        args.Set(0, Variant::I4(static_cast<std::int32_t>(-args[0].IntValue())));
        return S_OK;
      case kProbeName:
        // Number 2 alone fails here, which puts one failing getter in the middle of the collection
        // of probes 1 to 3.
        if (number_ == 2) return ReportError(Interface(), 5000, "Index out of range.");
        result = Variant::Text("probe " + std::to_string(number_));
        return S_OK;
      // Each read makes three new probes with the values 100, 200 and 300. Two walks thus give
      // equal values but different objects, and the probes live as long as the enumerator or
      // another reference holds them.
      case DISPID_NEWENUM: {
        std::vector<Variant> elements;
        for (int i = 1; i <= 3; ++i) {
          Ref<ProtocolProbe> element = MakeRef<ProtocolProbe>(i);
          element->value_ = i * 100;
          elements.push_back(Variant::Object(element));
        }
        result = Variant::Object(MakeRef<EnumVariant>(std::move(elements)));
        return S_OK;
      }
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  int number_;
  int value_ = 0;
  Ref<Dispatch> child_;
  ConnectionPoint events_{ProbeEventsInfo()};
};

// Records events; may cancel, call back into the server, or stay silent.
class ProtocolRecordingSink final : public Dispatch {
 public:
  const InterfaceInfo& Interface() const override { return ProbeEventsInfo(); }
  // The flags are applied in a fixed order: record the event, sleep, call back, fire again, and
  // write Cancel last. Since the id is recorded first, even an event whose answer comes too late
  // is counted in heard.
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments& args) override {
    heard.push_back(id);
    if (silentFor.count() > 0) std::this_thread::sleep_for(silentFor);
    if (callBack && !args.positional.empty() && args.positional[0].ObjectValue()) {
      // This call goes out while the server still waits for the answer to the event, so it works
      // only if the server serves calls during that wait.
      const InvokeResult value = CallMember(*args.positional[0].ObjectValue(), "Value", InvokeKind::PropertyGet);
      valueSeenInside = static_cast<int>(value.value.IntValue());
    }
    if (refires && !args.positional.empty() && args.positional[0].ObjectValue()) {
      // Each event fires the next from inside its handler, until the server refuses.
      const InvokeResult again = CallMember(*args.positional[0].ObjectValue(), "Fire", InvokeKind::Method);
      // Reached as the nested handlers unwind. With the limit at 16, the innermost handler's Fire
      // is refused and recorded, while the outer ones succeed and leave the refusal as it is.
      if (Failed(again.hr)) {
        refusal = again.hr;
        if (again.error) refusalText = again.error->description;
      }
    }
    // Deref reaches the variant behind the reference; assigning to the argument itself would
    // replace the reference and leave the caller's Cancel unchanged.
    if (cancels && args.positional.size() > 1) args.positional[1].Deref() = Variant::Bool(true);
    return {};
  }
  std::vector<DispId> heard;
  bool cancels = false;
  bool callBack = false;
  bool refires = false;
  // Starts at -1, a value the tests do not put into the probe, so a callback that did not happen
  // can be told from one that read a number.
  int valueSeenInside = -1;
  HRESULT refusal = S_OK;
  std::string refusalText;
  std::chrono::milliseconds silentFor{0};
};

// Gives each test its own server process and socket folder. A test that ends the server itself
// must set child_ to -1, or TearDown would signal and wait for a process id that is no longer its
// child.
class ProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes that run side by side from sharing a
    // socket path.
    folder_ = std::filesystem::temp_directory_path() / ("quel_protocol_" + std::to_string(::getpid()) + "_" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    socket_ = folder_ / "server.socket";
    // The socket listens before the fork, so a client can connect at once: the connection waits in
    // the queue until the child accepts it. Listening in the child instead would let the first
    // test call race with the server's start.
    FileDescriptor listener = ListenOnSocket(socket_);
    ASSERT_TRUE(listener.IsOpen());
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    // The child stays in this branch and leaves through _exit, so it does not go on to run the
    // test body as a second client or the exit handlers inherited from the parent.
    if (child_ == 0) {
      AutomationServer server([](const std::string& progId, Ref<Dispatch>& object) {
        if (progId != "Test.Probe") return REGDB_E_CLASSNOTREG;
        object = MakeRef<ProtocolProbe>(1);
        return S_OK;
      });
      // Must stay well below the 1500 ms that the silent sink sleeps, and well above what an
      // ordinary handler needs, or the sink tests change their meaning.
      server.SetSinkTimeout(std::chrono::milliseconds(1000));
      // Command 1 runs, 2 is not taken; 3 keeps running until the next
      // command comes.
      std::vector<std::function<void(bool)>> running;
      server.SetCommandRunner([&running](std::int32_t command, std::function<void(bool)> answer) {
        if (command == 3) {
          // Keeping the answer function instead of calling it leaves the client waiting while the
          // server goes on serving. The held commands are shared by all connections, so another
          // client's command can end them.
          running.push_back(std::move(answer));
          return;
        }
        // Held commands are answered before the new one. When client A runs 3 and later 2, it is
        // sent the late success for 3 first and then the refusal for 2.
        for (const auto& waiting : running) waiting(true);
        running.clear();
        answer(command == 1);
      });
      ServeAutomationLoop(server, listener.Get(), [] { return true; });
      ::_exit(0);
    }
  }
  void TearDown() override {
    // Skipped when the fork failed or the test has already collected the child. Waiting after the
    // kill leaves no zombie process behind.
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  // Failures are recorded without stopping the test, because a function that returns a value
  // cannot use the fatal assertions. The caller has to check the probe itself before it relies on
  // it.
  std::shared_ptr<AutomationConnection> ConnectProbe(Ref<Dispatch>& probe) {
    std::shared_ptr<AutomationConnection> connection = AutomationConnection::Connect(socket_);
    EXPECT_TRUE(connection);
    if (connection) {
      EXPECT_EQ(connection->CreateObject("Test.Probe", probe), S_OK);
    }
    return connection;
  }
  int LiveProbes(Dispatch& probe) {
    return static_cast<int>(CallMember(probe, "LiveProbes", InvokeKind::PropertyGet).value.IntValue());
  }

  std::filesystem::path folder_;
  std::filesystem::path socket_;
  pid_t child_ = -1;
};

TEST_F(ProtocolTest, CallsCarryTypesReferencesAndErrors) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  ASSERT_TRUE(probe);
  // Shows that the calls really cross a process border and are not served within the test.
  EXPECT_NE(connection->ServerProcess(), static_cast<std::uint32_t>(::getpid()));
  Ref<Dispatch> missing;
  EXPECT_EQ(connection->CreateObject("No.Such.Class", missing), REGDB_E_CLASSNOTREG);

  // Two conversions in one call: the member is found although its name is written in lower case,
  // and the text "5" becomes the number 5 that the parameter asks for. The text "x" below has no
  // number, so the error names argument 0.
  EXPECT_EQ(CallMember(*probe, "value", InvokeKind::PropertyPut, {Variant::Text("5")}).hr, S_OK);
  EXPECT_EQ(CallMember(*probe, "Value", InvokeKind::PropertyGet).value, Variant::I4(5));
  const InvokeResult mismatch = CallMember(*probe, "Value", InvokeKind::PropertyPut, {Variant::Text("x")});
  EXPECT_EQ(mismatch.hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(mismatch.argumentIndex, 0);

  SafeArray matrix;
  matrix.elementType = VT_VARIANT;
  // One dimension of two elements whose index starts at 1. Its mixed elements, with one letter
  // outside ASCII, have to survive the nested encoding.
  matrix.bounds = {{2, 1}};
  matrix.elements = {Variant::I2(-3), Variant::Text("ü")};
  for (const Variant& value : {Variant::I2(2), Variant::R4(1.5f), Variant::Currency(-12345), Variant::Date(45000.25),
                               Variant::Text("Grüße"), Variant::Bool(true), Variant::Null(), Variant(),
                               Variant::Error(DISP_E_PARAMNOTFOUND), Variant::Array(matrix)}) {
    const InvokeResult echoed = CallMember(*probe, "Echo", InvokeKind::Method, {value});
    // The error value is left out of the comparison: DISP_E_PARAMNOTFOUND is the usual mark for an
    // omitted argument, so it need not come back as a value of its own.
    EXPECT_TRUE(echoed.value == value || value.Type() == VT_ERROR) << VarTypeName(value.Type());
  }
  Variant swapped = Variant::I4(8);
  EXPECT_EQ(CallMember(*probe, "Swap", InvokeKind::Method, {Variant::ByRef(swapped)}).hr, S_OK);
  EXPECT_EQ(swapped, Variant::I4(-8));

  const InvokeResult failed = CallMember(*probe, "Fail", InvokeKind::Method);
  EXPECT_EQ(failed.hr, MakeInterfaceError(5001));
  ASSERT_TRUE(failed.error);
  // The probe reports just the sentence; the prefix is added on the way, and the source is the
  // versioned name from the interface's description, not the name the object was created by.
  EXPECT_EQ(failed.error->description, "Error - Value is out of range.");
  EXPECT_EQ(failed.error->source, "Test.Probe.1");
  EXPECT_EQ(failed.error->iid, ProbeInfo().iid);
}

// Counts probes in the server around reads of Child and of the collection. The child adds one and
// stays, because its parent keeps it, while the three elements must be gone once the rows have
// been read.
TEST_F(ProtocolTest, HandlesAreStablePerObjectAndReleasedWithTheLastReference) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  const int before = LiveProbes(*probe);
  Ref<Dispatch> first = CallMember(*probe, "Child", InvokeKind::PropertyGet).value.ObjectRef();
  Ref<Dispatch> second = CallMember(*probe, "Child", InvokeKind::PropertyGet).value.ObjectRef();
  EXPECT_EQ(first.Get(), second.Get()) << "the same object comes back as the same proxy";
  EXPECT_EQ(LiveProbes(*probe), before + 1);
  // The enumerator and its elements live only while referenced.
  std::vector<std::vector<Variant>> rows;
  // The cast to RemoteObject holds because the probe came from a connection. Just Value is asked
  // for, so the elements make no children that would blur the count.
  EXPECT_EQ(connection->ReadProperties(static_cast<RemoteObject&>(*probe).Handle(), {"Value"}, rows), S_OK);
  EXPECT_EQ(LiveProbes(*probe), before + 1);
}

// A handle carries the number of its object's interface, so two probes share a number and the
// enumerator has another. Comparing the addresses of the descriptions, not just their names, shows
// that the child reuses the one already held.
TEST_F(ProtocolTest, EachInterfaceIsDescribedOncePerConnection) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  Ref<Dispatch> child = CallMember(*probe, "Child", InvokeKind::PropertyGet).value.ObjectRef();
  Ref<Dispatch> walker = CallMember(*probe, "_NewEnum", InvokeKind::PropertyGet).value.ObjectRef();
  const auto number = [](const Ref<Dispatch>& object) {
    return HandleTypeNumber(static_cast<RemoteObject&>(*object).Handle());
  };
  EXPECT_NE(number(probe), 0u);
  EXPECT_EQ(number(child), number(probe));
  EXPECT_NE(number(walker), number(probe));
  EXPECT_EQ(probe->Interface().name, "_Probe");
  EXPECT_EQ(&child->Interface(), &probe->Interface()) << "the child's type information came from the first read";
  EXPECT_EQ(static_cast<RemoteObject&>(*child).EventInterface().name, "_ProbeEvents");
  EXPECT_NE(&walker->Interface(), &probe->Interface());
}

TEST_F(ProtocolTest, ReadPropertiesEqualsSingleGetsAndKeepsEachCellsResult) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  std::vector<std::vector<Variant>> rows;
  // One request walks the collection and reads three columns for each element. The path
  // "Child.Name" goes through each element's child, so row 0 gives "probe 10" and row 2 gives
  // "probe 30".
  ASSERT_EQ(connection->ReadProperties(static_cast<RemoteObject&>(*probe).Handle(), {"Value", "Name", "Child.Name"},
                                       rows),
            S_OK);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], Variant::I4(100));
  EXPECT_EQ(rows[0][1], Variant::Text("probe 1"));
  EXPECT_EQ(rows[0][2], Variant::Text("probe 10"));
  EXPECT_EQ(rows[1][1], Variant::Error(MakeInterfaceError(5000))) << "the failing getter gives its own cell";
  EXPECT_EQ(rows[1][0], Variant::I4(200)) << "and the others still read";
  EXPECT_EQ(rows[2][2], Variant::Text("probe 30"));
  // The same values as single calls would give.
  std::vector<Variant> elements;
  const Ref<Dispatch> walker = CallMember(*probe, "_NewEnum", InvokeKind::PropertyGet).value.ObjectRef();
  // Ten are asked for and three exist, so the call hands over the three and answers S_FALSE for a
  // short batch.
  ASSERT_EQ(connection->EnumNext(static_cast<RemoteObject&>(*walker).Handle(), 10, elements), S_FALSE);
  ASSERT_EQ(elements.size(), 3u);
  // The walk has made new elements, so this compares values and not identity: the third element
  // gives 300 both ways.
  EXPECT_EQ(CallMember(*elements[2].ObjectValue(), "Value", InvokeKind::PropertyGet).value, rows[2][0]);
}

TEST_F(ProtocolTest, EventsReachSinksWhichMayCancelAndCallBack) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  CallMember(*probe, "Value", InvokeKind::PropertyPut, {Variant::I4(42)});
  Ref<ProtocolRecordingSink> sink = MakeRef<ProtocolRecordingSink>();
  sink->cancels = true;
  sink->callBack = true;
  std::uint32_t sinkId = 0;
  const std::uint64_t handle = static_cast<RemoteObject&>(*probe).Handle();
  ASSERT_EQ(connection->Advise(handle, sink, {1}, sinkId), S_OK);
  // True can come only from the sink: the probe starts Cancel as false, and after Unadvise the
  // same call gives false again.
  EXPECT_EQ(CallMember(*probe, "Fire", InvokeKind::Method).value, Variant::Bool(true));
  EXPECT_EQ(sink->heard, std::vector<DispId>{1});
  EXPECT_EQ(sink->valueSeenInside, 42) << "the sink called back while the event waited";
  EXPECT_EQ(connection->Unadvise(handle, sinkId), S_OK);
  EXPECT_EQ(CallMember(*probe, "Fire", InvokeKind::Method).value, Variant::Bool(false));
  EXPECT_EQ(sink->heard.size(), 1u);
  // The id is spent after the first Unadvise, so a second one is answered with an error and not
  // taken as success.
  EXPECT_EQ(connection->Unadvise(handle, sinkId), CONNECT_E_NOCONNECTION);
}

TEST_F(ProtocolTest, CallsFromInsideEventsNestToALimitWithAClearError) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  Ref<ProtocolRecordingSink> sink = MakeRef<ProtocolRecordingSink>();
  sink->refires = true;
  std::uint32_t sinkId = 0;
  ASSERT_EQ(connection->Advise(static_cast<RemoteObject&>(*probe).Handle(), sink, {1}, sinkId), S_OK);
  EXPECT_EQ(CallMember(*probe, "Fire", InvokeKind::Method).hr, S_OK);
  // Each handler fires the next event before it returns, so the 16 events are all open at once.
  // The 16th handler's Fire is refused before another event goes out.
  EXPECT_EQ(sink->heard.size(), 16u);
  EXPECT_EQ(sink->refusal, RPC_E_CALL_REJECTED);
  EXPECT_EQ(sink->refusalText, "The call was refused: event handlers' calls are nested 16 events deep.");
  sink->refires = false;
  EXPECT_EQ(CallMember(*probe, "Fire", InvokeKind::Method).hr, S_OK) << "the connection goes on";
  // One more event and no nesting: 16 and 1 make 17, which shows that the depth has gone back to
  // zero after the handlers returned.
  EXPECT_EQ(sink->heard.size(), 17u);
}

TEST_F(ProtocolTest, ASilentSinkIsDroppedAfterTheTimeoutWithCancelUnchanged) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  Ref<ProtocolRecordingSink> sink = MakeRef<ProtocolRecordingSink>();
  sink->cancels = true;
  // Longer than the server's 1000 ms. The sink does set Cancel once it wakes, but by then the
  // server has given up on it, so Fire still returns false.
  sink->silentFor = std::chrono::milliseconds(1500);
  std::uint32_t sinkId = 0;
  // The empty list of ids does not shut events out: the sink still hears event 1.
  ASSERT_EQ(connection->Advise(static_cast<RemoteObject&>(*probe).Handle(), sink, {}, sinkId), S_OK);
  EXPECT_EQ(CallMember(*probe, "Fire", InvokeKind::Method).value, Variant::Bool(false));
  EXPECT_EQ(CallMember(*probe, "Fire", InvokeKind::Method).value, Variant::Bool(false));
  EXPECT_EQ(sink->heard.size(), 1u) << "the dropped sink hears no more events";
}

TEST_F(ProtocolTest, ADeadServerIsReportedAsDisconnected) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  ::kill(child_, SIGKILL);
  ::waitpid(child_, nullptr, 0);
  // Tells TearDown that the child has been collected. The wait above makes sure the process is
  // gone before the next call is tried.
  child_ = -1;
  EXPECT_EQ(CallMember(*probe, "Value", InvokeKind::PropertyGet).hr, RPC_E_DISCONNECTED);
}

// Raw bytes on a connection of its own; the answer is read back.
std::string SendRawForProtocolTest(const std::filesystem::path& socket, const std::string& bytes) {
  FileDescriptor fd = ConnectToSocket(socket);
  if (!fd.IsOpen()) return "no connection";
  SendAll(fd.Get(), bytes);
  std::string answer;
  while (ReadAvailable(fd.Get(), answer, std::chrono::milliseconds(300)) == ReadOutcome::Data) {
  }
  return answer;
}

// The opening bytes of a client: the magic and then a Hello frame. The server's own Hello comes
// back without the magic, as 13 bytes: a 5-byte frame head and two 4-byte numbers.
std::string HelloForProtocolTest() {
  WireWriter hello;
  hello.U32(kAutomationProtocolVersion);
  hello.U32(1);
  return std::string(kAutomationMagic) + hello.Frame(MessageKind::Hello);
}

// A server that greets and then never answers: a call through it runs into
// the client's time limit.
TEST_F(ProtocolTest, ACallPastItsTimeLimitGivesTimeoutAndTheClientGoesOn) {
  const std::filesystem::path muteSocket = folder_ / "mute.socket";
  FileDescriptor listener = ListenOnSocket(muteSocket);
  ASSERT_TRUE(listener.IsOpen());
  std::thread mute([&listener] {
    FileDescriptor peer;
    // Tries for up to about five seconds, 500 times with a pause of 10 ms, since the client
    // connects only after this thread has been started.
    for (int tries = 0; tries < 500 && !peer.IsOpen(); ++tries) {
      peer = AcceptSameUser(listener.Get());
      if (!peer.IsOpen()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string heard;
    ReadAvailable(peer.Get(), heard, std::chrono::milliseconds(2000));
    WireWriter hello;
    hello.U32(kAutomationProtocolVersion);
    hello.U32(1);
    SendAll(peer.Get(), hello.Frame(MessageKind::Hello));
    // Swallows the client's requests unanswered and ends when the client closes the connection or
    // sends nothing for five seconds.
    while (ReadAvailable(peer.Get(), heard, std::chrono::milliseconds(5000)) == ReadOutcome::Data) {
    }
  });
  std::shared_ptr<AutomationConnection> connection = AutomationConnection::Connect(muteSocket);
  ASSERT_TRUE(connection);
  connection->SetCallTimeLimit(std::chrono::milliseconds(200));
  Ref<Dispatch> object;
  const auto start = std::chrono::steady_clock::now();
  // The limit is 200 ms; the bound of three seconds leaves room for a slow machine and still shows
  // that the call did not wait for the mute thread to give up.
  EXPECT_EQ(connection->CreateObject("Test.Probe", object), RPC_E_TIMEOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_TRUE(connection->IsConnected()) << "a late answer may still come; the connection stays";
  // Closing the connection ends the thread's read, so the join does not have to wait for its five
  // seconds. The thread uses the listener by reference and must end before the listener does.
  connection.reset();
  mute.join();
}

TEST_F(ProtocolTest, AMainWindowCommandIsAnsweredOnceItHasRun) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  EXPECT_EQ(connection->RunCommand(1), S_OK);
  EXPECT_EQ(connection->RunCommand(2), S_FALSE) << "not taken";
  EXPECT_EQ(RunMainWindowCommand(*probe, 1), S_OK) << "over the connection the object came from";
  // The probe made here has no connection behind it, so there is no main window to send the
  // command to.
  EXPECT_EQ(RunMainWindowCommand(*MakeRef<ProtocolProbe>(2), 1), E_NOTIMPL) << "an object of this process";

  // A command still running when the wait ends: the late answer is passed over.
  connection->SetCallTimeLimit(std::chrono::milliseconds(200));
  EXPECT_EQ(connection->RunCommand(3), RPC_E_TIMEOUT);
  connection->SetCallTimeLimit(std::chrono::milliseconds(0));
  // This command makes the server answer the held 3 with success first. Getting S_FALSE shows that
  // the client matched the answer to its own call and did not take the late S_OK.
  EXPECT_EQ(connection->RunCommand(2), S_FALSE);

  // A client that went away while its command ran gets no answer; the others go on.
  {
    std::shared_ptr<AutomationConnection> gone = AutomationConnection::Connect(socket_);
    ASSERT_TRUE(gone);
    gone->SetCallTimeLimit(std::chrono::milliseconds(100));
    EXPECT_EQ(gone->RunCommand(3), RPC_E_TIMEOUT);
  }
  // Gives the server time to notice the closed connection. The command after it then makes the
  // server answer the held command of a client that is gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(connection->RunCommand(1), S_OK);
}

// A command still running past the watch's patience asks the caller each
// patience; waiting on gets the late answer, Cancel closes the connection
// and the server goes on serving others.
TEST_F(ProtocolTest, ACallWaitingPastItsPatienceAsksWhetherToWaitOn) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  int asked = 0;
  // The callback runs inside the waiting call. At about 100 ms it just waits on; at about 200 ms a
  // second client runs command 1, which releases the held 3, so the first call ends with S_OK
  // after two questions.
  connection->SetPendingCallWatch({std::chrono::milliseconds(100), [&] {
                                     // The second time, a command of another client ends the running one.
                                     if (++asked == 2) {
                                       auto other = AutomationConnection::Connect(socket_);
                                       EXPECT_TRUE(other && other->RunCommand(1) == S_OK);
                                     }
                                     return PendingCallChoice::KeepWaiting;
                                   }});
  EXPECT_EQ(connection->RunCommand(3), S_OK);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(connection->IsConnected());
  EXPECT_EQ(connection->RunCommand(1), S_OK) << "a call answered at once asks nothing";
  EXPECT_EQ(asked, 2);

  // Setting a watch hands back the one before it, so a caller can put its own in place for a while
  // and restore the old one.
  const PendingCallWatch previous = connection->SetPendingCallWatch(
      {std::chrono::milliseconds(100), [&] { return ++asked, PendingCallChoice::Cancel; }});
  EXPECT_EQ(previous.patience, std::chrono::milliseconds(100));
  EXPECT_EQ(connection->RunCommand(3), RPC_E_CALL_CANCELED);
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(connection->IsConnected()) << "no late answer can reach a later call";
  EXPECT_EQ(CallMember(*probe, "Value", InvokeKind::PropertyGet).hr, RPC_E_DISCONNECTED);
  auto fresh = AutomationConnection::Connect(socket_);
  ASSERT_TRUE(fresh);
  // The cancelled command 3 is still held by the server, so this command first triggers an answer
  // to the closed connection and then gets its own.
  EXPECT_EQ(fresh->RunCommand(1), S_OK) << "the server serves on";
}

TEST_F(ProtocolTest, BadInputClosesThatConnectionAlone) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  EXPECT_EQ(SendRawForProtocolTest(socket_, "1234"), "") << "a hand-over is no automation connection";
  EXPECT_EQ(SendRawForProtocolTest(socket_, "QAUX....."), "");
  const std::string hello = HelloForProtocolTest();
  // The length comes first, low byte first: 01 00 00 05 is 0x05000001, or 83,886,081 bytes. The
  // server must refuse on the announcement alone, since the bytes do not follow.
  const std::string huge = std::string("\x01\x00\x00\x05\x05", 5);  // 80 MB announced
  EXPECT_EQ(SendRawForProtocolTest(socket_, hello + huge).size(), 13u) << "only the Hello answer";
  EXPECT_EQ(SendRawForProtocolTest(socket_, hello + std::string("\x01\x00\x00\x00\x63", 5)).size(), 13u);
  WireWriter create;
  create.U32(3);
  create.Text("Test.Probe");
  const std::string created = hello + create.Frame(MessageKind::CreateObject);
  // The size of the answer without the damaged call serves as the measure: if the same bytes with
  // that call added give the same size, the call got no answer.
  const std::size_t createdAnswer = SendRawForProtocolTest(socket_, created).size();
  WireWriter damaged;
  damaged.U32(7);
  // The handle can be written by hand because numbering starts afresh on a new connection:
  // interface 1 in the upper part and object 1 in the lower.
  damaged.U64((std::uint64_t{1} << kHandleTypeShift) | 1);  // the probe: the first interface, the first object
  damaged.I32(1);
  damaged.U8(2);
  damaged.U32(1);
  damaged.U16(0x0999);  // no such variant type
  EXPECT_EQ(SendRawForProtocolTest(socket_, created + damaged.Frame(MessageKind::Invoke)).size(), createdAnswer)
      << "no answer to the damaged call: the connection closed";
  WireWriter unknown;
  unknown.U32(9);
  // A well-formed call to a handle this connection did not give out. Unlike the damaged one it
  // gets an answer, with the caller's id 9 and an error code.
  unknown.U64(999);
  unknown.I32(1);
  unknown.U8(2);
  unknown.U32(0);
  unknown.U32(0);
  const std::string answer = SendRawForProtocolTest(socket_, hello + unknown.Frame(MessageKind::Invoke));
  ASSERT_GT(answer.size(), 13u + 9u);
  // Skips the 13 bytes of the Hello and the 5-byte head of the reply's frame, which leaves the
  // call id and the result code at the front.
  WireReader reply(std::string_view(answer).substr(13 + 5));
  std::uint32_t callId = 0;
  std::int32_t hr = 0;
  ASSERT_TRUE(reply.U32(callId) && reply.I32(hr));
  EXPECT_EQ(callId, 9u);
  EXPECT_EQ(hr, RPC_E_DISCONNECTED);
  // The well-behaved client was never disturbed.
  EXPECT_EQ(CallMember(*probe, "Value", InvokeKind::PropertyGet).hr, S_OK);
}

TEST_F(ProtocolTest, ADisconnectReleasesEverythingTheClientHeld) {
  Ref<Dispatch> watcher;
  auto watching = ConnectProbe(watcher);
  // Counted through a second client, which stays connected and so can see the server's total after
  // the first has gone.
  const int before = LiveProbes(*watcher);
  // A client that creates an object and goes without releasing it, as a
  // killed client goes.
  WireWriter create;
  create.U32(3);
  create.Text("Test.Probe");
  const std::string answer = SendRawForProtocolTest(socket_, HelloForProtocolTest() + create.Frame(MessageKind::CreateObject));
  EXPECT_GT(answer.size(), 13u);
  // The server notices the closed connection when its loop next wakes.
  for (int tries = 0; tries < 100 && LiveProbes(*watcher) != before; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(LiveProbes(*watcher), before);
}

// Pipelined calls: each one sees what the calls before it did, and each
// answer is its own call's, a failure in the middle included; the same over
// the connection and on an object of this process.
TEST_F(ProtocolTest, PipelinedCallsRunInOrderAndAnswerEachInTurn) {
  Ref<Dispatch> remote;
  auto connection = ConnectProbe(remote);
  ASSERT_TRUE(remote);
  for (const Ref<Dispatch>& probe : {remote, Ref<Dispatch>(MakeRef<ProtocolProbe>(1))}) {
    SCOPED_TRACE(dynamic_cast<RemoteObject*>(probe.Get()) ? "remote" : "local");
    CallPipeline pipeline(probe, 4);
    std::vector<InvokeResult> answers;
    const auto send = [&](DispId id, InvokeKind kind, std::vector<Variant> args) {
      // A full pipeline of width 4 must give up its oldest answer before it takes another call.
      // The answers are thus collected in the order of sending, although they are taken at
      // different moments.
      if (pipeline.Full()) answers.push_back(pipeline.TakeAnswer());
      CallArguments call;
      call.positional = std::move(args);
      EXPECT_EQ(pipeline.Send(id, kind, call).hr, S_OK);
    };
    for (int i = 1; i <= 6; ++i) {
      send(kProbeValue, InvokeKind::PropertyPut, {Variant::I4(i)});
      send(kProbeValue, InvokeKind::PropertyGet, {});
      if (i == 3) send(kProbeFail, InvokeKind::Method, {});
    }
    Variant kept = Variant::I4(5);
    send(kProbeSwap, InvokeKind::Method, {Variant::ByRef(kept)});
    while (pipeline.Waiting()) answers.push_back(pipeline.TakeAnswer());
    // Six rounds of a put and a get make 12; the failing call in round 3 and the final Swap make
    // 14.
    ASSERT_EQ(answers.size(), 14u);
    std::size_t at = 0;
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(answers[at++].hr, S_OK);
      EXPECT_EQ(answers[at++].value, Variant::I4(i)) << "the get saw the put sent before it";
      if (i == 3) {
        EXPECT_EQ(answers[at].hr, MakeInterfaceError(5001));
        ASSERT_TRUE(answers[at].error);
        EXPECT_EQ(answers[at++].error->description, "Error - Value is out of range.");
      }
    }
    EXPECT_EQ(answers[at].hr, S_OK);
    EXPECT_EQ(kept, Variant::I4(5)) << "a pipelined call's by-reference argument keeps its value";
    EXPECT_EQ(pipeline.TakeAnswer().hr, E_UNEXPECTED) << "nothing waits";
  }
}

// The calls travel before any answer is read: a plain call made after them
// already finds their effect, and answers left untaken are passed over.
TEST_F(ProtocolTest, PipelinedCallsGoWithoutWaitingAndUntakenAnswersArePassedOver) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  // Reads the description before the count is taken, so that a request made to fetch it cannot be
  // counted among the calls below.
  ASSERT_EQ(probe->Interface().name, "_Probe");
  const std::uint64_t before = connection->RequestCount();
  {
    CallPipeline pipeline(probe, 100);
    for (int i = 1; i <= 100; ++i) {
      CallArguments put;
      put.positional = {Variant::I4(i)};
      ASSERT_EQ(pipeline.Send(kProbeValue, InvokeKind::PropertyPut, put).hr, S_OK);
    }
    EXPECT_TRUE(pipeline.Full());
    CallArguments more;
    more.positional = {Variant::I4(0)};
    EXPECT_EQ(pipeline.Send(kProbeValue, InvokeKind::PropertyPut, more).hr, E_UNEXPECTED);
    // The plain call's answer comes behind 100 untaken ones, which the client has to set aside.
    // The value is 100 and not 0, so the refused 101st put did not reach the server.
    EXPECT_EQ(CallMember(*probe, "Value", InvokeKind::PropertyGet).value, Variant::I4(100));
    // A hundred puts and one get; the refused put made no request.
    EXPECT_EQ(connection->RequestCount(), before + 101);
    EXPECT_EQ(pipeline.TakeAnswer().hr, S_OK) << "an answer that came meanwhile was kept";
  }
  // One answer was taken and 99 were left when the pipeline ended. This call must pass over them
  // and find its own.
  EXPECT_EQ(CallMember(*probe, "Value", InvokeKind::PropertyGet).value, Variant::I4(100));
}

// Calls and answers far larger than the sockets hold: the client takes the
// server's answers while it still sends, so neither end stalls.
TEST_F(ProtocolTest, APipelineWiderThanTheSocketsHoldDoesNotStall) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  connection->SetCallTimeLimit(std::chrono::seconds(20));
  constexpr int kCalls = 2000;
  // With 2000 calls of a little over 8 KB, about 16 MB go each way. The index at the end of each
  // text shows up an answer given to the wrong call.
  const std::string text(8192, 'v');
  CallPipeline pipeline(probe, kCalls);
  for (int i = 0; i < kCalls; ++i) {
    CallArguments echo;
    echo.positional = {Variant::Text(text + std::to_string(i))};
    ASSERT_EQ(pipeline.Send(kProbeEcho, InvokeKind::Method, echo).hr, S_OK) << i;
  }
  for (int i = 0; i < kCalls; ++i) {
    const InvokeResult answer = pipeline.TakeAnswer();
    ASSERT_EQ(answer.hr, S_OK) << i;
    ASSERT_EQ(answer.value.TextValue(), text + std::to_string(i));
  }
}

// A typed caller sends through the pipeline's object; a sink still hears
// the events its pipelined calls raise.
TEST_F(ProtocolTest, ThePipelinesObjectSendsAndEventsStillReachSinks) {
  Ref<Dispatch> probe;
  auto connection = ConnectProbe(probe);
  Ref<ProtocolRecordingSink> sink = MakeRef<ProtocolRecordingSink>();
  sink->cancels = true;
  std::uint32_t sinkId = 0;
  ASSERT_EQ(connection->Advise(static_cast<RemoteObject&>(*probe).Handle(), sink, {1}, sinkId), S_OK);
  Ref<Dispatch> sender;
  {
    CallPipeline pipeline(probe, 8);
    sender = pipeline.Sender();
    // Through the sender a call returns once it has been sent, so S_OK here says nothing about
    // Cancel; the real result comes with TakeAnswer.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CallMember(*sender, "Fire", InvokeKind::Method).hr, S_OK);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pipeline.TakeAnswer().value, Variant::Bool(true)) << i;
  }
  EXPECT_EQ(sink->heard, (std::vector<DispId>{1, 1, 1}));
  // The sender can outlive its pipeline, since the test holds a reference of its own, but its
  // calls are then refused.
  EXPECT_EQ(CallMember(*sender, "Fire", InvokeKind::Method).hr, E_UNEXPECTED) << "the pipeline is gone";
}

// The server hangs up the connections it still has when it stops (the
// headless server's shut-down and its destructor).
TEST(AutomationServerShutDown, ClosingEveryConnectionHangsUpEachClient) {
  AutomationServer server([](const std::string&, Ref<Dispatch>&) { return REGDB_E_CLASSNOTREG; });
  std::vector<FileDescriptor> clients;
  for (int i = 0; i < 2; ++i) {
    int ends[2];
    // A socket pair stands in for a client and its accepted connection, so no listener or second
    // process is needed. The server takes over one end and the test keeps the other.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    clients.emplace_back(ends[0]);
    server.AddConnection(FileDescriptor(ends[1]));
  }
  ASSERT_EQ(server.ConnectionCount(), 2u);
  server.CloseAll();
  EXPECT_EQ(server.ConnectionCount(), 0u);
  for (const FileDescriptor& client : clients) {
    char byte = 0;
    // A result of 0 means that the other end has closed. If it were still open, MSG_DONTWAIT would
    // make the call return -1 at once and the test would fail instead of hanging.
    EXPECT_EQ(::recv(client.Get(), &byte, 1, MSG_DONTWAIT), 0) << "the server's end is closed";
  }
}

}  // namespace
}  // namespace quel
