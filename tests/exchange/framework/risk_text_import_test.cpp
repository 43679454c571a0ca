// Risk inputs read back from the risk text the export writes: the round
// trip, the log lines of what cannot be taken, the correlations of both
// forms, and files that must leave the plan's risks alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include <algorithm>
#include <sstream>

#include "core/app/shell_port.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/export/doc_port.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_risk_command.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/exchange/export/export_test_support.h"
#include "tests/support/recording_shell.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Used with no record after it, so that in the test of the No answer it is the answer, not an
// unusable header, that keeps the plan's risks.
constexpr const char* kRiskTextHeader =
    "RISK_ID,TYPE,NAME,SUBRES,DISTRIBUTION,DETERMINISTIC,MIN,ML,MAX,MEAN,STDDEV,LOWER,UPPER,SHAPE,CORTO,CORPERC,"
    "CORRELATION,RISKON,RISKFUNC,RISKNOTES,GUID";

// Two ways lead into the reader. Import calls CImport directly and catches the log in memory, for
// tests of single lines; ImportPlanRiskData runs the whole command, with the file name scripted
// through `shell_`, the answer through the prompt, and the opened logs recorded by `shellPort_`.
class RiskTextImport : public ExportTest {
 protected:
  // Member initialisers run before this body, so `shellPort_` already holds its recording shell
  // here.
  RiskTextImport() { test_.Context().SetShell(shellPort_); }

