// Sections: preparing the text; the fallback; the ways text enters.
#include "app/grossschreibung.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>

#include "app/zeichengrenze.h"

// --- Preparing the text ---------------------------------------------------------

namespace {

// One code point for one, by the simple case mapping: ß stays ß where a full
// mapping would make SS and outgrow the field.
QString grossbuchstaben(const QString& text) {
  QString gross;
  gross.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      gross.append(QChar::fromUcs4(QChar::toUpper(QChar::surrogateToUcs4(c, text.at(i + 1)))));
      ++i;
    } else if (!c.isSurrogate()) {
      gross.append(c.toUpper());
    }
  }
  return gross;
}

// Text on its way into the field: capitals, no lone surrogate, and at most
// `platz` UTF-16 units, cut where a character ends.
QString aufbereiten(const QString& text, qsizetype platz) {
  QString gross = grossbuchstaben(text);
  if (gross.size() <= platz) return gross;
  if (platz <= 0) return {};
  gross.truncate(zeichenendeBis(gross, platz));
  return gross;
}

}  // namespace

// --- The fallback ---------------------------------------------------------------

namespace {

// Text may reach the field by a way the filter does not see (an accessibility
// tool setting it, say); it becomes capitals all the same. A validator that
// changes the text costs the field its undo history, so the filter prepares
// all it sees, and this validator finds nothing left to change.
class Grossbuchstaben : public QValidator {
public:
  using QValidator::QValidator;

  State validate(QString& text, int& pos) const override {
    const QString gross = grossbuchstaben(text);
    if (gross != text) {
      text = gross;
      pos = std::min(pos, static_cast<int>(gross.size()));
    }
    return Acceptable;
  }
};

}  // namespace

// --- The ways text enters -------------------------------------------------------

