// File > Microsoft Project > Open... of the started program: the open
// dialog offers Project XML files, the file is read through the Microsoft
// Project stand-in after its mappings dialog, and the new plan opens in a
// window with its barchart in Microsoft Project's task order.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "exchange/msproject/msp_plan_values.h"
#include "exchange/ui/msp_mappings_dialog.h"
#include "model/sorting/task_list.h"
#include "platform/ui/widgets/progress_dialog.h"
#include "tests/app/file_dialog_answer.h"
#include "tests/app/started_program_test.h"
#include "tests/support/source_tree.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"

namespace quel {
namespace {

constexpr int kOpenMicrosoftProjectCommand = 33307;

constexpr int kExportToMppCommand = 35912;

// Remembers the titles the program's progress windows took while a command ran.
class ProgressTitles final : public QObject {
 public:
  ProgressTitles() { qApp->installEventFilter(this); }
  ~ProgressTitles() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange)
      if (auto* window = dynamic_cast<CProgressDlg*>(watched)) titles.insert(window->windowTitle().toStdString());
    return false;
  }
  std::set<std::string> titles;
};

class MspOpenCommandTest : public StartedProgramTest {
 protected:
  // Runs the command, answering its file dialogs with `open` and `save`,
  // accepting the mappings dialog and any message.
  void RunAnswered(int command, const std::filesystem::path& open, const std::filesystem::path& save) {
    const QString openText = QString::fromStdString(open.string());
    const QString saveText = QString::fromStdString(save.string());
    QTimer answer;
    QPointer<QWidget> answered;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      // The dialog to answer: the active modal one, else any dialog shown (a
      // progress window opened meanwhile may be the active modal widget
      // over it on a slow machine).
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal == answered) return;
      if (qobject_cast<QFileDialog*>(modal) == nullptr && qobject_cast<QMessageBox*>(modal) == nullptr &&
          dynamic_cast<CMSPImportMappings*>(modal) == nullptr) {
        for (QWidget* shown : QApplication::topLevelWidgets())
          if (shown->isVisible() && (qobject_cast<QFileDialog*>(shown) != nullptr ||
                                     qobject_cast<QMessageBox*>(shown) != nullptr ||
                                     dynamic_cast<CMSPImportMappings*>(shown) != nullptr))
            modal = shown;
      }
      if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        const bool opening = files->acceptMode() == QFileDialog::AcceptOpen;
        if (opening) openFilter = files->selectedNameFilter();
        AcceptFileDialogWith(files, opening ? openText : saveText);
      } else if (auto* mappings = dynamic_cast<CMSPImportMappings*>(modal)) {
        mappingsShown = true;
        QMetaObject::invokeMethod(mappings, "accept", Qt::QueuedConnection);
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages.push_back(box->text().toStdString());
        // A question (replace the file?) is answered Yes: accepting a
        // Yes/No box counts as No, and the dialog behind it would ask again.
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
          QMetaObject::invokeMethod(yes, "click", Qt::QueuedConnection);
        else
          QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
      }
      // Answered once: a slow machine may fire the timer again before the
      // queued answer has run.
      answered = modal;
    });
    answer.start(50);
    app->Router().Execute(command);
    answer.stop();
  }
  // "Works.xml" with the tasks Dig and Pour.
  std::filesystem::path WriteWorks() {
    const std::filesystem::path source = folder.path() / "Works.xml";
    const auto task = [](int uid, const std::string& name) {
      return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) + "</ID><Name>" + name +
             "</Name><OutlineNumber>" + std::to_string(uid) + "</OutlineNumber><Duration>PT16H0M0S</Duration></Task>";
    };
    std::ofstream(source) << R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project">)"
                             "<SaveVersion>12</SaveVersion><Name>Works</Name><StartDate>2024-03-04T08:00:00</StartDate>"
                             "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
                             "</Calendar></Calendars><Tasks>" +
                                 task(1, "Dig") + task(2, "Pour") + "</Tasks><Resources/></Project>";
    return source;
  }

  QString openFilter;
  bool mappingsShown = false;
  std::vector<std::string> messages;
};

TEST_F(MspOpenCommandTest, OpensAProjectXmlFileThroughMicrosoftProject) {
  ASSERT_TRUE(started);
  app->Context().m_strProgramFolder = SourceTreePath("resources");
  const std::filesystem::path source = WriteWorks();
  const ProgressTitles progress;
  RunAnswered(kOpenMicrosoftProjectCommand, source, folder.path() / "Works.plan");

  EXPECT_TRUE(openFilter.startsWith("Microsoft Project 2007 xml")) << openFilter.toStdString();
  EXPECT_TRUE(mappingsShown);
  ASSERT_EQ(app->Plans()->Plans().size(), 1u);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  ASSERT_EQ(plan.GetTaskCount(), 2);
  EXPECT_EQ(plan.GetTask(0)->ID, "000001") << "read through Microsoft Project";
  EXPECT_EQ(GetMspProjectId(plan), 1);
  EXPECT_EQ(GetMspSource(plan), source.string());
  auto* barchart = dynamic_cast<CViewBarchart*>(GetActivePlanView(plan));
  ASSERT_NE(barchart, nullptr);
  EXPECT_EQ(barchart->GetTaskList()->GetSortSpec().GetName(), "Microsoft Project Import");
  EXPECT_EQ(Area().subWindowList().size(), 1);
  EXPECT_EQ(progress.titles.count("Microsoft Project Import"), 1u) << "the read showed its stages";
}

// File > Microsoft Project > Export to .mpp... of an open plan: the export
// shows its stages and writes the Project XML file.
TEST_F(MspOpenCommandTest, ExportsThePlanThroughMicrosoftProjectShowingItsStages) {
  ASSERT_TRUE(started);
  app->Context().m_strProgramFolder = SourceTreePath("resources");
  RunAnswered(kOpenMicrosoftProjectCommand, WriteWorks(), folder.path() / "Works.plan");
  ASSERT_EQ(app->Plans()->Plans().size(), 1u);
  const std::filesystem::path exported = folder.path() / "Exported.xml";
  const ProgressTitles progress;
  messages.clear();
  RunAnswered(kExportToMppCommand, {}, exported);
  EXPECT_EQ(progress.titles.count("Microsoft Project Export"), 1u);
  std::ifstream in(exported);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(written.find("<Name>Pour</Name>"), std::string::npos) << written.substr(0, 400);
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Plan successfully exported."), messages.end());
}

}  // namespace
}  // namespace quel
