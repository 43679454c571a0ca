#pragma once
// Reads a stored version-7 view block from a file of the test's folder into
// a new sheet of the plan's first window, with an options file beside it
// when options are given, and the factory of every view kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "document/brenmo_doc.h"
#include "platform/archive.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/common/version7/view_load7.h"
#include "views/common/view_factory.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

inline ViewFactory EveryViewKind() {
  ViewFactory factory;
  RegisterBarchartView(factory);
  RegisterPertView(factory);
  RegisterResGraphView(factory);
  RegisterResSheetView(factory);
  return factory;
}

// The view the block made; null (a test failure) when it was refused.
inline CViewBase* LoadView7BlockFile(CBrenmoDoc& plan, const std::filesystem::path& file, const std::string& block,
                                     const std::string& options = {}) {
  std::ofstream(file, std::ios::binary) << block;
  if (!options.empty()) {
    std::filesystem::path beside = file;
    beside += ".vro";
    std::ofstream(beside, std::ios::binary) << options;
  }
  CFileException error;
  std::optional<CArchive> archive = CArchive::OpenForLoading(file, error);
  if (!archive) {
    ADD_FAILURE() << file;
    return nullptr;
  }
  archive->SetContext(&plan.Context());
  CViewLoad7 reader(plan);
  const bool read = reader.Load(*archive, *GetPlanWorkspaces(plan)->Window(0), -1, false);
  EXPECT_TRUE(read) << reader.Refusal();
  return reader.NewView();
}

}  // namespace quel
