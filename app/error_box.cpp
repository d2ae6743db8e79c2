#include "app/error_box.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "app/grapheme.h"

namespace {

constexpr char16_t kFirstStrongIsolate = u'\u2068';     // first strong isolate
constexpr char16_t kPopDirectionalIsolate = u'\u2069';  // pop directional isolate
constexpr char16_t kEllipsis = u'\u2026';               // …

QChar controlPicture(QChar character) {
  const char16_t c = character.unicode();
  if (c < 0x20) return QChar(char16_t(0x2400 + c));                      // the control pictures, NUL to US
  if (c == 0x7F) return QChar(u'\u2421');                                // DEL
  if (c == 0x85 || c == 0x2028 || c == 0x2029) return QChar(u'\u2424');  // other line and paragraph breaks
  return character;
}

// A full stop is added when the message ends in a character after '.'.
QString withFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

// The user's text as the box shows it: every control character as its
// visible picture (NUL as U+2400, a tab as U+2409, a line feed as U+240A,
// the other line breaks as U+2424), and, when longer than
// `maxCharacters`, cut in its middle to that many characters with "…"
// between, never inside a character.
QString visibleText(const QString& text, qsizetype maxCharacters) {
  QString shortened = text;
  if (text.size() > maxCharacters) {
    const qsizetype half = std::max<qsizetype>(maxCharacters / 2, 1);
    const qsizetype headEnd = lastCharacterEnd(text, half);
    qsizetype tailStart = lastCharacterEnd(text, text.size() - half);
    if (tailStart < headEnd) tailStart = headEnd;
    shortened = text.left(headEnd) + QChar(kEllipsis) + text.mid(tailStart);
  }
  for (QChar& character : shortened) character = controlPicture(character);
  return shortened;
}

// Wraps text in first-strong isolate (U+2068) and pop directional isolate (U+2069).
QString isolated(const QString& text) { return QChar(kFirstStrongIsolate) + text + QChar(kPopDirectionalIsolate); }

}  // namespace

ErrorBox::ErrorBox(const QString& title, const QString& messageFormat, const std::optional<QString>& userText,
                   QWidget* parent)
    : QMessageBox(QMessageBox::Critical, title, QString(), QMessageBox::Ok, parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  wholeMessage_ = withFullStop(userText ? messageFormat.arg(*userText) : messageFormat);
  if (!userText) {
    setText(wholeMessage_);
    return;
  }

  // The box wraps its text at about half the screen's width, at most 500
  // pixels, but a word wider than that makes it as wide as the screen, and a
  // text without blanks is one word. So the user's text is cut in its middle
  // to fit one such line; a shift code is recognised by its ends. A rough cut
  // by characters first keeps a huge text from ever being laid out whole.
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  const QFontMetrics fm(font());
  const int lineWidth = std::min(available.width() / 2, 500) * 7 / 8 - fm.horizontalAdvance(QStringLiteral("''"));
  QString shown = visibleText(*userText, lineWidth / 2);
  shown = fm.elidedText(shown, Qt::ElideMiddle, std::max(lineWidth, 0));
  setText(withFullStop(messageFormat.arg(isolated(shown))));
}

// Ctrl+C copies the whole message, as message boxes do on Windows (Qt's box
// does it only there); the text shown may be shortened, the copy never is.
void ErrorBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(wholeMessage_);
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}
