#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/ganzzahl.h"

namespace zw {
namespace {

struct Gelesen {
  const char* text;
  std::int32_t wert;
};

class GanzzahlGelingt : public testing::TestWithParam<Gelesen> {};

TEST_P(GanzzahlGelingt, LiestDenWert) {
  EXPECT_EQ(ganzzahl(GetParam().text), GetParam().wert);
  EXPECT_EQ(ganzzahlVersuchen(GetParam().text), GetParam().wert);
}

INSTANTIATE_TEST_SUITE_P(Faelle, GanzzahlGelingt,
                         testing::Values(Gelesen{"3", 3}, Gelesen{"0", 0}, Gelesen{"-3", -3}, Gelesen{"+17", 17},
                                         Gelesen{" 3", 3}, Gelesen{"    -42", -42}, Gelesen{"0003", 3},
                                         Gelesen{"-0", 0}, Gelesen{"2147483647", 2147483647},
                                         Gelesen{"-2147483648", INT32_MIN}, Gelesen{"00000000002147483647", 2147483647},
                                         Gelesen{"$1D", 29}, Gelesen{"$1d", 29}, Gelesen{"x1D", 29}, Gelesen{"X1d", 29},
                                         Gelesen{"0x1D", 29}, Gelesen{"0X1D", 29}, Gelesen{"  $ff", 255},
                                         Gelesen{"$7FFFFFFF", 2147483647}, Gelesen{"$80000000", INT32_MIN},
                                         Gelesen{"$FFFFFFFF", -1}, Gelesen{"0xFFFFFFFE", -2},
                                         Gelesen{"$000000000001", 1}));

class GanzzahlScheitert : public testing::TestWithParam<const char*> {};

TEST_P(GanzzahlScheitert, MeldetDenGanzenText) {
  const std::string text = GetParam();
  EXPECT_EQ(ganzzahlVersuchen(text), std::nullopt);
  try {
    ganzzahl(text);
    FAIL() << "no error for '" << text << "'";
  } catch (const KonvertierungsFehler& fehler) {
    EXPECT_EQ(fehler.text(), text);
    EXPECT_EQ(std::string(fehler.what()), "'" + text + "' is not a valid integer value");
  }
}

INSTANTIATE_TEST_SUITE_P(Faelle, GanzzahlScheitert,
                         testing::Values("", " ", "   ", "3 ", " 3 ", "-", "+", "--3", "+-3", "3x", "x", "$", "0x",
                                         "0X", "X", "-$1", "+0x1", "$G", "0x1G", "1.5", "1e3", "3\t", "\t3",
                                         "2147483648", "-2147483649", "99999999999999999999", "$100000000",
                                         "0x1FFFFFFFF", "abc", "ä", "٣" /* a digit of another script */));

}  // namespace
}  // namespace zw
