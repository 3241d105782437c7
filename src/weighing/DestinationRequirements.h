#pragma once

#include "StationContext.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Database;
class SqlQuery;
} // namespace db

// What the destination markets of a production order demand of the carcass
// behind a raw-material label: allowed origins and Chile classification,
// the order's slaughter date, a pH range, maturation hours in the cold room,
// no disqualification of the carcass or its lot for the market, and an age
// range. The demands of all the order's destinations add up: the strictest
// wins. Also the line's check that raw material comes from an origin its
// production order lists.
//
// Shows nothing: a refusal comes back with the operator's message and its
// font size; the station shows it with the error sound and sets its error
// flags. Reads only.
class DestinationRequirements
{
    Q_DECLARE_TR_FUNCTIONS(DestinationRequirements)

public:
    DestinationRequirements(db::Database &db, const StationContext &ctx, bool habilitadoUE);

    // The raw material behind the label, as the station holds it (the box
    // refreshed from stock by the caller).
    struct Carcaca
    {
        QVariant idOrdemProducao; // the current order item
        QVariant idLoteEntrada;   // the box (null: none)
        QString numeroCaixa;      // the box's number
        bool caixaDeItem = false; // box has ID_ITEM_TABELA_PCP or ID_ITEM_RECEPCAO_PRODUTO
        bool temQuarteio = false; // id_quarteio not null
        double idRegistroAbate = 0, idCarcacaPesagem = 0;
        double minimoMesesCronologia = 0, maximoMesesCronologia = 0;
        QString formaMovimentacao; // vFormaMovimentacao
        bool lendoGancheira = false;
    };

    struct Resultado
    {
        bool aceito = true;
        QString mensagem;
        int fonte = 20;
        bool erroEtqGancheira = false;
        // The slaughter record and carcass weighing the station links the
        // weighing to from now on: taken from the box's quarter when the
        // label gave no record.
        double idRegistroAbate = 0, idCarcacaPesagem = 0;
    };

    // Whether the carcass meets every destination of its order. The band
    // as the station holds it: '1' is band A, '2' band B.
    Resultado ValidaMercadoDestinoCarcaca(const Carcaca &c, const QString &banda);

    // Whether the raw material's slaughter date must equal the production
    // entry's: always, unless the company leaves it to the destinations
    // (DATA_ABATE_MERCADO_DESTINO = 1); then as the order's destinations say,
    // or the first domestic destination for an order without any.
    bool ExigeMesmaDataAbate(const QVariant &idOrdemProducao);

    // Q_RegistroAbate's first row: the slaughter record of the box's quarter,
    // else that of the carcass weighing.
    struct RegistroAbate
    {
        bool encontrado = false;
        QVariant idRegistroAbate, idCarcacaPesagem, idLoteAbate, idDestinoProcedencia, dataAbate,
            sequenciaAbate, idEspecie, idTipificacao, idQualidade, numeroLote, sequencia;
        double idadeMinima = 0, idadeMaxima = 0;
        QString classificacaoChileA, classificacaoChileB;
        QString loteEtiqueta; // the slaughter sequence as "0000"
        QString dia;          // the day number, or the ear tag without one
    };
    // Band as a letter ('A', 'B'; empty reads as 'A').
    RegistroAbate registroAbate(const QVariant &idCarcacaPesagem, const QVariant &idLoteEntrada,
                                const QString &banda);

    // Origin check of a line that validates origins: empty when accepted,
    // else the error dialog's text. The band (as the station holds it)
    // chooses the carcass's origin; the order is the context's production
    // entry unless given.
    QString ProcedenciaRecusadaNaOP(const QVariant &idCarcacaPesagem, const QVariant &idLoteEntrada,
                                    const QString &banda = QString(),
                                    const QVariant &idOrdemProducao = QVariant());

    // '1' is 'A', '2' is 'B'; any other text is kept.
    static QString letraBanda(const QString &banda);

private:
    Resultado recusa(Resultado r, const QString &mensagem, int fonte) const;
    QString loteDesclassificadoDestino(const QVariant &idLoteAbate, const QVariant &idOrdemProducao);
    bool classificacaoPermitida(const QVariant &idDestinoProcedencia, const QVariant &idDestinoAbate,
                                const QString &classificacao);
    void abreVerificaDestino(db::SqlQuery &q, const QVariant &idOrdemProducao);

    db::Database *m_db;
    StationContext m_ctx;
    bool m_habilitadoUE;
    std::optional<bool> m_dataAbateMercadoDestino; // read once, as the station reads its parameters
};