  fs::path Write(const std::string& text) {
    const fs::path file = test_.Files() / "risks.csv";
    // Binary mode keeps the line ends as the test wrote them. The temporary stream closes at the
    // end of the statement, so the file is complete before its path is returned; a later call
    // overwrites it.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // Reads the text into the plan; the log's lines come back in `log_`.
  bool Import(const std::string& text) {
    log_.clear();
    std::ostringstream errors;
    CImport run(test_.Context(), *plan_);
    run.SetErrorFile(&errors);
    const bool read = run.ImportRiskText(Write(text));
    // Cuts the log at each "\r\n" and drops the line end: "ab\r\ncd\r\n" gives "ab" from 0 and
    // "cd" from 4, then begin is 8, the size, and the loop ends.
    for (std::size_t begin = 0; begin < errors.str().size();) {
      const std::size_t end = errors.str().find("\r\n", begin);
      log_.push_back(errors.str().substr(begin, end - begin));
      begin = end + 2;
    }
    // True does not mean that every record was taken: refused records and replaced values show in
    // `log_` only.
    return read;
  }
  // Goes through the task's index on each call, so after an import it gives the risk the task has
  // now, not one from before.
  CRisk* DurationRisk(int task) { return plan_->GetRisk(plan_->GetTask(task)->DurationRisk); }
  int RiskCount() { return plan_->GetRiskList().GetCount(); }

  std::shared_ptr<RecordingShell> shellPort_ = std::make_shared<RecordingShell>();
  std::vector<std::string> log_;
};

// What a risk is, as the round trip must keep it.
struct RiskSnapshot {
  // The distribution is held as its formatted text, so one comparison covers its type and its
  // values. Correlations are not part of the snapshot and have to be checked on their own.
  int kind;
  std::string function;
  int on;
  std::string notes;
  std::string key;
  bool operator==(const RiskSnapshot&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the risks when two
// snapshots differ.
void PrintTo(const RiskSnapshot& risk, std::ostream* out) {
  *out << risk.kind << " " << risk.function << " on " << risk.on << " notes '" << risk.notes << "' key " << risk.key;
}

// The file carries the keys of the distribution kinds only: a links, branch
// or existence risk read back is a new risk of its task.
std::vector<RiskSnapshot> Snapshot(CBrenmoDoc& plan, bool listKindKeys = true) {
  std::vector<RiskSnapshot> risks;
  for (int i = 0; i < plan.GetRiskList().GetCount(); ++i) {
    const CRisk& risk = *plan.GetRisk(i);
    const bool keyKept = listKindKeys || risk.HasDistribution();
    risks.push_back({risk.m_nKind, FormatDistribution(risk), risk.m_bRiskOn, risk.GetNotes(),
                     keyKept ? risk.m_strKey : std::string()});
  }
  // Sorted so that the comparison does not depend on list order. Risks of one kind whose keys were
  // left out compare equal here, and std::sort does not fix their order, so such a snapshot should
  // hold at most one of them per kind.
  std::sort(risks.begin(), risks.end(), [](const RiskSnapshot& x, const RiskSnapshot& y) {
    return std::tie(x.kind, x.key) < std::tie(y.kind, y.key);
  });
  return risks;
}

TEST_F(RiskTextImport, RisksOfEveryKindComeBackThroughTheCommand) {
  const int a = AddTask("A100", 8);
  const int b = AddTask("B200", 6);
  const int c = AddTask("C300", 4);
  ASSERT_TRUE(plan_->AddResource("LAB", "Labour", kLoadingNormal, 50.0, -1, false, false, false));
  ASSERT_TRUE(plan_->AddResource("CREW", "Crew", kLoadingNormal, 0.0, -1, false, false, false));
  const int lab = plan_->FindResourceById("LAB");
  const int crew = plan_->FindResourceById("CREW");
  CAssignment assignment;
  assignment.Resource = lab;
  assignment.Amount = 2.0;
  ASSERT_TRUE(plan_->InsertAssignment(b, assignment, 0));
  ASSERT_TRUE(plan_->AddSubResource(crew, lab, 3.0, kSubResourceConstant));

  plan_->SetTaskDurationRisk(5, 8, 12, a, true);
  ASSERT_EQ(plan_->AddQuickTaskRisk(b), 1);
  ASSERT_TRUE(SetFromText(*DurationRisk(b), "Normal(6;1.5)", false));
  DurationRisk(b)->m_bRiskOn = 0;
  // Both kinds of line break are in the notes, because each must come back as it was; a record of
  // the file stands on one line and has to carry them in another form.
  DurationRisk(a)->SetNotes("first\r\nsecond\nthird");
  SetCorrelation(*DurationRisk(a), *DurationRisk(b), 0.5);
  ASSERT_EQ(plan_->AddQuickAssignmentRisk("B200", plan_->GetTask(b)->FirstAssignment), 1);
  ASSERT_EQ(plan_->AddQuickResourceRisk(crew, 0), 1);
  ASSERT_NE(plan_->AddExistenceRisk(c), nullptr);
  const std::vector<RiskSnapshot> before = Snapshot(*plan_, false);
  // Two duration risks, one on the assignment, one on the resource and one existence risk.
  ASSERT_EQ(before.size(), 5U);
  const fs::path file = test_.Files() / "exported.csv";
  ASSERT_TRUE(CDocPort(*plan_).ExportRiskData(file));

  // The command replaces the plan's risks with the file's.
  for (int i = RiskCount() - 1; i >= 0; --i) plan_->DeleteRisk(i);
  // This risk is not in the file. It must be gone afterwards, which tells replacing from adding:
  // five risks are compared below, not six.
  ASSERT_EQ(plan_->AddQuickTaskRisk(c), 1);
  // The file name and the answer must both be queued before the command runs, since it asks for
  // them while it works.
  shell_.Script(file.string());
  test_.Prompt().Script(PromptResult::Yes);
  ASSERT_TRUE(ImportPlanRiskData(*plan_));
  EXPECT_EQ(Messages().back(), "5 risks were imported successfully.");
  // Nothing was refused, so no log may be opened.
  EXPECT_EQ(shellPort_->opened.size(), 0U);

  EXPECT_EQ(Snapshot(*plan_, false), before);
  double r = 0.0;
  ASSERT_NE(DurationRisk(a), nullptr);
  ASSERT_NE(DurationRisk(b), nullptr);
  EXPECT_TRUE(GetCorrelation(*DurationRisk(a), *DurationRisk(b), r));
  EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_TRUE(plan_->IsModified());
}

TEST_F(RiskTextImport, AFileThatCannotBeUsedLeavesThePlansRisks) {
  const int a = AddTask("A100", 8);
  plan_->SetTaskDurationRisk(5, 8, 12, a, true);
  const std::vector<RiskSnapshot> before = Snapshot(*plan_);

  // A header naming none of the columns.
  EXPECT_FALSE(Import("ID,KIND\n1,D\n"));
  EXPECT_EQ(log_, (std::vector<std::string>{"Record 000 - : no valid headers - File aborted"}));
  EXPECT_EQ(Snapshot(*plan_), before);

  // Through the command: the log opens, the risks stay and nothing is marked changed.
  plan_->SetModifiedFlag(false);
  shell_.Script(Write("ID,KIND\n").string());
  test_.Prompt().Script(PromptResult::Yes);
  EXPECT_FALSE(ImportPlanRiskData(*plan_));
  EXPECT_EQ(shellPort_->opened.size(), 1U);
  EXPECT_EQ(Snapshot(*plan_), before);
  EXPECT_FALSE(plan_->IsModified());

  // Without a program to show the log, the message names it.
  test_.Context().SetShell(std::make_shared<HeadlessShell>());
  shell_.Script(Write("ID,KIND\n").string());
  test_.Prompt().Script(PromptResult::Yes);
  EXPECT_FALSE(ImportPlanRiskData(*plan_));
  EXPECT_TRUE(Messages().back().starts_with("The lines of the file that could not be taken are listed in "))
      << Messages().back();
  EXPECT_TRUE(Messages().back().ends_with("Ris377.tmp.txt")) << Messages().back();

  // No answers nothing and reads nothing.
  shell_.Script(Write(std::string(kRiskTextHeader) + "\n").string());
  test_.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(ImportPlanRiskData(*plan_));
  EXPECT_EQ(Snapshot(*plan_), before);
}

// Column names are accepted in lower case, but the type "d" is not. Records 1 to 4 are ignored,
// while 5 and 6 are kept with a default in place of the bad value. The log counts records from 000
// after the header, so RISK_ID 6 is Record 005; the line on the distribution names RISK_ID 5
// instead.
TEST_F(RiskTextImport, LinesThatCannotBeTakenAreLogged) {
  AddTask("A100", 8);
  const int m = AppendImportTestTask(*plan_, "M1", kTaskStartMilestone);
  ASSERT_GE(m, 0);
  const std::string text = std::string("risk_id,type,name,distribution,min,ml,max\n") +
                           "1,,A100,Triangle,1,2,3\n"
                           "2,d,A100,Triangle,1,2,3\n"
                           "3,D,M1,Triangle,1,2,3\n"
                           "4,D,NOPE,Triangle,1,2,3\n"
                           "5,D,A100,x,1,2,3\n"
                           "6,D,A100,Triangle,1,-2,3\n";
  EXPECT_TRUE(Import(text));
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "Record 000 - : invalid risk type - record ignored",
                      "Record 001 - : invalid risk type - record ignored",
                      "Record 002 - Duration Risk: Task M1 Milestones cannot have a risk duration - record ignored",
                      "Record 003 - Duration Risk: Task NOPE does not exist - record ignored",
                      "RISK    ,5,DISTRIBUTION,Unsupported risk distribution - default created",
                      "Record 005 - Risk Distribution Error: -2 is not valid for most likely - default used",
                  }));
}

