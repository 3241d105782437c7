#pragma once

#include "TF_Single_Form5.h"

class QPrintDialog;
class QPrinter;

namespace db {
class SqlQuery;
}

// The list window: B_Localiza ("&Localizar"), b_detalhe ("&Detalhes"),
// b_imprime ("&Imprime") and the hidden b_grafico ("&Gráfico") before the exit
// button, a print dialog, and the sort by a clicked column title.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);
    ~TF_Consult_Form5() override;

    // Re-sorts query by fieldName (a column alias of the query) and reopens
    // it; derived windows call it from their grid's title click.
    void CliqueTitulo(db::SqlQuery &query, const QString &fieldName);

    // PrintDialog1, created on first use.
    QPrintDialog *printDialog();

    QToolButton *B_Localiza;
    QToolButton *b_detalhe;
    QToolButton *b_imprime;
    QToolButton *b_grafico;

public slots:
    // Commits the field being edited by clearing the active control; derived
    // list windows call it and then run their search.
    virtual void B_LocalizaClick();

protected:
    void retranslateUi() override;

private:
    QPrinter *m_printer = nullptr;
    QPrintDialog *PrintDialog1 = nullptr;
};
