// Bursts of clicks and the close button at awkward moments: nothing is lost,
// nothing overflows, and closing never waits for an animation.
#include <QMouseEvent>

#include "tests/app/fenster.h"

namespace {

// Counts the frames the paint box puts on the screen.
class Bildzaehler : public QObject {
public:
  explicit Bildzaehler(QWidget* malflaeche) { malflaeche->installEventFilter(this); }
  int bilder = 0;

protected:
  bool eventFilter(QObject*, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::Paint) ++bilder;
    return false;
  }
};

// An auto-clicker with many fingers: zero-interval timers that each click once
// whenever messages are processed, as clicks from the window system arrive.
// A timer never fires inside its own click, but the others do, so the clicks
// nest in the running steps as a real burst does, and past the nesting bound
// they wait their turn. (Posted events would not nest: Qt delivers them only
// from the outermost message processing.)
class Klickmaschine {
public:
  Klickmaschine(QWidget* ziel, int anzahl, std::function<QPoint(int)> wo, int finger = 48)
      : ziel_(ziel), anzahl_(anzahl), wo_(std::move(wo)) {
    for (int i = 0; i < finger; ++i) {
      auto& uhr = finger_.emplace_back(std::make_unique<QTimer>());
      uhr->setInterval(0);
      QObject::connect(uhr.get(), &QTimer::timeout, [this] { klicken(); });
      uhr->start();
    }
  }

  // Called before click number i (from 0), for what must happen mid-burst.
  std::function<void(int)> vorKlick = [](int) {};

