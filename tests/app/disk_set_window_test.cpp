// The window on a set of disks of one's own: a 36-disk set of A to Z and a
// 20-disk set of 25 letters (no W). The disk order field takes and shows the
// disks' numbers, a message holds one letter a disk and loses the letters the
// set lacks, the runs code as the line coder codes the same set, and the keys,
// the screen reader's description, Ctrl+P's pages and the analysis window
// (F9) follow the set.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <random>
#include <variant>

#include "app/analysis_opener.h"
#include "app/print_strips.h"
#include "model/disk_set.h"
#include "model/line_coder.h"
#include "model/shift_code.h"
#include "tests/app/window_fixture.h"
#include "tests/pdf_letters.h"

namespace {

zw::DiskSet setOf(const std::string& text) {
  auto parsed = zw::parseDiskSet(text);
  if (const auto* fault = std::get_if<zw::DiskSetFault>(&parsed)) ADD_FAILURE() << fault->what;
  return std::get<zw::DiskSet>(std::move(parsed));
}

// 36 disks as scheiben writes them.
const zw::DiskSet& set36() {
  static const zw::DiskSet set = [] {
    zw::SeededRandom random(7);
    return zw::randomDiskSet(36, random);
  }();
  return set;
}

// 20 disks of 25 letters, without W.
const zw::DiskSet& set20() {
  static const zw::DiskSet set = [] {
    std::mt19937 random(20);
    std::string text;
    for (int disk = 0; disk < 20; ++disk) {
      std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVXYZ";
      std::shuffle(alphabet.begin(), alphabet.end(), random);
      text += alphabet + "\n";
    }
    return setOf(text);
  }();
  return set;
}

std::string numbers(const std::vector<int>& disks) {
  std::string text;
  for (const int disk : disks) {
    if (!text.empty()) text += ',';
    text += std::to_string(disk);
  }
  return text;
}

// What the line coder makes of `text` on `set` in `order`: one line, no line end.
std::string coded(const zw::DiskSet& set, const zw::DiskOrder& order, int code, zw::Mode mode,
                  const std::string& text) {
  zw::LineCoder coder(set, order, code, mode);
  std::string out;
  coder.feed(text, out);
  coder.end(out);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

class SetWindow : public WindowTest, public testing::WithParamInterface<const zw::DiskSet*> {
protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(state, std::chrono::nanoseconds{0}, nullptr, *GetParam());
    ui.emplace(*window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
  }
  const zw::DiskSet& set() const { return *GetParam(); }

  // The analysis window, as F9 opens it over the main window; none if it did not open.
  QWidget* openAnalysis() {
    attachAnalysisWindow(*window, false);
    QTest::keyClick(window.get(), Qt::Key_F9);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QLatin1String("analysisWindow")) {
        return QTest::qWaitForWindowExposed(w) ? w : nullptr;
      }
    }
    return nullptr;
  }

  void setField(QLineEdit* field, const QString& text) {
    emptyField(field);
    typeText(field, text);
  }
};

TEST_P(SetWindow, TheOrderFieldTakesAndShowsNumbers) {
  std::vector<int> inTurn;
  for (int disk = 1; disk <= set().disks(); ++disk) inTurn.push_back(disk);
  EXPECT_EQ(ui->diskOrder->text().toStdString(), numbers(inTurn));
  EXPECT_EQ(ui->plainMessage->maxLength(), set().disks());
  EXPECT_EQ(ui->secretMessage->maxLength(), set().disks());

  // A shuffle writes the set's disks, each once, in another order.
  click(ui->shuffle);
  const std::string shuffled = ui->diskOrder->text().toStdString();
  EXPECT_NE(shuffled, numbers(inTurn));
  const auto order = zw::parseDiskOrder(set(), shuffled);
  ASSERT_TRUE(std::holds_alternative<zw::DiskOrder>(order)) << shuffled;

  // Typed with blanks, the order stands as typed; one that names a disk the
  // set lacks, or one twice, is repaired to the disks in turn.
  std::string spaced = numbers(inTurn);
  std::replace(spaced.begin(), spaced.end(), ',', ' ');
  const struct {
    QString typed;
    std::string afterApply;
  } cases[] = {
      {QString::fromStdString(spaced), spaced},
      {QStringLiteral("2,1,99"), numbers(inTurn)},
      {QStringLiteral("1,1,2"), numbers(inTurn)},
  };
  for (const auto& c : cases) {
    setField(ui->diskOrder, c.typed);
    click(ui->apply);
    EXPECT_EQ(ui->diskOrder->text().toStdString(), c.afterApply) << c.typed.toStdString();
  }
}

