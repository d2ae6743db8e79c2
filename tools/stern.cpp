#include "tools/stern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace zw::werkzeug {
namespace {

// ---- constants of the look -------------------------------------------------
constexpr double kRand = 0.03;                    // empty border, share of the side
constexpr double kAbstand = 3.2;                  // camera distance in circumradii
constexpr double kDrehY = 0.30;                   // turn about the vertical axis, radians
constexpr double kDrehX = 0.52;                   // then tilt towards the viewer
constexpr double kLicht[3] = {-0.55, 0.7, 0.45};  // from upper left, in front
constexpr double kGrund = 0.04;                   // light that every face gets
constexpr double kRueck = 0.24;                   // graded light even on faces turned away,
                                                  // so that no two neighbours merge
constexpr double kKante = 0.72;                   // edges: the face colour darkened to this share

struct V {
  double x, y, z;
  V operator+(V o) const { return {x + o.x, y + o.y, z + o.z}; }
  V operator-(V o) const { return {x - o.x, y - o.y, z - o.z}; }
  V operator*(double s) const { return {x * s, y * s, z * s}; }
  double dot(V o) const { return x * o.x + y * o.y + z * o.z; }
  V cross(V o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  double len() const { return std::sqrt(dot(*this)); }
  V unit() const { return *this * (1 / len()); }
};

struct Dreieck {
  V a, b, c;
};

// The solid: a regular dodecahedron with a five-sided spike on every face.
// The core's faces point at the icosahedron's vertices, its corners at the
// centres of the icosahedron's faces; extended, the planes of the five faces
// around one face meet on that face's axis at sqrt(5) times the inradius.
std::vector<Dreieck> koerper() {
  const double phi = (1 + std::sqrt(5.0)) / 2;
  std::vector<V> ikosa;
  for (double s : {-1.0, 1.0})
    for (double t : {-1.0, 1.0}) {
      ikosa.push_back({0, s, t * phi});
      ikosa.push_back({s, t * phi, 0});
      ikosa.push_back({t * phi, 0, s});
    }
  std::vector<std::array<int, 3>> flaechen;
  const double kante = 2.0;
  auto nachbar = [&](int i, int j) { return std::abs((ikosa[i] - ikosa[j]).len() - kante) < 1e-9; };
  for (int i = 0; i < 12; ++i)
    for (int j = i + 1; j < 12; ++j)
      for (int k = j + 1; k < 12; ++k)
        if (nachbar(i, j) && nachbar(j, k) && nachbar(i, k)) flaechen.push_back({i, j, k});

  std::vector<Dreieck> dreiecke;
  for (int v = 0; v < 12; ++v) {
    const V achse = ikosa[v].unit();
    std::vector<V> ecken;
    for (const auto& f : flaechen)
      if (f[0] == v || f[1] == v || f[2] == v) ecken.push_back((ikosa[f[0]] + ikosa[f[1]] + ikosa[f[2]]) * (1.0 / 3));
    // Order the pentagon's corners around the axis.
    const V e1 = (ecken[0] - achse * ecken[0].dot(achse)).unit();
    const V e2 = achse.cross(e1);
    std::sort(ecken.begin(), ecken.end(),
              [&](V p, V q) { return std::atan2(p.dot(e2), p.dot(e1)) < std::atan2(q.dot(e2), q.dot(e1)); });
    const V spitze = achse * (ecken[0].dot(achse) * std::sqrt(5.0));
    for (std::size_t i = 0; i < ecken.size(); ++i)
      dreiecke.push_back({ecken[i], ecken[(i + 1) % ecken.size()], spitze});
  }
  return dreiecke;
}

V drehe(V p) {
  const double cy = std::cos(kDrehY), sy = std::sin(kDrehY);
  p = {cy * p.x + sy * p.z, p.y, -sy * p.x + cy * p.z};
  const double cx = std::cos(kDrehX), sx = std::sin(kDrehX);
  return {p.x, cx * p.y - sx * p.z, sx * p.y + cx * p.z};
}

// Shade 0 (facing away from the light) to 1 (facing it): deep brown, orange,
// then a pale orange highlight.
std::array<double, 3> farbe(double t) {
  constexpr double stufen[3][3] = {{92, 38, 8}, {236, 118, 18}, {255, 196, 110}};
  const double u = std::clamp(t, 0.0, 1.0) * 2;
  const int i = std::min(1, static_cast<int>(u));
  const double f = u - i;
  return {stufen[i][0] + (stufen[i + 1][0] - stufen[i][0]) * f, stufen[i][1] + (stufen[i + 1][1] - stufen[i][1]) * f,
          stufen[i][2] + (stufen[i + 1][2] - stufen[i][2]) * f};
}

}  // namespace

QImage stern(int seite) {
  const int ueber = std::max(4, 512 / seite);  // samples per pixel, each way
  const int n = seite * ueber;

  // Project into sample coordinates; the solid is fitted into the picture by
  // its projected outline, so every size uses the same share of its square.
  struct P {
    double x, y, z;
  };
  std::vector<std::array<P, 3>> proj;
  std::vector<std::array<double, 3>> farben;
  const double r = std::sqrt(5.0) * 1.0;  // spike tips lie near this radius; only the ratio matters
  const V licht = V{kLicht[0], kLicht[1], kLicht[2]}.unit();
  double lo_x = 1e9, hi_x = -1e9, lo_y = 1e9, hi_y = -1e9;
  for (const Dreieck& d : koerper()) {
    const V a = drehe(d.a), b = drehe(d.b), c = drehe(d.c);
    V normale = (b - a).cross(c - a).unit();
    if (normale.dot(a + b + c) < 0) normale = normale * -1;  // outwards
    const double lambert = normale.dot(licht);
    const double hell = kGrund + kRueck * (0.5 + 0.5 * lambert) + (1 - kGrund - kRueck) * std::max(0.0, lambert);
    std::array<P, 3> t;
    const V ecken[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      const double tiefe = kAbstand * r * 2 - ecken[i].z;  // camera on +z looking down -z
      const double s = kAbstand * r * 2 / tiefe;
      t[i] = {ecken[i].x * s, -ecken[i].y * s, tiefe};
      lo_x = std::min(lo_x, t[i].x), hi_x = std::max(hi_x, t[i].x);
      lo_y = std::min(lo_y, t[i].y), hi_y = std::max(hi_y, t[i].y);
    }
    proj.push_back(t);
    farben.push_back(farbe(hell));
  }
  const double massstab = n * (1 - 2 * kRand) / std::max(hi_x - lo_x, hi_y - lo_y);
  const double mx = (lo_x + hi_x) / 2, my = (lo_y + hi_y) / 2;
  for (auto& t : proj)
    for (P& p : t) p = {(p.x - mx) * massstab + n / 2.0, (p.y - my) * massstab + n / 2.0, p.z};

  // Depth buffer over the samples; the solid is not convex, so the faces
  // behind the spikes must be hidden sample by sample.
  std::vector<double> tiefe(static_cast<std::size_t>(n) * n, std::numeric_limits<double>::infinity());
  std::vector<int> welche(static_cast<std::size_t>(n) * n, -1);
  std::vector<char> kante(static_cast<std::size_t>(n) * n, 0);
  // Edges are drawn from 32 pixels up; smaller icons live on the shading alone.
  const double kantenbreite = seite < 32 ? 0 : (0.35 + 0.3 * seite / 256.0) * ueber;
  for (std::size_t i = 0; i < proj.size(); ++i) {
    const auto& [a, b, c] = proj[i];
    const double flaeche = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(flaeche) < 1e-12) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / flaeche;
        const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / flaeche;
        const double wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const double z = wa * a.z + wb * b.z + wc * c.z;
        const std::size_t k = static_cast<std::size_t>(y) * n + x;
        if (z < tiefe[k]) {
          tiefe[k] = z;
          welche[k] = static_cast<int>(i);
          // A barycentric weight times the doubled area over the opposite
          // side's length is the distance to that side, in samples.
          const double abstand = std::min({wa * std::abs(flaeche) / std::hypot(c.x - b.x, c.y - b.y),
                                           wb * std::abs(flaeche) / std::hypot(a.x - c.x, a.y - c.y),
                                           wc * std::abs(flaeche) / std::hypot(b.x - a.x, b.y - a.y)});
          kante[k] = abstand < kantenbreite / 2;
        }
      }
  }

  // Average each pixel's samples; colours weighted by coverage, so the
  // outline fades into the transparent ground without a dark fringe.
  QImage bild(seite, seite, QImage::Format_ARGB32);
  for (int y = 0; y < seite; ++y)
    for (int x = 0; x < seite; ++x) {
      double summe[3] = {0, 0, 0};
      int gedeckt = 0;
      for (int sy = 0; sy < ueber; ++sy)
        for (int sx = 0; sx < ueber; ++sx) {
          const std::size_t i = static_cast<std::size_t>(y * ueber + sy) * n + x * ueber + sx;
          const int f = welche[i];
          if (f < 0) continue;
          ++gedeckt;
          for (int k = 0; k < 3; ++k) summe[k] += farben[f][k] * (kante[i] ? kKante : 1.0);
        }
      if (gedeckt == 0) {
        bild.setPixel(x, y, qRgba(0, 0, 0, 0));
        continue;
      }
      auto kanal = [&](int k) { return static_cast<int>(std::lround(summe[k] / gedeckt)); };
      const int alpha = static_cast<int>(std::lround(255.0 * gedeckt / (ueber * ueber)));
      bild.setPixel(x, y, qRgba(kanal(0), kanal(1), kanal(2), alpha));
    }
  return bild;
}

}  // namespace zw::werkzeug
