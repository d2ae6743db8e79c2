// The window on screens of other densities: the frame follows the screen the
// window stands on, is drawn one to one on its device pixels, and the rules
// (hit tests, pointer, rows) keep the logical pixels.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "model/alphabete.h"
#include "tests/app/fenster.h"
#include "view/bild.h"

namespace {

const QString kGoldbilder = QStringLiteral(ZW_QUELLE "/tests/view/goldbilder/");

// Empty when both pictures are alike pixel for pixel; else where they first differ.
std::string unterschied(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) {
    return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
           std::to_string(b.width()) + "x" + std::to_string(b.height());
  }
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return "first difference at " + std::to_string(x) + "," + std::to_string(y);
  return {};
}

class DichteTest : public FensterTest {
protected:
  // Moves the window onto the named screen, as a user dragging it there, and
  // lets the paints that follow happen.
  void aufBildschirm(const QString& name) {
    QScreen* ziel = nullptr;
    for (QScreen* s : QGuiApplication::screens())
      if (s->name() == name) ziel = s;
    ASSERT_NE(ziel, nullptr) << name.toStdString();
    fenster->move(ziel->geometry().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->screen() == ziel; })) << name.toStdString();
    for (int i = 0; i < 5; ++i) QTest::qWait(2);
    ASSERT_EQ(ui->malflaeche->devicePixelRatioF(), ziel->devicePixelRatio());
  }

  // The start state as the view composes it at ratio r with tiles drawn at r.
  static QImage startBild(qreal r) {
    const QImage textur(QStringLiteral(":/textur.bmp"));
    zw::Kacheln kacheln;
    kacheln.bauen(layout::kSpaltenbreite, r);
    zw::Zustand zustand;
    zw::Bildvorrat vorrat;
    QImage bild;
    zw::fuerDichteVorbereiten(bild, kacheln, {layout::kMalBreite, layout::kMalHoehe}, r);
    zw::zeichnen(bild, {zw::scheibenAlphabete(), zw::kStandardReihenfolge, 3, kacheln, textur}, zustand, vorrat);
    return bild;
  }
};

TEST_F(DichteTest, EinWechselDerDichteSetztDasBildNeuZusammen) {
  struct Halt {
    const char* bildschirm;
    qreal r;
    QSize pixel;
  };
  const Halt reise[] = {
      {"einfach", 1.0, {990, 552}},
      {"doppelt", 2.0, {1980, 1104}},
      {"anderthalb", 1.5, {1485, 828}},
      {"einfach", 1.0, {990, 552}},
  };
  const QImage gold = QImage(kGoldbilder + "start.png").convertToFormat(QImage::Format_RGB32);
  for (const Halt& h : reise) {
    SCOPED_TRACE(h.bildschirm);
    aufBildschirm(h.bildschirm);
    const QImage gezeigt = bild();
    EXPECT_EQ(gezeigt.devicePixelRatio(), h.r);
    ASSERT_EQ(gezeigt.size(), h.pixel);
    EXPECT_EQ(unterschied(gezeigt, h.r == 1.0 ? gold : startBild(h.r)), "")
        << "the frame is the view's at this ratio, tiles included, drawn one to one, not stretched";
  }
}

TEST_F(DichteTest, KlicksZeigerUndLesezeilenBleibenInLogischenPixeln) {
  aufBildschirm("anderthalb");
  klick(ui->malflaeche, {layout::spalteMitte(0), layout::kAchse});  // the upper half turns up
  EXPECT_EQ(zustand.stellung[0], 1);
  klick(ui->malflaeche, {layout::kRechts - 1, layout::kAchse + 1});  // the lower half down, in the last column
  EXPECT_EQ(zustand.stellung[24], 25);
  klick(ui->malflaeche, {layout::kRand, layout::kOben});  // the left edge line lies over no disk
  EXPECT_EQ(zustand.stellung[0], 1);
  for (const auto& [x, form] :
       {std::pair{layout::kRand, Qt::ArrowCursor}, std::pair{layout::kRand + 1, Qt::PointingHandCursor},
        std::pair{layout::kRechts - 1, Qt::PointingHandCursor}, std::pair{layout::kRechts, Qt::ArrowCursor}}) {
    QTest::mouseMove(ui->malflaeche, {x, layout::kAchse});
    QApplication::processEvents();
    EXPECT_EQ(ui->malflaeche->cursor().shape(), form) << "x = " << x;
  }
}

TEST_F(DichteTest, KodierenAufDoppelterDichte) {
  aufBildschirm("doppelt");
  klick(ui->kodieren);
  EXPECT_EQ(ui->geheimtext->text(), "QELMVAJAZB");
  EXPECT_EQ(zustand.eingang.substr(0, 10), "MATHEMATIK");
  EXPECT_EQ(bild().devicePixelRatio(), 2.0);
}

}  // namespace