namespace {

// What QLineEdit inserts as typed text, as it decides it.
bool istTexteingabe(const QKeyEvent& ereignis) {
  const QString& text = ereignis.text();
  if (text.isEmpty()) return false;
  const QChar erstes = text.front();
  if (erstes.category() == QChar::Other_Format) return true;
  const auto tasten = ereignis.modifiers();
  if (tasten == Qt::ControlModifier || tasten == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
  return erstes.isPrint() || erstes.category() == QChar::Other_PrivateUse ||
         (erstes.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

}  // namespace

Grossschreibung::Grossschreibung(QLineEdit* feld) : QObject(feld), feld_(feld) {}

void Grossschreibung::einrichten(QLineEdit* feld) {
  feld->setValidator(new Grossbuchstaben(feld));
  feld->installEventFilter(new Grossschreibung(feld));
}

bool Grossschreibung::eventFilter(QObject* ziel, QEvent* ereignis) {
  const auto art = ereignis->type();
  const bool eingabe = art == QEvent::KeyPress || art == QEvent::InputMethod || art == QEvent::Drop ||
                       art == QEvent::ContextMenu || art == QEvent::MouseButtonRelease;
  // The field is asked about only for events that may bring text: those of its
  // destruction come when it is a line edit no longer.
  if (!eingabe || ziel != feld_ || feld_->isReadOnly()) return false;
  switch (art) {
    case QEvent::KeyPress: return taste(static_cast<QKeyEvent&>(*ereignis));
    case QEvent::InputMethod: return eingabemethode(static_cast<QInputMethodEvent&>(*ereignis));
    case QEvent::Drop: return ablegen(static_cast<QDropEvent&>(*ereignis));
    case QEvent::ContextMenu: return kontextmenue(static_cast<QContextMenuEvent&>(*ereignis));
    case QEvent::MouseButtonRelease: {
      // X11's middle click pastes the selection.
      auto& maus = static_cast<QMouseEvent&>(*ereignis);
      if (maus.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
      feld_->deselect();
      einfuegen(QGuiApplication::clipboard()->text(QClipboard::Selection));
      maus.accept();
      return true;
    }
    default: return false;
  }
}

// A typed key goes on to the field as it came, with its text prepared.
bool Grossschreibung::taste(QKeyEvent& ereignis) {
  if (ereignis.matches(QKeySequence::Paste)) {
    const bool auswahl =
        ereignis.key() == Qt::Key_Insert && ereignis.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    einfuegen(QGuiApplication::clipboard()->text(auswahl ? QClipboard::Selection : QClipboard::Clipboard));
    ereignis.accept();
    return true;
  }
  if (!istTexteingabe(ereignis)) return false;
  const QString text = aufbereiten(ereignis.text(), platz(feld_->selectionLength()));
  if (text == ereignis.text()) return false;
  if (text.isEmpty()) {  // no room for even one character: refused, as in a full field
    ereignis.accept();
    return true;
  }
  QKeyEvent ersatz(ereignis.type(), ereignis.key(), ereignis.modifiers(), ereignis.nativeScanCode(),
                   ereignis.nativeVirtualKey(), ereignis.nativeModifiers(), text, ereignis.isAutoRepeat(),
                   ereignis.count(), ereignis.device());
  QCoreApplication::sendEvent(feld_, &ersatz);
  ereignis.setAccepted(ersatz.isAccepted());
  return true;
}

// An input method's finished text; what it is still composing shows as typed.
bool Grossschreibung::eingabemethode(QInputMethodEvent& ereignis) {
  const QString& fertig = ereignis.commitString();
  if (fertig.isEmpty()) return false;
  const QString text = aufbereiten(fertig, platz(feld_->selectionLength() + ereignis.replacementLength()));
  if (text == fertig) return false;
  QInputMethodEvent ersatz(ereignis.preeditString(), ereignis.attributes());
  ersatz.setCommitString(text, ereignis.replacementStart(), ereignis.replacementLength());
  QCoreApplication::sendEvent(feld_, &ersatz);
  ereignis.setAccepted(ersatz.isAccepted());
  return true;
}

// Text dropped from elsewhere lands at the pointer; the field's selection stays.
// Text moved inside the field is already prepared.
bool Grossschreibung::ablegen(QDropEvent& ereignis) {
  const QMimeData* daten = ereignis.mimeData();
  if (daten == nullptr || !daten->hasText() || ereignis.source() == feld_) return false;
  const QString gezogen = daten->text();
  const QString text = aufbereiten(gezogen, platz(0));
  if (text == gezogen) return false;
  QMimeData ersatzDaten;
  ersatzDaten.setText(text);
  QDropEvent ersatz(ereignis.position(), ereignis.possibleActions(), &ersatzDaten, ereignis.buttons(),
                    ereignis.modifiers());
  ersatz.setDropAction(ereignis.dropAction());
  QCoreApplication::sendEvent(feld_, &ersatz);
  ereignis.setDropAction(ersatz.dropAction());
  ereignis.setAccepted(ersatz.isAccepted());
  return true;
}

// The field's own menu, whose "Paste" pastes through here.
bool Grossschreibung::kontextmenue(const QContextMenuEvent& ereignis) {
  if (feld_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
  QMenu* menue = feld_->createStandardContextMenu();
  for (QAction* aktion : menue->actions()) {
    // Qt wires the action one way or the other, depending on its version.
    if (QObject::disconnect(aktion, &QAction::triggered, feld_, &QLineEdit::paste) ||
        QObject::disconnect(aktion, SIGNAL(triggered()), feld_, SLOT(paste()))) {
      connect(aktion, &QAction::triggered, this, [this] { einfuegen(QGuiApplication::clipboard()->text()); });
    }
  }
  menue->setAttribute(Qt::WA_DeleteOnClose);
  menue->popup(ereignis.globalPos());
  return true;
}

// A paste as the field makes it: the text replaces the selection and is an
// undo step of its own.
void Grossschreibung::einfuegen(const QString& text) {
  if (text.isEmpty() && !feld_->hasSelectedText()) return;
  abgrenzen();
  feld_->insert(aufbereiten(text, platz(feld_->selectionLength())));
  abgrenzen();
}

// QLineEdit begins a new undo step whenever its cursor moves; its public
// interface offers no other way to close a step before a paste and after it.
void Grossschreibung::abgrenzen() {
  if (feld_->hasSelectedText()) return;  // replacing a selection begins a step of its own
  const int hier = feld_->cursorPosition();
  const int nachbar = hier > 0 ? hier - 1 : hier + 1;
  if (nachbar > feld_->text().size()) return;  // an empty field has nothing to keep apart
  feld_->setCursorPosition(nachbar);
  feld_->setCursorPosition(hier);
}

// The room the length limit leaves once `ersetzt` characters make way.
qsizetype Grossschreibung::platz(qsizetype ersetzt) const {
  const qsizetype bleibt = std::max<qsizetype>(feld_->text().size() - ersetzt, 0);
  return std::max<qsizetype>(feld_->maxLength() - bleibt, 0);
}
