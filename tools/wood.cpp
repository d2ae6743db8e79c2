#include "tools/wood.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zw::tools {
namespace {

// ---- constants of the look -------------------------------------------------
// Colours are r, g, b; the clamp keeps every pixel inside the range the view
// was designed against (red never below 128, so the wood stays warm).
constexpr double kLight[3] = {213, 184, 99};   // the light wood between streaks
constexpr double kStreak[3] = {180, 121, 42};  // orange-brown grain
constexpr int kMin[3] = {181, 123, 41};
constexpr int kMax[3] = {239, 206, 140};
constexpr int kColours = 174;
constexpr std::uint64_t kSeed = 0x5a1d1a2a'57a1e000ull;

// SplitMix64: a fixed, portable sequence (the standard distributions are not
// the same on every library, so they would not give the same picture).
class Random {
public:
  explicit Random(std::uint64_t seed) : z_(seed) {}
  double uniform() {  // in [0, 1)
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
class Noise {
public:
  Noise(int nx, int ny, Random& z) : nx_(nx), ny_(ny), values_(static_cast<std::size_t>(nx) * ny) {
    for (double& w : values_) w = z.uniform() * 2 - 1;
  }
  // u, v in tile units: 0..1 covers the lattice once.
  double at(double u, double v) const {
    const double x = u * nx_, y = v * ny_;
    const double fx = std::floor(x), fy = std::floor(y);
    const double sx = smooth(x - fx), sy = smooth(y - fy);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const double a = value(x0, y0), b = value(x0 + 1, y0);
    const double c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
  }

private:
  static double smooth(double t) { return t * t * (3 - 2 * t); }
  double value(int x, int y) const {
    x = ((x % nx_) + nx_) % nx_;
    y = ((y % ny_) + ny_) % ny_;
    return values_[static_cast<std::size_t>(y) * nx_ + x];
  }
  int nx_, ny_;
  std::vector<double> values_;
};

}  // namespace

std::vector<Rgb> woodColours() {
  Random z(kSeed);
  const Noise bend(3, 2, z);              // bends the streaks slowly up and down
  const Noise ripple(6, 4, z);            // and a little more, in shorter waves
  const Noise spacing(1, 12, z);          // streaks lie at uneven distances; kept weak enough
                                          // that neighbouring streaks never cross
  const Noise width(4, 6, z);             // streaks thicken and thin out along their way
  const Noise fibres(6, 64, z);           // fine fibres, long in x and short in y
  const Noise patches(3, 4, z);           // large patches, a little lighter or darker
  constexpr double kStreaksPerTile = 11;  // streaks per tile height

  std::vector<Rgb> colours;
  colours.reserve(kWoodSize * kWoodSize);
  for (int y = 0; y < kWoodSize; ++y) {
    for (int x = 0; x < kWoodSize; ++x) {
      const double u = (x + 0.5) / kWoodSize, v = (y + 0.5) / kWoodSize;
      const double position =
          v * kStreaksPerTile + 0.4 * bend.at(u, v) + 0.1 * ripple.at(u, v) + 0.3 * spacing.at(u, v);
      const double phase = position - std::floor(position) - 0.5;  // -0.5..0.5, 0 on a streak
      const double thickness = 0.065 + 0.04 * width.at(u, v);
      double streak = std::exp(-(phase * phase) / (thickness * thickness));
      streak = std::clamp(streak * (0.8 + 0.5 * fibres.at(u, v)), 0.0, 1.0);
      // A faint darkening towards the lower right: the pattern wraps, this does
      // not, which leaves a soft seam where tiles meet, as real wood would.
      const double seam = 0.025 * (u + v - 1);
      const double brightness = 0.05 * fibres.at(u, v) + 0.04 * patches.at(u, v) - seam;
      Rgb c;
      std::uint8_t* channel[3] = {&c.r, &c.g, &c.b};
      for (int k = 0; k < 3; ++k) {
        double w = kLight[k] + (kStreak[k] - kLight[k]) * streak;
        w *= 1 + brightness;
        *channel[k] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(w)), kMin[k], kMax[k]));
      }
      colours.push_back(c);
    }
  }
  return colours;
}

IndexedImage wood() { return quantise(woodColours(), kWoodSize, kWoodSize, kColours); }

}  // namespace zw::tools
