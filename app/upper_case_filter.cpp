// Sections: preparing the text; the fallback; the ways text enters.
#include "app/upper_case_filter.h"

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

#include "app/grapheme.h"

// --- Preparing the text ---------------------------------------------------------

namespace {

// One code point for one, by the simple case mapping: ß stays ß where a full
// mapping would make SS and outgrow the field.
QString toCapitals(const QString& text) {
  QString upper;
  upper.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      upper.append(QChar::fromUcs4(QChar::toUpper(QChar::surrogateToUcs4(c, text.at(i + 1)))));
      ++i;
    } else if (!c.isSurrogate()) {
      upper.append(c.toUpper());
    }
  }
  return upper;
}

// Text on its way into the field: capitals, no lone surrogate, and at most
// `room` UTF-16 units, cut where a character ends.
QString prepareText(const QString& text, qsizetype room) {
  QString upper = toCapitals(text);
  if (upper.size() <= room) return upper;
  if (room <= 0) return {};
  upper.truncate(lastCharacterEnd(upper, room));
  return upper;
}

}  // namespace

// --- The fallback ---------------------------------------------------------------

namespace {

// Text may reach the field by a way the filter does not see (an accessibility
// tool setting it, say); it becomes capitals all the same. A validator that
// changes the text costs the field its undo history, so the filter prepares
// all it sees, and this validator finds nothing left to change.
class CapitalsValidator : public QValidator {
public:
  using QValidator::QValidator;

  State validate(QString& text, int& pos) const override {
    const QString upper = toCapitals(text);
    if (upper != text) {
      text = upper;
      pos = std::min(pos, static_cast<int>(upper.size()));
    }
    return Acceptable;
  }
};

}  // namespace

// --- The ways text enters -------------------------------------------------------

namespace {

// What QLineEdit inserts as typed text, as it decides it.
bool isTextInput(const QKeyEvent& event) {
  const QString& text = event.text();
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  if (first.category() == QChar::Other_Format) return true;
  const auto modifiers = event.modifiers();
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
  return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
         (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

}  // namespace

UpperCaseFilter::UpperCaseFilter(QLineEdit* field) : QObject(field), field_(field) {}

void UpperCaseFilter::install(QLineEdit* field) {
  field->setValidator(new CapitalsValidator(field));
  field->installEventFilter(new UpperCaseFilter(field));
}

bool UpperCaseFilter::eventFilter(QObject* target, QEvent* event) {
  const auto eventType = event->type();
  const bool mayBringText = eventType == QEvent::KeyPress || eventType == QEvent::InputMethod ||
                            eventType == QEvent::Drop || eventType == QEvent::ContextMenu ||
                            eventType == QEvent::MouseButtonRelease;
  // The field is asked about only for events that may bring text: those of its
  // destruction come when it is a line edit no longer.
  if (!mayBringText || target != field_ || field_->isReadOnly()) return false;
  switch (eventType) {
    case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent&>(*event));
    case QEvent::InputMethod: return inputMethod(static_cast<QInputMethodEvent&>(*event));
    case QEvent::Drop: return drop(static_cast<QDropEvent&>(*event));
    case QEvent::ContextMenu: return contextMenu(static_cast<QContextMenuEvent&>(*event));
    case QEvent::MouseButtonRelease: {
      // X11's middle click pastes the selection.
      auto& mouse = static_cast<QMouseEvent&>(*event);
      if (mouse.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
      field_->deselect();
      paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
      mouse.accept();
      return true;
    }
    default: return false;
  }
}

// A typed key goes on to the field as it came, with its text prepared.
bool UpperCaseFilter::keyPress(QKeyEvent& event) {
  if (event.matches(QKeySequence::Paste)) {
    const bool fromSelection =
        event.key() == Qt::Key_Insert && event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    paste(QGuiApplication::clipboard()->text(fromSelection ? QClipboard::Selection : QClipboard::Clipboard));
    event.accept();
    return true;
  }
  if (!isTextInput(event)) return false;
  const QString text = prepareText(event.text(), room(field_->selectionLength()));
  if (text == event.text()) return false;
  if (text.isEmpty()) {  // no room for even one character: refused, as in a full field
    event.accept();
    return true;
  }
  QKeyEvent replacement(event.type(), event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                        event.nativeModifiers(), text, event.isAutoRepeat(), event.count(), event.device());
  QCoreApplication::sendEvent(field_, &replacement);
  event.setAccepted(replacement.isAccepted());
  return true;
}

// An input method's finished text; what it is still composing shows as typed.
bool UpperCaseFilter::inputMethod(QInputMethodEvent& event) {
  const QString& committed = event.commitString();
  if (committed.isEmpty()) return false;
  const QString text = prepareText(committed, room(field_->selectionLength() + event.replacementLength()));
  if (text == committed) return false;
  QInputMethodEvent replacement(event.preeditString(), event.attributes());
  replacement.setCommitString(text, event.replacementStart(), event.replacementLength());
  QCoreApplication::sendEvent(field_, &replacement);
  event.setAccepted(replacement.isAccepted());
  return true;
}

// Text dropped from elsewhere lands at the pointer; the field's selection stays.
// Text moved inside the field is already prepared.
bool UpperCaseFilter::drop(QDropEvent& event) {
  const QMimeData* data = event.mimeData();
  if (data == nullptr || !data->hasText() || event.source() == field_) return false;
  const QString dragged = data->text();
  const QString text = prepareText(dragged, room(0));
  if (text == dragged) return false;
  QMimeData replacementData;
  replacementData.setText(text);
  QDropEvent replacement(event.position(), event.possibleActions(), &replacementData, event.buttons(),
                         event.modifiers());
  replacement.setDropAction(event.dropAction());
  QCoreApplication::sendEvent(field_, &replacement);
  event.setDropAction(replacement.dropAction());
  event.setAccepted(replacement.isAccepted());
  return true;
}

// The field's own menu, whose "Paste" pastes through here.
bool UpperCaseFilter::contextMenu(const QContextMenuEvent& event) {
  if (field_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
  QMenu* menu = field_->createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    // Qt wires the action one way or the other, depending on its version.
    if (QObject::disconnect(action, &QAction::triggered, field_, &QLineEdit::paste) ||
        QObject::disconnect(action, SIGNAL(triggered()), field_, SLOT(paste()))) {
      connect(action, &QAction::triggered, this, [this] { paste(QGuiApplication::clipboard()->text()); });
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event.globalPos());
  return true;
}

// A paste as the field makes it: the text replaces the selection and is an
// undo step of its own.
void UpperCaseFilter::paste(const QString& text) {
  if (text.isEmpty() && !field_->hasSelectedText()) return;
  closeUndoStep();
  field_->insert(prepareText(text, room(field_->selectionLength())));
  closeUndoStep();
}

// QLineEdit begins a new undo step whenever its cursor moves; its public
// interface offers no other way to close a step before a paste and after it.
void UpperCaseFilter::closeUndoStep() {
  if (field_->hasSelectedText()) return;  // replacing a selection begins a step of its own
  const int cursor = field_->cursorPosition();
  const int neighbour = cursor > 0 ? cursor - 1 : cursor + 1;
  if (neighbour > field_->text().size()) return;  // an empty field has nothing to keep apart
  field_->setCursorPosition(neighbour);
  field_->setCursorPosition(cursor);
}

// The room the length limit leaves once `replaced` characters make way.
qsizetype UpperCaseFilter::room(qsizetype replaced) const {
  const qsizetype kept = std::max<qsizetype>(field_->text().size() - replaced, 0);
  return std::max<qsizetype>(field_->maxLength() - kept, 0);
}
