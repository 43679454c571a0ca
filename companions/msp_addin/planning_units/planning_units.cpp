#include "companions/msp_addin/planning_units/planning_units.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "companions/msp_addin/addin_host.h"
#include "companions/msp_addin/addin_messages.h"
#include "companions/msp_addin/project_checks.h"
#include "companions/msp_addin/planning_units/unshown_grid_host.h"
#include "companions/msp_addin/project_option.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/schedule_checker/schedule_checks.h"
#include "companions/msp_addin/schedule_checker/schedule_check_run.h"
#include "companions/quelgrid/paint/cell_layers.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/prompt.h"
#include "core/text.h"

namespace quel {

namespace {

constexpr std::int32_t kUnitsTxtCenter = 1;
constexpr std::int32_t kUnitsCheckBoxMode = 1;
constexpr std::int16_t kCheckColumn = 0;
constexpr std::int16_t kIdColumn = 1;
constexpr std::int16_t kNameColumn = 2;
constexpr std::int16_t kCurrentColumn = 3;
constexpr std::int16_t kChangeColumn = 4;
constexpr std::int32_t kRemainingDurationField = 188743711;

constexpr PlanningUnit kDayUnit{"Day", "Rem Dur (days)", "Change to (days)", " Day(s)", 7};
constexpr PlanningUnit kHourUnit{"Hour", "Rem Dur (hours)", "Change to (hours)", " Hour(s)", 5};
constexpr PlanningUnit kQuarterUnit{"15 Minute", "Rem Dur (15 mins)", "Change to (15 mins)", " Min(s)", 3};
constexpr PlanningUnit kNoUnit{"", "Duration", "Change to...", "", 7};

double RoundedToHundredths(double value) { return std::nearbyint(value * 100.0) / 100.0; }

// A cell text of the check column that clears the box.
bool PlanningCellTextIsFalse(std::string_view text) {
  return text.empty() || text == "0" || EqualsNoCase(text, "False");
}

}  // namespace

PlanningUnitOption PlanningUnitOptionOf(std::string_view value) {
  if (value.empty() || value == "Day")
    return PlanningUnitOption::Day;
  if (value == "Hour")
    return PlanningUnitOption::Hour;
  if (value == "15 Minute")
    return PlanningUnitOption::QuarterHour;
  return PlanningUnitOption::None;
}

const PlanningUnit& PlanningUnitOf(PlanningUnitOption option) {
  switch (option) {
    case PlanningUnitOption::Day: return kDayUnit;
    case PlanningUnitOption::Hour: return kHourUnit;
    case PlanningUnitOption::QuarterHour: return kQuarterUnit;
    default: return kNoUnit;
  }
}

long ProposedPlanningUnits(double ratio) {
  if (ratio > 0 && ratio < 1)
    return 1;
  return static_cast<long>(std::nearbyint(ratio + 0.0001));
}

frmPlanningUnits::frmPlanningUnits(QuelGrid& grid, IAddinHost& host, IPrompt& prompt, UserLocale locale,
                                   std::function<void(bool)> setGridVisible)
    : grid_(grid), host_(host), prompt_(prompt), locale_(std::move(locale)),
      setGridVisible_(std::move(setGridVisible)) {}

void frmPlanningUnits::MyInitialise(Ref<Dispatch> application, Ref<Dispatch> project, const std::string& projectPath,
                                    bool unattended) {
  application_ = std::move(application);
  project_ = std::move(project);
  std::string name;
  try {
    name = MspText(*project_, "Name");
  } catch (const std::exception&) {
  }
  report_.StartPlanningUnitsReport(projectPath, name);
  SetUpUnitsGrid();
  SelectOption(PlanningUnitOptionOf(ReadProjectOption(host_, kQuellarionUnitOption, "")));
  cmdDeselectAll_Click();
  if (unattended) {
    cmdSelectAll_Click();
    ApplyPlanningUnits();
    unloaded_ = true;
  }
}

void frmPlanningUnits::SetUpUnitsGrid() {
  grid_.SetRedraw(false);
  if (setGridVisible_)
    setGridVisible_(false);
  grid_.SetFixedRows(1);
  grid_.SetRows(0);
  grid_.SetCols(5);
  struct Column {
    std::int16_t percent;
    std::int32_t align;
    const char* header;
  };
  // 7.5 % each for the first two, rounded half to even.
  const Column columns[] = {{8, kGridCheck3D, ""},
                            {8, kUnitsTxtCenter, "ID"},
                            {42, kGridCheck3D, "Task Name"},
                            {21, kUnitsTxtCenter, "Duration"},
                            {21, kUnitsTxtCenter, "Change to..."}};
  for (std::int16_t col = 0; col < 5; ++col) {
    const Column& column = columns[col];
    grid_.SetColWidthPercent(col, column.percent);
    grid_.SetColTextAlign(col, column.align);
    grid_.SetText(-1, col, column.header);
  }
  grid_.SetRedraw(true);
  if (setGridVisible_)
    setGridVisible_(true);
}

void frmPlanningUnits::ClearUnitsGrid() {
  if (setGridVisible_)
    setGridVisible_(false);
  for (std::int16_t row = 0; row < grid_.Rows(); ++row)
    for (std::int16_t col = 0; col < 5; ++col)
      grid_.SetText(row, col, "");
  grid_.SetRedraw(true);
  if (setGridVisible_)
    setGridVisible_(true);
}

double frmPlanningUnits::UnitMinutes() const {
  switch (option_) {
    case PlanningUnitOption::Day: {
      try {
        return MspNumber(*project_, "HoursPerDay") * 60.0;
      } catch (const std::exception&) {
        return 0;
      }
    }
    case PlanningUnitOption::Hour: return 60;
    case PlanningUnitOption::QuarterHour: return 15;
    default: return 0;
  }
}

bool frmPlanningUnits::IsListed(Dispatch* task, double unitMinutes, std::optional<double>& remaining) const {
  remaining.reset();
  try {
    if (!IsPlainTask(task) || MspBool(*task, "Milestone"))
      return false;
  } catch (const std::exception&) {
    return false;
  }
  try {
    remaining = MspNumber(*task, "RemainingDuration");
  } catch (const std::exception&) {
    // A remaining duration that cannot be read is listed for a look.
    return true;
  }
  const long minutes = static_cast<long>(std::nearbyint(*remaining));
  const long unit = static_cast<long>(std::nearbyint(unitMinutes));
  return unit == 0 || minutes % unit != 0;
}

void frmPlanningUnits::CountUnitRows() {
  grid_.SetRows(0);
  const double unitMinutes = UnitMinutes();
  const Ref<Dispatch> tasks = project_ ? MspObjectOf(*project_, "Tasks") : nullptr;
  const long count = tasks ? MspCollectionCount(*tasks) : 0;
  std::int16_t rows = 0;
  for (long position = 1; position <= count; ++position) {
    std::optional<double> remaining;
    try {
      if (IsListed(MspItem(*tasks, position).Get(), unitMinutes, remaining))
        ++rows;
    } catch (const std::exception&) {
    }
  }
  grid_.SetRows(rows);
}

void frmPlanningUnits::FillUnitsGrid() {
  ClearUnitsGrid();
  CountUnitRows();
  rowMinutes_.assign(static_cast<std::size_t>(grid_.Rows()), std::nullopt);
  const PlanningUnit& unit = PlanningUnitOf(option_);
  const double unitMinutes = UnitMinutes();
  const Ref<Dispatch> tasks = project_ ? MspObjectOf(*project_, "Tasks") : nullptr;
  const long count = tasks ? MspCollectionCount(*tasks) : 0;
  std::int16_t row = 0;
  for (long position = 1; position <= count && row < grid_.Rows(); ++position) {
    Ref<Dispatch> task;
    std::optional<double> remaining;
    try {
      task = MspItem(*tasks, position);
      if (!IsListed(task.Get(), unitMinutes, remaining))
        continue;
    } catch (const std::exception&) {
      continue;
    }
    // Each cell on its own: one that fails leaves the others.
    const auto step = [](const std::function<void()>& work) {
      try {
        work();
      } catch (const std::exception&) {
      }
    };
    step([&] { grid_.SetText(row, kIdColumn, std::to_string(MspLong(*task, "ID"))); });
    step([&] { grid_.SetText(row, kNameColumn, MspText(*task, "Name")); });
    rowMinutes_[static_cast<std::size_t>(row)] = remaining;
    const double ratio = remaining && unitMinutes > 0 ? *remaining / unitMinutes : 0.0;
    step([&] {
      if (remaining)
        grid_.SetText(row, kCurrentColumn, NumberText(RoundedToHundredths(ratio), locale_));
      grid_.SetText(-1, kCurrentColumn, unit.currentHeader);
      grid_.SetText(-1, kChangeColumn, unit.changeHeader);
    });
    step([&] {
      grid_.SetColMode(kCheckColumn, kUnitsCheckBoxMode);
      grid_.SetCheckEnable(row, kCheckColumn, true);
      grid_.SetText(row, kCheckColumn, "0");
    });
    step([&] {
      if (remaining)
        grid_.SetText(row, kChangeColumn, std::to_string(ProposedPlanningUnits(ratio)));
    });
    ++row;
  }
}

void frmPlanningUnits::SelectOption(PlanningUnitOption option) {
  option_ = option;
  if (option != PlanningUnitOption::None)
    FillUnitsGrid();
}

void frmPlanningUnits::MarkAllRows(bool selected) {
  for (std::int16_t row = 0; row < grid_.Rows(); ++row) {
    grid_.SetText(row, kCheckColumn, selected ? "True" : "False");
    grid_.SetRowBackColor(row, selected ? kPlanningRowSelected : kPlanningRowUnselected);
  }
}

void frmPlanningUnits::TextChange(std::int16_t row, std::int16_t col) {
  if (col != kCheckColumn || row < 0 || row >= grid_.Rows())
    return;
  const std::string text = grid_.Text(row, col);
  if (GridCellTextIsTrue(text))
    grid_.SetRowBackColor(row, kPlanningRowSelected);
  else if (PlanningCellTextIsFalse(text))
    grid_.SetRowBackColor(row, kPlanningRowUnselected);
}

Ref<Dispatch> frmPlanningUnits::FindTaskById(long id) const {
  const Ref<Dispatch> tasks = MspObjectOf(*project_, "Tasks");
  const long count = tasks ? MspCollectionCount(*tasks) : 0;
  for (long position = 1; position <= count; ++position) {
    const Ref<Dispatch> task = MspItem(*tasks, position);
    if (task && MspLong(*task, "ID") == id)
      return task;
  }
  return nullptr;
}

bool frmPlanningUnits::ApplyPlanningUnits() {
  const PlanningUnit& unit = PlanningUnitOf(option_);
  const double unitMinutes = UnitMinutes();
  struct Change {
    long id;
    double minutes;
  };
  std::vector<Change> changes;
  for (std::int16_t row = 0; row < grid_.Rows(); ++row) {
    std::string line = grid_.Text(row, kIdColumn) + ", " + grid_.Text(row, kNameColumn) + ", ";
    if (GridCellTextIsTrue(grid_.Text(row, kCheckColumn))) {
      const double proposed = std::atof(grid_.Text(row, kChangeColumn).c_str());
      std::string from = grid_.Text(row, kCurrentColumn);
      std::string to = grid_.Text(row, kChangeColumn);
      // Quarter hours are shown as counts of quarters; the report names
      // them in minutes, the word it uses.
      if (option_ == PlanningUnitOption::QuarterHour) {
        if (static_cast<std::size_t>(row) < rowMinutes_.size() && rowMinutes_[static_cast<std::size_t>(row)])
          from = NumberText(RoundedToHundredths(*rowMinutes_[static_cast<std::size_t>(row)]), locale_);
        to = NumberText(proposed * 15.0, locale_);
      }
      line += std::string(" DURATION AS CHANGED FROM ") + from + unit.reportWord + " TO " + to + unit.reportWord;
      changes.push_back({std::atol(grid_.Text(row, kIdColumn).c_str()), proposed * unitMinutes});
    }
    report_.AddPlanningUnitsReportLine(line);
  }
  // The report first: when it cannot be written, the project stays as it was.
  try {
    report_.WritePlanningUnitsReport();
  } catch (const std::exception& error) {
    ShowAddinMessage(prompt_, error.what(), PromptIcon::Error);
    return false;
  }
  for (const Change& change : changes) {
    try {
      const Ref<Dispatch> task = FindTaskById(change.id);
      if (!task || !application_)
        continue;
      // The host's own text for the minutes in the row's unit ("1 day",
      // "3 hrs", "45 mins"), which it reads back whatever its default unit.
      const Variant minutes = Variant::R8(std::nearbyint(change.minutes));
      const std::string text =
          MspCall(*application_, "DurationFormat", {minutes, Variant::I4(unit.durationFormat)}).TextValue();
      MspCall(*task, "SetField", {Variant::I4(kRemainingDurationField), Variant::Text(text)});
    } catch (const std::exception&) {
      // A task the host refuses keeps its duration; the others go on.
    }
  }
  if (option_ != PlanningUnitOption::None)
    WriteProjectOption(host_, kQuellarionUnitOption, unit.value);
  return true;
}

void ShowPlanningUnits(PlanningUnitsPorts& ports, Ref<Dispatch> application, Ref<Dispatch> project, bool unattended) {
  if (!project || !CheckActiveProject(ports.host, ports.prompt, true))
    return;
  std::string path = ports.host.FullName();
  if (path.find('<') != std::string::npos) {
    path = ports.host.FolderPath();
    std::erase(path, '<');
    std::erase(path, '>');
  }
  if (!unattended) {
    if (ports.show)
      ports.show(std::move(application), std::move(project), path);
    return;
  }
  UnshownGridHost gridHost;
  QuelGrid grid(gridHost);
  frmPlanningUnits form(grid, ports.host, ports.prompt, ports.locale);
  form.MyInitialise(std::move(application), std::move(project), path, true);
}

}  // namespace quel
