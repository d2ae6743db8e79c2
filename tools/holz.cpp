#include "tools/holz.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zw::werkzeug {
namespace {

// ---- constants of the look -------------------------------------------------
// Colours are r, g, b; the clamp keeps every pixel inside the range the view
// was designed against (red never below 128, so the wood stays warm).
constexpr double kHell[3] = {213, 184, 99};    // the light wood between streaks
constexpr double kStreif[3] = {180, 121, 42};  // orange-brown grain
constexpr int kMin[3] = {181, 123, 41};
constexpr int kMax[3] = {239, 206, 140};
constexpr int kFarben = 174;
constexpr std::uint64_t kSaat = 0x5a1d1a2a'57a1e000ull;

// SplitMix64: a fixed, portable sequence (the standard distributions are not
// the same on every library, so they would not give the same picture).
class Zufall {
public:
  explicit Zufall(std::uint64_t saat) : z_(saat) {}
  double zahl() {  // in [0, 1)
    std::uint64_t x = (z_ += 0x9e3779b97f4a7c15ull);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    return static_cast<double>(x >> 11) * 0x1.0p-53;
  }

private:
  std::uint64_t z_;
};

// Value noise on a lattice of nx x ny cells that wraps around, so that the
// texture's pattern runs on across a tile's edge.
class Rauschen {
public:
  Rauschen(int nx, int ny, Zufall& z) : nx_(nx), ny_(ny), werte_(static_cast<std::size_t>(nx) * ny) {
    for (double& w : werte_) w = z.zahl() * 2 - 1;
  }
  // u, v in tile units: 0..1 covers the lattice once.
  double bei(double u, double v) const {
    const double x = u * nx_, y = v * ny_;
    const double fx = std::floor(x), fy = std::floor(y);
    const double sx = glatt(x - fx), sy = glatt(y - fy);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const double a = wert(x0, y0), b = wert(x0 + 1, y0);
    const double c = wert(x0, y0 + 1), d = wert(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
  }

private:
  static double glatt(double t) { return t * t * (3 - 2 * t); }
  double wert(int x, int y) const {
    x = ((x % nx_) + nx_) % nx_;
    y = ((y % ny_) + ny_) % ny_;
    return werte_[static_cast<std::size_t>(y) * nx_ + x];
  }
  int nx_, ny_;
  std::vector<double> werte_;
};

}  // namespace

std::vector<Rgb> holzFarben() {
  Zufall z(kSaat);
  const Rauschen verlauf(3, 2, z);   // bends the streaks slowly up and down
  const Rauschen kraeusel(6, 4, z);  // and a little more, in shorter waves
  const Rauschen abstand(1, 12, z);  // streaks lie at uneven distances; kept weak enough
                                     // that neighbouring streaks never cross
  const Rauschen breite(4, 6, z);    // streaks thicken and thin out along their way
  const Rauschen fasern(6, 64, z);   // fine fibres, long in x and short in y
  const Rauschen flecken(3, 4, z);   // large patches, a little lighter or darker
  constexpr double kStreifen = 11;   // streaks per tile height

  std::vector<Rgb> farben;
  farben.reserve(kHolzSeite * kHolzSeite);
  for (int y = 0; y < kHolzSeite; ++y) {
    for (int x = 0; x < kHolzSeite; ++x) {
      const double u = (x + 0.5) / kHolzSeite, v = (y + 0.5) / kHolzSeite;
      const double lage = v * kStreifen + 0.4 * verlauf.bei(u, v) + 0.1 * kraeusel.bei(u, v) + 0.3 * abstand.bei(u, v);
      const double phase = lage - std::floor(lage) - 0.5;  // -0.5..0.5, 0 on a streak
      const double dicke = 0.065 + 0.04 * breite.bei(u, v);
      double streif = std::exp(-(phase * phase) / (dicke * dicke));
      streif = std::clamp(streif * (0.8 + 0.5 * fasern.bei(u, v)), 0.0, 1.0);
      // A faint darkening towards the lower right: the pattern wraps, this does
      // not, which leaves a soft seam where tiles meet, as real wood would.
      const double seam = 0.025 * (u + v - 1);
      const double hell = 0.05 * fasern.bei(u, v) + 0.04 * flecken.bei(u, v) - seam;
      Rgb c;
      std::uint8_t* kanal[3] = {&c.r, &c.g, &c.b};
      for (int k = 0; k < 3; ++k) {
        double w = kHell[k] + (kStreif[k] - kHell[k]) * streif;
        w *= 1 + hell;
        *kanal[k] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(w)), kMin[k], kMax[k]));
      }
      farben.push_back(c);
    }
  }
  return farben;
}

Indexbild holz() { return quantisiere(holzFarben(), kHolzSeite, kHolzSeite, kFarben); }

}  // namespace zw::werkzeug
