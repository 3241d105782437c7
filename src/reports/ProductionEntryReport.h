#pragma once

#include "BandReport.h"

#include "db/SqlQuery.h"

#include <QDate>
#include <QDateTime>
#include <QImage>

// "Resumo de Pesagem para Desossa": the deboning weighings of one production
// order on the list's date, analytic (every weight, by species, product and,
// when asked, carcass quality, with subtotals and totals) or summary (counts
// and weights). One ordered query per report, grouped in one pass.
class ProductionEntryReport
{
public:
    enum class Tipo
    {
        Analitico,
        Sintetico,
    };

    explicit ProductionEntryReport(db::Database &database);

    // Parameters of the report queries.
    QVariant codigoEmpresa;
    QDate dataDesossa;
    QVariant ordemProducao;
    bool quebraQualidade = true;
    Tipo tipo = Tipo::Analitico;

    // Printed in the header and the footer; set before layout().
    QImage logotipo;
    QDateTime emissao;

    // Runs the query of the chosen kind; false when there is nothing to print.
    bool abre();
    void fecha();
    int linhasLidas() const;

    QString titulo() const;
    // The report over the rows read by abre().
    reports::BandReport relatorio() const;
    reports::BandReport::Layout layout() const;
    bool exportaPdf(const QString &path) const;

    db::SqlQuery Q_Relatorio;
    db::SqlQuery Q_RelatorioSintetico;

    // Row columns the bands and groups use.
    enum Coluna
    {
        IdEspecie,
        DescricaoEspecie,
        CodigoProduto,
        DescricaoProduto,
        IdQualidade,
        DescricaoQualidade,
        Texto, // the weights of an analytic line
    };
    enum Quantia
    {
        Peso,
        Pecas,
        Tara,
    };
    // The rows the engine walks: one per line of weights (analytic) or per
    // quality (summary).
    QVector<reports::ReportRow> linhas() const;

private:
    void bindParams(db::SqlQuery &query) const;
    reports::ReportBand cabecalho(int page, int pageCount) const;
    reports::ReportBand rodape(int page, int pageCount) const;

    db::SqlQuery &consulta() { return tipo == Tipo::Sintetico ? Q_RelatorioSintetico : Q_Relatorio; }
    const db::SqlQuery &consulta() const
    {
        return tipo == Tipo::Sintetico ? Q_RelatorioSintetico : Q_Relatorio;
    }

    // The order's heading, read with the first row.
    QVariant m_ordem, m_procedencia, m_data, m_placa, m_quantidade, m_certificado;
};
