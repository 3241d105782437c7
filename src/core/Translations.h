#pragma once

#include <QString>

// The interface language: 1 Portuguese (the source texts), 2 Spanish,
// 3 English. Installing a language sends every window a language-change
// event; windows created later pick it up through tr().
namespace Translations {

enum Language
{
    Portuguese = 1,
    Spanish = 2,
    English = 3,
};

// Makes the language current (unknown numbers select Portuguese).
void apply(int language);
int current();
// Takes the module's translations out of the application (Portuguese again).
void remove();
// The language number from a parameter text: 1 when empty or not a number.
int fromParameter(const QString &value);

} // namespace Translations
