// The analysis window wired to the real main window: opening it, a break
// from start to the key decoded in the main window, stopping and closing in
// mid-search, a message too short, the rows of a line, and the key the
// analysis window shows on the cylinder.
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "analysis/breaker.h"
#include "app/analysis_opener.h"
#include "app/analysis_parts.h"
#include "app/analysis_window.h"
#include "app/text_pieces.h"
#include "model/line_coder.h"
#include "model/shift_code.h"
#include "tests/app/enciphered_prose.h"
#include "tests/app/window_fixture.h"

namespace {

using zw::test::cipherOf;
using zw::test::kCode;
using zw::test::kOrder;
using zw::test::kProse;

// How long a wait for the search or a run may last before the test calls it
// a hang: long, for a build under ThreadSanitizer on a busy machine.
constexpr int kHang = 180'000;  // ms

class AnalysisTest : public WindowTest {
public:  // the cases' tables reach into it
  void SetUp() override {
    WindowTest::SetUp();
    attachAnalysisWindow(*window, false);
  }

  // F9 in the main window, as the user opens it.
  // Its shortcuts, as every window's, act while it is the active window.
  AnalysisWindow* open() {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F9);
    analysis = analysisWindow();
    if (analysis != nullptr) {
      analysis->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(analysis));
    }
    return analysis;
  }

  static AnalysisWindow* analysisWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QLatin1String("analysisWindow")) return static_cast<AnalysisWindow*>(w);
    }
    return nullptr;
  }

  template <class W>
  W* control(const char* name) const {
    return child<W>(*analysis, name);
  }

  void startBreak(const std::string& cipherText) {
    control<QPlainTextEdit>("cipherText")->setPlainText(QString::fromStdString(cipherText));
    QTest::keyClick(control<QPlainTextEdit>("cipherText"), Qt::Key_Return, Qt::ControlModifier);
  }

  bool searching() const { return control<QPushButton>("stop")->isEnabled(); }

  // Until the search has ended and the main window has done what it asked.
  void waitForTheEnd() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !searching(); }, kHang));
    QTest::qWait(50);  // a decode the break asked for runs a frame later at the latest
    ASSERT_TRUE(QTest::qWaitFor([this] { return state.ready; }, kHang));
  }

  QString status() const { return control<QLabel>("status")->text(); }

  AnalysisWindow* analysis = nullptr;
};

TEST_F(AnalysisTest, F9OpensItWithTheCipherTextFocusedAndTheMainWindowAsItWas) {
  const QString order = ui->diskOrder->text();
  ASSERT_EQ(analysisWindow(), nullptr);
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == control<QWidget>("cipherText"); }));
  EXPECT_EQ(ui->diskOrder->text(), order);
  EXPECT_FALSE(ui->diskOrder->isUndoAvailable());
  // A second F9 brings back the same window.
  QTest::keyClick(window.get(), Qt::Key_F9);
  EXPECT_EQ(analysisWindow(), analysis);
}

// The whole way: the cipher text broken, the key in the main window's fields as
// edits Ctrl+Z takes back, the first line decoded there, the message in the
// analysis window.
TEST_F(AnalysisTest, ABreakPutsTheKeyIntoTheMainWindowAndDecodesThere) {
  ASSERT_NE(open(), nullptr);
  const std::string cipher = cipherOf(kProse);
  startBreak(cipher);
  EXPECT_TRUE(searching());
  waitForTheEnd();

  EXPECT_EQ(ui->diskOrder->text(), kOrder);
  EXPECT_EQ(ui->shiftCode->text(), QString::number(-kCode));
  EXPECT_EQ(ui->secretMessage->text(), QString::fromStdString(cipher.substr(0, 25)));
  EXPECT_EQ(ui->plainMessage->text(), "ALSICHENTFHRTWURDEBEGANNE");
  EXPECT_EQ(state.entryRow, cipher.substr(0, 25));
  const QString message = control<QPlainTextEdit>("message")->toPlainText();
  EXPECT_TRUE(message.startsWith("ALSICHENTFHRTWURDEBEGANNE\nNMEINEELTERNAKTIVZUWERDEN\n")) << message.toStdString();
  EXPECT_EQ(control<QProgressBar>("progress")->value(), control<QProgressBar>("progress")->maximum());
  EXPECT_GE(control<QTreeWidget>("leaders")->topLevelItemCount(), 1);
  EXPECT_EQ(control<QTreeWidget>("leaders")->topLevelItem(0)->text(0), kOrder);

  ui->diskOrder->setFocus();
  QTest::keyClick(ui->diskOrder, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ui->diskOrder->text(), QString::fromLatin1(zw::kDefaultDiskOrder));
  ui->shiftCode->setFocus();
  QTest::keyClick(ui->shiftCode, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ui->shiftCode->text(), "3");
}

