#include "app/fehlerbox.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "app/zeichengrenze.h"

namespace {

constexpr char16_t kIsolatAnfang = u'\u2068';  // first strong isolate
constexpr char16_t kIsolatEnde = u'\u2069';    // pop directional isolate
constexpr char16_t kAuslassung = u'\u2026';    // …

QChar bild(QChar zeichen) {
  const char16_t c = zeichen.unicode();
  if (c < 0x20) return QChar(char16_t(0x2400 + c));                      // the control pictures, NUL to US
  if (c == 0x7F) return QChar(u'\u2421');                                // DEL
  if (c == 0x85 || c == 0x2028 || c == 0x2029) return QChar(u'\u2424');  // other line and paragraph breaks
  return zeichen;
}

// A full stop is added when the message ends in a character after '.'.
QString mitPunkt(const QString& meldung) {
  if (!meldung.isEmpty() && meldung.back() > QLatin1Char('.')) return meldung + QLatin1Char('.');
  return meldung;
}

// The user's text as the box shows it: every control character as its
// visible picture (NUL as U+2400, a tab as U+2409, a line feed as U+240A,
// the other line breaks as U+2424), and, when longer than
// `hoechstensZeichen`, cut in its middle to that many characters with "…"
// between, never inside a character.
QString sichtbarerText(const QString& text, qsizetype hoechstensZeichen) {
  QString kurz = text;
  if (text.size() > hoechstensZeichen) {
    const qsizetype haelfte = std::max<qsizetype>(hoechstensZeichen / 2, 1);
    const qsizetype kopfEnde = zeichenendeBis(text, haelfte);
    qsizetype schwanzAnfang = zeichenendeBis(text, text.size() - haelfte);
    if (schwanzAnfang < kopfEnde) schwanzAnfang = kopfEnde;
    kurz = text.left(kopfEnde) + QChar(kAuslassung) + text.mid(schwanzAnfang);
  }
  for (QChar& zeichen : kurz) zeichen = bild(zeichen);
  return kurz;
}

// Wraps text in first-strong isolate (U+2068) and pop directional isolate (U+2069).
QString isoliert(const QString& text) { return QChar(kIsolatAnfang) + text + QChar(kIsolatEnde); }

}  // namespace

Fehlerbox::Fehlerbox(const QString& titel, const QString& vorlage, const std::optional<QString>& nutzertext,
                     QWidget* parent)
    : QMessageBox(QMessageBox::Critical, titel, QString(), QMessageBox::Ok, parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  ganz_ = mitPunkt(nutzertext ? vorlage.arg(*nutzertext) : vorlage);
  if (!nutzertext) {
    setText(ganz_);
    return;
  }

  // The box wraps its text at about half the screen's width, at most 500
  // pixels, but a word wider than that makes it as wide as the screen, and a
  // text without blanks is one word. So the user's text is cut in its middle
  // to fit one such line; a shift code is recognised by its ends. A rough cut
  // by characters first keeps a huge text from ever being laid out whole.
  const QScreen* schirm = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect frei = schirm != nullptr ? schirm->availableGeometry() : QRect(0, 0, 800, 600);
  const QFontMetrics fm(font());
  const int zeile = std::min(frei.width() / 2, 500) * 7 / 8 - fm.horizontalAdvance(QStringLiteral("''"));
  QString gezeigt = sichtbarerText(*nutzertext, zeile / 2);
  gezeigt = fm.elidedText(gezeigt, Qt::ElideMiddle, std::max(zeile, 0));
  setText(mitPunkt(vorlage.arg(isoliert(gezeigt))));
}

// Ctrl+C copies the whole message, as message boxes do on Windows (Qt's box
// does it only there); the text shown may be shortened, the copy never is.
void Fehlerbox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(ganz_);
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}
