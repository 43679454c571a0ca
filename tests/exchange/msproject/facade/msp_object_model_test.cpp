// The stand-in's object model as a client reaches it: "MSProject.Application"
// from the class registry, late-bound calls by dispatch id, Project XML
// files opened, read, changed and saved.
#include <gtest/gtest.h>

#include <fstream>

#include "exchange/msproject/facade/msp_application.h"
#include "platform/automation/class_registry.h"
#include "tests/exchange/msp_xml/msp_xml_generator.h"
#include "tests/support/program_output.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Drives the object model by dispatch id, from the application to its project and on to tasks and
// resources. MspCall hands back the raw result, while MspGet and MspMethod also expect success and
// unwrap the value; calls that are meant to fail go through MspCall. The fixture registers the
// class, creates one application and writes the Project XML files it opens into its own folder. A
// file has to be open before Project() or TaskOfUid() can answer. Saved files are read back with
// Python, apart from the program's own reader.
InvokeResult MspCall(Dispatch& object, DispId id, InvokeKind kind, std::vector<Variant> args = {}) {
  CallArguments call;
  call.positional = std::move(args);
  return object.Invoke(id, kind, call);
}
// A failed call is recorded with its id and error text, but the test goes on with whatever value
// came back, because EXPECT does not stop it.
Variant MspGet(Dispatch& object, DispId id, std::vector<Variant> args = {}) {
  InvokeResult r = MspCall(object, id, InvokeKind::PropertyGet, std::move(args));
  EXPECT_TRUE(Succeeded(r.hr)) << id << (r.error ? " " + r.error->description : std::string());
  return r.value;
}
Ref<Dispatch> MspGetObject(Dispatch& object, DispId id, std::vector<Variant> args = {}) {
  return MspGet(object, id, std::move(args)).ObjectRef();
}
Variant MspMethod(Dispatch& object, DispId id, std::vector<Variant> args = {}) {
  InvokeResult r = MspCall(object, id, InvokeKind::Method, std::move(args));
  EXPECT_TRUE(Succeeded(r.hr)) << id << (r.error ? " " + r.error->description : std::string());
  return r.value;
}

// A file written from the element reference: a 7.5-hour day, the week from
// Sunday, an elapsed remaining duration, a blank row and the three resource
// types.
constexpr const char* kReferenceFile = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Project xmlns="http://schemas.microsoft.com/project"><SaveVersion>12</SaveVersion><Name>Site.xml</Name><WeekStartDay>0</WeekStartDay><MinutesPerDay>450</MinutesPerDay><Tasks><Task><UID>0</UID><ID>0</ID><Name>Site</Name></Task><Task><UID>12</UID><ID>1</ID><Name>Dig</Name><DurationFormat>7</DurationFormat><RemainingDuration>PT37H30M0S</RemainingDuration></Task><Task><UID>13</UID><ID>2</ID><IsNull>1</IsNull></Task><Task><UID>14</UID><ID>3</ID><Name>Cure</Name><DurationFormat>8</DurationFormat><RemainingDuration>PT96H0M0S</RemainingDuration></Task><Task><UID>15</UID><ID>4</ID><Name>Pour</Name><PredecessorLink><PredecessorUID>12</PredecessorUID><Type>1</Type><LinkLag>9000</LinkLag><LagFormat>7</LagFormat></PredecessorLink><PredecessorLink><PredecessorUID>14</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag></PredecessorLink></Task></Tasks><Resources><Resource><UID>1</UID><ID>1</ID><Name>Crew</Name><Type>1</Type></Resource><Resource><UID>2</UID><ID>2</ID><Name>Sand</Name><Type>0</Type></Resource><Resource><UID>3</UID><ID>3</ID><Name>Fee</Name><Type>2</Type></Resource></Resources></Project>
)";

class MspObjectModel : public ::testing::Test {
 protected:
  // The class has to be registered before the registry can create it by name.
  MspObjectModel() {
    RegisterMSProjectClass(registry);
    EXPECT_TRUE(Succeeded(registry.CreateInProcess("MSProject.Application", application)));
  }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = folder.path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // The answer is the method's own boolean. A refused file must still be a successful call that
  // returns false, or MspMethod would record a failure.
  bool Open(const fs::path& file) {
    return MspMethod(*application, 102, {Variant::Text(file.string())}).BoolValue();
  }
  Ref<Dispatch> Project() { return MspGetObject(*application, 5002); }
  // Member 65521 of the task collection looks up by UID, whereas member 0 takes a row. In the
  // reference file Pour is UID 15 but row 4.
  Ref<Dispatch> TaskOfUid(long uid) {
    return MspGetObject(*MspGetObject(*Project(), 1), 65521, {Variant::I4(static_cast<std::int32_t>(uid))});
  }

