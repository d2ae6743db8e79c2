// The two fonts of the picture. Sizes are pixels, not points, so the letters
// come out the same on every screen; the family falls back to DejaVu Sans
// where Verdana is not installed.
#pragma once

#include <QFont>
#include <QStringList>

namespace zw {

inline constexpr int kKachelSchriftPixel = 43;  // the letters on the tiles, bold
inline constexpr int kBildSchriftPixel = 27;    // the reading rows and their labels, italic

inline QFont kachelSchrift() {
  QFont f;
  f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(kKachelSchriftPixel);
  f.setBold(true);
  return f;
}

inline QFont bildSchrift() {
  QFont f;
  f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(kBildSchriftPixel);
  f.setItalic(true);
  return f;
}

}  // namespace zw