// However the search is ended, the call returns at once, the search ends soon
// after, and nothing of it reaches the main window's fields.
TEST_F(AnalysisTest, StopEscapeAndClosingEitherWindowEndTheSearchAtOnce) {
  const struct {
    const char* name;
    std::function<void(AnalysisTest&)> end;
    bool analysisStays;
  } cases[] = {
      {"the stop button", [](AnalysisTest& t) { click(t.control<QPushButton>("stop")); }, true},
      {"Escape", [](AnalysisTest& t) { QTest::keyClick(t.analysis, Qt::Key_Escape); }, true},
      {"closing the analysis window", [](AnalysisTest& t) { t.analysis->close(); }, false},
  };
  const std::string cipher = cipherOf(std::string(kProse) + kProse + kProse);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open(), nullptr);
    startBreak(cipher);
    ASSERT_TRUE(searching());
    QElapsedTimer timer;
    timer.start();
    c.end(*this);
    const double returned = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    EXPECT_FALSE(searching());
    EXPECT_EQ(analysis->isVisible(), c.analysisStays);
    ASSERT_TRUE(QTest::qWaitFor([this] { return control<QPushButton>("start")->isEnabled(); }, kHang));
    std::printf("%s: returned after %.1f ms, the search ended after %.1f ms\n", c.name, returned,
                static_cast<double>(timer.nsecsElapsed()) / 1e6);
    if (c.analysisStays) {
      EXPECT_TRUE(status().contains("Angehalten")) << status().toStdString();
    }
    EXPECT_EQ(ui->diskOrder->text(), QString::fromLatin1(zw::kDefaultDiskOrder));
    EXPECT_FALSE(ui->diskOrder->isUndoAvailable());
  }
}

TEST_F(AnalysisTest, ClosingTheMainWindowClosesTheAnalysisWindowAndEndsTheSearch) {
  ASSERT_NE(open(), nullptr);
  startBreak(cipherOf(kProse));
  ASSERT_TRUE(searching());
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(analysis->isVisible());
  EXPECT_FALSE(searching());
}

// The analysis window goes before the main window's ports: it may use them
// until its destructor has returned, with a search going on and its key shown.
TEST_F(AnalysisTest, DestroyingTheMainWindowDestroysTheAnalysisWindowWhileThePortsExist) {
  ASSERT_NE(open(), nullptr);
  const QString entryRow = ui->canvas->readout().entryRow;
  startBreak(cipherOf(std::string(kProse) + kProse + kProse));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ui->canvas->readout().entryRow != entryRow; }, kHang));
  ASSERT_TRUE(searching());
  const MainWindow* main = window.get();
  bool destroyed = false;
  QObject::connect(analysis, &QObject::destroyed, [&] {
    destroyed = true;
    EXPECT_EQ(main->cylinder().diskOrder(), zw::kDefaultDiskOrder);
  });
  window.reset();
  EXPECT_TRUE(destroyed);
}