TEST_P(SetWindow, ARunCodesAsTheLineCoderAndBack) {
  // A reversed order, typed as a user types it.
  std::vector<int> reversed;
  for (int disk = set().disks(); disk >= 1; --disk) reversed.push_back(disk);
  zw::DiskOrder order;
  for (const int disk : reversed) order.push_back(disk - 1);
  setField(ui->diskOrder, QString::fromStdString(numbers(reversed)));
  setField(ui->shiftCode, QStringLiteral("-7"));

  // Umlauts fall away as ever, and so does W on the set that lacks it.
  const QString typed = QString::fromUtf8("Wälder wachsen überall, zwei Wege weiter westwärts");
  setField(ui->plainMessage, typed);
  std::string kept;
  for (const QChar c : ui->plainMessage->text()) {
    const char letter = c.toLatin1();
    if (letter >= 'A' && letter <= 'Z' && set().letters().find(letter) != std::string_view::npos) kept += letter;
  }
  kept.resize(std::min(kept.size(), static_cast<std::size_t>(set().disks())));

  click(ui->encode);
  EXPECT_EQ(ui->plainMessage->text().toStdString(), kept);
  EXPECT_EQ(ui->shiftCode->text(), QStringLiteral("7"));  // the run's sign, as for the M-94 set
  const std::string secret = ui->secretMessage->text().toStdString();
  EXPECT_EQ(secret, coded(set(), order, 7, zw::Mode::encode, kept));
  EXPECT_EQ(state.entryRow.substr(0, kept.size()), kept);

  emptyField(ui->plainMessage);
  click(ui->decode);
  EXPECT_EQ(ui->shiftCode->text(), QStringLiteral("-7"));
  EXPECT_EQ(ui->plainMessage->text().toStdString(), kept);
  EXPECT_EQ(coded(set(), order, -7, zw::Mode::decode, secret), kept);
}

TEST_P(SetWindow, KeysClicksAndTheDescriptionReachTheLastDisk) {
  const int last = set().disks() - 1;
  ui->canvas->setFocus();
  QTest::keyClick(ui->canvas, Qt::Key_End);
  EXPECT_EQ(ui->canvas->chosenDisk(), last);
  QTest::keyClick(ui->canvas, Qt::Key_Right);
  EXPECT_EQ(ui->canvas->chosenDisk(), last);
  QTest::keyClick(ui->canvas, Qt::Key_Up);
  EXPECT_EQ(state.positions[static_cast<std::size_t>(last)], 1);
  const QString description = ui->canvas->accessibleDescription();
  EXPECT_TRUE(description.startsWith(QStringLiteral("Scheibe %1 von %1 gewählt, Scheibe %1:").arg(set().disks())))
      << description.toStdString();

  // A click on the last column's lower half turns that disk back, one left of
  // it the one before; right of the columns nothing turns.
  const zw::Geometry g = zw::Geometry::forSize(layout::kCanvasWidth, layout::kCanvasHeight, set().disks());
  click(ui->canvas, {g.margin + last * g.columnWidth + g.columnWidth / 2, layout::kBottom});
  EXPECT_EQ(state.positions[static_cast<std::size_t>(last)], 0);
  click(ui->canvas, {g.margin + last * g.columnWidth - g.columnWidth / 2, layout::kTop});
  EXPECT_EQ(state.positions[static_cast<std::size_t>(last - 1)], 1);
  click(ui->canvas, {g.margin + set().disks() * g.columnWidth + 2, layout::kTop});
  EXPECT_EQ(std::count(state.positions.begin(), state.positions.end(), 0),
            static_cast<long>(state.positions.size()) - 1);
}

