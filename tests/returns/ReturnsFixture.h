#pragma once

// What the returns' tests share: the operator's connection on the demo plant,
// a label queue printing into a capture folder, a composer that writes what
// it was given, and small readers of the database as the administrator.

#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/Result.h"
#include "returns/LabelComposer.h"
#include "returns/LabelQueue.h"

#include <QFile>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace returns_test {

// The box number and weight the label carries, in bytes anyone can compare.
inline QByteArray composeSimples(qint64 layout, const QVariantMap &p)
{
    return QStringLiteral("^XA layout=%1 caixa=%2 peso=%3 produto=%4 ^XZ")
        .arg(layout)
        .arg(p.value(QStringLiteral("NUMERO_CAIXA")).toString())
        .arg(p.value(QStringLiteral("PESO")).toDouble(), 0, 'f', 3)
        .arg(p.value(QStringLiteral("DESCRICAO_PRODUTO")).toString())
        .toUtf8();
}

// A printer port nobody listens on.
inline QString portaDesligada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 porta = s.serverPort();
    s.close();
    return QStringLiteral("tcp://127.0.0.1:%1").arg(porta);
}

class Fixture
{
public:
    TestDatabase test;
    db::Database admin;
    db::Database operador;
    QTemporaryDir dir;
    std::unique_ptr<LabelQueue> queue;

    void abre()
    {
        admin.open(test.conninfo());
        StationFixture::connect(operador, test.conninfoAs(QStringLiteral("operador")), 1);
        PrinterPort::Options o;
        o.captureFolder = dir.filePath(QStringLiteral("captura"));
        o.portsFile = dir.filePath(QStringLiteral("station.ini"));
        o.serialSettingsFile = dir.filePath(QStringLiteral("PORT.INI"));
        o.connectTimeoutMs = 1000;
        o.writeTimeoutMs = 2000;
        queue = std::make_unique<LabelQueue>(o);
    }

    // The first row of a statement as the administrator, columns joined by '|'.
    QString linha(const QString &sql, const QVector<QVariant> &params = {})
    {
        const db::Result r = admin.execute(sql, params);
        QStringList columns;
        for (const QVariant &v : r.rows.value(0))
            columns << v.toString();
        return columns.join(QLatin1Char('|'));
    }
    qint64 numero(const QString &sql, const QVector<QVariant> &params = {})
    {
        return linha(sql, params).toLongLong();
    }
    qint64 idCaixa(const QString &numeroCaixa)
    {
        return numero(
            QStringLiteral("SELECT id_lote_entrada FROM zelta_pcp.lote_entrada WHERE numero_caixa = $1"),
            {numeroCaixa});
    }
    qint64 retornos()
    {
        return numero(QStringLiteral("SELECT count(*) FROM zelta_pec.entrada_desossa_retorno"));
    }
    qint64 caixas() { return numero(QStringLiteral("SELECT count(*) FROM zelta_pcp.lote_entrada")); }
};

inline QByteArray conteudo(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace returns_test