// What was asked for before a close accepted at rest never starts: a decode
// the analysis window queued runs nothing in the closed window.
TEST_F(AnalysisTest, ADecodeQueuedBeforeACloseAtRestRunsNothing) {
  window->cylinder().decode(kOrder, zw::ShiftCode(kCode), "QELMVAJAZB");
  window->close();
  ASSERT_FALSE(window->isVisible());
  for (int i = 0; i < 10; ++i) QTest::qWait(5);
  EXPECT_EQ(ui->diskOrder->text(), QString::fromLatin1(zw::kDefaultDiskOrder));
  EXPECT_EQ(ui->secretMessage->text(), "");
  EXPECT_EQ(state.positions, decltype(state.positions){});
}

// A decode asked for while a run goes on stops the run as Abbruch does, and
// runs once the run has ended.
TEST_F(AnalysisTest, ADecodeAskedForDuringARunStopsItAndFollows) {
  spinText("10");
  FrameCounter counter(ui->canvas);
  counter.onFrame = [&] {
    if (counter.frames == 5) window->cylinder().decode(kOrder, zw::ShiftCode(kCode), "QELMVAJAZB");
  };
  click(ui->encode);
  ASSERT_TRUE(QTest::qWaitFor([this] { return state.ready && ui->plainMessage->text() != "MATHEMATIK"; }, kHang));
  ASSERT_TRUE(QTest::qWaitFor([this] { return state.ready && ui->secretMessage->text() == "QELMVAJAZB"; }, kHang));
  EXPECT_EQ(ui->diskOrder->text(), kOrder);
  EXPECT_EQ(ui->shiftCode->text(), QString::number(-kCode));
  EXPECT_EQ(state.entryRow.substr(0, 10), "QELMVAJAZB");
  EXPECT_EQ(ui->plainMessage->text(),
            QString::fromStdString(zw::codeText(kOrder, kCode, zw::Mode::decode, "QELMVAJAZB")).trimmed());
}

// A long paste goes in a piece at a time: the window answers meanwhile, the
// field is read-only and the break waits; then the text stands whole, the
// cursor after it, and one Ctrl+Z takes the whole paste back.
TEST_F(AnalysisTest, ALongPasteGoesInPieceByPieceAsOneEdit) {
  ASSERT_NE(open(), nullptr);
  auto* field = control<QPlainTextEdit>("cipherText");
  field->setFocus();
  QTest::keyClicks(field, "ABC DEF");
  for (int i = 0; i < 3; ++i) QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
  const QString pasted = QString::fromStdString(cipherOf(zw::test::proseTimes(1000)));
  ASSERT_GT(pasted.size(), 2 * kAtOnce);
  QGuiApplication::clipboard()->setText(pasted);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);

  EXPECT_LT(field->document()->characterCount() - 1, 4 + pasted.size());
  EXPECT_TRUE(field->isReadOnly());
  EXPECT_FALSE(control<QPushButton>("start")->isEnabled());
  QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_FALSE(searching());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !field->isReadOnly(); }, kHang));
  EXPECT_EQ(field->toPlainText(), "ABC " + pasted);
  EXPECT_EQ(field->textCursor().position(), 4 + pasted.size());
  EXPECT_TRUE(control<QPushButton>("start")->isEnabled());

  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->toPlainText(), "ABC DEF");
}

// The letters of a long text are read a piece at a time, as they are read of
// a short one: line breaks, ı and ſ, umlauts that are no letters here.
TEST_F(AnalysisTest, TheLettersOfALongTextAreReadAsThoseOfAShortOne) {
  ASSERT_NE(open(), nullptr);
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "Waſſer für dıe Flüſſe,\nÄpfel und Öl; ";
  ASSERT_GT(static_cast<int>(text.size()), 2 * kAtOnce);
  const std::string letters = lettersOf(text);
  control<QPlainTextEdit>("cipherText")->setPlainText(QString::fromStdString(text));
  QTest::keyClick(control<QPlainTextEdit>("cipherText"), Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !control<QLabel>("letterCount")->text().isEmpty(); }, kHang));
  QTest::keyClick(analysis, Qt::Key_Escape);
  EXPECT_EQ(control<QLabel>("letterCount")->text(),
            QStringLiteral("Die Nachricht hat %1 Buchstaben.").arg(letters.size()));
  EXPECT_EQ(letters.substr(0, 12), "WASSERFRDIEF");
}