  // Members are destroyed in reverse order: the application reference goes first, then the
  // registry, then the folder.
  TempDir folder;
  ClassRegistry registry;
  Ref<Dispatch> application;
};

TEST_F(MspObjectModel, CustomFieldsReadWrittenAndSaved) {
  MspGeneratedProject generated;
  generated.tasks = {{.uid = 2, .id = 1, .name = "A", .outlineNumber = "1",
                      .attributes = {{"188743731", "alpha"}, {"188743783", "PT16H0M0S"}}}};
  ASSERT_TRUE(Open(Write("plan.xml", WriteMspProjectXml(generated))));
  Ref<Dispatch> task = TaskOfUid(2);
  EXPECT_EQ(MspGet(*task, 188743731).TextValue(), "alpha");
  // PT16H0M0S is 16 * 60 = 960 minutes, given as a whole number rather than as the file's text.
  EXPECT_EQ(MspGet(*task, 188743783), Variant::I4(960));
  // The same 960 minutes as text are 2 days, so a day of this generated file has 480 minutes.
  EXPECT_EQ(MspMethod(*task, 188743909, {Variant::I4(188743783)}).TextValue(), "2 days");
  // The task came without this field, so the put has to add a new custom field value; the saved
  // file is searched for it below.
  ASSERT_TRUE(Succeeded(MspCall(*task, 188743986, InvokeKind::PropertyPut, {Variant::R8(42.5)}).hr));
  EXPECT_EQ(MspGet(*task, 188743986), Variant::R8(42.5));
  const fs::path saved = folder.path() / "saved.xml";
  ASSERT_TRUE(MspMethod(*application, 107, {Variant::Text(saved.string())}).BoolValue());
  // Saving under another name moves the open project to that path.
  EXPECT_EQ(MspGet(*Project(), 42).TextValue(), saved.string());
  const auto value = ProgramOutput(
      "python3", {"-c",
                  "import sys, xml.etree.ElementTree as E\n"
                  "n = {'p': 'http://schemas.microsoft.com/project'}\n"
                  "t = E.parse(sys.argv[1]).getroot().find(\"p:Tasks/p:Task[p:UID='2']\", n)\n"
                  "print(t.find(\"p:ExtendedAttribute[p:FieldID='188743986']/p:Value\", n).text)",
                  saved.string()});
  // Without Python only the check of the saved file is skipped; the expectations above have
  // already run.
  if (!value) GTEST_SKIP() << "python3 is not installed";
  EXPECT_EQ(*value, "42.5\n");
}

TEST_F(MspObjectModel, ValuesAndTextsAsTheReadersParseThem) {
  ASSERT_TRUE(Open(Write("Site.xml", kReferenceFile)));
  Ref<Dispatch> project = Project();
  // The file counts weekdays from 0 and the object model from 1, so WeekStartDay 0 reads as 1.
  EXPECT_EQ(MspGet(*project, 5126), Variant::I4(1)) << "Sunday";
  // MinutesPerDay 450 / 60 gives 7.5 hours.
  EXPECT_EQ(MspGet(*project, 5117), Variant::R8(7.5));
  // PT37H30M0S is 2250 minutes, and 2250 / 450 is 5 of the file's days.
  EXPECT_EQ(MspMethod(*TaskOfUid(12), 188743909, {Variant::I4(188743711)}).TextValue(), "5 days");
  // DurationFormat 8 marks an elapsed duration, which counts 24-hour days whatever the working
  // day: 96 / 24 = 4.
  EXPECT_EQ(MspMethod(*TaskOfUid(14), 188743909, {Variant::I4(188743711)}).TextValue(), "4 edays");
  // LinkLag is in tenths of a minute: 9000 is 900 minutes, or 2 days of 450. The second link is
  // also finish-to-start, but without a lag its type is left out and only the UID remains.
  EXPECT_EQ(MspGet(*TaskOfUid(15), 188743775).TextValue(), "12FS+2 days,14");
  EXPECT_EQ(MspMethod(*application, 5067, {Variant::I4(188743970)}).TextValue(), "Start10");
  EXPECT_EQ(MspMethod(*application, 5067, {Variant::I4(188743690)}).TextValue(), "Remaining Cost");
  Ref<Dispatch> tasks = MspGetObject(*project, 1);
  EXPECT_EQ(MspGet(*tasks, 1), Variant::I4(4)) << "the project's own summary task is no row";
  // The blank row still counts and has the object type, but holds a null object. A client walking
  // the rows has to test each item before using it.
  EXPECT_EQ(MspGet(*tasks, 0, {Variant::I4(2)}).BaseType(), VT_DISPATCH);
  EXPECT_EQ(MspGet(*tasks, 0, {Variant::I4(2)}).ObjectValue(), nullptr) << "a blank row is an empty item";
  Ref<Dispatch> resources = MspGetObject(*project, 2);
  // Work and material swap numbers between file and object model: Crew has Type 1 in the file and
  // reads 0, Sand has 0 and reads 1. The cost type is 2 in both.
  for (const auto& [row, type] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}})
    EXPECT_EQ(MspGet(*MspGetObject(*resources, 0, {Variant::I4(row)}), 205521196), Variant::I4(type)) << row;
}

