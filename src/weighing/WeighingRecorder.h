#pragma once

#include "db/Database.h"

#include <QChar>
#include <QList>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// Records a confirmed weighing: one call of the server's recording function
// (pkg_pesagem_desossa.grava_pesagem) in one short transaction, which writes
// a weighing row per piece, numbered under the order's lock, and writes off
// the box consumed. The checks that guard the write (the order still open,
// the box still in stock, not weighed, not blocked, not expired) run there,
// with the rows locked; a refusal comes back as the operator's text and
// nothing is written.
//
// The station runs its own checks and asks the operator first: nothing here
// opens a dialog. While a rack or a pallet reading holds a transaction, the
// recording is a savepoint inside it (db::Transaction), so a refused or failed
// weighing leaves the reading's earlier work in place.
class WeighingRecorder
{
public:
    // One confirmation as the station validated it. Ids of 0 (the station's
    // "none") and empty texts are recorded as null.
    struct Pedido
    {
        QVariant idOrdemProducao;
        QVariant idPesagemDesossa; // the first piece's id, drawn by the station; null: drawn here
        double pesoGravar = 0;     // the net weight of all pieces together
        int pecas = 1;             // shared with DivisaoPecas; <= 0 counts as 1
        QVariant sequencialProduto;
        QChar formaEntrada; // 'B', 'M', 'L' or 'A'; null records 'B'
        QVariant idLoteEntrada, idEnderecoAlmoxarifado, idParametroLote, idLocalProducao, idEspecieGado,
            idTipificacaoGado, idQualidadeCarcaca, idRegistroAbate;
        QString etiquetaRastreabilidade;
        QVariant banda; // 1 or 2; anything else records null
        double taraGancheira = 0, taraCarretilha = 0, taraGancheiraProduto = 0, taraCarretilhaProduto = 0;
        QVariant taraBalancim;
        QString nomeTerminal;
        QVariant idRecipienteIndustrial, pesoRecipiente, qtdeVara, taraTotalVara;
        QVariant dataMovimento; // null: the server's time
        // A carcass piece weighed without a box is weighed as its quarter's
        // box when it has one; else, for a product quartered automatically,
        // its quarter and box are made and consumed by this weighing.
        bool quarteioAutomatico = false;
        int tipoPeca = 0;
        QVariant idTabelaPcpTendal;
    };
    // A group recorded whole by the server's routine of its kind: a hook
    // rack or a pallet (its id and the box numbers read), or boxes of one
    // lot merged for one weighing (the boxes taken and the weighed weight).
    struct Grupo
    {
        enum class Tipo { Gancheira, Pallet, Agrupamento };
        Tipo tipo = Tipo::Gancheira;
        qint64 id = 0;
        QStringList caixas;
        QList<qint64> idsCaixas;
        double peso = 0;
    };
    // One piece as recorded.
    struct Linha
    {
        qint64 idPesagemDesossa = 0;
        double numero = 0;
        double peso = 0;
    };
    struct Resultado
    {
        bool gravado = false;
        QList<Linha> linhas; // in piece order
        QString recusa;      // the operator's text of a refusal; nothing was written
    };

    explicit WeighingRecorder(db::Database &db);

    // Records the pieces of one confirmation, or none of them. A plant
    // refusal comes back in recusa; any other database error is thrown
    // (db::DbError) after the work is undone.
    Resultado grava(const Pedido &p);
    // Several weighings (the pieces of a rack) in one transaction: all of
    // them, or none when one is refused.
    Resultado gravaTodos(const QList<Pedido> &pedidos);
    // A group and its weighings in one call of the group's routine, which
    // checks every weighing as one of its own and dismantles or merges the
    // group only with them: all, or none when one is refused.
    Resultado gravaGrupo(const Grupo &grupo, const QList<Pedido> &pedidos);
    // The weight-limit log row of a refused weighing (idPesagem: the weighing
    // on the grid's current row, null when there is none).
    void gravaLog(const QVariant &idPesagem, const QString &mensagem, const QVariant &idOrdem);
    // The order is in production, unless it has been closed meanwhile.
    void marcaEmProducao(const QVariant &idOrdem);
    // The next weighing id (ZELTA_PEC.SQ_PESAGEM_DESOSSA).
    QVariant proximoIdPesagem();

    // The recording statement, with its binds.
    static QStringList sqlGrava();
    // The weights of the pieces as the server takes them: "{3.333,3.333,3.334}".
    static QString textoPesos(const QList<qint64> &gramas);
    // The weighings of a group as the group routines take them: a JSON list
    // of objects named as the recording function's arguments.
    QByteArray jsonPedidos(const QList<Pedido> &pedidos);

private:
    // What a request records, as the server takes it.
    struct Valores
    {
        QString etiqueta; // a carcass label in its normal form
        QVariant idLoteEntrada;
        QVariant banda;
        bool quarteioAutomatico = false;
        QList<qint64> pesos; // grams per piece
    };
    Valores valores(const Pedido &p);

    // The live box of a carcass piece's quarter (not reversed, in stock), or null.
    QVariant caixaDoQuarteio(qint64 idRegistroAbate, int banda, int tipoPeca);

    db::Database *m_db;
};