// German prose of six lines and more on either set, written with a row drawn
// for every line, as a clerk wrote a long message.
constexpr char kProse[] =
    "Als ich entfuehrt wurde, begannen meine Eltern aktiv zu werden. Sie vermieteten mein Zimmer. "
    "Was ist denn aber fuer ein Unterschied, ob die Weiber geradezu den Staat regieren, oder ob die, "
    "welche ihn regieren, sich von den Weibern beherrschen lassen?";

struct LinesOffRows {
  std::string cipher;   // lines of a letter a disk, each ended by a line end
  std::string plain;    // the letters the set carries, as the lines hold them
  zw::LineCodes codes;  // one a line
};

LinesOffRows linesOffRows(const zw::DiskSet& set, const zw::DiskOrder& order, int times = 1) {
  LinesOffRows made;
  zw::RandomCodes draw(11, static_cast<int>(set.letters().size()));
  zw::LineCoder coder(
      set, order,
      [&made, &draw](std::size_t) {
        made.codes.push_back(draw.next());
        return made.codes.back();
      },
      zw::Mode::encode);
  for (int i = 0; i < times; ++i) {
    coder.feed(kProse, made.cipher);
    for (const char c : QString::fromLatin1(kProse).toUpper().toStdString()) {
      if (set.letters().find(c) != std::string_view::npos) made.plain += c;
    }
  }
  coder.end(made.cipher);
  return made;
}

