// Whole frames of the program's own tiles, texture and fonts, compared pixel
// for pixel with pictures committed before any later change to the view: the
// start state, and the state after encoding MATHEMATIK from it. Any change to
// what a frame shows at this size fails here.
//
// To write the pictures anew (only for a change meant to alter the picture):
//   ZW_GOLDBILDER_SCHREIBEN=1 build/asan/tests/view/view_tests --gtest_filter='Goldbild*'
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>

#include "model/alphabete.h"
#include "model/walze.h"
#include "tests/layout.h"
#include "view/bild.h"

namespace zw {
namespace {

const QString kOrdner = QStringLiteral(ZW_QUELLE "/tests/view/goldbilder/");

struct Goldfall {
  const char* name;
  std::array<std::int32_t, kScheiben> stellung;
};

// MATHEMATIK from the start state takes 12, 0, 22, 9, 20, 23, 0, 23, 7 and 1 steps.
const Goldfall kFaelle[] = {
    {"start", {}},
    {"mathematik_kodiert", {12, 0, 22, 9, 20, 23, 0, 23, 7, 1}},
};

QImage malen(const Goldfall& fall) {
  const QImage textur(QStringLiteral(ZW_QUELLE "/resources/textur.bmp"));
  Kacheln kacheln;
  kacheln.bauen(layout::kSpaltenbreite);
  Zustand zustand;
  zustand.stellung = fall.stellung;
  Bildvorrat vorrat;
  QImage bild(layout::kMalBreite, layout::kMalHoehe, QImage::Format_RGB32);
  zeichnen(bild, {scheibenAlphabete(), kStandardReihenfolge, 3, kacheln, textur}, zustand, vorrat);
  return bild;
}

class Goldbild : public testing::TestWithParam<Goldfall> {};

TEST_P(Goldbild, GleichtDemFestgehaltenenBildPixelFuerPixel) {
  const Goldfall& fall = GetParam();
  const QImage bild = malen(fall);
  const QString datei = kOrdner + QString::fromLatin1(fall.name) + QStringLiteral(".png");
  if (!qEnvironmentVariableIsEmpty("ZW_GOLDBILDER_SCHREIBEN")) {
    ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
  }
  const QImage gold = QImage(datei).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(gold.isNull()) << datei.toStdString();
  ASSERT_EQ(bild.size(), gold.size());
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      ASSERT_EQ(bild.pixel(x, y), gold.pixel(x, y)) << "first difference at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Goldbild, testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zw