  bool fertig() const { return geklickt_ == anzahl_; }
  int geklickt() const { return geklickt_; }

private:
  void klicken() {
    if (geklickt_ == anzahl_) {
      for (auto& uhr : finger_) uhr->stop();
      return;
    }
    const int nummer = geklickt_++;
    vorKlick(nummer);
    const QPointF p = wo_(nummer);
    QMouseEvent druck(QEvent::MouseButtonPress, p, ziel_->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent los(QEvent::MouseButtonRelease, p, ziel_->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ziel_, &druck);
    QApplication::sendEvent(ziel_, &los);
  }

  QWidget* ziel_;
  int anzahl_;
  std::function<QPoint(int)> wo_;
  int geklickt_ = 0;
  std::vector<std::unique_ptr<QTimer>> finger_;
};

class SchliessenTest : public FensterTest {
protected:
  // A press and release at (x, y) of the paint box, delivered at the next message processing.
  void klickEinreihen(int x, int y) const {
    QWidget* flaeche = ui->malflaeche;
    const QPointF wo(x, y);
    const QPointF global = flaeche->mapToGlobal(wo);
    QCoreApplication::postEvent(
        flaeche, new QMouseEvent(QEvent::MouseButtonPress, wo, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        flaeche, new QMouseEvent(QEvent::MouseButtonRelease, wo, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  }

  // Asks to close the window the way its close box does, at the next message
  // processing; from then on the frames are counted.
  void schliessenEinreihen(Bildzaehler& zaehler, int& bilderBisDahin) {
    QMetaObject::invokeMethod(
        fenster.get(),
        [&] {
          bilderBisDahin = zaehler.bilder;
          fenster->close();
        },
        Qt::QueuedConnection);
  }
};

// An auto-clicker's burst: each click arriving while a disk turns nests a step
// in the running one; past the nesting bound they wait their turn.
TEST_F(SchliessenTest, ZwanzigtausendKlicksDrehenJedeScheibeGenauSoOftWieGeklickt) {
  constexpr int kKlicks = 20000;
  // Spread unevenly over the columns, up and down, so a lost or doubled click
  // shows in the position of its column.
  const auto spalte = [](int i) { return (i * 7) % zw::kScheiben; };
  const auto oben = [](int i) { return i % 3 != 0; };
  Klickmaschine maschine(ui->malflaeche, kKlicks, [&](int i) {
    return QPoint(layout::spalteMitte(spalte(i)), oben(i) ? layout::kOben : layout::kUnten);
  });
  while (!maschine.fertig()) QApplication::processEvents();

  std::array<int, zw::kScheiben> klicks{};
  for (int i = 0; i < kKlicks; ++i) klicks[static_cast<std::size_t>(spalte(i))] += oben(i) ? 1 : -1;
  for (int k = 0; k < zw::kScheiben; ++k) {
    const int erwartet = ((klicks[static_cast<std::size_t>(k)] % 26) + 26) % 26;
    EXPECT_EQ(zustand.stellung[static_cast<std::size_t>(k)], erwartet) << "column " << k;
  }
  EXPECT_EQ(zustand.drehwinkel, decltype(zustand.drehwinkel){});
  EXPECT_TRUE(fenster->close());
}

TEST_F(SchliessenTest, SchliessenBeendetDenLaufNachSeinemBild) {
  spinText("10");
  Bildzaehler zaehler(ui->malflaeche);
  int bilderBisDahin = -1;
  schliessenEinreihen(zaehler, bilderBisDahin);
  klick(ui->kodieren);

  ASSERT_GE(bilderBisDahin, 1);
  // The step's frame at rest and the run's closing frame.
  EXPECT_LE(zaehler.bilder - bilderBisDahin, 2);
  EXPECT_FALSE(fenster->isVisible());
  EXPECT_EQ(zustand.stellung[0], 1);  // the first step took its letter, then the run stopped
  EXPECT_EQ(ui->geheimtext->text().toStdString(), zustand.ausgang.substr(0, 10));
  EXPECT_EQ(ui->kodieren->text(), "Nachricht kodieren");
  EXPECT_TRUE(zustand.bereit);
}

TEST_F(SchliessenTest, SchliessenBeendetEinenSchrittBeiMillionenfachemTempo) {
  spinText("1000000");  // still being typed: the field keeps it, a click reads it
  Bildzaehler zaehler(ui->malflaeche);
  int bilderBisDahin = -1;
  schliessenEinreihen(zaehler, bilderBisDahin);
  klick(ui->malflaeche, {layout::spalteMitte(3), layout::kUnten});

  ASSERT_GE(bilderBisDahin, 1);
  EXPECT_LE(zaehler.bilder - bilderBisDahin, 1);  // the frame at rest
  EXPECT_FALSE(fenster->isVisible());
  EXPECT_EQ(zustand.stellung[3], 25);
  EXPECT_EQ(zustand.drehwinkel[3], 0.0);
}

TEST_F(SchliessenTest, SchliessenBeendetVerschachtelteSchritteUndVerwirftWartendeKlicks) {
  spinText("10");
  // Four clicks nest in the first, the close request comes in the fourth, and
  // then a hundred more clicks that are never to turn anything.
  for (int k = 1; k <= 4; ++k) klickEinreihen(layout::spalteMitte(k), layout::kOben);
  Bildzaehler zaehler(ui->malflaeche);
  int bilderBisDahin = -1;
  schliessenEinreihen(zaehler, bilderBisDahin);
  for (int i = 0; i < 100; ++i) klickEinreihen(layout::spalteMitte(20), layout::kOben);
  klick(ui->malflaeche, {layout::spalteMitte(0), layout::kOben});

  ASSERT_GE(bilderBisDahin, 1);
  EXPECT_LE(zaehler.bilder - bilderBisDahin, 5);  // one frame at rest for each of the five steps
  EXPECT_FALSE(fenster->isVisible());
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(zustand.stellung[static_cast<std::size_t>(k)], 1) << k;
  EXPECT_EQ(zustand.stellung[20], 0);
  EXPECT_EQ(zustand.drehwinkel, decltype(zustand.drehwinkel){});
}

// The shift code breaks while clicks are nested and waiting: every one of them
// fails at its next frame, and one box says so, not one for each; afterwards
// the window answers as usual.
TEST_F(SchliessenTest, EinGebrochenerKodeImAnsturmGibtEineBox) {
  Klickmaschine maschine(ui->malflaeche, 300,
                         [](int i) { return QPoint(layout::spalteMitte(i % zw::kScheiben), layout::kOben); });
  // Broken before the last click, while all the others nest or wait: later
  // clicks would start afresh once the burst has failed, and tell it anew.
  maschine.vorKlick = [&](int i) {
    if (i == 299) ui->verschiebungskode->setText("x");
  };
  const auto boxen = mitBoxen([&] {
    while (!maschine.fertig()) QApplication::processEvents();
  });

  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].text, QString::fromUtf16(u"'\u2068x\u2069' is not a valid integer value."));
  EXPECT_EQ(zustand.drehwinkel, decltype(zustand.drehwinkel){});  // no disk is left half-turned

  ui->verschiebungskode->setText("3");
  const auto vorher = zustand.stellung[2];
  EXPECT_TRUE(mitBoxen([&] { klick(ui->malflaeche, {layout::spalteMitte(2), layout::kOben}); }).empty());
  EXPECT_EQ(zustand.stellung[2], (vorher + 1) % 26);
  // A new click with a broken code is a new chain and tells the user again.
  ui->verschiebungskode->setText("x");
  EXPECT_EQ(mitBoxen([&] { klick(ui->malflaeche, {layout::spalteMitte(20), layout::kUnten}); }).size(), 1u);
}

TEST_F(SchliessenTest, SchliessenBeiOffenerFehlerboxSchliesstErstDieBox) {
  ui->verschiebungskode->setText("x");
  bool boxWarOffen = false;
  QTimer bitte;
  bitte.setInterval(5);
  QObject::connect(&bitte, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() == nullptr) return;
    boxWarOffen = true;
    bitte.stop();
    fenster->close();
  });
  bitte.start();
  klick(ui->uebernehmen);
  EXPECT_TRUE(boxWarOffen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(fenster->isVisible());
}

}  // namespace