// DurationFormat (5026) writes minutes as a duration text; SetField reads
// such a text back into a task's own durations.
TEST_F(MspObjectModel, DurationTextsOfTheApplicationAreWhatSetFieldReads) {
  ASSERT_TRUE(Open(Write("Site.xml", kReferenceFile)));
  constexpr std::int32_t kRemaining = 188743711;
  constexpr std::int32_t kDuration = 188743713;
  struct Case {
    double minutes;
    std::int32_t format;
    const char* text;
  };
  // The file's day is 7.5 hours.
  for (const Case& c : {Case{450, 7, "1 day"}, Case{900, 7, "2 days"}, Case{675, 7, "1.5 days"}, Case{600, 5, "10 hrs"},
                        Case{60, 5, "1 hr"}, Case{45, 3, "45 mins"}, Case{1, 3, "1 min"}}) {
    // Format 7 divides by the file's day, so 675 / 450 gives 1.5 days; format 5 divides by 60, so
    // 600 gives 10 hrs. One unit exactly takes the singular.
    EXPECT_EQ(MspMethod(*application, 5026, {Variant::R8(c.minutes), Variant::I4(c.format)}).TextValue(), c.text);
    Ref<Dispatch> dig = TaskOfUid(12);
    ASSERT_TRUE(Succeeded(MspCall(*dig, 188743910, InvokeKind::Method,
                                  {Variant::I4(kRemaining), Variant::Text(c.text)}).hr)) << c.text;
    EXPECT_EQ(MspGet(*dig, kRemaining), Variant::I4(static_cast<std::int32_t>(c.minutes))) << c.text;
    // Setting the remaining duration moves the whole duration with it, although the file gave Dig
    // no Duration element.
    EXPECT_EQ(MspGet(*dig, kDuration), Variant::I4(static_cast<std::int32_t>(c.minutes))) << "kept in step: " << c.text;
  }
  // Without a format the project's default unit (days) is taken.
  EXPECT_EQ(MspMethod(*application, 5026, {Variant::I4(900)}).TextValue(), "2 days");

  // Texts that are no duration of the task leave it as it was.
  Ref<Dispatch> dig = TaskOfUid(12);
  Ref<Dispatch> cure = TaskOfUid(14);
  // The unit has to suit the task: an elapsed text is refused for Dig, which has working time, and
  // a working text for Cure, which is elapsed. Negative, empty and unreadable texts are refused
  // too.
  for (const auto& [task, text] : {std::pair{dig, "soon"}, std::pair{dig, "-1 day"}, std::pair{dig, "2 edays"},
                                   std::pair{dig, ""}, std::pair{cure, "2 days"}}) {
    // Read afresh for each text, since Dig still holds the 1 minute left by the last case above.
    const Variant before = MspGet(*task, kRemaining);
    EXPECT_TRUE(Failed(MspCall(*task, 188743910, InvokeKind::Method, {Variant::I4(kRemaining), Variant::Text(text)}).hr))
        << text;
    EXPECT_EQ(MspGet(*task, kRemaining), before) << text;
  }
  // An elapsed task takes an elapsed text: 2 edays are 2880 minutes.
  ASSERT_TRUE(Succeeded(MspCall(*cure, 188743910, InvokeKind::Method, {Variant::I4(kRemaining), Variant::Text("2 edays")}).hr));
  EXPECT_EQ(MspGet(*cure, kRemaining), Variant::I4(2880));
  EXPECT_EQ(MspMethod(*cure, 188743909, {Variant::I4(kRemaining)}).TextValue(), "2 edays");

  ASSERT_TRUE(Succeeded(MspCall(*dig, 188743910, InvokeKind::Method, {Variant::I4(kRemaining), Variant::Text("3 hrs")}).hr));
  const fs::path saved = folder.path() / "saved.xml";
  ASSERT_TRUE(MspMethod(*application, 107, {Variant::Text(saved.string())}).BoolValue());
  const auto value = ProgramOutput(
      "python3", {"-c",
                  "import sys, xml.etree.ElementTree as E\n"
                  "n = {'p': 'http://schemas.microsoft.com/project'}\n"
                  "t = E.parse(sys.argv[1]).getroot().find(\"p:Tasks/p:Task[p:UID='12']\", n)\n"
                  "print(t.find('p:RemainingDuration', n).text, t.find('p:Duration', n).text)",
                  saved.string()});
  if (!value) GTEST_SKIP() << "python3 is not installed";
  // Both elements are written, as 3 hrs sets the two durations together. A missing element would
  // stop the script or change the line.
  EXPECT_EQ(*value, "PT3H0M0S PT3H0M0S\n");
}

