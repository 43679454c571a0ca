// Writes the user guide's pictures: starts the program offscreen with a
// profile of its own, opens the sample plan with risks and renders each
// window and dialog of GuideShots() to a PNG file in the program folder's
// Help/. Dialogs are closed with Cancel once taken, so nothing is changed.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/brenmo_app.h"
#include "app/frame/splash_window.h"
#include "app/main_frame.h"
#include "tools/guide_pictures/guide_shots.h"

namespace {

namespace fs = std::filesystem;

// The taker looks for a modal dialog every 20 ms and takes its picture on the fifth look that
// finds it. The dialog so has about 80 ms, four intervals, to lay itself out after it is first
// seen. The last value ends a run that hangs.
constexpr int kPollMs = 20;
constexpr int kSettleTicks = 5;
constexpr int kGiveUpMs = 120000;

// A profile, configuration and runtime folder of the run's own: the user's
// settings are neither read nor written, and no running program is found
// to hand the start over to.
fs::path MakeOwnHome() {
  // mkdtemp writes the real name over the X's, so this must be a writable array and not a pointer
  // to a literal. An empty path returned from here tells main to stop.
  char pattern[] = "/tmp/quel_guide_pictures_XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (made == nullptr) return {};
  const fs::path home = made;
  const std::pair<const char*, fs::path> folders[] = {{"HOME", home},
                                                      {"XDG_CONFIG_HOME", home / ".config"},
                                                      {"XDG_DATA_HOME", home / ".local/share"},
                                                      {"XDG_CACHE_HOME", home / ".cache"},
                                                      {"XDG_RUNTIME_DIR", home / "run"}};
  for (const auto& [name, folder] : folders) {
    std::error_code error;
    fs::create_directories(folder, error);
    ::setenv(name, folder.c_str(), 1);
  }
  ::chmod((home / "run").c_str(), 0700);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return home;
}

// Waits in an event loop of its own instead of sleeping, so that painting, layout and the taker's
// timer go on meanwhile.
void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// False when the picture is one colour: a window that drew nothing.
bool ShowsSomething(const QImage& image) {
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3)
      if (image.pixel(x, y) != first) return true;
  return false;
}

// A blank picture is reported but still written; the result is false only when the file cannot be
// written.
bool Save(QWidget& window, const fs::path& file) {
  const QPixmap picture = window.grab();
  if (!ShowsSomething(picture.toImage())) std::fprintf(stderr, "guide_pictures: %s is blank\n", file.c_str());
  if (picture.save(QString::fromStdString(file.string()), "PNG")) return true;
  std::fprintf(stderr, "guide_pictures: cannot write %s\n", file.c_str());
  return false;
}

// Rejecting a dialog ends it as Cancel does, which lets the command that waits for it return.
void Dismiss(QWidget& window) {
  if (auto* dialog = qobject_cast<QDialog*>(&window))
    dialog->reject();
  else
    window.close();
}

// Takes the modal dialog the running command opens (after it has settled)
// and closes it and any question after it.
class ModalTaker {
 public:
  // Polling starts at once. Until Expect names a file, a modal dialog that is found gets closed,
  // so a question asked while the program starts or opens the sample does not hold up the run.
  explicit ModalTaker(fs::path folder) : folder_(std::move(folder)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(kPollMs);
  }
  // Call this before the command runs: a modal dialog keeps Execute from returning, and by then it
  // is too late to say what to take. A null file means that modal dialogs are closed without a
  // picture.
  void Expect(const char* file, QSize size = {}, const char* then = nullptr, bool accept = false,
              const char* tick = nullptr) {
    file_ = file;
    accept_ = accept;
    tick_ = tick;
    size_ = size;
    then_ = then;
    ticks_ = 0;
    taken_ = false;
  }
  bool Taken() const { return taken_; }
  int Written() const { return written_; }