// Stopped while its letters are still read, the break never begins.
TEST_F(AnalysisTest, AStopWhileTheLettersAreReadEndsIt) {
  ASSERT_NE(open(), nullptr);
  auto* field = control<QPlainTextEdit>("cipherText");
  field->setPlainText(QString::fromStdString(cipherOf(zw::test::proseTimes(2000))));
  QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(searching());
  EXPECT_TRUE(field->isReadOnly());
  QTest::keyClick(analysis, Qt::Key_Escape);
  EXPECT_FALSE(searching());
  EXPECT_FALSE(field->isReadOnly());
  EXPECT_TRUE(status().startsWith("Angehalten")) << status().toStdString();
  for (int i = 0; i < 10; ++i) QTest::qWait(5);
  EXPECT_TRUE(control<QLabel>("letterCount")->text().isEmpty());
  EXPECT_FALSE(searching());
}

// A long message is written a piece at a time once the key is found; Kopieren
// meanwhile copies the whole of it.
TEST_F(AnalysisTest, ALongMessageIsWrittenPieceByPieceAndCopiedWhole) {
  ASSERT_NE(open(), nullptr);
  const std::string plain = zw::test::proseTimes(600);
  const std::string cipher = cipherOf(plain);
  control<QPlainTextEdit>("cipherText")->setPlainText(QString::fromStdString(cipher));
  QTest::keyClick(control<QPlainTextEdit>("cipherText"), Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !searching(); }, kHang));
  ASSERT_TRUE(status().startsWith("Gebrochen")) << status().toStdString();
  const QString message = QString::fromStdString(zw::codeText(kOrder, kCode, zw::Mode::decode, lettersOf(cipher)));
  auto* field = control<QPlainTextEdit>("message");
  EXPECT_LT(field->document()->characterCount() - 1, message.size()) << "written at once";
  QGuiApplication::clipboard()->clear();
  click(control<QPushButton>("copy"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), message);
  ASSERT_TRUE(QTest::qWaitFor([&] { return field->document()->characterCount() - 1 >= message.size(); }, kHang));
  EXPECT_EQ(field->toPlainText(), message);
  EXPECT_EQ(field->textCursor().position(), 0);  // shown from its start
}

// Too short, or nothing at all: said in plain words, with the letters counted.
TEST_F(AnalysisTest, AMessageTooShortIsNamedWithItsLetters) {
  ASSERT_NE(open(), nullptr);
  const std::string letters = zw::codeText(kOrder, kCode, zw::Mode::encode, "Der Hase läuft über das Feld und weiter");
  const QString count = QString::number(QString::fromStdString(letters).count(QRegularExpression("[A-Z]")));
  startBreak(letters);
  waitForTheEnd();
  const QString notice = control<QLabel>("letterCount")->text();
  EXPECT_TRUE(notice.startsWith("Zu kurz zum Brechen")) << notice.toStdString();
  EXPECT_TRUE(notice.contains(" " + count + " ")) << notice.toStdString();
  EXPECT_TRUE(notice.contains(QString::number(zw::kLettersToBreakAlone))) << notice.toStdString();

  startBreak("123 ÄÖÜ ß");
  EXPECT_FALSE(searching());
  EXPECT_TRUE(status().contains("keinen Buchstaben")) << status().toStdString();
}

// The rows of the main window's secret message or of a typed line, the most
// readable first; the row chosen decodes in the main window.
TEST_F(AnalysisTest, TheRowsOfALineRankedAndTheChosenOneDecodedInTheMainWindow) {
  const struct {
    const char* typed;
    const char* secret;
  } cases[] = {
      {"", "QELMVAJAZB"},            // the main window's, under its order
      {"qelmvajazb", "XXXXXXXXXX"},  // typed here, in small letters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ui->secretMessage->setText(c.secret);
    ui->plainMessage->clear();
    ASSERT_NE(open(), nullptr);
    control<QPlainTextEdit>("text")->setPlainText(c.typed);
    control<QTabWidget>("tabs")->setCurrentIndex(1);
    auto* rows = control<QTreeWidget>("rows");
    ASSERT_EQ(rows->topLevelItemCount(), 25);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "-3");
    EXPECT_EQ(rows->topLevelItem(0)->text(1), "MATHEMATIK");
    rows->setCurrentItem(rows->topLevelItem(0));
    click(control<QPushButton>("decodeRow"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return ui->plainMessage->text() == "MATHEMATIK"; }, kHang));
    EXPECT_EQ(ui->shiftCode->text(), "-3");
    EXPECT_EQ(ui->secretMessage->text(), "QELMVAJAZB");
    control<QTabWidget>("tabs")->setCurrentIndex(0);
  }
}

