// The letter tiles: each drawn by the painter, then shrunk across once. The
// window builds them when it is first shown and again for a screen of another
// density.
#include "view/tiles.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "view/fonts.h"

namespace zw {

namespace {

std::size_t tileIndex(char letter) { return static_cast<std::size_t>(letter - 'A'); }

bool valid(char letter) { return letter >= 'A' && letter <= 'Z'; }

const QImage& emptyImage() {
  static const QImage empty;
  return empty;
}

// The tile window shrunk across to the strip width by the AND rule.
QImage narrowed(const QImage& tile, int columnWidth, const Density& d) {
  const Rect window = tileWindow(columnWidth, d);
  QImage narrow(d.px(columnWidth - 4), window.height(), QImage::Format_RGB32);
  narrow.fill(kWhite);
  andBlit(narrow, {0, 0, narrow.width(), narrow.height()}, tile, window);
  return narrow;
}

}  // namespace

Rect tileWindow(int columnWidth, const Density& density) {
  const int a = columnWidth;
  return density.rect({2, 0, 2 * a - 2, 2 * a});
}

namespace {

QImage tileWithFont(char letter, int columnWidth, const Density& d, int fontPixels) {
  const int a = columnWidth;
  const QFont font = tileFont(d.fontPixels(fontPixels));
  const int middle = d.px(a);
  QImage image(d.px(2 * a - 4), d.px(2 * a), QImage::Format_RGB32);
  image.fill(kWhite);
  // The frame is drawn for a square tile 2a wide; its right side falls
  // outside the picture, so only the left, top and bottom lines remain.
  filledRect(image, d.rect({0, 0, 2 * a, 2 * a}), kMaroon, Pattern{}, d.line());

  const QString text(QChar::fromLatin1(letter));
  const QFontMetrics fm(font, &image);
  const int w = fm.horizontalAdvance(text);
  const int h = fm.height();
  const int x = middle - w / 2;
  const int y = middle - h / 2;
  fill(image, {x, y, x + w, y + h}, kWhite);  // the text's opaque background
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(QColor(kBlack));
  painter.drawText(x, y + fm.ascent(), text);
  painter.end();
  return image;
}

}  // namespace

QImage letterTile(char letter, int columnWidth, const Density& d) {
  return tileWithFont(letter, columnWidth, d, kTileFontPixels);
}

QImage scaledTile(char letter, int columnWidth, const Density& d) {
  constexpr int kM94Width = 36;  // the M-94 set's columns in the window
  return tileWithFont(letter, columnWidth, d, std::max(kTileFontPixels * columnWidth / kM94Width, 1));
}

void Tiles::build(int columnWidth, qreal density) {
  const Density d(density);
  const int a = columnWidth;
  images_ = {};
  narrow_ = {};
  built_ = false;
  if (2 * a - 4 > 0) {
    for (char c = 'A'; c <= 'Z'; ++c) {
      const QImage image = painter_(c, a, d);
      if (image.isNull()) continue;
      if (c == 'A') built_ = true;
      if (a - 4 > 0) narrow_[tileIndex(c)] = narrowed(image.convertToFormat(QImage::Format_RGB32), a, d);
    }
  }
  columnWidth_ = a;
  density_ = d;
}

bool Tiles::built() const { return built_; }

const QImage& Tiles::tile(char letter) const {
  if (!valid(letter)) return emptyImage();
  QImage& image = images_[tileIndex(letter)];
  if (image.isNull() && built_) image = painter_(letter, columnWidth_, density_).convertToFormat(QImage::Format_RGB32);
  return image;
}

const QImage& Tiles::narrow(char letter) const { return valid(letter) ? narrow_[tileIndex(letter)] : emptyImage(); }

}  // namespace zw
