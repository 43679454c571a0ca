#pragma once
// What the import benchmarks share: a temporary runtime folder for the
// import's log files and a host that makes and drops the imported plan.
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_host.h"

namespace quel {

// The import's folders go to a temporary runtime folder for the benchmark,
// never to the user's own.
class TemporaryRuntimeFolder {
 public:
  TemporaryRuntimeFolder() {
    if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) previous_ = previous;
    std::string pattern = (std::filesystem::temp_directory_path() / "quel-import-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  ~TemporaryRuntimeFolder() {
    if (previous_)
      ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }
  TemporaryRuntimeFolder(const TemporaryRuntimeFolder&) = delete;
  TemporaryRuntimeFolder& operator=(const TemporaryRuntimeFolder&) = delete;
  // The folder itself (empty when it could not be made).
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::optional<std::string> previous_;
  std::filesystem::path folder_;
};

class BenchImportHost final : public IImportHost {
 public:
  explicit BenchImportHost(ApplicationContext& context) : context_(context) {}
  CBrenmoDoc* CreateDocument() override { return (plan_ = std::make_unique<CBrenmoDoc>(context_)).get(); }
  void CloseDocument(CBrenmoDoc&) override { plan_.reset(); }
  // The plan of the last import; null when there is none.
  CBrenmoDoc* Plan() const { return plan_.get(); }
  // Closes the plan of the last import, so that a timed run does not count it.
  void DropPlan() { plan_.reset(); }

 private:
  ApplicationContext& context_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

// Times `read` (context, plan → 1 when imported) on a new plan in each
// iteration; making and dropping the plan are not timed.
template <typename Read>
void TimeImportsIntoNewPlans(benchmark::State& state, Read&& read) {
  TemporaryRuntimeFolder runtime;
  for (auto _ : state) {
    state.PauseTiming();
    ApplicationContext context;
    auto plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    state.ResumeTiming();
    if (read(context, *plan) != 1) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(plan->GetTaskCount());
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
}

}  // namespace quel
