#pragma once
// A new plan (today and data date 15/03/2024) for the tests of the
// document's field values, summary tree, monitors, removal of marked tasks
// and levelling: tasks on "Standard" with IDs of the test's choosing, and
// one-criterion filters on the plan's fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "model/fields/field_name.h"
#include "model/filters/filter.h"
#include "model/filters/filter_criterion.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {

class PlanComponentsTest : public ::testing::Test {
 protected:
  PlanComponentsTest() : document(context.MakeNewPlan()) {}

  // A new task with the ID and `days` working days of remaining and
  // original duration on "Standard"; returns its index.
  int AddTask(const std::string& id, int days) {
    const int index = document->AppendNewTask(false);
    EXPECT_GE(index, 0);
    CTask& task = Task(index);
    task.ID = id;
    task.Calendar = document->GetStandardCalendar();
    task.RemainingDuration = days * document->SubUnitsPerDay();
    task.OriginalDuration = task.RemainingDuration;
    document->GetRecords().InvalidateTaskIdIndex();
    return index;
  }
  CTask& Task(int index) { return *document->GetTask(index); }
  int Index(const std::string& id) const { return document->GetTaskIndexById(id); }

  // A filter whose one criterion tests the field against the selection
  // (position 1: the text starts with it).
  CFilter Filter(int fieldId, int test, const std::string& selection, int position = 0) const {
    CFilter filter(&document->GetTaskFields());
    const int slot = filter.AppendCriterion();
    FilterCriterion& criterion = filter.GetCriterion(slot);
    criterion.FieldName = CFieldName(document->GetTaskFields(), fieldId);
    criterion.Test = test;
    criterion.Selection = selection;
    criterion.Position = position;
    return filter;
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> document;
};

}  // namespace quel
