#pragma once
// A risk results file generated for the benchmarks: a results plan of
// numbered tasks whose file lies in a fresh temporary folder, and a run
// written record by record with values the caller moves between iterations.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/text_format.h"
#include "model/records/assignment_record.h"
#include "model/records/task_record.h"
#include "risk/results/risk_results_file.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"

namespace quel {

// A fresh folder under the system's temporary folder, removed with the object.
class BenchFolder {
 public:
  explicit BenchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// "A00042": the ID of generated task 42.
inline std::string GeneratedTaskId(int task) { return Format("A%05d", task); }

// A results plan writing "bench.rsk" in its own temporary folder.
struct GeneratedResultsFile {
  explicit GeneratedResultsFile(const std::string& folderPrefix)
      : folder(folderPrefix), plan(folder.path() / "bench.rsk") {}

  // Appends `count` tasks A00000, A00001, ...; with `dated`, spread over a
  // hundred days (start 10 + t % 100, finish ten days on); with
  // `assignmentEvery` above 0, every such task gets 2 units of resource 0.
  void AddTasks(int count, bool dated, int assignmentEvery = 0) {
    for (int t = 0; t < count; ++t) {
      std::vector<CAssignment> assignments;
      if (assignmentEvery > 0 && t % assignmentEvery == 0)
        assignments.push_back(FixtureResultsPlan::Assignment(0, 2.0, 0));
      const int task = plan.AddTask(GeneratedTaskId(t), "Task", kTaskNormal, assignments);
      if (!dated) continue;
      plan.Task(task).Start = 10 + t % 100;
      plan.Task(task).Finish = 20 + t % 100;
    }
  }

  // Writes one run: the header, then a record per iteration once
  // `step(iteration)` has set that iteration's values, then the converged
  // iterations (none) and the count. False when any write failed.
  template <typename Step>
  bool WriteRun(int iterations, Step step) {
    plan.options.iterations = iterations;
    return WriteResultsRun(plan, iterations, step);
  }

  BenchFolder folder;
  FixtureResultsPlan plan;
};

}  // namespace quel
