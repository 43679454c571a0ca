#pragma once
// A plan document with a hand-placed PERT layout, painted onto a recording
// canvas with 7-pixel characters and 16-pixel lines: boxes of 140 x 48
// with gaps of 66 and 22 in the default settings.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/document/document_test_context.h"
#include "views/pert/pert_layout.h"
#include "views/pert/pert_painter.h"
#include "views/pert/pert_settings.h"

namespace quel {

class PertTestPlan : public ::testing::Test {
 protected:
  static constexpr int kCharWidth = 7;
  static constexpr int kLineHeight = 16;

  PertTestPlan() : plan(context.MakeNewPlan()) {
    setup.areaWidth = 800;
    setup.areaHeight = 600;
    setup.clipHeight = 600;
    setup.charWidth = kCharWidth;
    setup.lineHeight = kLineHeight;
    setup.boxFonts = MakePertBoxFonts("Arial", -11);
  }

  int Add(const std::string& id, int type = kTaskNormal) {
    const int index = plan->AppendNewTask(false);
    EXPECT_GE(index, 0);
    CTask& task = *plan->GetTask(index);
    task.ID = id;
    task.Description = "Task " + id;
    task.TaskType = type;
    plan->GetRecords().InvalidateTaskIdIndex();
    return index;
  }
  CTask& Task(int index) { return *plan->GetTask(index); }
  void Link(int from, int to, int kind = kLinkFinishToStart, int lag = 0) {
    ASSERT_TRUE(plan->AddLink(from, to, lag, kind, false));
  }
  // The layout of that size with every task of the plan in the view's list.
  void Grid(int columns, int rows) {
    layout.Reset(columns, rows, plan->GetTaskCount());
    layout.listTaskCount = plan->GetTaskCount();
  }
  // The tasks side by side in one row, a layout of just that.
  void PlaceInARow(PertLayout& target, std::initializer_list<int> tasks) {
    target.Reset(static_cast<int>(tasks.size()), 1, plan->GetTaskCount());
    target.listTaskCount = plan->GetTaskCount();
    int column = 0;
    for (const int task : tasks) target.Place(task, column++, 0);
  }
  PertPaintResult Paint() {
    canvas.Clear();
    PERTPainter painter(canvas, *plan, layout, settings, setup, buffers);
    return painter.Paint();
  }
  std::vector<const CanvasCommand*> Commands(CanvasCommandKind kind) const {
    std::vector<const CanvasCommand*> found;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == kind) found.push_back(&command);
    return found;
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  FixedTextMeasurer measurer{kCharWidth, kLineHeight - 2};
  RecordingCanvas canvas{measurer};
  PertLayout layout;
  PertSettings settings;
  PertPaintSetup setup;
  PertPaintBuffers buffers;
};

}  // namespace quel