 private:
  // Runs from the timer inside whichever event loop is turning, the dialog's own included. That is
  // how a picture is taken while main is still inside Execute.
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (file_ != nullptr && !taken_) {
      // Resized on the first look only, leaving the other looks for the new layout. The size can
      // grow but not shrink: 1000 x 700 asked of a 1200 x 500 dialog gives 1200 x 700.
      if (ticks_++ == 0 && size_.isValid()) modal->resize(size_.expandedTo(modal->size()));
      if (ticks_ < kSettleTicks) return;
      if (Save(*modal, folder_ / file_)) ++written_;
      // While a second dialog is due this stays false, so the next modal dialog is pictured rather
      // than closed as unexpected.
      taken_ = then_ == nullptr;
      if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && accept_) {
        // Qt marks the shortcut letter with '&' in the text, so it is removed before comparing:
        // "&Costs" matches "Costs". The box must be ticked before accept(), which reads the dialog
        // as it stands.
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
          if (tick_ != nullptr && box->text().remove('&') == QString::fromUtf8(tick_)) box->setChecked(true);
        dialog->accept();
        return;
      }
      // Expect clears then_, so a chain ends after the second picture. It must be set up before
      // the first dialog is dismissed below, since that is what brings up the next.
      if (then_ != nullptr) Expect(then_, QSize(1000, 700));
    } else {
      std::fprintf(stderr, "guide_pictures: closing \"%s\"\n", modal->windowTitle().toUtf8().constData());
    }
    Dismiss(*modal);
  }

  fs::path folder_;
  QTimer timer_;
  const char* file_ = nullptr;
  const char* then_ = nullptr;
  bool accept_ = false;
  const char* tick_ = nullptr;
  QSize size_;
  int ticks_ = 0;
  bool taken_ = false;
  int written_ = 0;
};

QSet<QWidget*> VisibleWindows() {
  QSet<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) windows.insert(widget);
  return windows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: guide_pictures <program folder>\n");
    return 2;
  }
  const fs::path programFolder = fs::absolute(argv[1]);
  const fs::path help = programFolder / "Help";
  const fs::path home = MakeOwnHome();
  if (home.empty()) {
    std::fprintf(stderr, "guide_pictures: no temporary folder\n");
    return 1;
  }
  // Made after MakeOwnHome, because Qt picks its platform from the environment when the
  // application object is constructed.
  QApplication qt(argc, argv);
  QTimer::singleShot(kGiveUpMs, [] {
    std::fprintf(stderr, "guide_pictures: gave up waiting\n");
    std::_Exit(1);
  });
  // Needs the QApplication for its timer, and comes before the program object so that it already
  // watches during startup.
  ModalTaker taker(help);
  quel::CBrenmoApp app({}, programFolder);
  if (!app.InitInstance(argc, argv) || app.MainFrame() == nullptr) {
    std::fprintf(stderr, "guide_pictures: the program did not start\n");
    return 1;
  }
  quel::CMainFrame& frame = *app.MainFrame();
  if (quel::CHalvexSplash* splash = app.Splash()) splash->hide();
  frame.showNormal();
  frame.resize(1280, 800);
  if (app.OpenDocumentFile(programFolder / "Samples" / "Building Plan with Risks.plan") == nullptr) {
    std::fprintf(stderr, "guide_pictures: the sample plan did not open\n");
    return 1;
  }
  if (QMdiSubWindow* window = frame.PlanArea()->activeSubWindow()) window->showMaximized();
  Wait(200);

  int expected = 0;
  for (const quel::GuideShot& shot : quel::GuideShots()) {
    if (shot.file == nullptr) continue;
    ++expected;
    if (shot.command == 0) {
      if (!Save(frame, help / shot.file)) return 1;
      continue;
    }
    if (shot.modal) {
      taker.Expect(shot.file, shot.width > 0 ? QSize(shot.width, shot.height) : QSize(), shot.then,
                   shot.accept, shot.tick);
      app.Router().Execute(shot.command);
      Wait(50);
      if (!taker.Taken()) std::fprintf(stderr, "guide_pictures: command %d opened no dialog\n", shot.command);
      continue;
    }
    // The window a command opens is found by comparing the visible windows before and after, so
    // this set must be taken before Execute.
    const QSet<QWidget*> before = VisibleWindows();
    taker.Expect(nullptr);
    app.Router().Execute(shot.command);
    Wait(300);
    QWidget* opened = nullptr;
    for (QWidget* window : VisibleWindows())
      if (!before.contains(window)) opened = window;
    if (opened == nullptr) {
      std::fprintf(stderr, "guide_pictures: command %d opened no window\n", shot.command);
      continue;
    }
    if (shot.width > 0) opened->resize(opened->size().expandedTo(QSize(shot.width, shot.height)));
    Wait(100);
    if (!Save(*opened, help / shot.file)) return 1;
    opened->close();
    Wait(50);
  }
  std::printf("guide_pictures: %d pictures in %s\n", expected, help.c_str());
  // _Exit neither flushes stdio nor runs destructors, so the output is flushed and the temporary
  // home removed by hand first.
  std::fflush(stdout);
  std::error_code error;
  fs::remove_all(home, error);
  // The program's own ending would ask to save the sample: the pictures are
  // written, and nothing else of the run is worth keeping.
  std::_Exit(0);
}
