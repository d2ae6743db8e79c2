#include "tools/bildformate.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace zw::werkzeug {
namespace {

// ---- colour reduction ------------------------------------------------------

struct Farbe {
  std::array<int, 3> k;  // r, g, b
  long anzahl;
};

struct Kiste {
  std::vector<int> farben;  // indices into the list of distinct colours

  int breitesterKanal(const std::vector<Farbe>& alle, int* spanne) const {
    int besterKanal = 0;
    *spanne = -1;
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (int i : farben) {
        lo = std::min(lo, alle[i].k[c]);
        hi = std::max(hi, alle[i].k[c]);
      }
      if (hi - lo > *spanne) {
        *spanne = hi - lo;
        besterKanal = c;
      }
    }
    return besterKanal;
  }
};

// ---- little-endian output --------------------------------------------------

void u8(QByteArray& a, unsigned v) { a.append(static_cast<char>(v & 0xff)); }
void u16(QByteArray& a, unsigned v) {
  u8(a, v);
  u8(a, v >> 8);
}
void u32(QByteArray& a, std::uint32_t v) {
  u16(a, v & 0xffff);
  u16(a, v >> 16);
}

int zeilenlaenge(int breite, int bitsProPixel) { return ((breite * bitsProPixel + 31) / 32) * 4; }

void infoKopf(QByteArray& a, int breite, int hoehe, int bildbytes) {
  u32(a, 40);
  u32(a, static_cast<std::uint32_t>(breite));
  u32(a, static_cast<std::uint32_t>(hoehe));
  u16(a, 1);  // planes
  u16(a, 8);  // bits per pixel
  u32(a, 0);  // BI_RGB
  u32(a, static_cast<std::uint32_t>(bildbytes));
  u32(a, 2835);  // 72 dpi
  u32(a, 2835);
  u32(a, 256);  // colours in the table
  u32(a, 0);    // all important
}

void farbtabelle(QByteArray& a, const std::vector<Rgb>& palette) {
  for (int i = 0; i < 256; ++i) {
    const Rgb c = i < static_cast<int>(palette.size()) ? palette[i] : Rgb{};
    u8(a, c.b);
    u8(a, c.g);
    u8(a, c.r);
    u8(a, 0);
  }
}

void indexzeilen(QByteArray& a, const Indexbild& bild) {
  const int laenge = zeilenlaenge(bild.breite, 8);
  for (int y = bild.hoehe - 1; y >= 0; --y) {
    const auto* zeile = bild.pixel.data() + static_cast<std::size_t>(y) * bild.breite;
    a.append(reinterpret_cast<const char*>(zeile), bild.breite);
    for (int p = bild.breite; p < laenge; ++p) u8(a, 0);
  }
}

// The 8-bit image of an icon: palette entry 0 is black and stands under every
// transparent pixel, so that the XOR image adds nothing where the mask lets
// the background through.
QByteArray icoIndexbild(const QImage& bild) {
  const int w = bild.width(), h = bild.height();
  std::vector<Rgb> deckend;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb p = bild.pixel(x, y);
      if (qAlpha(p) >= 128)
        deckend.push_back({static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                           static_cast<std::uint8_t>(qBlue(p))});
    }
  Indexbild teil = quantisiere(deckend, static_cast<int>(deckend.size()), deckend.empty() ? 0 : 1, 255);

  Indexbild voll{w, h, {Rgb{}}, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, 0)};
  voll.palette.insert(voll.palette.end(), teil.palette.begin(), teil.palette.end());
  std::size_t n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (qAlpha(bild.pixel(x, y)) >= 128) voll.pixel[static_cast<std::size_t>(y) * w + x] = teil.pixel[n++] + 1;

  const int maskenlaenge = zeilenlaenge(w, 1);
  QByteArray a;
  infoKopf(a, w, 2 * h, (zeilenlaenge(w, 8) + maskenlaenge) * h);  // height counts XOR and AND image
  farbtabelle(a, voll.palette);
  indexzeilen(a, voll);
  for (int y = h - 1; y >= 0; --y) {
    QByteArray zeile(maskenlaenge, '\0');
    for (int x = 0; x < w; ++x)
      if (qAlpha(bild.pixel(x, y)) < 128) zeile[x / 8] = static_cast<char>(zeile[x / 8] | (0x80 >> (x % 8)));
    a.append(zeile);
  }
  return a;
}

QByteArray png(const QImage& bild) {
  QByteArray a;
  QBuffer puffer(&a);
  puffer.open(QIODevice::WriteOnly);
  if (!bild.save(&puffer, "PNG")) throw std::runtime_error("PNG encoding failed");
  return a;
}

}  // namespace

