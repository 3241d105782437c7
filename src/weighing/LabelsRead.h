#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// The traceability labels read for one hook rack before it is weighed: one
// row per piece, in the order read, against the number of pieces the rack
// holds. The labels-read window shows it; the recording takes one weighing
// per row. Ends with OK (complete) or Cancel (discarded).
class LabelsRead : public QObject
{
    Q_OBJECT

public:
    struct Etiqueta
    {
        int idEtiqueta = 0; // 1, 2, ... in the order read
        qint64 idRegistroAbate = 0;
        QVariant idEspecie, idTipificacao, idQualidade;
        QString codBarra; // normal form
        int banda = 0;
        int tipoPeca = 0;
        double idCarcacaPesagem = 0;
        QVariant idEnderecoAlmoxarifado;
        QVariant sequencialProduto;
        QVariant idOrdemProducao;
    };
    enum class Fim
    {
        Aberta,
        Ok,
        Cancelada,
    };

    explicit LabelsRead(QObject *parent = nullptr);

    // The pieces of the rack.
    int qtd_registros() const { return m_qtd; }
    void setQtdRegistros(int qtd);
    const QList<Etiqueta> &etiquetas() const { return m_etiquetas; }
    int lidas() const { return int(m_etiquetas.size()); }
    int restantes() const { return m_qtd - lidas(); }
    bool completa() const { return m_qtd > 0 && lidas() >= m_qtd; }
    bool contem(const QString &codBarra) const;
    QStringList codigos() const;
    // Appends a piece (numbered here); false when the rack is already full.
    bool adiciona(Etiqueta e);

    // OK: empty when the window may close, else the operator's message.
    QString confirma();
    void cancela();
    // Closing without OK or Cancel: the message that keeps the window open
    // (empty once it ended).
    QString fechamentoRecusado() const;
    Fim fim() const { return m_fim; }

Q_SIGNALS:
    void alterada();

private:
    int m_qtd = 0;
    QList<Etiqueta> m_etiquetas;
    Fim m_fim = Fim::Aberta;
};