// A text of several lines, each written off a row of its own, reads line by
// line with the main window's order; the row of a line chosen decodes that
// line in the main window, and the Lesen tab shows the same code as the field.
TEST_F(AnalysisTest, EveryLineOffItsOwnRowReadWithTheMainWindowsOrder) {
  const std::string plain = "DIEWALZEWARKEINGEHEIMNISJEDERTRUPPHATTEEINEUNDDIEFUENFUND";
  const zw::LineCodes codes = {zw::ShiftCode(7), zw::ShiftCode(19), zw::ShiftCode(4)};
  const std::string cipher = zw::codeText(zw::kDefaultDiskOrder, codes, zw::Mode::encode, plain);
  ASSERT_NE(open(), nullptr);
  control<QTabWidget>("tabs")->setCurrentIndex(1);
  control<QPlainTextEdit>("text")->setPlainText(QString::fromStdString(cipher));
  control<QPushButton>("rank")->click();
  auto* lines = control<QTreeWidget>("lines");
  ASSERT_EQ(lines->topLevelItemCount(), 3);
  for (int line = 0; line < 3; ++line) {
    EXPECT_EQ(lines->topLevelItem(line)->text(1), QString::number(-codes[static_cast<std::size_t>(line)].rows()));
    EXPECT_EQ(lines->topLevelItem(line)->text(2).toStdString(), plain.substr(static_cast<std::size_t>(line) * 25, 25));
  }
  lines->setCurrentItem(lines->topLevelItem(1));
  auto* rows = control<QTreeWidget>("rows");
  ASSERT_EQ(rows->topLevelItemCount(), 25);
  ASSERT_NE(rows->currentItem(), nullptr);
  EXPECT_EQ(rows->currentItem()->text(0), "-19");
  click(control<QPushButton>("decodeRow"));
  ASSERT_TRUE(QTest::qWaitFor([this, &plain] { return ui->plainMessage->text().toStdString() == plain.substr(25, 25); },
                              10'000));
  EXPECT_EQ(ui->shiftCode->text(), "-19");
}

// A message of ten lines off rows of their own is broken with nothing to
// choose: the order and the first line's own code go into the main window,
// every line's code shows beside the order, and the window keeps its width
// however long that list grows.
TEST_F(AnalysisTest, LinesOffRowsOfTheirOwnBrokenAndTheWindowKeepsItsWidth) {
  std::string plain;
  for (const unsigned char c : zw::test::proseTimes(2)) {
    if (c < 0x80 && std::isalpha(c) != 0) plain += static_cast<char>(std::toupper(c));
  }
  plain.resize(250);
  zw::RandomCodes draw(1917);
  zw::LineCodes codes;
  for (int line = 0; line < 10; ++line) codes.push_back(draw.next());
  ASSERT_NE(open(), nullptr);
  const int width = analysis->width();
  startBreak(zw::codeText(kOrder, codes, zw::Mode::encode, plain));
  waitForTheEnd();
  EXPECT_EQ(ui->diskOrder->text(), kOrder);
  EXPECT_EQ(ui->shiftCode->text(), QString::number(codes.front().signedFor(zw::Mode::decode)));
  EXPECT_EQ(ui->plainMessage->text().toStdString(), plain.substr(0, 25));
  QStringList shown;
  for (const zw::ShiftCode code : codes) shown << QString::number(code.signedFor(zw::Mode::decode));
  EXPECT_TRUE(control<QLabel>("key")->text().endsWith(shown.join(", ")))
      << control<QLabel>("key")->text().toStdString();
  EXPECT_EQ(analysis->width(), width);
}

// The key a search holds stands on the cylinder for a frame, the fields and
// the disks untouched; the next run of the main window works with the fields'
// key again.
TEST_F(AnalysisTest, AKeyShownOnTheCylinderLeavesTheFieldsAndTheNextRunAlone) {
  zw::CylinderPort& cylinder = window->cylinder();
  const std::string line = "ALSICHENTFHRTWURDEBEGANNE";
  const std::string entryRow = state.entryRow;
  cylinder.showKey(kOrder, zw::ShiftCode(kCode), line);
  EXPECT_EQ(ui->canvas->readout().diskOrder, kOrder);
  EXPECT_EQ(ui->canvas->readout().entryRow, QString::fromStdString(line));
  EXPECT_EQ(ui->canvas->readout().exitRow, QString::fromStdString(cipherOf(line).substr(0, 25)));
  EXPECT_EQ(state.entryRow, entryRow);
  EXPECT_EQ(state.positions, decltype(state.positions){});
  EXPECT_EQ(ui->diskOrder->text(), QString::fromLatin1(zw::kDefaultDiskOrder));
  EXPECT_FALSE(ui->diskOrder->isUndoAvailable());
  EXPECT_FALSE(ui->shiftCode->isUndoAvailable());

  click(ui->encode);
  ASSERT_TRUE(QTest::qWaitFor([this] { return state.ready && ui->secretMessage->text() == "QELMVAJAZB"; }, kHang));
  EXPECT_EQ(state.entryRow.substr(0, 10), "MATHEMATIK");
}

// A key shown during a search is a view only. Before the search, MATHEMATIK is
// encoded in the main window; the disks, the entry row and the picture on the
// screen are noted, and every frame painted while no run goes on must find the
// disks where they stood.
class ShowingTest : public AnalysisTest {
public:
  void SetUp() override {
    AnalysisTest::SetUp();
    click(ui->encode);
    ASSERT_TRUE(QTest::qWaitFor([this] { return state.ready && ui->secretMessage->text() == "QELMVAJAZB"; }, kHang));
    QApplication::processEvents();
    positions = state.positions;
    entryRow = state.entryRow;
    picture = onScreen();
    counter.emplace(ui->canvas);
    counter->onFrame = [this] {
      if (!watching) return;
      if (state.ready) {
        EXPECT_EQ(state.positions, positions) << "a frame while no run goes on";
      } else {
        runStarted = true;
        watching = false;
      }
    };
  }
  void TearDown() override {
    counter.reset();
    AnalysisTest::TearDown();
  }

  // The canvas as the screen shows it, not as a paint asked for now would compose it.
  QImage onScreen() const {
    const QRect canvas(ui->canvas->mapTo(window.get(), QPoint(0, 0)), ui->canvas->size());
    return window->screen()->grabWindow(window->winId()).toImage().copy(canvas).convertToFormat(QImage::Format_RGB32);
  }

  // Starts breaking a long message and waits until a key of the search stands on the cylinder.
  void breakUntilAKeyIsShown() {
    ASSERT_NE(open(), nullptr);
    startBreak(cipherOf(std::string(kProse) + kProse + kProse + kProse));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return ui->canvas->readout().entryRow != QString::fromStdString(entryRow); }, kHang));
    ASSERT_TRUE(searching()) << "the search ended before it could be ended";
  }

  // After the search's end, once the paints asked for have come: the disks,
  // the picture on the screen while the window is open, and the picture a
  // paint composes.
  void expectTheCylinderAsItWas() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !searching(); }, kHang));
    for (int i = 0; i < 5; ++i) QTest::qWait(5);
    EXPECT_EQ(state.positions, positions);
    EXPECT_EQ(state.entryRow, entryRow);
    if (window->isVisible()) {
      EXPECT_EQ(ui->canvas->readout().entryRow, QString::fromStdString(entryRow));
      EXPECT_TRUE(onScreen() == picture) << "the picture on the screen is not the one from before";
    }
    EXPECT_TRUE(frame() == picture) << "a paint would show another picture than the one from before";
  }

  decltype(zw::State::positions) positions{};
  std::string entryRow;
  QImage picture;
  std::optional<FrameCounter> counter;
  bool watching = true;  // no frame while no run goes on may find the disks moved
  bool runStarted = false;
};

