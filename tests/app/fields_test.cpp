#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "tests/app/window_fixture.h"

namespace {

using FieldsTest = WindowTest;

TEST_F(FieldsTest, UpperCaseFieldsWriteCapitalsAndKeepTheCursor) {
  for (QLineEdit* field : {ui->plainMessage, ui->diskOrder, ui->secretMessage}) {
    SCOPED_TRACE(field->objectName().toStdString());
    emptyField(field);
    typeText(field, QString::fromUtf8("abc ä1ß-z"));
    EXPECT_EQ(field->text(), QString::fromUtf8("ABC Ä1ß-Z"));
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left);
    typeText(field, "q");
    EXPECT_EQ(field->text(), QString::fromUtf8("ABC Ä1ßQ-Z"));
    EXPECT_EQ(field->cursorPosition(), 8);
  }
}

TEST_F(FieldsTest, UpperCaseFieldsTakeAtMostTwentyFiveCharacters) {
  for (QLineEdit* field : {ui->plainMessage, ui->diskOrder, ui->secretMessage}) {
    SCOPED_TRACE(field->objectName().toStdString());
    emptyField(field);
    typeText(field, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(field->text(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    emptyField(field);
    QGuiApplication::clipboard()->setText(QString(30, 'k'));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString(25, 'K'));
  }
}

TEST_F(FieldsTest, ShiftCodeKeepsLowerCaseAndLength) {
  emptyField(ui->shiftCode);
  const QString longText = QString("abc") + QString(40, '7');
  typeText(ui->shiftCode, longText);
  EXPECT_EQ(ui->shiftCode->text(), longText);
  // Nor does a paste lose anything past a line edit's usual 32767 characters.
  const QString huge(100000, QLatin1Char('7'));
  QGuiApplication::clipboard()->setText(huge);
  QTest::keyClick(ui->shiftCode, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui->shiftCode->text().size(), longText.size() + huge.size());
}

// A number field need not take megabytes: a line edit keeps an undo step and
// lays out a glyph for every character, some 60 bytes each, so a 10 MB paste
// once took half a minute and 660 MB. Past the limit a paste is cut.
TEST_F(FieldsTest, AHugePasteIntoTheShiftCodeStopsAtItsLimit) {
  emptyField(ui->shiftCode);
  QGuiApplication::clipboard()->setText(QString(1'000'000, QLatin1Char('7')));
  QTest::keyClick(ui->shiftCode, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui->shiftCode->text().size(), 131072);
  EXPECT_EQ(ui->shiftCode->maxLength(), 131072);
}

struct SpeedBoxCase {
  const char* name;
  const char* typed;
  int readsInField;   // while the field keeps the focus
  const char* after;  // text after the focus left
  int readsAfter;
};

class SpeedBoxTest : public FieldsTest, public testing::WithParamInterface<SpeedBoxCase> {};

TEST_P(SpeedBoxTest, ReadsAsTypedAndClampsOnLeaving) {
  const SpeedBoxCase testCase = GetParam();
  SpeedBox* field = ui->speed;
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, testCase.typed);
  EXPECT_EQ(field->text(), testCase.typed);
  EXPECT_EQ(field->value(), testCase.readsInField);
  EXPECT_EQ(ui->speed->value(), testCase.readsInField);

  click(ui->canvas, {10, layout::kBottom});  // over no disk: takes no focus and turns nothing
  EXPECT_EQ(field->text(), testCase.typed);

  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui->shiftCode);
  EXPECT_EQ(field->text(), testCase.after);
  EXPECT_EQ(field->value(), testCase.readsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedBoxTest,
    testing::Values(SpeedBoxCase{"AboveTheRange", "15", 15, "10", 10}, SpeedBoxCase{"BelowTheRange", "-3", -3, "0", 0},
                    SpeedBoxCase{"InTheRange", "7", 7, "7", 7}, SpeedBoxCase{"NotANumber", "abc", 0, "abc", 0},
                    SpeedBoxCase{"Hex", "$A", 10, "$A", 10},
                    SpeedBoxCase{"TooLargeForThirtyTwoBits", "99999999999999999999", INT32_MAX, "10", 10},
                    SpeedBoxCase{"TooSmallForThirtyTwoBits", "-99999999999", INT32_MIN, "0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldsTest, SpeedBoxAlsoClampsWhenAButtonIsClicked) {
  SpeedBox* field = ui->speed;
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, "15");
  click(ui->apply);
  EXPECT_EQ(field->text(), "10");
}

TEST_F(FieldsTest, ArrowsStepWithinZeroToTen) {
  SpeedBox* field = ui->speed;
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(field->text(), "0");
  for (int i = 0; i < 12; ++i) QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(field->text(), "10");
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(field->text(), "9");
}

}  // namespace
