#pragma once

#include "LabelComposer.h"
#include "db/Database.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class LabelQueue;
struct PrintResult;

// The return weighing ("Pesagem Retorno de Matéria-Prima"): raw material
// that went into the order and comes back unused is weighed and booked as a
// new box with its label.
//
// The operator opens the weighing, reads the label of a box weighed into the
// order, puts the material on the scale and confirms. The box's remaining
// weight is checked here to answer at once, and again by the server with
// the box locked, so two stations returning from the same box never return
// more than it held. The return (the new box and the return row) is
// committed in its own short transaction; only then is its label composed
// and queued. A label that does not print is reported (labelFailed) and the
// return stays booked.
class ReturnWeighing : public QObject
{
    Q_OBJECT

public:
    ReturnWeighing(db::Database &db, LabelQueue *queue, LabelComposer composer, QObject *parent = nullptr);

    // The order returns are booked on, the station and its printer port.
    void setOrdem(qint64 idOrdemProducao);
    qint64 ordem() const { return m_ordem; }
    void setEstacao(const QString &nomeTerminal, const QString &portaImpressora);

    // Product of the return: one of the products weighed into the order's
    // production table; the returns go to the order that weighed it. The
    // refusal text, or empty when the product was taken.
    QString selecionaProduto(qint64 codigoProduto);
    qint64 produto() const { return m_produto; }
    QString descricaoProduto() const { return m_descricaoProduto; }

    // A typed label shorter than 16 characters whose length is not a box
    // number's (qtdDigitosLayout: the digits of the box number of the barcode
    // layout for that length, -1 when there is none) is a short traceability
    // code: padded to 16 with zeros after its letter ("R" when it has none).
    static QString completaEtiqueta(const QString &texto, int qtdDigitosLayout);
    // The same, looking the layout up.
    QString completaDigitada(const QString &texto);

    struct Caixa
    {
        qint64 idLoteEntrada = 0;
        QString numeroCaixa;
        double pesoDesossa = 0;   // weighed from the box into the order
        double pesoRetornado = 0; // returned from it already
        QDateTime dataProducao, dataValidade;
    };
    // Reads a box's label. Refused: the texts to show, in order, and the
    // box is forgotten. Accepted: empty; scale readings are taken from now.
    QStringList leEtiqueta(const QString &numeroCaixa);
    const std::optional<Caixa> &caixa() const { return m_caixa; }

    // The statements of the product and label searches, with their binds.
    struct Pesquisa
    {
        QString sql;
        QVariantMap binds;
        QString recusa; // why there is no search (the label search needs a product)
    };
    // The products weighed into the order's production table ("Código",
    // "Descrição"); the code is returned.
    Pesquisa pesquisaProduto() const;
    // The boxes of the product weighed into the order ("Serial", "Data
    // Produção", "Data Validade", "Peso", "Peso Retornado"); the box number
    // is returned.
    Pesquisa pesquisaEtiqueta() const;

    // Opening and closing the weighing (F1).
    void abrePesagem(bool aberta);
    bool pesagemAberta() const { return m_aberta; }

    // A push-protocol (Prix) scale weighs on command: F5 asks it for its
    // weight and its answer is the weight confirmed, checks and all.
    void setProtocoloPrix(bool prix);
    bool protocoloPrix() const { return m_prix; }
    // F5 with a push scale. Empty: the read command is to be sent and the
    // scale's next reading is taken; else the refusal (weighing closed).
    QString solicitaPesoPrix();
    bool aguardandoPrix() const { return m_aguardandoPrix; }

    // One scale reading the parser accepted; true when it allows the
    // confirmation. Without the push protocol only a stable weight counts,
    // and a new confirmation needs the scale emptied since the last one;
    // with it, only the answer to a read command counts, and it is
    // confirmed whatever it weighs (the checks refuse a weight of nothing).
    bool leituraBalanca(double bruto, bool estavel);
    bool podeConfirmar() const { return m_podeConfirmar; }
    double liquido() const { return m_liquido; }

    double tara = 0;
    int pecas = 1;
    // Set while a return is being reversed: confirmations are refused.
    bool estorno = false;

    struct Resultado
    {
        enum class Desfecho
        {
            Ignorada, // not allowed now (no weight, already confirmed, reversing)
            Recusada, // a check failed: mensagem; nothing written
            Gravada,  // the return is committed: mensagem is the success line
        } desfecho = Desfecho::Ignorada;
        QString mensagem;
        qint64 idRetorno = 0;
        qint64 idLoteEntrada = 0;
        QString numeroCaixa;
        int job = 0;           // the label's job in the queue; 0: not queued
        QString falhaEtiqueta; // why the label could not be queued
    };
    // Confirms the weight on the scale (F5).
    Resultado confirma();

Q_SIGNALS:
    // The label of a return box printed, or did not.
    void labelPrinted(const QString &numeroCaixa);
    void labelFailed(const QString &numeroCaixa, const QString &erro);

private:
    void reinicia();
    void fimEtiqueta(int job, const PrintResult &result);

    db::Database *m_db;
    LabelQueue *m_queue;
    LabelComposer m_composer;
    qint64 m_ordem = 0;
    qint64 m_produto = 0;
    QString m_descricaoProduto;
    QString m_nomeTerminal;
    QString m_porta;
    std::optional<Caixa> m_caixa;
    bool m_aberta = false;
    bool m_prix = false;
    bool m_aguardandoPrix = false; // a read command was sent, its answer not come yet
    bool m_pesando = false;
    bool m_novaPesagem = false;
    bool m_podeConfirmar = false;
    bool m_confirmando = false;
    double m_liquido = 0;
    QHash<int, QString> m_jobs; // labels queued, by job
};
