// The progress wizard's corrections: the action chosen on a question page
// written into the task, and the changes it made as lines of the report.
#include <stdexcept>

#include "companions/common/tool_box.h"
#include "companions/msp_addin/addin_messages.h"
#include "companions/msp_addin/progress_wizard/cls_tasks.h"
#include "companions/msp_addin/progress_wizard/progress_wizard.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "core/prompt.h"

namespace quel {
namespace {

using Kind = ChangeKind;

double Minutes(Dispatch& task, std::string_view member) { return MspNumber(task, member); }

}  // namespace

// Applies one correction in a fixed order: snapshot the task, write the new values, then add
// report lines, which compare the snapshot with the task as it now stands. A line added before its
// write would miss the change. An exception skips the remaining writes and lines but does not undo
// the earlier ones. The recalculation and the reset of the question run either way.
void frmWizard::CorrectTask(Dispatch& task, int code) {
  clsTasks snapshots;
  std::string id;
  std::string name;
  // The id and name are read inside the try, so if reading them fails the message still appears,
  // with those parts blank.
  try {
    id = std::to_string(MspLong(task, "ID"));
    name = MspText(task, "Name");
    // All six values are Variants, so a swapped pair would still compile; keep the order of the
    // parameters of Add.
    snapshots.Add(MspGet(task, "RemainingDuration"), MspGet(task, "ActualDuration"), MspGet(task, "ActualFinish"),
                  MspGet(task, "ActualStart"), MspGet(task, "Finish"), MspGet(task, "Start"),
                  static_cast<std::int32_t>(MspLong(task, "ID")));
    const double minutesPerDay = MinutesPerDay();
    const auto line = [&](Kind kind) { report_.AddChangeLine(snapshots, task, kind, minutesPerDay); };
    const auto sd = [&] { return *MspDate(*project_, "StatusDate"); };
    // Working minutes between two dates, rounded to a whole number; 0 when the rounding gives no
    // value.
    const auto between = [&](double from, double to) {
      return static_cast<double>(RoundedToInt(WorkingMinutesBetween(from, to, task)).value_or(0));
    };
    // A missing date throws, which ends the correction in the catch below before anything is
    // written from it.
    const auto date = [&](std::string_view member) {
      const std::optional<double> value = MspDate(task, member);
      if (!value) throw std::runtime_error(std::string(member) + " is not a date.");
      return *value;
    };
    const auto put = [&](std::string_view member, double value) { MspPut(task, member, Variant::R8(value)); };
    const auto putDate = [&](std::string_view member, double value) { MspPut(task, member, Variant::Date(value)); };
    // The call goes to the application and does not name the task.
    const auto update = [&] { MspCall(*application_, "UpdateProject", {Variant::Bool(false), Variant::Date(sd()), Variant::I4(1)}); };
    // The cases are the options' codes, not their indexes. The two differ on the milestone pages:
    // index 24 passes code 27, and index 27 passes code 24.
    switch (code) {
      case 0: {
        if (taskIsSplit_) {
          MspCall(task, "Split", {Variant::Date(CompleteThroughDate(task)), Variant::Date(sd())});
        } else {
          // Project lowers the remaining duration when the actual duration grows, so the old value
          // is read first and written back last. With 480 minutes done, 960 remaining and a gap of
          // 480, the actual duration becomes 960 and the remaining stays 960, which moves the
          // finish out.
          const double w = between(CompleteThroughDate(task), sd());
          const double remaining = Minutes(task, "RemainingDuration");
          put("ActualDuration", Minutes(task, "ActualDuration") + w);
          put("RemainingDuration", remaining);
        }
        line(Kind::ActualDurationChanged);
        line(Kind::FinishChanged);
        break;
      }
      // Project fills in the actual finish itself once a task is 100 percent complete.
      case 1:
        put("PercentComplete", 100);
        line(Kind::ActualFinishAdded);
        break;
      case 3: {
        // Read before the start moves and written back after, so the move cannot alter the work
        // left.
        const double remaining = Minutes(task, "RemainingDuration");
        putDate("Start", sd());
        put("RemainingDuration", remaining);
        line(Kind::StartChanged);
        break;
      }
      case 4:
        put("PercentComplete", 100);
        line(Kind::ActualStartAdded);
        line(Kind::ActualFinishAdded);
        break;
      case 6: {
        // Measured before the start is written, because Project moves the finish along with it.
        const double w = between(date("Start"), date("Finish"));
        putDate("Start", sd());
        put("RemainingDuration", w);
        line(Kind::StartChanged);
        line(Kind::FinishChanged);
        break;
      }
      case 7:
        if (taskIsSplit_) update();
        else put("ActualDuration", Minutes(task, "ActualDuration") + between(date("Start"), sd()));
        line(Kind::RemainingDurationChanged);
        break;
      case 9:
      case 10: {
        // On a split task progress is cleared and then entered again up to the status date. Code
        // 10 then drops what remains, so the task ends there.
        if (taskIsSplit_) {
          put("PercentComplete", 0);
          update();
          if (code == 10) put("RemainingDuration", 0);
        } else {
          const double w = between(sd(), CompleteThroughDate(task));
          put("ActualDuration", Minutes(task, "ActualDuration") - w);
          if (code == 9) put("RemainingDuration", Minutes(task, "RemainingDuration") + w);
        }
        line(code == 9 ? Kind::RemainingDurationChanged : Kind::ActualFinishChanged);
        break;
      }
      case 12:
      case 13: {
        if (taskIsSplit_) {
          // The update turns remaining minutes into actual ones, and code 12 adds the gain back.
          // If the actual duration goes from 480 to 960 and 480 remain, the remaining duration
          // becomes 960.
          const double before = Minutes(task, "ActualDuration");
          update();
          if (code == 12) put("RemainingDuration", Minutes(task, "RemainingDuration") + Minutes(task, "ActualDuration") - before);
        } else {
          const double w = between(CompleteThroughDate(task), sd());
          put("ActualDuration", Minutes(task, "ActualDuration") + w);
          if (code == 12) put("RemainingDuration", Minutes(task, "RemainingDuration") + w);
        }
        if (code == 12) {
          line(Kind::ActualDurationChanged);
          line(Kind::FinishChanged);
        } else {
          line(Kind::RemainingDurationChanged);
        }
        break;
      }
      case 15:
      case 16: {
        if (taskIsSplit_) {
          const double before = Minutes(task, "ActualDuration");
          if (code == 15) put("PercentComplete", 0);
          update();
          if (code == 16) put("RemainingDuration", Minutes(task, "RemainingDuration") - (before - Minutes(task, "ActualDuration")));
        } else {
          // The minutes of progress past the status date come off the actual duration, and Project
          // hands them to the remaining duration. Code 15 leaves it so, keeping the total; code 16
          // takes them off again, so the task gets shorter.
          const double w = between(sd(), CompleteThroughDate(task));
          put("ActualDuration", Minutes(task, "ActualDuration") - w);
          if (code == 16) put("RemainingDuration", Minutes(task, "RemainingDuration") - w);
        }
        if (code == 16) line(Kind::RemainingDurationChanged);
        line(Kind::FinishChanged);
        break;
      }
      // At 0 percent Project clears the actual start and finish, so neither is written here.
      case 18:
      case 21:
        put("PercentComplete", 0);
        line(Kind::ActualStartRemoved);
        line(code == 18 ? Kind::RemainingDurationChanged : Kind::ActualFinishRemoved);
        break;
      case 19:
      case 22: {
        // The length of the progress so far is taken before the start moves. The new start lies
        // that many working minutes before the status date, so the progress ends on it.
        const double w = between(date("Start"), CompleteThroughDate(task));
        putDate("Start", StatusDateLessWorkingMinutes(task, w));
        line(Kind::ActualStartChanged);
        if (code == 22) line(Kind::ActualFinishChanged);
        break;
      }
      case 24:
        put("PercentComplete", 100);
        line(Kind::ActualDurationChanged);
        break;
      case 25:
        put("PercentComplete", 0);
        putDate("Start", sd());
        line(Kind::ActualDurationChanged);
        line(Kind::StartChanged);
        break;
      case 27:
        put("PercentComplete", 0);
        line(Kind::RemainingDurationChanged);
        break;
      case 28:
        // Completing first makes Project set its own actual finish, which the status date then
        // replaces; in the other order it could be overwritten.
        put("PercentComplete", 100);
        putDate("ActualFinish", sd());
        line(Kind::ActualFinishAdded);
        break;
      // The table's codes 2, 5, 8 and so on up to 29 arrive here, as would an unknown code.
      default:
        // The third option of every page: nothing changes.
        line(Kind::TaskIgnored);
        break;
    }
  } catch (const std::exception&) {
    // WorkingTimeError included: the correction stops where it is.
    ShowAddinMessage(prompt_, "Task id - " + id + "\r\nTask name - " + name + "\r\n" + std::to_string(code),
                     PromptIcon::Information);
  }
  // Runs after a failed correction too, since some of its writes may already be in the task.
  try {
    MspCall(*application_, "CalculateAll");
  } catch (const std::exception&) {
    // The recalculation shows in the next read; nothing to undo.
  }
  question_ = nullptr;
  gridVisible_ = false;
}

}  // namespace quel