Indexbild quantisiere(const std::vector<Rgb>& farben, int breite, int hoehe, int hoechstens) {
  if (static_cast<long>(farben.size()) != static_cast<long>(breite) * hoehe || hoechstens < 1 || hoechstens > 256)
    throw std::invalid_argument("quantisiere: size or colour count out of range");

  std::map<std::uint32_t, long> zaehlung;
  for (const Rgb& c : farben) ++zaehlung[(c.r << 16) | (c.g << 8) | c.b];
  std::vector<Farbe> alle;
  std::map<std::uint32_t, int> nummer;
  for (const auto& [schluessel, anzahl] : zaehlung) {
    nummer[schluessel] = static_cast<int>(alle.size());
    alle.push_back({{static_cast<int>(schluessel >> 16), static_cast<int>((schluessel >> 8) & 0xff),
                     static_cast<int>(schluessel & 0xff)},
                    anzahl});
  }

  std::vector<Kiste> kisten;
  if (!alle.empty()) {
    kisten.push_back({});
    for (int i = 0; i < static_cast<int>(alle.size()); ++i) kisten[0].farben.push_back(i);
  }
  while (static_cast<int>(kisten.size()) < hoechstens) {
    int beste = -1, besteSpanne = 0, kanal = 0;
    for (int i = 0; i < static_cast<int>(kisten.size()); ++i) {
      int spanne = 0;
      const int c = kisten[i].breitesterKanal(alle, &spanne);
      if (spanne > besteSpanne) {
        beste = i;
        besteSpanne = spanne;
        kanal = c;
      }
    }
    if (beste < 0) break;  // every box holds one colour only
    auto& f = kisten[beste].farben;
    std::stable_sort(f.begin(), f.end(), [&](int a, int b) { return alle[a].k[kanal] < alle[b].k[kanal]; });
    long gesamt = 0;
    for (int i : f) gesamt += alle[i].anzahl;
    // Cut after the weighted median, but never leave a side empty.
    std::size_t schnitt = 1;
    long bisher = alle[f[0]].anzahl;
    while (schnitt < f.size() - 1 && 2 * bisher < gesamt) bisher += alle[f[schnitt++]].anzahl;
    Kiste rechts{std::vector<int>(f.begin() + static_cast<long>(schnitt), f.end())};
    f.resize(schnitt);
    kisten.push_back(std::move(rechts));
  }

  Indexbild bild{breite, hoehe, {}, {}};
  std::vector<int> kisteVon(alle.size());
  for (std::size_t k = 0; k < kisten.size(); ++k) {
    std::array<long, 3> summe{};
    long anzahl = 0;
    for (int i : kisten[k].farben) {
      for (int c = 0; c < 3; ++c) summe[c] += alle[i].k[c] * alle[i].anzahl;
      anzahl += alle[i].anzahl;
      kisteVon[i] = static_cast<int>(k);
    }
    auto mittel = [&](int c) { return static_cast<std::uint8_t>((summe[c] + anzahl / 2) / anzahl); };
    bild.palette.push_back({mittel(0), mittel(1), mittel(2)});
  }
  bild.pixel.reserve(farben.size());
  for (const Rgb& c : farben)
    bild.pixel.push_back(static_cast<std::uint8_t>(kisteVon[nummer[(c.r << 16) | (c.g << 8) | c.b]]));
  return bild;
}

QByteArray bmp8(const Indexbild& bild) {
  if (bild.palette.size() > 256 || bild.pixel.size() != static_cast<std::size_t>(bild.breite) * bild.hoehe)
    throw std::invalid_argument("bmp8: inconsistent picture");
  const int bildbytes = zeilenlaenge(bild.breite, 8) * bild.hoehe;
  const int versatz = 14 + 40 + 256 * 4;
  QByteArray a;
  a.append("BM");
  u32(a, static_cast<std::uint32_t>(versatz + bildbytes));
  u32(a, 0);  // two reserved words
  u32(a, versatz);
  infoKopf(a, bild.breite, bild.hoehe, bildbytes);
  farbtabelle(a, bild.palette);
  indexzeilen(a, bild);
  return a;
}

QByteArray ico(const std::vector<IcoBild>& bilder) {
  std::vector<QByteArray> daten;
  for (const IcoBild& b : bilder) {
    const QImage argb = b.bild.convertToFormat(QImage::Format_ARGB32);
    if (argb.width() < 1 || argb.width() > 256 || argb.height() < 1 || argb.height() > 256)
      throw std::invalid_argument("ico: an image must be 1 to 256 pixels each way");
    daten.push_back(b.alsPng ? png(argb) : icoIndexbild(argb));
  }
  QByteArray a;
  u16(a, 0);
  u16(a, 1);  // icon, not cursor
  u16(a, static_cast<unsigned>(bilder.size()));
  std::uint32_t versatz = 6 + 16 * static_cast<std::uint32_t>(bilder.size());
  for (std::size_t i = 0; i < bilder.size(); ++i) {
    const QImage& b = bilder[i].bild;
    u8(a, b.width() == 256 ? 0 : b.width());  // 0 stands for 256
    u8(a, b.height() == 256 ? 0 : b.height());
    u8(a, 0);  // 0: 256 colours or more
    u8(a, 0);
    u16(a, 1);
    u16(a, bilder[i].alsPng ? 32 : 8);
    u32(a, static_cast<std::uint32_t>(daten[i].size()));
    u32(a, versatz);
    versatz += static_cast<std::uint32_t>(daten[i].size());
  }
  for (const QByteArray& d : daten) a.append(d);
  return a;
}

}  // namespace zw::werkzeug
