// A window without widgets: fields and captions as strings, frames that rebuild
// the reading rows by the model's rules and are recorded, and message
// processing that can run one nested action at a chosen frame. Aufbau wires a
// fresh state, such a window and the turning layer together.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/alphabete.h"
#include "model/ganzzahl.h"
#include "model/konstanten.h"
#include "model/walze.h"
#include "tests/layout.h"
#include "turning/drehwerk.h"
#include "turning/fenster.h"

namespace zw::test {

struct Bild {
  std::array<double, kScheiben> drehwinkel;
  std::array<std::int32_t, kScheiben> stellung;
  bool bereit;
};

class FakeFenster : public Fenster {
public:
  explicit FakeFenster(Zustand& zustand)
      : felder{{Feld::verschiebungskode, "3"}, {Feld::reihenfolge, std::string(kStandardReihenfolge)}},
        zustand_(zustand) {}

  // After frame number `bild` (counting from 1) has been drawn, the message
  // processing that follows it runs `aktion`, once.
  void beiBild(int bild, std::function<void()> aktion) { aktionen_.push_back({bild, std::move(aktion), false}); }

  // Like a frame of the window: the disk order is read and repaired first, then
  // the shift code (which may throw, leaving the rows as they were).
  void bildZeigen() override {
    std::string& reihenfolge = felder[Feld::reihenfolge];
    if (!reihenfolgeBrauchbar(reihenfolge)) reihenfolge = std::string(kStandardReihenfolge);
    if (fehlerBeiBild && *fehlerBeiBild == static_cast<int>(bilder.size()) + 1) {
      throw KonvertierungsFehler(felder[Feld::verschiebungskode]);
    }
    zustand_.lesezeilenBauen(scheibenAlphabete(), reihenfolge,
                             effektiveVerschiebung(ganzzahl(felder[Feld::verschiebungskode])));
    bilder.push_back({zustand_.drehwinkel, zustand_.stellung, zustand_.bereit});
  }

  void nachrichtenVerarbeiten(std::chrono::nanoseconds mindestens) override {
    haltezeiten.push_back(mindestens);
    const int jetzt = static_cast<int>(bilder.size());
    for (std::size_t i = 0; i < aktionen_.size(); ++i) {
      if (aktionen_[i].erledigt || aktionen_[i].bild != jetzt) continue;
      aktionen_[i].erledigt = true;
      auto aktion = aktionen_[i].aktion;  // the action may schedule more
      aktion();
    }
  }

  bool schliesst() const override { return schliessen; }
  int geschwindigkeit() const override { return tempo; }
  std::string text(Feld feld) const override {
    const auto it = felder.find(feld);
    return it == felder.end() ? std::string() : it->second;
  }
  void setzeText(Feld feld, const std::string& text) override { felder[feld] = text; }
  void setzeBeschriftung(Betrieb betrieb, const std::string& text) override { beschriftungen[betrieb].push_back(text); }

  // Drehwinkel of column k in every frame drawn so far.
  std::vector<double> winkelVon(int k) const {
    std::vector<double> w;
    for (const Bild& b : bilder) w.push_back(b.drehwinkel[static_cast<std::size_t>(k)]);
    return w;
  }

  int tempo = 0;
  bool schliessen = false;           // the window has been asked to close
  std::optional<int> fehlerBeiBild;  // this frame (counting from 1) fails as a broken shift code would
  std::map<Feld, std::string> felder;
  std::map<Betrieb, std::vector<std::string>> beschriftungen;
  std::vector<Bild> bilder;
  std::vector<std::chrono::nanoseconds> haltezeiten;

private:
  struct Aktion {
    int bild;
    std::function<void()> aktion;
    bool erledigt;
  };
  Zustand& zustand_;
  std::vector<Aktion> aktionen_;
};

// A fresh state, fake window and turning layer, as at program start; frames are
// held for `halten`, by default for no time. One per test, or one per table row.
struct Aufbau {
  explicit Aufbau(std::chrono::nanoseconds halten = std::chrono::nanoseconds{0}) : drehwerk(fenster, zustand, halten) {}

  // A press at (x, y) in the window's paint box.
  void klick(int x, int y) { drehwerk.scheibeAngeklickt(x, y, layout::kMalBreite, layout::kMalHoehe); }

  Zustand zustand;
  FakeFenster fenster{zustand};
  Drehwerk drehwerk;
};

}  // namespace zw::test
