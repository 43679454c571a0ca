// The tornado graph's commands on its bar list: the graph data for the
// clipboard and for a comma-separated file, the statistics text, bookmarks
// and the double click that goes to a bar's task.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/clipboard_port.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text/csv_text.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "platform/files/atomic_file.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/string_ids.h"
#include "outputs/tornado/tornado_plan.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"

namespace quel {
namespace {

// Style 1 of the plan's number forms: with thousands separators.
constexpr int kGroupedStyle = 1;

// Quoted whatever it holds, inner quotes doubled, so that a reader always
// finds two fields.
std::string QuotedCsvField(std::string_view value) {
  const std::string quoted = CsvQuote(value);
  // An unchanged result means CsvQuote added no quotes, so they are added here; a changed one is
  // already quoted and must not be wrapped twice. An empty value becomes a pair of quotes.
  return quoted == value ? "\"" + quoted + "\"" : quoted;
}

}  // namespace

// Covers the bars shown at once, from the longest down, and not the extra ones reached by
// scrolling. The values are those before normalising, so they can differ from the bar lengths that
// BarEnd gives.
std::string CTornadoDlgV8::GraphDataText() const {
  std::string text;
  const int shown = std::min<int>(shownBars_, static_cast<int>(bars_.size()));
  for (int i = 0; i < shown; ++i) {
    const TornadoBar& bar = bars_[static_cast<std::size_t>(i)];
    text += bar.label + "\t" +
            plan_.FormatNumber(bar.value, kGroupedStyle, PlanNumberFormat::GetAutoDecimals(bar.value)) + "\r\n";
  }
  return text;
}

std::string CTornadoDlgV8::GraphDataCsv() const {
  std::string text;
  const int shown = std::min<int>(shownBars_, static_cast<int>(bars_.size()));
  for (int i = 0; i < shown; ++i) {
    const TornadoBar& bar = bars_[static_cast<std::size_t>(i)];
    const std::string value =
        plan_.FormatNumber(bar.value, kGroupedStyle, PlanNumberFormat::GetAutoDecimals(bar.value));
    // The number needs quotes as well: its thousands separator may be a comma, which would
    // otherwise split 1,234 into two fields.
    text += QuotedCsvField(bar.label) + "," + QuotedCsvField(value) + "\r\n";
  }
  return text;
}

bool CTornadoDlgV8::ExportGraphData(const std::string& file, std::string& error) const {
  return WriteFileAtomically(std::filesystem::path(file), GraphDataCsv(), error);
}

void CTornadoDlgV8::CopyGraphData(ClipboardPort& clipboard) const { CopyTextToClipboard(clipboard, GraphDataText()); }

void CTornadoDlgV8::CopyStatisticsText(ClipboardPort& clipboard) const {
  CopyTextToClipboard(clipboard, grid_.GetText());
}

// Returns how many tasks were handed to the plan, including those that already had a bookmark.
// With the top filter off, all bars in the list are taken.
int CTornadoDlgV8::BookmarkVisibleTasks() {
  const CTornadoTabSettings& tab = Tab();
  std::size_t count = bars_.size();
  if (tab.GetBool(CTornadoTabSettings::kShowTopNumTasks))
    count = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(0, tab.GetInt(CTornadoTabSettings::kNumTasks))));
  std::vector<int> tasks;
  tasks.reserve(count);
  for (std::size_t i = 0; i < count; ++i) tasks.push_back(bars_[i].task);
  if (!tasks.empty()) plan_.BookmarkTasks(tasks);
  return static_cast<int>(tasks.size());
}

// Translates a plotted point back to its index in bars_, or -1 if there is none. Refresh puts
// plain bars in channel 0 and risk bars in channel 1, so for plain, risk, plain the lists are {0,
// 2} and {1}, and point 1 of channel 0 is bar 2.
int CTornadoDlgV8::BarAt(std::size_t channel, std::size_t point) const {
  if (channel >= barOfPoint_.size() || point >= barOfPoint_[channel].size()) return -1;
  return barOfPoint_[channel][point];
}

bool CTornadoDlgV8::OnBarDoubleClick(int bar, bool useAsDefault, bool maximised) {
  if (bar < 0 || bar >= static_cast<int>(bars_.size())) return false;
  const CTask* task = plan_.ResultsPlan().GetRecords().TryGetTask(bars_[static_cast<std::size_t>(bar)].task);
  if (task == nullptr) return false;
  // Stored before SaveAndClose, so that the choice is already in place when the window closes.
  chosenTaskId_ = task->ID;
  if (goToTaskOffered_) {
    SaveAndClose(useAsDefault, maximised);
    return true;
  }
  // Without a view to go to, the user is told so, the window stays open and the result is false.
  PromptRequest request;
  request.text = LoadResString(kStrGoToTaskNeedsTaskView);
  request.icon = PromptIcon::Information;
  plan_.Prompt().Ask(request);
  return false;
}

}  // namespace quel
