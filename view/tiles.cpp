// The letter tiles: drawn once at show (and again for a screen of another
// density), shrunk across once, freed at destroy.
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "view/fonts.h"
#include "view/frame.h"
#include "view/raster.h"

namespace zw {

namespace {

std::size_t tileIndex(char letter) { return static_cast<std::size_t>(letter - 'A'); }

bool valid(char letter) { return letter >= 'A' && letter <= 'Z'; }

const QImage& emptyImage() {
  static const QImage empty;
  return empty;
}

}  // namespace

Rect tileWindow(int columnWidth, const Density& density) {
  const int a = columnWidth;
  return density.rect({2, 0, 2 * a - 2, 2 * a});
}

void Tiles::build(int columnWidth, qreal density) {
  const Density d(density);
  const int a = columnWidth;
  std::array<QImage, kLetters> images;
  if (2 * a - 4 > 0) {
    const QFont font = tileFont(d.fontPixels(kTileFontPixels));
    const int middle = d.px(a);
    for (char c = 'A'; c <= 'Z'; ++c) {
      QImage image(d.px(2 * a - 4), d.px(2 * a), QImage::Format_RGB32);
      image.fill(kWhite);
      // The frame is drawn for a square tile 2a wide; its right side falls
      // outside the picture, so only the left, top and bottom lines remain.
      filledRect(image, d.rect({0, 0, 2 * a, 2 * a}), kMaroon, Pattern{}, d.line());

      const QString text(QChar::fromLatin1(c));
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
      images[tileIndex(c)] = image;
    }
  }
  apply(a, images, density);
}

void Tiles::apply(int columnWidth, const std::array<QImage, kLetters>& images, qreal density) {
  release();
  const Density d(density);
  const int a = columnWidth;
  const Rect window = tileWindow(a, d);
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (images[i].isNull()) continue;
    images_[i] = images[i].convertToFormat(QImage::Format_RGB32);
    if (a - 4 <= 0) continue;
    QImage narrow(d.px(a - 4), window.height(), QImage::Format_RGB32);
    narrow.fill(kWhite);
    andBlit(narrow, {0, 0, narrow.width(), narrow.height()}, images_[i], window);
    narrow_[i] = narrow;
  }
  columnWidth_ = a;
  density_ = d;
}

void Tiles::release() {
  for (auto& b : images_) b = QImage();
  for (auto& b : narrow_) b = QImage();
  columnWidth_ = 0;
  density_ = Density{};
}

bool Tiles::built() const { return !images_[0].isNull(); }

const QImage& Tiles::tile(char letter) const { return valid(letter) ? images_[tileIndex(letter)] : emptyImage(); }

const QImage& Tiles::narrow(char letter) const { return valid(letter) ? narrow_[tileIndex(letter)] : emptyImage(); }

}  // namespace zw
