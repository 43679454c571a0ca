// The stand-in against the program's own Project XML import: what the
// import makes of a file agrees task by task with what the object model
// reads, and a file the wrapper saved imports to the same plan.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/facade/msp_application.h"
#include "platform/automation/class_registry.h"
#include "tests/exchange/msp_xml/msp_xml_import_fixture.h"

namespace quel {
namespace {

constexpr DispId kMspTaskName = 188743694;
constexpr DispId kMspTaskOutlineNumber = 188743782;

// Imports a project, reads the same file through the wrapper, and compares both by UID, the one
// key that the plan and the object model share.
class MspStandinAgainstImport : public MspXmlImportRun {
 protected:
  // Each task's ID, name, original duration and predecessors, by UID.
  std::map<int, std::string> Snapshot() {
    std::map<int, std::string> tasks;
    for (int t = 0; t < Plan().GetTaskCount(); ++t) {
      const CTask& task = *Plan().GetTask(t);
      tasks[task.ExternalUnique] = task.ID + "|" + task.Description + "|" + std::to_string(task.OriginalDuration) +
                                   "|" + Predecessors(task.ID);
    }
    return tasks;
  }
  std::string TaskText(Dispatch& task, DispId id) {
    CallArguments none;
    return task.Invoke(id, InvokeKind::PropertyGet, none).value.TextValue();
  }
};

TEST_F(MspStandinAgainstImport, BothReadTheSameTasksAndASavedFileImportsTheSame) {
  const std::string original = WriteMspProjectXml(MakeSmallMspProject());
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(original, "original.xml"), 0);
  const std::map<int, std::string> before = Snapshot();
  // Tasks with the same UID would overwrite each other in the map, so the count confirms that each
  // of the six has its own entry.
  ASSERT_EQ(before.size(), 6U);

  ClassRegistry registry;
  RegisterMSProjectClass(registry);
  CBrenmoDoc document(test_.Context());
  const std::filesystem::path saved = test_.Files() / "saved.xml";
  {
    // The block closes and destroys the wrapper before the saved file is read back.
    CMSPAutomation wrapper;
    wrapper.SetClassRegistry(&registry);
    wrapper.SetErrorLogFolder(test_.Files());
    ASSERT_EQ(wrapper.CreateInstance(&document, 1, 0), 1);
    // Opens the file that the import above read, under the name passed to it.
    ASSERT_EQ(wrapper.OpenFile((test_.Files() / "original.xml").string(), 1, 0), 1);
    CallArguments none;
    Ref<Dispatch> tasks = wrapper.GetProject()->Invoke(1, InvokeKind::PropertyGet, none).value.ObjectRef();
    for (int t = 0; t < Plan().GetTaskCount(); ++t) {
      const CTask& planned = *Plan().GetTask(t);
      CallArguments uid;
      uid.positional = {Variant::I4(planned.ExternalUnique)};
      Ref<Dispatch> task = tasks->Invoke(65521, InvokeKind::PropertyGet, uid).value.ObjectRef();
      ASSERT_TRUE(task) << planned.ExternalUnique;
      EXPECT_EQ(TaskText(*task, kMspTaskName), planned.Description);
      EXPECT_FALSE(TaskText(*task, kMspTaskOutlineNumber).empty());
      // Both sides are yes-or-no values: the duration must be positive for UID 12 and not for the
      // others.
      EXPECT_EQ(wrapper.GetPjFieldDur(*task, planned.Description, 188743783) > 0, planned.ExternalUnique == 12)
          << "Duration1 only where the file has it";
      // Writing each task's UID as a number makes the saved file carry real changes, so the second
      // import tests more than an untouched copy.
      EXPECT_EQ(wrapper.SetPjFieldNum(*task, planned.Description, 188743986, planned.ExternalUnique), 1);
    }
    ASSERT_EQ(wrapper.SaveFile(saved.string(), 0), 1);
    EXPECT_TRUE(wrapper.Errors()->Lines().empty());
    wrapper.CloseFile(0);
  }
  std::ifstream in(saved, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string written = bytes.str();
  // Each import uses up its scripted answer, so the second one needs its own.
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(written, "reimported.xml"), 0);
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace quel
