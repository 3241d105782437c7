// Text routines and rules that need no database.

#include "core/DataTexts.h"
#include "core/Formats.h"
#include "core/SqlHelpers.h"
#include "core/Translations.h"
#include "weighing/ClockCheck.h"

#include <QTest>

// Qt Test runs each private slot as a test, once for every row of the slot with the same name plus
// "_data". A row's values are read back with QFETCH by column name, so name and type must match
// the addColumn call.
class TextHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void substituiTexto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every occurrence") << "a-b-c"
                                          << "-"
                                          << "+"
                                          << "a+b+c";
        // Both letters of "aa" become "aa", which gives four. A routine that searched its own
        // output again would find a new "a" each time and never end.
        QTest::newRow("replacement holds the search") << "aa"
                                                      << "a"
                                                      << "aa"
                                                      << "aaaa";
        QTest::newRow("no rescan of the result") << "abab"
                                                 << "ab"
                                                 << "b"
                                                 << "bb";
        QTest::newRow("absent") << "abc"
                                << "x"
                                << "y"
                                << "abc";
        QTest::newRow("empty search keeps the text") << "abc"
                                                     << ""
                                                     << "y"
                                                     << "abc";
    }
    void substituiTexto()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(SubstituiTexto(text, search, replacement), expected);
    }

    // Each character is four hex digits with the low byte first: "4100" is 0x0041, "A", and "E700"
    // is 0x00E7, "ç".
    void hexParaTexto_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << "41004200"
                               << "AB";
        QTest::newRow("accented") << "E700E300" << QString::fromUtf8("çã");
        // "4100" gives "A"; the three digits left, "420", are too few for another character and
        // are dropped.
        QTest::newRow("odd trailing digit ignored") << "4100420"
                                                    << "A";
        QTest::newRow("lower-case digits") << "6100"
                                           << "a";
        QTest::newRow("empty") << ""
                               << "";
    }
    void hexParaTexto()
    {
        QFETCH(QString, hex);
        QFETCH(QString, expected);
        QCOMPARE(HexParaTexto(hex), expected);
    }

    // usesComputer tells that the client name must be turned down and the computer's name used in
    // its place.
    void nomeEstacao_data()
    {
        QTest::addColumn<QString>("clientName");
        QTest::addColumn<bool>("usesComputer");
        QTest::newRow("two letters") << "ab" << true;
        // The one name here that is accepted; it comes back in upper case, as "ESTACAO1".
        QTest::newRow("eight letters, lower case") << "estacao1" << false;
        QTest::newRow("blank") << "   " << true;
        QTest::newRow("console") << "Console" << true;
        QTest::newRow("font name") << "MS Sans Serif" << true;
        QTest::newRow("question mark") << "ab?cdef" << true;
        QTest::newRow("y diaeresis") << QString::fromUtf8("abcÿdef") << true;
    }
    void nomeEstacao()
    {
        QFETCH(QString, clientName);
        QFETCH(bool, usesComputer);
        // NomeEstacao() takes the client name from the process environment, so the variable must
        // be set before the call.
        qputenv("ClientName", clientName.toUtf8());
        // Both sources are upper-cased, because the station name is in capitals wherever it came
        // from.
        const QString expected = usesComputer ? NomeComputador().toUpper() : clientName.toUpper();
        QCOMPARE(NomeEstacao(), expected);
        qunsetenv("ClientName");
        QVERIFY(NomeComputador().size() <= 15);
    }

    // A value that is missing or can't be read as a number falls back to language 1; blanks around
    // a number are accepted, so " 2 " gives 2.
    void languageParameter_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("language");
        QTest::newRow("absent") << QString() << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("not a number") << "abc" << 1;
        QTest::newRow("english") << "3" << 3;
        QTest::newRow("spanish") << " 2 " << 2;
    }
    void languageParameter()
    {
        QFETCH(QString, value);
        QFETCH(int, language);
        QCOMPARE(Translations::fromParameter(value), language);
    }

    // One display format per kind of value, the same whichever separators
    // the scale's number reading was last given.
    void displayFormats_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("weight") << "weight" << 1234.5 << "1234.500";
        // Three decimals are kept, so 0.0004 rounds down to "0.000".
        QTest::newRow("weight rounds") << "weight" << 0.0004 << "0.000";
        QTest::newRow("negative weight") << "weight" << -2.25 << "-2.250";
        // Totals have two decimals and a comma between thousands: 1234567.891 loses its last digit
        // and shows as "1,234,567.89". Weights have no thousands separator.
        QTest::newRow("total") << "total" << 1234567.891 << "1,234,567.89";
        QTest::newRow("small total") << "total" << 12.5 << "12.50";
        QTest::newRow("negative total") << "total" << -1000.0 << "-1,000.00";
        QTest::newRow("quantity") << "quantity" << 2000.0 << "2,000";
        QTest::newRow("quantity under a thousand") << "quantity" << 999.0 << "999";
    }
    void displayFormats()
    {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(QString, shown);
        // The lambda formats again at each call, so the second check sees any effect of the
        // changed separators. A kind other than "weight" and "total" is formatted as a quantity.
        const auto format = [&] {
            return kind == QLatin1String("weight")  ? Formats::weight(value)
                   : kind == QLatin1String("total") ? Formats::total(value)
                                                    : Formats::quantity(value);
        };
        Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
        QCOMPARE(format(), shown);
        Formats::setSeparators(QLatin1Char(','), QLatin1Char('.'));
        QCOMPARE(format(), shown);
        // The separators are static state that outlives this test, so the pair of the first pass
        // is put back.
        Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
    }

    // Day and month come first and are padded to two digits, as are the parts of the time. An
    // invalid date gives an empty text, not an error.
    void dateFormats()
    {
        QCOMPARE(Formats::date(QDate(2026, 3, 1)), QStringLiteral("01/03/2026"));
        QCOMPARE(Formats::dateTime(QDateTime(QDate(2026, 3, 1), QTime(7, 5, 9))),
                 QStringLiteral("01/03/2026 07:05:09"));
        QCOMPARE(Formats::date(QDate()), QString());
    }

    // Texts made of data take the words of the interface language and keep
    // the data as it is, "%" signs included.
    void textsBuiltFromData_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("product");
        // The data holds "%", "%1" and "%2" on purpose: filling in the values with chained arg()
        // calls would replace the markers inside the product name.
        QTest::newRow("portuguese") << int(Translations::Portuguese) << "OP: 12 - DESOSSA 100%"
                                    << "OP: 12 Produto: 4501 - ACEM %1 %2";
        QTest::newRow("spanish") << int(Translations::Spanish) << "OP: 12 - DESOSSA 100%"
                                 << "OP: 12 Producto: 4501 - ACEM %1 %2";
        QTest::newRow("english") << int(Translations::English) << "PO: 12 - DESOSSA 100%"
                                 << "PO: 12 Product: 4501 - ACEM %1 %2";
    }
    void textsBuiltFromData()
    {
        QFETCH(int, language);
        QFETCH(QString, order);
        QFETCH(QString, product);
        Translations::apply(language);
        const QString orderText = DataTexts::descricaoOp(12, QStringLiteral("DESOSSA 100%"));
        const QString productText =
            DataTexts::descricaoOp(12, QStringLiteral("4501"), QStringLiteral("ACEM %1 %2"));
        // The 300 letters alone must exceed the limit, so that the size check below sees a text
        // cut to exactly MaxCaption.
        const QString longText =
            DataTexts::descricaoOp(12, QStringLiteral("4501"), QString(300, QLatin1Char('X')));
        // All three texts are built before the language goes back to Portuguese and before the
        // first comparison. A failed QCOMPARE leaves the function at once and would otherwise
        // leave the wrong language for later tests.
        Translations::apply(Translations::Portuguese);
        QCOMPARE(orderText, order);
        QCOMPARE(productText, product);
        QCOMPARE(longText.size(), DataTexts::MaxCaption);
    }

    // The limit is three hours either way and is itself accepted: 10800 seconds pass, 10860 don't.
    // The sign shows whether the server is ahead or behind.
    void clockCheck_data()
    {
        QTest::addColumn<int>("serverAheadSeconds");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << 0 << true;
        QTest::newRow("2h59 ahead") << (2 * 3600 + 59 * 60) << true;
        QTest::newRow("exactly 3h ahead") << 3 * 3600 << true;
        QTest::newRow("exactly 3h behind") << -3 * 3600 << true;
        QTest::newRow("3h01 ahead") << (3 * 3600 + 60) << false;
        QTest::newRow("3h01 behind") << -(3 * 3600 + 60) << false;
    }
    void clockCheck()
    {
        QFETCH(int, serverAheadSeconds);
        QFETCH(bool, accepted);
        // A fixed local time keeps the result independent of the moment the test runs.
        const QDateTime local(QDate(2026, 3, 1), QTime(12, 0));
        QCOMPARE(ClockCheck::serverClockAcceptable(local.addSecs(serverAheadSeconds), local), accepted);
    }
};

// A QCoreApplication is enough, so no display is needed. The class is declared in a source file,
// which is why its moc output is included after it.
QTEST_GUILESS_MAIN(TextHelpersTest)
#include "tst_texthelpers.moc"
