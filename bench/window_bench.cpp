// How long the analysis window keeps its thread from answering, at a time,
// while it takes a paste of 10 MB of cipher text, while it breaks that text,
// and while it writes the message decoded from it: a clock that ticks every
// millisecond on the windows' thread notes its longest gap, on the wall and in
// the thread's own processor time (which a busy machine's other processes do
// not lengthen). The floor is the same clock's longest gap while the windows
// rest, measured in the same run. The last lines printed are the ratios of
// the processor times, "break and message/rest" and "paste/rest"; each hold is
// also said in frames of 1/60 s, the goal being a frame or two.
//
//   window_bench [MEGABYTES | --quick]   (10 by default; the offscreen platform unless QT_QPA_PLATFORM says otherwise)
//
// --quick takes 50 kB and rests a fifth as long: it shows that the paste
// arrives whole and the break writes its message, not what a hold costs.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "app/analysis_opener.h"
#include "app/main_window.h"
#include "bench/held_out.h"
#include "model/cylinder.h"
#include "model/line_coder.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

double threadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The longest gaps between two ticks of a 1 ms clock on this thread, and how
// long it all took, until `done` holds.
struct Hold {
  double wallMs = 0;  // the longest gap on the wall
  double ownMs = 0;   // the longest gap in this thread's processor time
  double totalMs = 0;
};

Hold holdUntil(const std::function<bool()>& done) {
  Hold hold;
  QElapsedTimer wall;
  QElapsedTimer total;
  double own = threadMs();
  const auto gap = [&] {
    hold.wallMs = std::max(hold.wallMs, static_cast<double>(wall.nsecsElapsed()) / 1e6);
    hold.ownMs = std::max(hold.ownMs, threadMs() - own);
    wall.restart();
    own = threadMs();
  };
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  ticks.setInterval(1);
  QObject::connect(&ticks, &QTimer::timeout, gap);
  total.start();
  wall.start();
  ticks.start();
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  ticks.stop();
  gap();  // the last one
  hold.totalMs = static_cast<double>(total.nsecsElapsed()) / 1e6;
  return hold;
}

void print(const char* what, const Hold& hold) {
  std::printf("%s: held the window at most %.1f ms of its own time (%.1f frames), %.1f ms on the wall, in %.0f ms\n",
              what, hold.ownMs, hold.ownMs / kFrameMs, hold.wallMs, hold.totalMs);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  const double megabytes = quick ? 0.05 : argc > 1 ? std::atof(argv[1]) : 10.0;
  const int restMs = quick ? 200 : 1000;
  QApplication app(argc, argv);

  // The held-out prose, enciphered, as often as it takes to fill the size asked for.
  const std::string prose = zw::bench::heldOutLetters({"held_out.de"});
  if (prose.empty()) {
    std::fputs("window_bench: the held-out prose is missing\n", stderr);
    return 1;
  }
  std::string plain;
  const auto letters = static_cast<std::size_t>(megabytes * 1e6 * 25 / 26);
  while (plain.size() < letters) plain += prose;
  plain.resize(letters);
  const QString cipher = QString::fromStdString(zw::codeText(zw::bench::kHeldOutOrder, 7, zw::Mode::encode, plain));
  std::printf("a cipher text of %.1f MB (%zu letters)\n", static_cast<double>(cipher.size()) / 1e6, letters);

  zw::State state;
  MainWindow main(state);
  main.show();
  attachAnalysisWindow(main, true);
  QWidget* analysis = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("analysisWindow")) analysis = w;
  }
  auto* cipherText = analysis->findChild<QPlainTextEdit*>(QStringLiteral("cipherText"));
  auto* message = analysis->findChild<QPlainTextEdit*>(QStringLiteral("message"));
  auto* start = analysis->findChild<QPushButton*>(QStringLiteral("start"));

  // The first frames drawn, then the windows at rest.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < restMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  settle.restart();
  const Hold rest = holdUntil([&] { return settle.elapsed() > restMs; });
  print("at rest", rest);

  // The key found is decoded in the main window at speed 1, a frame at a
  // time: at speed 0 its disks jump in frames that follow each other at once,
  // which would be the main window's hold, not the analysis window's.
  main.findChild<QAbstractSpinBox*>(QStringLiteral("speed"))->findChild<QLineEdit*>()->setText(QStringLiteral("1"));

  QGuiApplication::clipboard()->setText(cipher);
  cipherText->setFocus();
  QTimer::singleShot(0, cipherText, &QPlainTextEdit::paste);
  const Hold paste = holdUntil([&] { return cipherText->document()->characterCount() - 1 >= cipher.size(); });
  print("pasting it", paste);
  if (cipherText->toPlainText() != cipher) {
    std::fputs("window_bench: the paste did not arrive whole\n", stderr);
    return 1;
  }

  // The main window decodes with the key found as a handler of its own, whose
  // frames let events through: the clock ticks on inside it, and the message
  // may be written meanwhile, so the break and the message are one stretch.
  QTimer::singleShot(0, start, &QPushButton::click);
  bool started = false;                                                // the button goes grey while the break goes on
  const int length = static_cast<int>(letters + (letters + 24) / 25);  // a line of 25 letters and its end a line
  const Hold breaking = holdUntil([&] {
    started = started || !start->isEnabled();
    return started && start->isEnabled() && message->document()->characterCount() - 1 >= length;
  });
  print("breaking it and writing the message", breaking);

  std::printf("break and message/rest: %.1f\n", breaking.ownMs / rest.ownMs);
  std::printf("paste/rest: %.1f\n", paste.ownMs / rest.ownMs);
  return 0;
}
