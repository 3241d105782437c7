#pragma once

#include "labels/PrintJob.h"
#include "labels/PrintResult.h"
#include "labels/PrinterPort.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QVariant>

class WeighingStation;

// The labels the station prints after each recording: the destination
// label (the register layout of the order's slaughter destination, when the
// destination asks for it) and the production-line label (the line's
// layout, when the line asks for it), sent to the station's printer port.
//
// It follows the station's pesagemGravada(), which comes after the commit:
// composing reads the database in read-only transactions of its own, and
// the bytes go to the printer on a thread of their own (PrintJob), one
// label at a time and in order, so a slow or dead printer never holds the
// station. A missing or inactive layout is told to the operator and the
// labels of that layout are not printed; a composition or printer failure
// is an error in words, one for each label lost, and the labels behind it
// still go. None of it touches the weighing, which is recorded already.
class StationLabelPrinter : public QObject
{
    Q_OBJECT

public:
    // Follows the station's recordings from now on.
    explicit StationLabelPrinter(WeighingStation &station, QObject *parent = nullptr);
    ~StationLabelPrinter() override;

    // The station's printer port (the printer window's choice).
    void setPortaImpressora(const QString &porta) { m_porta = porta; }
    QString portaImpressora() const { return m_porta; }
    void setOpcoes(const PrinterPort::Options &opcoes) { m_opcoes = opcoes; }

    // Both labels of the weighings just recorded (ids of their rows).
    void imprime(const QList<qint64> &ids);
    // Each composes its labels and queues them; false when nothing was
    // queued (no layout, an inactive one, an error shown).
    bool ImprimeEtiquetaDestino(const QList<qint64> &ids);
    bool ImprimeEtiquetaLinha();

    // Labels queued or on their way to the printer.
    bool ocupada() const { return m_job || !m_fila.isEmpty(); }
    // Waits, processing events, until every queued label was sent or
    // failed.
    void aguarda();

Q_SIGNALS:
    // A label reached the printer (its bytes; the file of a captured label).
    void etiquetaEnviada(const QByteArray &etiqueta, const PrintResult &resultado);
    // The queue ran empty: every label sent, or its failure shown.
    void filaVazia();

private:
    // The destination label with the destination's layout and its state as read.
    bool imprimeDestino(const QList<qint64> &ids, const QVariant &layout, int ativo);
    bool imprimeLayout(qint64 layout, const QHash<QString, QVariant> &valores);
    void erro(const QString &texto);
    void enviaProxima();
    void terminou(const PrintResult &resultado);

    WeighingStation &m_station;
    QString m_porta = QStringLiteral("PRN");
    PrinterPort::Options m_opcoes;
    QQueue<QByteArray> m_fila;
    QByteArray m_enviando;
    QPointer<PrintJob> m_job;
};