TEST_F(RiskTextImport, FieldsSwitchesAndNotesAreReadAsWritten) {
  const int a = AddTask("A,B\"C", 8);
  const int b = AddTask("B200", 8);
  const int c = AddTask("C300", 8);
  // Columns may be a subset in an order of their own. The quoted name reads as A,B"C, "tri" is
  // enough for Triangle, and the words CRLF and _LF in notes become line breaks. RISKON "yes"
  // gives 1, while "N" and an empty field give 0.
  const std::string text = std::string("RISK_ID,TYPE,NAME,DISTRIBUTION,MEAN,STDDEV,MIN,RISKON,RISKNOTES\n") +
                           "1,D,\"A,B\"\"C\",normal,10,2,1,yes,oneCRLFtwo\n"
                           "2,D,B200,Trigen,,,,N,a_LFb\n"
                           "3,D,C300,tri,,,,,\n";
  // The message is built only on failure, and front() of an empty vector is undefined, hence the
  // test for an empty log.
  EXPECT_TRUE(Import(text)) << (log_.empty() ? "" : log_.front());
  ASSERT_NE(DurationRisk(a), nullptr);
  EXPECT_EQ(DurationRisk(a)->m_nType, kRiskTypeNormal);
  double mean = 0.0;
  ASSERT_TRUE(DurationRisk(a)->GetMean(mean));
  EXPECT_NEAR(mean, 10.0, 1e-9);
  EXPECT_EQ(DurationRisk(a)->m_bRiskOn, 1);
  EXPECT_EQ(DurationRisk(a)->GetNotes(), "one\r\ntwo");
  EXPECT_EQ(DurationRisk(b)->m_nType, kRiskTypeTrigen);
  EXPECT_EQ(DurationRisk(b)->m_bRiskOn, 0);
  EXPECT_EQ(DurationRisk(b)->GetNotes(), "a\nb");
  EXPECT_EQ(DurationRisk(c)->m_nType, kRiskTypeTriangle);
  EXPECT_EQ(DurationRisk(c)->m_bRiskOn, 0);
}

// CORTO holds the RISK_ID of the other risk and CORPERC the percentage. Risk 1 names risk 3 before
// that record has been read, so the link can only be made later. Then 3 naming 1 would close the
// loop and is refused, as is 2 naming itself; the 0 of the existence risk asks for nothing and
// logs nothing.
TEST_F(RiskTextImport, OlderFormCorrelationsArePendingAndTheirLoopsRefused) {
  AddTask("A", 8);
  AddTask("B", 8);
  AddTask("C", 8);
  // An existence risk between the others: numbers and list positions differ.
  const std::string text = std::string("RISK_ID,TYPE,NAME,DISTRIBUTION,MIN,ML,MAX,CORTO,CORPERC,RISKFUNC\n") +
                           "1,D,A,Triangle,1,2,3,3,50,\n"
                           "9,E,A,,,,,0,0,\n"
                           "2,D,B,Triangle,1,2,3,2,80,\n"
                           "3,D,C,Triangle,1,2,3,1,250,\n";
  EXPECT_TRUE(Import(text));
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "Record 002 - Correlation: Risk 2 Cannot be correlated to itself - Correlation not added",
                      "Record 003 - Correlation: Correlation between Risk 1 and 3 will cause a loop - Correlation "
                      "not added",
                  }));
  const CRisk& first = *plan_->GetRisk(0);
  // The records 1, 9, 2, 3 take the positions 0 to 3, so the parent is position 3. Its own index 2
  // is task C, and the 50 percent is stored as 0.5.
  ASSERT_EQ(first.m_nCorrelParent, 3);
  EXPECT_EQ(plan_->GetRisk(first.m_nCorrelParent)->m_nOwnIndex, 2);
  EXPECT_DOUBLE_EQ(first.m_dCorrelCoef, 0.5);
  EXPECT_EQ(plan_->GetRisk(3)->m_nCorrelParent, -1);
}

}  // namespace
}  // namespace quel
