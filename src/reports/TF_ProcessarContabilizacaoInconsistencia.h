#pragma once

#include "forms/TF_Single_Form5.h"

#include "db/SqlQuery.h"

class QLabel;
class QPrinter;
class QToolButton;
class QTableView;
class QueryTableModel;

// "Inconsistências Contábeis": the online accounting inconsistencies
// recorded in this session, by date and species. The error dialog creates,
// fills and shows it when an error reports them.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT

public:
    // Reads the company's name and the period (the server's date) for the
    // report's heading; database errors propagate.
    explicit TF_ProcessarContabilizacaoInconsistencia(db::Database &database, QWidget *parent = nullptr);

    // Opens the list; false when it is empty.
    bool abreInconsistencias();

    // Makes this the window the error dialog (TF_Erro) opens for accounting
    // inconsistencies.
    static void instala();

    db::SqlQuery Q_Inconsistencia;
    QTableView *cxGrid1;
    QLabel *lblTotal;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
    QToolButton *B_Imprime;
    // Where "&Imprime" prints; null asks the operator for a printer.
    QPrinter *printer = nullptr;

public Q_SLOTS:
    // Prints the list; the button stays disabled while it prints.
    void B_ImprimeClick();

protected:
    void retranslateUi() override;

private:
    QueryTableModel *m_model;
};
