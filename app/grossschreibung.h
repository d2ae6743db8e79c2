// Turns every letter that enters a field into its capital, typed or pasted,
// one character for one (so ä becomes Ä, ß stays, and the length limit holds).
#pragma once

#include <QValidator>

class Grossschreibung : public QValidator {
public:
  using QValidator::QValidator;

  State validate(QString& text, int&) const override {
    for (QChar& zeichen : text) zeichen = zeichen.toUpper();
    return Acceptable;
  }
};
