#pragma once

#include "db/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Reversal of a return booked in error ("Estorno Pesagem"): the last return
// of the order, or the one whose new box label is read. The return row and
// the box it booked are deleted together, in one transaction that locks
// them and checks again that the box is neither shipped nor consumed; a
// refusal leaves both in place.
class ReturnReversal
{
    Q_DECLARE_TR_FUNCTIONS(ReturnReversal)

public:
    ReturnReversal(db::Database &db, qint64 idOrdemProducao, int codigoEmpresa);

    struct Retorno
    {
        qint64 idRetorno = 0;
        qint64 idLoteEntradaRetorno = 0;
        QString numeroCaixa;
        QString descricaoProduto;
        double peso = 0;
        int pecas = 0;
        QDateTime dataProducao, dataValidade;
        bool expedido = false;
        bool cancelado = false;
    };

    // The order's returns, newest first.
    QList<Retorno> retornos() const;

    // The return to reverse: the newest one (empty label) or the one whose
    // box carries the label. Not found: the refusal text in *mensagem.
    std::optional<Retorno> localiza(const QString &etiqueta, QString *mensagem) const;

    struct Resultado
    {
        bool estornado = false;
        QString mensagem; // the refusal, or the success text
    };
    // Reverses the return whose box carries the label (OK, F5).
    Resultado estorna(const QString &etiqueta);

private:
    db::Database *m_db;
    qint64 m_ordem;
    int m_empresa;
};
