#include "tools/star.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace zw::tools {
namespace {

// ---- constants of the look -------------------------------------------------
constexpr double kMargin = 0.03;                  // empty border, share of the side
constexpr double kCameraDistance = 3.2;           // camera distance from the centre, in units of 2r (see star())
constexpr double kTurnY = 0.30;                   // turn about the vertical axis, radians
constexpr double kTiltX = 0.52;                   // then tilt towards the viewer
constexpr double kLight[3] = {-0.55, 0.7, 0.45};  // from upper left, in front
constexpr double kAmbient = 0.04;                 // light that every face gets
constexpr double kBackLight = 0.24;               // graded light even on faces turned away,
                                                  // so that no two neighbours merge
constexpr double kEdgeShade = 0.72;               // edges: the face colour darkened to this share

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

struct Triangle {
  V a, b, c;
};

// The solid: a regular dodecahedron with a five-sided spike on every face.
// The core's faces point at the icosahedron's vertices, its corners at the
// centres of the icosahedron's faces; extended, the planes of the five faces
// around one face meet on that face's axis at sqrt(5) times the inradius.
std::vector<Triangle> solid() {
  const double phi = (1 + std::sqrt(5.0)) / 2;
  std::vector<V> icosa;
  for (double s : {-1.0, 1.0})
    for (double t : {-1.0, 1.0}) {
      icosa.push_back({0, s, t * phi});
      icosa.push_back({s, t * phi, 0});
      icosa.push_back({t * phi, 0, s});
    }
  std::vector<std::array<int, 3>> faces;
  const double edge = 2.0;
  auto adjacent = [&](int i, int j) { return std::abs((icosa[i] - icosa[j]).len() - edge) < 1e-9; };
  for (int i = 0; i < 12; ++i)
    for (int j = i + 1; j < 12; ++j)
      for (int k = j + 1; k < 12; ++k)
        if (adjacent(i, j) && adjacent(j, k) && adjacent(i, k)) faces.push_back({i, j, k});

  std::vector<Triangle> triangles;
  for (int v = 0; v < 12; ++v) {
    const V axis = icosa[v].unit();
    std::vector<V> corners;
    for (const auto& f : faces)
      if (f[0] == v || f[1] == v || f[2] == v) corners.push_back((icosa[f[0]] + icosa[f[1]] + icosa[f[2]]) * (1.0 / 3));
    // Order the pentagon's corners around the axis.
    const V e1 = (corners[0] - axis * corners[0].dot(axis)).unit();
    const V e2 = axis.cross(e1);
    std::sort(corners.begin(), corners.end(),
              [&](V p, V q) { return std::atan2(p.dot(e2), p.dot(e1)) < std::atan2(q.dot(e2), q.dot(e1)); });
    const V apex = axis * (corners[0].dot(axis) * std::sqrt(5.0));
    for (std::size_t i = 0; i < corners.size(); ++i)
      triangles.push_back({corners[i], corners[(i + 1) % corners.size()], apex});
  }
  return triangles;
}

V rotate(V p) {
  const double cy = std::cos(kTurnY), sy = std::sin(kTurnY);
  p = {cy * p.x + sy * p.z, p.y, -sy * p.x + cy * p.z};
  const double cx = std::cos(kTiltX), sx = std::sin(kTiltX);
  return {p.x, cx * p.y - sx * p.z, sx * p.y + cx * p.z};
}

// Shade 0 (facing away from the light) to 1 (facing it): deep brown, orange,
// then a pale orange highlight.
std::array<double, 3> colour(double t) {
  constexpr double stops[3][3] = {{92, 38, 8}, {236, 118, 18}, {255, 196, 110}};
  const double u = std::clamp(t, 0.0, 1.0) * 2;
  const int i = std::min(1, static_cast<int>(u));
  const double f = u - i;
  return {stops[i][0] + (stops[i + 1][0] - stops[i][0]) * f, stops[i][1] + (stops[i + 1][1] - stops[i][1]) * f,
          stops[i][2] + (stops[i + 1][2] - stops[i][2]) * f};
}

}  // namespace

