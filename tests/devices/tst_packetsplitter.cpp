// The packet splitter: packets between start and stop texts, whatever the
// reads they arrive in.

#include "devices/FrameEscapes.h"
#include "devices/PacketSplitter.h"

#include <QTest>

namespace {

// Gives the real characters for a text written with escapes such as \x02. A bad escape is a
// mistake in the test table, so qFatal() ends the whole program instead of failing one row.
QString unescaped(const QString &escaped)
{
    QString text;
    if (!FrameEscapes::unescape(escaped, &text))
        qFatal("bad escape in test data: %s", qPrintable(escaped));
    return text;
}

// A new splitter for each call, so nothing carries over from an earlier one. Each chunk is one
// feed() call, one byte per character. The list is returned without running an event loop, so the
// packets have to be emitted from within feed().
QStringList split(const QString &start, const QString &stop, bool include, const QStringList &chunks)
{
    PacketSplitter splitter;
    splitter.setStartString(start);
    splitter.setStopString(stop);
    splitter.setIncludeStrings(include);
    QStringList packets;
    QObject::connect(&splitter, &PacketSplitter::packet, [&packets](const QString &p) { packets << p; });
    for (const QString &chunk : chunks)
        splitter.feed(chunk.toLatin1());
    return packets;
}

} // namespace

class PacketSplitterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void packets_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("include");
        QTest::addColumn<QStringList>("chunks");
        QTest::addColumn<QStringList>("packets");
        QTest::newRow("split across reads")
            << "\\x02"
            << "\\r" << true << QStringList{"\\x02S01", "2345\\r\\x02S0", "12345\\r"}
            << QStringList{"\\x02S012345\\r", "\\x02S012345\\r"};
        QTest::newRow("glued together") << "\\x02"
                                        << "\\r" << true << QStringList{"\\x02A\\r\\x02B\\r\\x02C\\r"}
                                        << QStringList{"\\x02A\\r", "\\x02B\\r", "\\x02C\\r"};
        QTest::newRow("garbage between") << "\\x02"
                                         << "\\r" << true << QStringList{"xx\\r\\x02A\\rjunk\\x02B\\r"}
                                         << QStringList{"\\x02A\\r", "\\x02B\\r"};
        QTest::newRow("a packet cut short gives way to the next")
            << "\\x02"
            << "\\r" << true << QStringList{"\\x02AB", "\\x02CD\\r"} << QStringList{"\\x02CD\\r"};
        // Both texts are broken across reads here: the first two reads each bring one "<", and the
        // last two each bring one ">" of the first stop.
        QTest::newRow("reader texts dropped, split inside the texts")
            << "<<"
            << ">>" << false << QStringList{"<", "<123", ">", "><<45>>"} << QStringList{"123", "45"};
        QTest::newRow("stop only") << ""
                                   << "\\r\\n"
                                   << true << QStringList{"ABC\\r", "\\nDEF\\r\\n"}
                                   << QStringList{"ABC\\r\\n", "DEF\\r\\n"};
        // Two stops in a row enclose an empty packet, which is still delivered.
        QTest::newRow("stop only, dropped")
            << ""
            << "\\r" << false << QStringList{"7891234\\r\\r"} << QStringList{"7891234", ""};
        // The next start is what ends a packet, so A2 comes out when the last \x02 arrives. The
        // packet which that \x02 opens stays undelivered.
        QTest::newRow("start only: up to the next start")
            << "\\x02"
            << "" << true << QStringList{"\\x02A1\\x02A", "2\\x02"} << QStringList{"\\x02A1", "\\x02A2"};
        QTest::newRow("no texts: each read")
            << ""
            << "" << true << QStringList{"ab", "cd"} << QStringList{"ab", "cd"};
        // With one text for both ends its occurrences take turns: in #12##34# the first opens, the
        // second closes, the third opens and the fourth closes.
        QTest::newRow("same start and stop")
            << "#"
            << "#" << true << QStringList{"#12##3", "4#"} << QStringList{"#12#", "#34#"};
        // No stop follows the 5000 characters. None of them may come out, and the packet after
        // them must still be found.
        QTest::newRow("overlong packet dropped")
            << "\\x02"
            << "\\r" << true << QStringList{"\\x02" + QString(5000, QLatin1Char('x')), "\\x02OK\\r"}
            << QStringList{"\\x02OK\\r"};
    }
    void packets()
    {
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(bool, include);
        QFETCH(QStringList, chunks);
        QFETCH(QStringList, packets);
        QStringList texts;
        for (const QString &chunk : std::as_const(chunks))
            texts << unescaped(chunk);
        QStringList expected;
        for (const QString &packet : std::as_const(packets))
            expected << unescaped(packet);
        const QString startText = unescaped(start);
        const QString stopText = unescaped(stop);
        QCOMPARE(split(startText, stopText, include, texts), expected);
        // Regrouping the reads would change the result here: "ab" and "cd" would become four
        // packets byte by byte, and one when joined.
        if (startText.isEmpty() && stopText.isEmpty())
            return; // reads are the packets there
        // The same bytes one at a time, or all at once, make the same packets.
        const QString all = texts.join(QString());
        QStringList bytes;
        for (const QChar c : all)
            bytes << QString(c);
        QCOMPARE(split(startText, stopText, include, bytes), expected);
        QCOMPARE(split(startText, stopText, include, {all}), expected);
    }

    // Without the reset, 123\r would complete the packet begun by OLD. After it those bytes stand
    // outside a packet and are dropped, while the start and stop texts stay set, since NEW is
    // still cut out.
    void resetDropsThePacketInProgress()
    {
        PacketSplitter splitter;
        splitter.setStartString(QStringLiteral("\x02"));
        splitter.setStopString(QStringLiteral("\r"));
        QStringList packets;
        connect(&splitter, &PacketSplitter::packet, this, [&packets](const QString &p) { packets << p; });
        splitter.feed(QByteArray("\x02OLD"));
        splitter.reset();
        splitter.feed(QByteArray("123\r\x02NEW\r"));
        QCOMPARE(packets, QStringList{QStringLiteral("\x02NEW\r")});
    }

    // Code 0 gives an empty text, which the splitter takes as no text on that side. 300 does not
    // fit in one byte and gives an empty text too.
    void frameCharacters()
    {
        QCOMPARE(PacketSplitter::textOfCode(2), QStringLiteral("\x02"));
        QCOMPARE(PacketSplitter::textOfCode(0), QString());
        QCOMPARE(PacketSplitter::textOfCode(300), QString());
    }
};

QTEST_GUILESS_MAIN(PacketSplitterTest)
#include "tst_packetsplitter.moc"
