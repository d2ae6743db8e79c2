// The coder of long messages against the window: every line it makes is what a
// run of the window shows for that line, typed into the window's fields.
#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <vector>

#include "model/integer.h"
#include "model/letters.h"
#include "model/line_coder.h"
#include "tests/app/window_fixture.h"

namespace {

constexpr const char* kKey = "YNXWSZJGFQRDVMTOHUPLEKICB";

class LongTextTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    spinText("0");  // runs without animation
  }

  // Replaces the field's text as typed on a keyboard, so that the field's own
  // upper-casing acts on it.
  static void replace(QLineEdit* field, const QString& text) {
    emptyField(field);
    typeText(field, text);
  }

  // One run of the window on at most 25 characters; what its output field shows.
  std::string inWindow(const char* diskOrder, const char* shiftCode, zw::Mode mode, const std::string& line) {
    const bool encode = mode == zw::Mode::encode;
    replace(ui->diskOrder, diskOrder);
    replace(ui->shiftCode, shiftCode);
    replace(encode ? ui->plainMessage : ui->secretMessage, QString::fromStdString(line));
    click(encode ? ui->encode : ui->decode);
    return (encode ? ui->secretMessage : ui->plainMessage)->text().toStdString();
  }
};

// The letters A..Z of a text, cut into lines of 25 as the device is worked.
std::vector<std::string> letterLines(const std::string& text) {
  std::string letters;
  for (const char c : zw::upperCase(text))
    if (c >= 'A' && c <= 'Z') letters.push_back(c);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < letters.size(); i += zw::kDisks) lines.push_back(letters.substr(i, zw::kDisks));
  return lines;
}

struct LongTextCase {
  const char* name;
  const char* diskOrder;
  const char* shiftCode;  // as typed into the shift-code field
  zw::Mode mode;
};

void PrintTo(const LongTextCase& f, std::ostream* os) { *os << f.name; }

class LongTextLines : public LongTextTest, public testing::WithParamInterface<LongTextCase> {};

// Sixty letters, three runs of the window one after the other, as by hand.
TEST_P(LongTextLines, EveryLineAsInTheWindow) {
  const LongTextCase& f = GetParam();
  const std::string text =
      "Wer die Walze kennt, liest jede Nachricht, auch eine l\xC3\xA4ngere: Zeile f\xC3\xBCr Zeile.";
  const std::vector<std::string> lines = letterLines(text);
  ASSERT_EQ(lines.size(), 3u);
  std::string windowText;
  for (const std::string& line : lines) windowText += inWindow(f.diskOrder, f.shiftCode, f.mode, line) + "\n";
  EXPECT_EQ(zw::codeText(f.diskOrder, zw::integer(f.shiftCode), f.mode, text), windowText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongTextLines,
    testing::Values(LongTextCase{"SampleKey", kKey, "10", zw::Mode::encode},
                    LongTextCase{"Decode", kKey, "10", zw::Mode::decode},
                    LongTextCase{"EncodedWithNegativeCode", "BCDEFGHIJKLMNOPQRSTUVWXYZ", "-3", zw::Mode::encode},
                    LongTextCase{"HexAbove26", "ZZZZZZZZZZZZZBBBBBBBBBBBB", "$1D", zw::Mode::decode},
                    LongTextCase{"SmallestCode", kKey, "-2147483648", zw::Mode::encode}),
    [](const auto& info) { return std::string(info.param.name); });

// What the window's fields and its run make of characters other than A..Z.
TEST_F(LongTextTest, OtherCharactersAsInTheWindow) {
  for (const char* line : {"m\xC3\xA4"
                           "a-the MA.t\xC4\xB1k 2\xC3\x9F",  // mäa-the MA.tık 2ß
                           "\xC5\xBFtra\xC3\x9F"
                           "e \xC4\xB1st \xC5\x82\xC3\xB3"
                           "d\xC5\xBA",  // ſtraße ıst łódź
                           "\xC3\x84rger \xC3\xBC"
                           "ber \xC3\x96l, \xC3\xA9t\xC3\xA9!",              // Ärger über Öl, été!
                           "\xC4\xB0stanbul \xEF\xAC\x80 K\xE2\x84\xAA"}) {  // İstanbul ﬀ KK
    SCOPED_TRACE(line);
    const std::string windowText = inWindow(kKey, "10", zw::Mode::encode, line);
    EXPECT_EQ(zw::codeText(kKey, 10, zw::Mode::encode, line), windowText.empty() ? "" : windowText + "\n");
  }
}

}  // namespace