QImage star(int side) {
  const int oversample = std::max(4, 512 / side);  // samples per pixel, each way
  const int n = side * oversample;

  // Project into sample coordinates; the solid is fitted into the picture by
  // its projected outline, so every size uses the same share of its square.
  struct P {
    double x, y, z;
  };
  std::vector<std::array<P, 3>> proj;
  std::vector<std::array<double, 3>> colours;
  // The unit of the camera distance; the spike tips lie at about 1.2 r. The
  // picture's scale comes from fitting the outline below, not from r.
  const double r = std::sqrt(5.0) * 1.0;
  const V light = V{kLight[0], kLight[1], kLight[2]}.unit();
  double lo_x = 1e9, hi_x = -1e9, lo_y = 1e9, hi_y = -1e9;
  for (const Triangle& d : solid()) {
    const V a = rotate(d.a), b = rotate(d.b), c = rotate(d.c);
    V normal = (b - a).cross(c - a).unit();
    if (normal.dot(a + b + c) < 0) normal = normal * -1;  // outwards
    const double lambert = normal.dot(light);
    const double shade =
        kAmbient + kBackLight * (0.5 + 0.5 * lambert) + (1 - kAmbient - kBackLight) * std::max(0.0, lambert);
    std::array<P, 3> t;
    const V corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      const double depth = kCameraDistance * r * 2 - corners[i].z;  // camera on +z looking down -z
      const double s = kCameraDistance * r * 2 / depth;
      t[i] = {corners[i].x * s, -corners[i].y * s, depth};
      lo_x = std::min(lo_x, t[i].x), hi_x = std::max(hi_x, t[i].x);
      lo_y = std::min(lo_y, t[i].y), hi_y = std::max(hi_y, t[i].y);
    }
    proj.push_back(t);
    colours.push_back(colour(shade));
  }
  const double scale = n * (1 - 2 * kMargin) / std::max(hi_x - lo_x, hi_y - lo_y);
  const double mx = (lo_x + hi_x) / 2, my = (lo_y + hi_y) / 2;
  for (auto& t : proj)
    for (P& p : t) p = {(p.x - mx) * scale + n / 2.0, (p.y - my) * scale + n / 2.0, p.z};

  // Depth buffer over the samples; the solid is not convex, so the faces
  // behind the spikes must be hidden sample by sample.
  std::vector<double> depth(static_cast<std::size_t>(n) * n, std::numeric_limits<double>::infinity());
  std::vector<int> faceAt(static_cast<std::size_t>(n) * n, -1);
  std::vector<char> edge(static_cast<std::size_t>(n) * n, 0);
  // Edges are drawn from 32 pixels up; smaller icons live on the shading alone.
  const double edgeWidth = side < 32 ? 0 : (0.35 + 0.3 * side / 256.0) * oversample;
  for (std::size_t i = 0; i < proj.size(); ++i) {
    const auto& [a, b, c] = proj[i];
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-12) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const double wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const double z = wa * a.z + wb * b.z + wc * c.z;
        const std::size_t k = static_cast<std::size_t>(y) * n + x;
        if (z < depth[k]) {
          depth[k] = z;
          faceAt[k] = static_cast<int>(i);
          // A barycentric weight times the doubled area over the opposite
          // side's length is the distance to that side, in samples.
          const double distance = std::min({wa * std::abs(area) / std::hypot(c.x - b.x, c.y - b.y),
                                            wb * std::abs(area) / std::hypot(a.x - c.x, a.y - c.y),
                                            wc * std::abs(area) / std::hypot(b.x - a.x, b.y - a.y)});
          edge[k] = distance < edgeWidth / 2;
        }
      }
  }

  // Average each pixel's samples; colours weighted by coverage, so the
  // outline fades into the transparent ground without a dark fringe.
  QImage image(side, side, QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      double sum[3] = {0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < oversample; ++sy)
        for (int sx = 0; sx < oversample; ++sx) {
          const std::size_t i = static_cast<std::size_t>(y * oversample + sy) * n + x * oversample + sx;
          const int f = faceAt[i];
          if (f < 0) continue;
          ++covered;
          for (int k = 0; k < 3; ++k) sum[k] += colours[f][k] * (edge[i] ? kEdgeShade : 1.0);
        }
      if (covered == 0) {
        image.setPixel(x, y, qRgba(0, 0, 0, 0));
        continue;
      }
      auto channel = [&](int k) { return static_cast<int>(std::lround(sum[k] / covered)); };
      const int alpha = static_cast<int>(std::lround(255.0 * covered / (oversample * oversample)));
      image.setPixel(x, y, qRgba(channel(0), channel(1), channel(2), alpha));
    }
  return image;
}

}  // namespace zw::tools