// The ways a user ends a search before it ends by itself.
enum class SearchEnd { stopButton, escape, analysisWindowClosed, mainWindowClosed };

class ShowingEndTest : public ShowingTest, public testing::WithParamInterface<SearchEnd> {
public:
  void end(SearchEnd way) {
    switch (way) {
      case SearchEnd::stopButton: click(control<QPushButton>("stop")); return;
      case SearchEnd::escape: QTest::keyClick(analysis, Qt::Key_Escape); return;
      case SearchEnd::analysisWindowClosed: analysis->close(); return;
      case SearchEnd::mainWindowClosed: window->close(); return;
    }
  }
};

TEST_P(ShowingEndTest, TheCylinderStandsAsBeforeTheSearch) {
  breakUntilAKeyIsShown();
  end(GetParam());
  expectTheCylinderAsItWas();
  EXPECT_FALSE(ui->diskOrder->isUndoAvailable());
}

std::string endName(SearchEnd way) {
  constexpr const char* kNames[] = {"stopButton", "escape", "analysisWindowClosed", "mainWindowClosed"};
  return kNames[static_cast<int>(way)];
}
void PrintTo(SearchEnd way, std::ostream* os) { *os << endName(way); }

INSTANTIATE_TEST_SUITE_P(Ends, ShowingEndTest,
                         testing::Values(SearchEnd::stopButton, SearchEnd::escape, SearchEnd::analysisWindowClosed,
                                         SearchEnd::mainWindowClosed),
                         [](const testing::TestParamInfo<SearchEnd>& info) { return endName(info.param); });

