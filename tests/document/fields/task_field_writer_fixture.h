#pragma once
// A new plan (today and data date 15/03/2024, dates DD/MM/YYYY) for tests of
// the task field writer: tasks on the "Standard" calendar, a view that
// records the hints it gets, a writer host that records what it is asked,
// monitor filters, and the field reader for round trips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/fields/task_field_reader.h"
#include "document/fields/task_field_writer.h"
#include "document/fields/task_field_writer_host.h"
#include "document/view_notification.h"
#include "model/filters/filter.h"
#include "model/filters/filter_criterion.h"
#include "model/summaries/monitor_tasks.h"
#include "tests/document/document_test_context.h"

namespace quel {

class RecordingView final : public IDocumentView {
 public:
  void OnUpdate(IDocumentView* /*sender*/, int hint, const CUpdateHintObject* hintObject) override {
    hints.push_back(hint);
    // The cast gives null for a null or different hint object, so such an update adds to the hints
    // but not to the renumberings.
    if (const auto* renumber = dynamic_cast<const CPlanChangeMsgTaskRenumber*>(hintObject); renumber != nullptr)
      renumbered.emplace_back(renumber->m_strOldId, renumber->m_strNewId);
  }
  int Count(int hint) const {
    int count = 0;
    for (const int h : hints) count += h == hint ? 1 : 0;
    return count;
  }
  std::vector<int> hints;
  std::vector<std::pair<std::string, std::string>> renumbered;
};

class RecordingWriterHost final : public DocumentTaskFieldWriterHost {
 public:
  explicit RecordingWriterHost(CBrenmoDoc& document) : DocumentTaskFieldWriterHost(document) {}
  // Answers from a plain member, so a test sets the highest valid project number by assignment; it
  // starts at 0.
  int GetProjectCount() const override { return projectCount; }
  void RefreshTaskObject(int task) override { refreshedObjects.push_back(task); }

  int projectCount = 0;
  std::vector<int> refreshedObjects;
};

class TaskFieldWriterTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers, so the view and the host exist before the
  // document gets their addresses.
  TaskFieldWriterTest() {
    document->AddView(&view);
    document->SetTaskFieldWriterHost(&host);
  }
  // Members go in reverse order, the view before the document, so the view must leave the
  // document's list here.
  ~TaskFieldWriterTest() override { document->RemoveView(&view); }

  // A normal task on "Standard" of `days` working days.
  int Add(const std::string& id, int days = 5, int type = kTaskNormal) {
    const int index = document->AppendNewTask(false);
    EXPECT_GE(index, 0);
    CTask& task = Task(index);
    task.ID = id;
    task.TaskType = type;
    task.Calendar = document->GetStandardCalendar();
    task.RemainingDuration = days * document->SubUnitsPerDay();
    // The ID was set directly on the record, past the writer, so the ID lookup has to be rebuilt
    // before it can find the task.
    document->GetRecords().InvalidateTaskIdIndex();
    return index;
  }
  CTask& Task(int index) { return *document->GetTask(index); }
  int Day(const std::string& text, bool finish = false) const {
    int date = 0;
    EXPECT_TRUE(document->ParseDate(text, date, finish)) << text;
    return date;
  }
  // Passes no task record of its own and leaves the later arguments, such as the strict flag, at
  // their defaults.
  int Write(int task, int field, const std::string& text, bool show = false) {
    return document->SetTaskField(task, field, nullptr, text, show);
  }
  // A reference to the live string; clear it between writes when an older message could satisfy a
  // check.
  const std::string& LastError() { return test.Context().m_strLastError; }
  std::string Read(int field, int task) const {
    return reader.GetTaskFieldText(field, *document->GetTask(task), -1, -1, false, 0);
  }
  // A filter of one criterion: the field equals the text.
  CFilter Filter(int fieldId, const std::string& selection) const {
    CFilter filter(&document->GetTaskFields());
    FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
    criterion.FieldName = CFieldName(document->GetTaskFields(), fieldId);
    criterion.Test = kFilterEqual;
    criterion.Selection = selection;
    return filter;
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> document = test.MakeNewPlan();
  RecordingView view;
  RecordingWriterHost host{*document};
  TaskWorkingTime workingTime;
  TaskFieldReader reader{TaskFieldReaderSources{document->GetRecords(), document->GetCalendars(),
                                                document->GetSplitTable(), document->GetDates(),
                                                document->GetNumberFormat(), document->GetTaskFields(),
                                                document->Settings(), document->PlanInfo(), workingTime, nullptr}};
};

}  // namespace quel
