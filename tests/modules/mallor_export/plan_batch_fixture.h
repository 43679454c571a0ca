/*
 * Builds a small plan through calls by name on the application's objects and turns it into the
 * lines of a batch file. SetUp keeps the plan and its Information object side by side, and a test
 * that moves to another plan must replace both. Export analyses the plan, writes it through the
 * base fixture's writer_ and returns the lines read back, which Starting then narrows by prefix. A
 * separate function writes a small shell script for tests that need a batch program to launch.
 */
#pragma once
// A new plan of the headless program, its tasks, links and calendars built
// in code, and a batch writer on a file of the test's own folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/mallor_export/plan_batch_content.h"
#include "tests/modules/mallor_export/batch_file_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace quel::mallor::testing {

// A stand-in batch program in `folder`: it writes its arguments, one a
// line, and the batch file's first line to `folder`/args, then takes
// `seconds` before it ends.
inline std::filesystem::path WriteStandInBatchProgram(const std::filesystem::path& folder, double seconds = 0) {
  const auto script = folder / "trvbatch";
  const std::string args = (folder / "args").string();
  // The quoted "$@" keeps an argument with spaces on one line. The first redirection starts the
  // args file afresh and the second appends the first line of the file named by the second
  // argument, so two arguments give three lines.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << args << "\"\nhead -1 \"$2\" >> \"" << args
                        << "\"\nsleep " << seconds << "\n";
  // The script needs the execute permission to be launched as a program.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

// Monday 2 April 2007.
inline const double kPlanStart = BatchTestDate(2007, 4, 2);

class PlanBatchTest : public BatchFileTest {
 protected:
  void SetUp() override {
    BatchFileTest::SetUp();
    host_.EventHub().SetStartupComplete(true);
    moduleHost_.prompt = &prompt_;
    // The module host is reached through a global pointer to this fixture's member, so TearDown
    // has to clear it before the member goes away.
    SetModuleHost(&moduleHost_);
    app_ = CCOMApplication::Create(host_);
    plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
    information_ = GetObjectValue(*plan_, "Information");
    PutValue(*information_, "StartDate", {Variant::Date(kPlanStart)});
  }
  void TearDown() override {
    // Lets go of the objects in the reverse of the order in which SetUp got them, while the host
    // they were created from still exists.
    information_ = Ref<Dispatch>();
    plan_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    SetModuleHost(nullptr);
    BatchFileTest::TearDown();
  }
  // The remaining duration is set only for type 0; for any other type the value passed in is
  // ignored.
  Ref<Dispatch> AddTask(const std::string& id, std::int32_t remaining, std::int32_t type = 0) {
    const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan_, "Tasks"), "Add").ObjectValue());
    PutValue(*task, "ID", {Variant::Text(id)});
    if (type != 0) PutValue(*task, "TaskType", {Variant::I4(type)});
    if (type == 0) PutValue(*task, "RemainingDuration", {Variant::I4(remaining)});
    return task;
  }
  void Link(Dispatch& from, const std::string& to, int type) {
    CallMethod(*GetObjectValue(*GetObjectValue(from, "Links"), "Succeeding"), "Add",
               {Variant::Text(to), Variant::I4(type), Variant::I4(0), Variant::I4(0), Variant::I4(0)});
  }
  Ref<Dispatch> FirstCalendar() {
    return Ref<Dispatch>(CallMethod(*GetObjectValue(*plan_, "Calendars"), "Item", {Variant::I4(1)}).ObjectValue());
  }
  // A day off is a date whose working time is set to zero.
  void DayOff(Dispatch& calendar, double day) {
    CallMethod(calendar, "SetWorkingTimeEx", {Variant::I4(0), Variant::Date(day), Variant::R8(0.0)});
  }
  std::vector<std::string> Export() {
    CallMethod(*plan_, "TimeAnalyse");
    WriteBatchContent(*plan_, *information_, writer_, false);
    return Lines();
  }
  static std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& keyword) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.starts_with(keyword); });
    return found;
  }

  ApplicationContext context_;
  // Built from context_, so it must stay declared after it. The references further down are
  // destroyed before both.
  HeadlessHost host_{context_};
  ScriptedPrompt prompt_;
  ModuleHost moduleHost_;
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plan_;
  Ref<Dispatch> information_;
};

}  // namespace quel::mallor::testing
