#pragma once

#include "LabelComposer.h"
#include "db/Database.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

class LabelQueue;

// A second copy of a return box's label, recorded with its reason. A
// supervisor allowed to print second copies releases it first, on his own
// login, for the station's session ("Login para Liberação" with the second
// copy's purpose); the server's recording uses that release and takes the
// releaser's name from it. The box is found by its id and must still be in
// stock. The copy is recorded (the box marked, a record with the reason and
// the release) in one short transaction and committed before the label is
// queued; the label is the box's label as first printed, byte for byte, and
// never draws a new number. A copy that does not print is undone: its record
// is marked undone (it stays) and the box gets its mark back. The undo is
// done by the queue's owner side, so it happens even when the window that
// asked is closed meanwhile.
class SecondCopy : public QObject
{
    Q_OBJECT

public:
    SecondCopy(db::Database &db, LabelQueue *queue, LabelComposer composer, QObject *parent = nullptr);

    // A reason code as typed: digits only, and not 0.
    static bool codigoValido(const QString &texto);
    // The reason's description; empty when there is no such reason.
    QString descricaoMotivo(const QString &codigo) const;
    // The reasons as the search lists them: code ("Código"), description
    // ("Descrição").
    static QString pesquisaMotivos();

    struct Etiqueta
    {
        qint64 idLoteEntrada = 0;
        QString numeroCaixa;
        QString descricaoProduto;
        QString numeroLote;
        double quantidade = 0;
        double pesoBruto = 0, tara = 0, pesoLiquido = 0;
        QString usuarioCriacao;
        QDateTime dataProducao;
        bool segundaVia = false;
    };
    // The box if it is still in stock; else the refusal in *mensagem.
    std::optional<Etiqueta> etiqueta(qint64 idLoteEntrada, QString *mensagem) const;

    struct Resultado
    {
        bool ok = false;
        QString mensagem; // why not
        qint64 idSegundaVia = 0;
        int job = 0;
    };
    // Records the copy with the release this session was given, then queues
    // its label. Never asks anything: the release is asked for before.
    Resultado imprime(qint64 idLoteEntrada, const QString &motivo, const QString &estacao,
                      const QString &porta);

Q_SIGNALS:
    void printed(qint64 idLoteEntrada);
    // The copy did not print and was undone.
    void failed(qint64 idLoteEntrada, const QString &erro);

private:
    db::Database *m_db;
    LabelQueue *m_queue;
    LabelComposer m_composer;
};
