// The program's fonts: the two of the picture, and the family that the
// window's controls take as well. Sizes are pixels, not points, so the letters
// come out the same on every screen; the family falls back to DejaVu Sans
// where Verdana is not installed. A frame composed for a denser screen asks
// for the same font at its own pixel size.
#pragma once

#include <QFont>
#include <QStringList>

namespace zw {

inline constexpr int kTileFontPixels = 43;   // the letters on the tiles, bold
inline constexpr int kFrameFontPixels = 27;  // the reading rows and their labels, italic

inline QFont font(int pixel) {
  QFont f;
  f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(pixel);
  return f;
}

inline QFont tileFont(int pixel = kTileFontPixels) {
  QFont f = font(pixel);
  f.setBold(true);
  return f;
}

inline QFont frameFont(int pixel = kFrameFontPixels) {
  QFont f = font(pixel);
  f.setItalic(true);
  return f;
}

}  // namespace zw