// The analysis window on the window's set: F9 opens it, the reading tab reads
// every line off its own row in lines of a letter a disk, and a line chosen
// there is decoded in the main window, the order written as numbers.
TEST_P(SetWindow, TheAnalysisWindowReadsOnTheSetAndTheMainWindowDecodes) {
  click(ui->shuffle);
  const std::string order = ui->diskOrder->text().toStdString();
  const auto disks = zw::usableOrder(set(), order);
  ASSERT_TRUE(disks);
  const LinesOffRows message = linesOffRows(set(), *disks);

  QWidget* analysis = openAnalysis();
  ASSERT_NE(analysis, nullptr);
  child<QPlainTextEdit>(*analysis, "text")->setPlainText(QString::fromStdString(message.cipher));
  child<QTabWidget>(*analysis, "tabs")->setCurrentIndex(1);

  auto* lines = child<QTreeWidget>(*analysis, "lines");
  const std::size_t line = static_cast<std::size_t>(set().disks());
  ASSERT_EQ(static_cast<std::size_t>(lines->topLevelItemCount()), message.codes.size());
  for (int i = 0; i < lines->topLevelItemCount(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    EXPECT_EQ(lines->topLevelItem(i)->text(1).toInt(), message.codes[index].signedFor(zw::Mode::decode)) << i;
    EXPECT_EQ(lines->topLevelItem(i)->text(2).toStdString(), message.plain.substr(index * line, line)) << i;
  }
  EXPECT_EQ(child<QTreeWidget>(*analysis, "rows")->topLevelItemCount(), static_cast<int>(set().letters().size()) - 1);

  // With the cylinder shuffled since, the second line chosen with Return goes
  // into the main window's fields with the order it was read under.
  window->activateWindow();
  click(ui->shuffle);
  ASSERT_NE(ui->diskOrder->text().toStdString(), order);
  analysis->activateWindow();
  lines->setFocus();
  lines->setCurrentItem(lines->topLevelItem(1));
  QTest::keyClick(lines, Qt::Key_Return);
  const std::string plain = message.plain.substr(line, line);
  EXPECT_TRUE(QTest::qWaitFor([&] { return state.ready && ui->plainMessage->text().toStdString() == plain; }));
  EXPECT_EQ(ui->diskOrder->text().toStdString(), order);
  EXPECT_EQ(ui->shiftCode->text().toInt(), message.codes[1].signedFor(zw::Mode::decode));
  EXPECT_EQ(ui->secretMessage->text().toStdString(), message.cipher.substr(line + 1, line));
  EXPECT_EQ(ui->plainMessage->text().toStdString(), plain);
  analysis->close();
}

// Ctrl+P's pages, printed to a PDF file: read page by page, their lines of
// letters are the cylinder's rows as the window draws them, with each disk's
// first letter of the set in the reading row and turned on from there.
TEST_P(SetWindow, ThePrintedPagesAreTheRowsOfTheCylinderAsDrawn) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  click(ui->shuffle);
  const auto order = zw::usableOrder(set(), ui->diskOrder->text().toStdString());
  ASSERT_TRUE(order);
  const QString file = folder.filePath(QStringLiteral("strips.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  ASSERT_TRUE(paintStrips(printer, set(), *order));

  const int letters = static_cast<int>(set().letters().size());
  std::vector<std::vector<std::string>> pages;
  for (int page = 1; page <= (set().disks() + zw::kStripsPerPage - 1) / zw::kStripsPerPage; ++page) {
    pages.push_back(test::lettersAsPlaced(file.toStdString(), folder.path().toStdString(), page));
    ASSERT_EQ(pages.back().size(), static_cast<std::size_t>(2 * letters)) << "page " << page;
  }
  for (int i = 0; i < 2 * letters; ++i) {
    for (int k = 0; k < set().disks(); ++k) {
      const std::string_view alphabet = set().alphabet((*order)[static_cast<std::size_t>(k)]);
      state.positions[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(
          (alphabet.find(set().letters()[0]) + static_cast<std::size_t>(i)) % static_cast<std::size_t>(letters));
    }
    click(ui->apply);  // a frame reads the rows
    std::string printed;
    for (const auto& page : pages) printed += page[static_cast<std::size_t>(i)];
    EXPECT_EQ(printed, state.entryRow) << "letter place " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, SetWindow, testing::Values(&set36(), &set20()),
                         [](const auto& info) { return std::to_string(info.param->disks()) + "Disks"; });

// A break in the analysis window on the set, from the cipher text alone, the
// prose twice over, each line off its own row. The key found goes into the
// main window as numbers, and its first line is decoded there; the analysis
// window keeps its width however long the order is.
class SetBreak : public SetWindow {};

TEST_P(SetBreak, TheKeyFoundGoesIntoTheMainWindowAsNumbers) {
  click(ui->shuffle);
  const std::string order = ui->diskOrder->text().toStdString();
  const auto disks = zw::usableOrder(set(), order);
  ASSERT_TRUE(disks);
  const LinesOffRows message = linesOffRows(set(), *disks, 2);
  click(ui->shuffle);  // the break must find the order, not take the field's

  QWidget* analysis = openAnalysis();
  ASSERT_NE(analysis, nullptr);
  const int width = analysis->width();
  child<QPlainTextEdit>(*analysis, "cipherText")->setPlainText(QString::fromStdString(message.cipher));
  click(child<QPushButton>(*analysis, "start"));
  auto* stop = child<QPushButton>(*analysis, "stop");
  ASSERT_TRUE(QTest::qWaitFor([stop] { return !stop->isEnabled(); }, 300'000));

  const std::size_t line = static_cast<std::size_t>(set().disks());
  const std::string plain = message.plain.substr(0, line);
  EXPECT_TRUE(QTest::qWaitFor([&] { return state.ready && ui->plainMessage->text().toStdString() == plain; }))
      << child<QLabel>(*analysis, "status")->text().toStdString();
  EXPECT_EQ(ui->diskOrder->text().toStdString(), order);
  EXPECT_EQ(ui->shiftCode->text().toInt(), message.codes[0].signedFor(zw::Mode::decode));
  // The order as typed back into the field reads the same, its commas set apart.
  EXPECT_TRUE(child<QLabel>(*analysis, "key")->text().contains(QString::fromStdString(order).replace(',', ", ")));
  EXPECT_TRUE(child<QPlainTextEdit>(*analysis, "message")->toPlainText().startsWith(QString::fromStdString(plain)));
  QApplication::processEvents();
  EXPECT_EQ(analysis->width(), width);
  analysis->close();
}

INSTANTIATE_TEST_SUITE_P(Sets, SetBreak, testing::Values(&set36(), &set20()),
                         [](const auto& info) { return std::to_string(info.param->disks()) + "Disks"; });

}  // namespace
