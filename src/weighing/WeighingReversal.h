#pragma once

#include "StationContext.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class StockLabelValidation;
namespace db {
class Database;
}

// Reversing ("estornar") what the station recorded in error: finding what
// the last weighing of the order, a box label, a carcass label ('R') or a
// hook-rack label ('G') points to, and reversing it. The lookups only read;
// the reversal is one short transaction through the server, which locks the
// order, the boxes and the weighings, checks them again and either reverses
// all of it (a hook rack whole) or nothing. Nothing here asks the operator:
// the caller asks first, with the texts given here, then reverses.
class WeighingReversal
{
    Q_DECLARE_TR_FUNCTIONS(WeighingReversal)

public:
    // What is reversed, and what the operator is shown of it.
    struct Alvo
    {
        QChar tipo;                  // 'U' last weighing, 'C' box, 'R' carcass label, 'G' hook rack
        qint64 idPesagemDesossa = 0; // the weighing (none for a hook rack)
        qint64 idGancheira = 0;      // the hook rack its box hangs on, or the rack read
        double numero = 0;           // the weighing's piece number
        QString nomeTerminal;        // the station that recorded it
        QString etiqueta;            // the traceability label (or the label read)
        QString numeroCaixa;
        QString codigoProduto;
        QString descricaoProduto;
        QString numeroLote;
        QVariant dataProducao;
        double quantidade = 0;
        double pesoBruto = 0;
        double tara = 0;
        double pesoLiquido = 0;
        bool valido() const { return idPesagemDesossa != 0 || idGancheira != 0; }
    };

    // A label looked up: ignored (not a label the station knows), refused
    // with a message, or found.
    struct Leitura
    {
        enum class Desfecho
        {
            Ignorada,
            Recusada,
            Encontrada,
        };
        Desfecho desfecho = Desfecho::Ignorada;
        QString mensagem;
        Alvo alvo;
    };

    // The reversal done (the weighings reversed, by piece number), or the
    // server's refusal in words; nothing was changed then.
    struct Resultado
    {
        bool estornado = false;
        QString recusa;
        QList<qint64> ids;
    };

    WeighingReversal(db::Database &database, const StationContext &contexto);
    ~WeighingReversal();

    // The order's last weighing (highest piece number) at the station's
    // production location (0: those without one), with the hook rack of
    // its box; invalid when the order has none.
    Alvo ultimaPesagem(const QVariant &idOrdemProducao, int localProducao);

    // A label read or typed in the reversal dialog, within the order.
    Leitura localiza(const QString &texto, const QVariant &idOrdemProducao);

    // Reverses the target in one transaction. A plant refusal (already
    // reversed, a box on a rack, a box used again since) comes back in
    // words; other database errors are thrown.
    Resultado estorna(const Alvo &alvo, const QVariant &idOrdemProducao);

    // The operator's questions.
    static QString perguntaUltima(const Alvo &alvo);
    static QString perguntaGancheira(qint64 idGancheira);
    // The refusal of a box that hangs on a hook rack.
    static QString mensagemCaixaNaGancheira(qint64 idGancheira);

    static QString sqlUltimoPeso();
    static QString sqlEtiqueta();
    static QString sqlEtiquetaGancheira();
    static QString sqlEstorna();

private:
    Leitura recusa(const QString &mensagem) const;
    qint64 gancheiraDaCaixa(const QString &numeroCaixa);

    db::Database *m_db;
    StationContext m_ctx;
    std::unique_ptr<StockLabelValidation> m_layout;
};
