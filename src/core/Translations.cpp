/*
 * Swaps the application's translators, one for Qt's own texts and one for the station's, and
 * remembers the language number. The two pointers own what is installed, and apply() takes the old
 * translators out before loading new ones, so languages do not mix. If a file fails to load, its
 * texts stay untranslated while current() still reports the chosen language.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <memory>

namespace {
std::unique_ptr<QTranslator> s_station;
std::unique_ptr<QTranslator> s_qt;
int s_current = Translations::Portuguese;

void removeInstalled()
{
    for (auto *t : {&s_station, &s_qt}) {
        if (*t) {
            // Taken out of the application while the object still exists; only then is it
            // destroyed.
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    }
}
} // namespace

namespace Translations {

void apply(int language)
{
    if (language != Spanish && language != English)
        language = Portuguese;
    removeInstalled();
    s_current = language;
    const QString code = language == Spanish   ? QStringLiteral("es")
                         : language == English ? QStringLiteral("en")
                                               : QStringLiteral("pt");
    // Qt's own texts (standard buttons, dialogs), when the system has them.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        s_qt = std::move(qt);
    }
    if (language == Portuguese)
        return;
    auto station = std::make_unique<QTranslator>();
    if (station->load(QStringLiteral(":/i18n/pesagem_") + code)) {
        QCoreApplication::installTranslator(station.get());
        s_station = std::move(station);
    }
}

void remove()
{
    removeInstalled();
    s_current = Portuguese;
}

int current()
{
    return s_current;
}

int fromParameter(const QString &value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    // The range is not checked here: "7" returns 7, which apply() then treats as Portuguese.
    return ok ? number : Portuguese;
}

} // namespace Translations
