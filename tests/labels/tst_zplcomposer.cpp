// A ZPL template filled with the values of a row: the exact bytes the
// printer gets, values that try to act as printer commands, changed command
// characters, UNICODE placeholders and the fixed formats of numbers and dates.

#include "labels/ZplLabelComposer.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>

// Composing needs no database and no printer: a template, column names and one row's values go in,
// bytes and warnings come out. One test compares exact results case by case, the other checks a
// rule that must hold for any value.
class TestZplComposer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compose_data()
    {
        QTest::addColumn<QString>("templ");
        // Names and values belong together by position. The warnings name the columns whose value
        // had to be changed with loss; a value that could be escaped gives none.
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("warnings");

        const QStringList v{QStringLiteral("V")};
        // The same field without and with ^FH, the ZPL command that allows hex escapes in field
        // data. The two differ in how a command character in a value is handled.
        const QString fd = QStringLiteral("^XA^FO10,10^FD<<V>>^FS^XZ");
        const QString fh = QStringLiteral("^XA^FO10,10^FH^FD<<V>>^FS^XZ");

        QTest::newRow("plain value") << fd << v << QVariantList{QStringLiteral("TRASEIRO")}
                                     << QByteArray("^XA^FO10,10^FDTRASEIRO^FS^XZ") << QStringList();
        // Names match whatever their case, and each occurrence is filled.
        QTest::newRow("twice, in lower case, column named in lower case")
            << QStringLiteral("^XA^FD<<nome>>/<<NOME>>^FS^XZ") << QStringList{QStringLiteral("nome")}
            << QVariantList{QStringLiteral("AB")} << QByteArray("^XA^FDAB/AB^FS^XZ") << QStringList();
        // Without ^FH there is no way to print a command character, so each becomes one blank and
        // the column is reported: X^XZ~JR turns into X XZ JR.
        QTest::newRow("end of label and a command in a value")
            << fd << v << QVariantList{QStringLiteral("X^XZ~JR")} << QByteArray("^XA^FO10,10^FDX XZ JR^FS^XZ")
            << QStringList{QStringLiteral("V")};
        // The same value loses nothing here: the caret goes out as _5E and the tilde as _7E, and
        // the printer turns them back into the characters. So there is no warning.
        QTest::newRow("the same under ^FH: hex escapes")
            << fh << v << QVariantList{QStringLiteral("X^XZ~JR")}
            << QByteArray("^XA^FO10,10^FH^FDX_5EXZ_7EJR^FS^XZ") << QStringList();
        // An underscore sent as it is would make the printer read the characters after it as a hex
        // code, so it is escaped as _5F.
        QTest::newRow("the escape character itself under ^FH")
            << fh << v << QVariantList{QStringLiteral("A_1")} << QByteArray("^XA^FO10,10^FH^FDA_5F1^FS^XZ")
            << QStringList();
        QTest::newRow("underscore outside ^FH is plain text")
            << fd << v << QVariantList{QStringLiteral("A_1")} << QByteArray("^XA^FO10,10^FDA_1^FS^XZ")
            << QStringList();
        // The character after ^FH replaces the underscore, so both the backslash and the caret are
        // escaped with a backslash: \5C and \5E.
        QTest::newRow("^FH with its own escape character")
            << QStringLiteral("^XA^FH\\^FD<<V>>^FS^XZ") << v << QVariantList{QStringLiteral("a\\b^")}
            << QByteArray("^XA^FH\\^FDa\\5Cb\\5E^FS^XZ") << QStringList();
        // ^FS ends the effect of ^FH. The first caret is escaped and the second becomes a blank,
        // so the state has to be followed field by field and not once for the template.
        QTest::newRow("^FH ends with its field")
            << QStringLiteral("^XA^FH^FD<<V>>^FS^FD<<V>>^FS^XZ") << v << QVariantList{QStringLiteral("^")}
            << QByteArray("^XA^FH^FD_5E^FS^FD ^FS^XZ") << QStringList{QStringLiteral("V")};
        // After ^CC# the hash starts commands and the caret is ordinary text. From ^#~ the caret
        // stays while the hash and the tilde become blanks.
        QTest::newRow("caret changed by ^CC")
            << QStringLiteral("^XA^CC#\n#FO1,1#FD<<V>>#FS#XZ") << v << QVariantList{QStringLiteral("^#~")}
            << QByteArray("^XA^CC#\n#FO1,1#FD^  #FS#XZ") << QStringList{QStringLiteral("V")};
        // Likewise for the tilde: with + in its place ~ is sent as it is, + becomes _2B and the
        // caret, still a command character, _5E.
        QTest::newRow("tilde changed by ~CT, under ^FH")
            << QStringLiteral("~CT+^XA^FH^FD<<V>>^FS^XZ") << v << QVariantList{QStringLiteral("~+^")}
            << QByteArray("~CT+^XA^FH^FD~_2B_5E^FS^XZ") << QStringList();
        // The literal is split after \x01 because the C that follows would otherwise be read as
        // part of the hex escape. Tab, line breaks, 01 and 7F disappear without a blank, and the
        // loss is reported.
        QTest::newRow("control characters dropped")
            << fd << v
            << QVariantList{QStringLiteral("A\tB\x01"
                                           "C\r\nD\x7f")}
            << QByteArray("^XA^FO10,10^FDABCD^FS^XZ") << QStringList{QStringLiteral("V")};
        // The value holds UTF-16 code units in hex, low byte first: 4100 is U+0041, A, and 4200 is
        // B.
        QTest::newRow("UNICODE placeholder")
            << QStringLiteral("^XA^FD<<UNICODE V>>^FS^XZ") << v << QVariantList{QStringLiteral("41004200")}
            << QByteArray("^XA^FDAB^FS^XZ") << QStringList();
        // C300 is U+00C3 and goes out as the UTF-8 bytes C3 83; 1320 is U+2013, the dash, and
        // becomes E2 80 93.
        QTest::newRow("UNICODE outside Latin-1, in lower case")
            << QStringLiteral("^XA^CI28^FD<<unicode v>>^FS^XZ") << v
            << QVariantList{QStringLiteral("C300E7001320AC20")}
            << QByteArray("^XA^CI28^FD\xc3\x83\xc3\xa7\xe2\x80\x93\xe2\x82\xac^FS^XZ") << QStringList();
        // 5E00 decodes to a caret, so command characters must be replaced after decoding. Checking
        // the hex text would find nothing to replace.
        QTest::newRow("UNICODE decoding to a command")
            << QStringLiteral("^XA^FD<<UNICODE V>>^FS^XZ") << v
            << QVariantList{QStringLiteral("5E0058005A00")} << QByteArray("^XA^FD XZ^FS^XZ")
            << QStringList{QStringLiteral("V")};
        QTest::newRow("UNICODE and plain of the same column")
            << QStringLiteral("<<V>>=<<UNICODE V>>") << v << QVariantList{QStringLiteral("4100")}
            << QByteArray("4100=A") << QStringList();
        // The template is read once and inserted text is not searched again; otherwise the value
        // of A would be filled with that of B and the label would read x|x.
        QTest::newRow("a placeholder inside a value is not expanded")
            << QStringLiteral("^XA^FD<<A>>|<<B>>^FS^XZ")
            << QStringList{QStringLiteral("A"), QStringLiteral("B")}
            << QVariantList{QStringLiteral("<<B>>"), QStringLiteral("x")} << QByteArray("^XA^FD<<B>>|x^FS^XZ")
            << QStringList();
        // It stays visible on the label and is not reported as a warning.
        QTest::newRow("unknown placeholder stays")
            << QStringLiteral("^FD<<NADA>> <<V>>^FS") << v << QVariantList{QStringLiteral("1")}
            << QByteArray("^FD<<NADA>> 1^FS") << QStringList();
        // The innermost pair of brackets counts, so one < and one > are left around the 7.
        QTest::newRow("an extra < before a placeholder")
            << QStringLiteral("<<<V>>>") << v << QVariantList{QStringLiteral("7")} << QByteArray("<7>")
            << QStringList();
        QTest::newRow("null value") << fd << v << QVariantList{QVariant()}
                                    << QByteArray("^XA^FO10,10^FD^FS^XZ") << QStringList();
        // Numbers use a decimal point, with no grouping and no exponent. A time of exactly
        // midnight prints as the date alone, any other time with its seconds.
        QTest::newRow("numbers and dates in fixed formats")
            << QStringLiteral("<<P>>|<<I>>|<<D>>|<<T>>|<<Z>>")
            << QStringList{QStringLiteral("P"), QStringLiteral("I"), QStringLiteral("D"), QStringLiteral("T"),
                           QStringLiteral("Z")}
            << QVariantList{1234567.25, qlonglong(5000000001), QDateTime(QDate(2026, 3, 7), QTime(0, 0)),
                            QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), 0.1}
            << QByteArray("1234567.25|5000000001|07/03/2026|07/03/2026 14:05:09|0.1") << QStringList();
    }

    void compose()
    {
        QFETCH(QString, templ);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, values);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, warnings);
        // A process whose locale writes decimal commas and groups thousands
        // must not change what the printer gets.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const ZplLabelComposer::Label label = ZplLabelComposer::compose(templ, columns, values.toVector());
        // The default locale belongs to the whole process. It is reset before the comparisons
        // because a failing QCOMPARE returns at once and would leave the German one to the next
        // row.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(label.bytes, bytes);
        QCOMPARE(label.warnings, warnings);
    }

    // Whatever a value holds, the label has exactly the template's commands:
    // no value can end the label or add one.
    void valuesNeverAddCommands()
    {
        // Both kinds of field in one template, so each value passes through the replacing and the
        // escaping path.
        const QString templ = QStringLiteral("^XA^FO10,10^FD<<V>>^FS^FO10,50^FH^FD<<V>>^FS^XZ");
        const QString hostile[] = {QStringLiteral("^XZ~JR"), QStringLiteral("~DGR:X.GRF,1,1,FF^XA"),
                                   QStringLiteral("\x10^XZ\x1b~HS"), QStringLiteral("<<V>>^FS^XZ")};
        for (const QString &value : hostile) {
            const QByteArray bytes =
                ZplLabelComposer::compose(templ, {QStringLiteral("V")}, {QVariant(value)}).bytes;
            // The template has 9 carets and the label must have 9 too: one more would be a command
            // from the value, one fewer a damaged template. The template has no tilde at all,
            // hence the 0 below.
            QCOMPARE(bytes.count('^'), templ.count(QLatin1Char('^')));
            QCOMPARE(bytes.count('~'), 0);
            QVERIFY(bytes.endsWith("^FS^XZ"));
        }
    }
};

QTEST_GUILESS_MAIN(TestZplComposer)
#include "tst_zplcomposer.moc"
