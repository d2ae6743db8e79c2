// Pixel work on 32-bit pictures: solid and pattern fills, the outlined filled
// rectangle, and the stretching copy that ANDs its source into the target.
// Plain loops over the pixel buffer; text is left to QPainter, geometry to the caller.
//
// Every call takes its target first and clips to it; reads outside a source
// picture count as white, which leaves an AND target unchanged.
#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace zw {

inline constexpr QRgb kWeiss = 0xFFFFFFFFu;
inline constexpr QRgb kSchwarz = 0xFF000000u;
inline constexpr QRgb kKastanienbraun = 0xFF800000u;  // maroon: the tiles' frame lines
inline constexpr QRgb kMarineblau = 0xFF000080u;      // navy: axle and column outlines
inline constexpr QRgb kBlau = 0xFF0000FFu;            // the labels

// (left, top, right, bottom); right and bottom are exclusive. A copy's target
// may have bottom above top, which means "upside down".
struct Rechteck {
  int links = 0;
  int oben = 0;
  int rechts = 0;
  int unten = 0;

  int breite() const { return rechts - links; }
  int hoehe() const { return unten - oben; }
};

// The source range that target pixel j of n takes from a source of s pixels:
// [floor(j*s/n), floor((j+1)*s/n)), widened to one pixel where that is empty
// (only when enlarging). All pixels of the range are ANDed together, so when
// shrinking every source pixel lands in exactly one target pixel and a line
// one pixel thin, dark on light, survives.
struct Spanne {
  int von = 0;
  int bis = 0;  // exclusive
};
Spanne spanne(int j, int n, int s);

// A fill pattern repeating over the whole plane from the target's top-left
// corner: target pixel (x, y) takes pattern pixel (x mod w, y mod h). The rows
// are laid out once to the target's width, so a fill is a copy per row.
// An empty pattern fills white.
class Muster {
public:
  // Lays the pattern out for targets `breite` pixels wide; does nothing when
  // it already is, for this picture (by its cache key) and this width.
  void vorbereiten(const QImage& textur, int breite);
  bool leer() const { return zeilen_.isNull(); }
  // Pattern row for target row y; holds at least `breite` pixels.
  const QRgb* zeile(int y) const;

private:
  qint64 schluessel_ = 0;
  int breite_ = -1;
  QImage zeilen_;  // breite x texture height, RGB32
};

void fuellen(QImage& ziel, Rechteck r, QRgb farbe);
void musterFuellen(QImage& ziel, Rechteck r, const Muster& muster);

// The pen on the outermost `linie` pixels of each side (for one pixel: x = left,
// x = right - 1, y = top, y = bottom - 1), the pattern inside.
void gefuelltesRechteck(QImage& ziel, Rechteck r, QRgb stift, const Muster& muster, int linie = 1);

// Stretches the window `fenster` of `quelle` into `zielRechteck` of `ziel`,
// storing source AND target. Both axes follow `spanne`. A target with bottom
// above top gets the window upside down between the two rows; an empty or
// negative width draws nothing. `quelle` must be Format_RGB32 or ARGB32.
void undKopieren(QImage& ziel, Rechteck zielRechteck, const QImage& quelle, Rechteck fenster);

// The same for a source exactly as wide as the target strip, which is the only
// case a frame needs once the tiles are shrunk across: only rows are combined.
// The strip is `quelle.width()` pixels wide from x = links, rows oben..unten.
void undSenkrecht(QImage& ziel, int links, int oben, int unten, const QImage& quelle);

// For a source ANDed in many times: per row, the columns that hold anything
// but white ({0, 0} for a white row). Only those can change a target.
std::vector<Spanne> tinteJeZeile(const QImage& quelle);

// undSenkrecht for a source exactly as high as the strip (one row per row),
// ANDing each row only over its columns in `tinte`, from tinteJeZeile.
void undZeilenweise(QImage& ziel, int links, int oben, int unten, const QImage& quelle,
                    const std::vector<Spanne>& tinte);

}  // namespace zw
