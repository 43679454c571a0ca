#pragma once
// A real plan for the resource graph's tests: resource R1 (supply 2 when
// limited) on three tasks that start together, analysed, and a graph view
// of it painted on the recording canvas with 7-pixel characters.
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/document/files/plan_components_fixture.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

class ResGraphTestPlan : public PlanComponentsTest {
 protected:
  static constexpr int kClientWidth = 800;
  static constexpr int kClientHeight = 414;  // graph bottom 400

  ResGraphTestPlan() : canvas(measurer) {}

  int AddResource(const std::string& id, bool limited) {
    EXPECT_TRUE(document->AddResource(id, "Crane " + id, kLoadingNormal, 10.0, document->GetStandardCalendar(), false,
                                       true, false));
    const int index = document->FindResourceById(id);
    if (limited) {
      document->GetResource(index)->SupplyType = kSupplyConstant;
      document->GetResource(index)->SupplyAmount = 2.0;
    }
    return index;
  }
  void Assign(int task, int assigned, double amount) {
    CAssignment assignment;
    document->NewAssignmentFromDefaults(assignment, assigned);
    assignment.Amount = amount;
    assignment.Loading = kLoadingNormal;
    EXPECT_TRUE(document->InsertAssignment(task, assignment, kAssignmentGroupResources));
  }
  // R1 on A (5 days, 1), B (3 days, 2) and C (2 days, 1).
  void MakeThreeTasks(bool limited) {
    resource = AddResource("R1", limited);
    Assign(AddTask("A", 5), resource, 1.0);
    Assign(AddTask("B", 3), resource, 2.0);
    Assign(AddTask("C", 2), resource, 1.0);
    document->RebuildResourceCalendars();
    document->RunTimeAnalysis(0, 0);
  }
  CViewResGraph& MakeView() {
    view = std::make_unique<CViewResGraph>(document.get());
    // Index 0 is the plan's cost resource.
    if (resource >= 0) view->Settings().currentResourceId = document->GetResource(resource)->ID;
    view->OnSize(kClientWidth, kClientHeight);
    view->OnInitialUpdate();
    return *view;
  }
  void Paint() {
    canvas.Clear();
    view->OnDraw(canvas);
  }
  std::vector<const CanvasCommand*> Commands(CanvasCommandKind kind) const {
    std::vector<const CanvasCommand*> found;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == kind) found.push_back(&command);
    return found;
  }
  // Rectangles drawn with the brush colour (the series' styles).
  std::vector<CanvasRect> RectanglesIn(ColourRef colour) const {
    std::vector<CanvasRect> found;
    for (const CanvasCommand* command : Commands(CanvasCommandKind::rectangle))
      if (canvas.BrushOf(*command).kind == BrushKind::pattern && canvas.BrushOf(*command).colour == colour)
        found.push_back(command->rect);
    return found;
  }
  const CanvasCommand* Text(const std::string& text) const {
    for (const CanvasCommand* command : Commands(CanvasCommandKind::text))
      if (command->text == text) return command;
    return nullptr;
  }

  FixedTextMeasurer measurer{7, 14};
  RecordingCanvas canvas;
  std::unique_ptr<CViewResGraph> view;
  int resource = -1;
};

}  // namespace quel
