#include <QCloseEvent>

#include "app/error_box.h"
#include "tests/app/window_fixture.h"

namespace {

TEST(ErrorText, FullStopOnlyAfterACharacterPastTheDot) {
  struct Case {
    const char* message;
    const char* text;
  };
  const Case cases[] = {
      {"'x' is not a valid integer value", "'x' is not a valid integer value."},
      {"", ""},
      {"ends in a stop.", "ends in a stop."},
      {"ends in a dash-", "ends in a dash-"},     // '-' (45) comes before '.'
      {"ends in a slash/", "ends in a slash/."},  // '/' (47) comes after '.'
      {"ends in a quote'", "ends in a quote'"},
  };
  for (const auto& f : cases) {
    const ErrorBox box(QStringLiteral("Titel"), QString::fromUtf8(f.message), std::nullopt, nullptr);
    EXPECT_EQ(box.text(), f.text) << f.message;
  }
}

using ErrorTest = WindowTest;

TEST_F(ErrorTest, AnInvalidCodeShowsABoxAndKeepsFrameAndRows) {
  const QImage before = frame().copy();
  const auto entryRow = state.entryRow;
  const auto exitRow = state.exitRow;
  ui->shiftCode->setText("x");
  ui->diskOrder->setText("ABC");
  const auto boxes = boxesDuring([&] { click(ui->cylinderForward); });  // "Walze vorwärts" draws a frame

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Zidiriraz-Walze");
  EXPECT_EQ(boxes[0].text, QString::fromUtf16(u"'\u2068x\u2069' is not a valid integer value."));
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes[0].buttons, QMessageBox::Ok);

  EXPECT_EQ(frame(), before);
  EXPECT_EQ(state.entryRow, entryRow);
  EXPECT_EQ(state.exitRow, exitRow);
  EXPECT_EQ(ui->diskOrder->text(), "ABC");  // a frame draws the default order but leaves the field as typed
  EXPECT_TRUE(state.ready);
}

TEST_F(ErrorTest, SystemPaintsDoNotTrapTheUserInBoxes) {
  ui->shiftCode->setText("  3 ");
  // A paint the system asks for reports the bad code once; the repaints that
  // closing the box causes stay quiet.
  const auto boxes = boxesDuring([&] {
    for (int i = 0; i < 5; ++i) {
      ui->canvas->update();
      QTest::qWait(10);
    }
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QString::fromUtf16(u"'\u2068  3 \u2069' is not a valid integer value."));

  // A different bad text is reported again; a good one draws.
  ui->shiftCode->setText("");
  EXPECT_EQ(boxesDuring([&] { ui->canvas->repaint(); }).size(), 1u);
  ui->shiftCode->setText("-3");
  EXPECT_TRUE(boxesDuring([&] { ui->canvas->repaint(); }).empty());
  EXPECT_EQ(state.exitRow, "PWVXVMQTWWBEPSJFLWDFTOGRT");
}

TEST_F(ErrorTest, AButtonReportsEvenAnAlreadyReportedText) {
  ui->shiftCode->setText("x");
  EXPECT_EQ(boxesDuring([&] { click(ui->apply); }).size(), 1u);
  EXPECT_EQ(boxesDuring([&] { click(ui->apply); }).size(), 1u);
}

// Whatever stands in the shift code, the box shows it literally, isolated from
// the sentence around it, with control characters visible, and fits on the
// screen; Ctrl+C copies the message with the text as typed.
struct BoxCase {
  const char* name;
  QString typed;
  QString shown;  // between the isolating marks; empty: shortened, checked by its ends
};

const BoxCase kBoxCases[] = {
    {"Bold", QStringLiteral("<b>7"), QStringLiteral("<b>7")},
    {"Image", QStringLiteral("<img src=/dev/zero>"), QStringLiteral("<img src=/dev/zero>")},
    {"Link", QStringLiteral("<a href='file:///etc/passwd'>3</a>"),
     QStringLiteral("<a href='file:///etc/passwd'>3</a>")},
    {"RightToLeft", QString::fromUtf16(u"12\u202E34"), QString::fromUtf16(u"12\u202E34")},
    {"Nul", QString::fromUtf16(u"3\u00004", 3), QString::fromUtf16(u"3\u24004")},
    {"TabAndLineBreaks", QString::fromUtf16(u"1\t2\n3\r4\u20285"),
     QString::fromUtf16(u"1\u24092\u240A3\u240D4\u24245")},
    {"ThirtyTables", QStringLiteral("<table><tr><td>").repeated(30) + QStringLiteral("7"), {}},
    {"HundredThousandCharacters", QString(100000, QLatin1Char('7')), {}},
};

class ErrorBoxes : public WindowTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(ErrorBoxes, ShowTheTextLiterallyAndFitOnTheScreen) {
  const BoxCase& testCase = GetParam();
  ui->shiftCode->setText(testCase.typed);
  const auto boxes = boxesDuring([&] { click(ui->apply); });
  ASSERT_EQ(boxes.size(), 1u);
  const Box& box = boxes[0];

  EXPECT_EQ(box.format, Qt::PlainText);
  const QString prefix = QString::fromUtf16(u"'\u2068");
  const QString suffix = QString::fromUtf16(u"\u2069' is not a valid integer value.");
  if (!testCase.shown.isEmpty()) {
    EXPECT_EQ(box.text, prefix + testCase.shown + suffix);
  } else {
    // Shortened in its middle: both ends stay, one ellipsis between.
    ASSERT_TRUE(box.text.startsWith(prefix + testCase.typed.left(10))) << box.text.left(40).toStdString();
    ASSERT_TRUE(box.text.endsWith(testCase.typed.right(10) + suffix)) << box.text.right(60).toStdString();
    EXPECT_EQ(box.text.count(QChar(u'\u2026')), 1);
    EXPECT_LT(box.text.size(), testCase.typed.size());
  }
  EXPECT_TRUE(box.available.contains(box.bounds)) << "box at " << box.bounds.x() << "," << box.bounds.y() << " size "
                                                  << box.bounds.width() << "x" << box.bounds.height();
  // Compared, not printed: a failure would print 100 000 characters.
  EXPECT_TRUE(box.copied == "'" + testCase.typed + "' is not a valid integer value.")
      << box.copied.size() << " characters";
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorBoxes, testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