TEST_F(MspObjectModel, OnlyProjectXmlFilesOpen) {
  std::string cut = kReferenceFile;
  // Half of the text ends inside the document, so its elements are never closed.
  cut.resize(cut.size() / 2);
  for (const fs::path& file : {Write("Site.mpp", "binary"), Write("cut.xml", cut),
                               Write("other.xml", "<Project xmlns=\"urn:other\"/>"), folder.path() / "missing.xml"}) {
    EXPECT_FALSE(Open(file)) << file;
  }
  // None of the refused files may leave a project behind in the collection.
  EXPECT_EQ(MspGet(*MspGetObject(*application, 5000), 1), Variant::I4(0)) << "nothing is open";
  const InvokeResult none = MspCall(*application, 5002, InvokeKind::PropertyGet);
  EXPECT_TRUE(Failed(none.hr));
}

TEST_F(MspObjectModel, AClosedProjectsObjectsRaiseAnError) {
  ASSERT_TRUE(Open(Write("Site.xml", kReferenceFile)));
  // The reference is taken before the close and outlives it, so the object still exists when it is
  // called below.
  Ref<Dispatch> task = TaskOfUid(12);
  ASSERT_TRUE(MspMethod(*application, 103, {Variant::I4(0)}).BoolValue());
  const InvokeResult after = MspCall(*task, 188743694, InvokeKind::PropertyGet);
  EXPECT_TRUE(Failed(after.hr));
  // Asserted, because the next lines dereference the optional.
  ASSERT_TRUE(after.error.has_value());
  EXPECT_EQ(after.error->source, "MSProject");
  EXPECT_FALSE(after.error->description.empty());
}

TEST_F(MspObjectModel, ARunningApplicationIsWhatAnotherCreationGetsUntilItQuits) {
  Ref<Dispatch> second;
  ASSERT_TRUE(Succeeded(registry.CreateInProcess("MSProject.Application", second)));
  // The same object, not an equal one: creation hands out the application already running.
  EXPECT_EQ(second.Get(), application.Get());
  EXPECT_EQ(GetActiveMSProject().Get(), application.Get());
  MspMethod(*application, 114, {Variant::I4(0)});
  EXPECT_EQ(GetActiveMSProject().Get(), nullptr);
  // The fixture's reference keeps the object alive after it quits, so the call reaches it and must
  // come back as an error.
  EXPECT_TRUE(Failed(MspCall(*application, 5020, InvokeKind::PropertyGet).hr)) << "a quit application answers no more";
  Ref<Dispatch> third;
  ASSERT_TRUE(Succeeded(registry.CreateInProcess("MSProject.Application", third)));
  // The old application is still referenced, so its address cannot have been reused and the
  // comparison proves a new object.
  EXPECT_NE(third.Get(), application.Get());
}

TEST(MspVersion, TwelveUnlessTheEnvironmentSaysOtherwise) {
  ClassRegistry registry;
  RegisterMSProjectClass(registry);
  {
    // This reference ends with the inner block. If it were still held, the creation below could be
    // given this same application instead of a new one.
    Ref<Dispatch> application;
    ASSERT_TRUE(Succeeded(registry.CreateInProcess("MSProject.Application", application)));
    EXPECT_EQ(MspGet(*application, 5020).TextValue(), "12.0");
  }
  // Set after the class was registered, so the version cannot be fixed at registration.
  ScopedEnvironmentVariable version("QUEL_MSP_VERSION", "9.0");
  Ref<Dispatch> older;
  ASSERT_TRUE(Succeeded(registry.CreateInProcess("MSProject.Application", older)));
  EXPECT_EQ(MspGet(*older, 5020).TextValue(), "9.0");
}

}  // namespace
}  // namespace quel