// Two lines, too few to settle every place: the search ends by itself and
// leaves the main window as it was.
TEST_F(ShowingTest, AnUnsettledEndLeavesTheCylinderAsItWas) {
  ASSERT_NE(open(), nullptr);
  startBreak(cipherOf(std::string(kProse).substr(0, 60)));
  expectTheCylinderAsItWas();
  EXPECT_TRUE(status().contains("nicht jede Stelle")) << status().toStdString();
}

// A whole key found: the disks stay until the main window decodes with it,
// from where they stood.
TEST_F(ShowingTest, ASettledEndMovesTheDisksOnlyByTheDecodeRun) {
  ASSERT_NE(open(), nullptr);
  const std::string cipher = cipherOf(kProse);
  startBreak(cipher);
  waitForTheEnd();
  EXPECT_TRUE(runStarted);
  EXPECT_EQ(state.entryRow, cipher.substr(0, 25));
  EXPECT_EQ(ui->plainMessage->text(), "ALSICHENTFHRTWURDEBEGANNE");
}

// A disk clicked in the main window during the search turns from where it
// stood, not from where the key shown put it, and the showing is over.
TEST_F(ShowingTest, AClickInTheMainWindowMeanwhileTurnsTheDiskFromWhereItStood) {
  breakUntilAKeyIsShown();
  watching = false;  // the click's own frames turn the disk
  const int column = 12;
  click(ui->canvas, {layout::columnMiddle(column), layout::kTop});
  ASSERT_TRUE(QTest::qWaitFor([this] { return state.ready; }, kHang));
  positions[column] = (positions[column] + 1) % zw::kLetters;
  EXPECT_EQ(state.positions, positions);
  QTest::keyClick(analysis, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !searching(); }, kHang));
  for (int i = 0; i < 5; ++i) QTest::qWait(5);
  EXPECT_EQ(state.positions, positions);
  EXPECT_TRUE(onScreen() == frame()) << "the screen shows another picture than the fields' and the disks'";
}

}  // namespace
