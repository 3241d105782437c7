#pragma once

#include "SearchQuery.h"
#include "TF_Global_Form5.h"

#include <QVariant>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class QueryTableModel;

// "Pesquisa ": the shared search dialog. The caller hands it a SELECT whose
// column aliases are the titles; the operator filters the rows by one column
// with an operator and a typed value, sorts them by a clicked title and picks
// one; Open returns one column of that row, or null. A filter that matches
// exactly one row picks it at once. One instance serves the whole module.
class TF_PesquisaGlobal5 : public TF_Global_Form5
{
    Q_OBJECT

public:
    enum pgStyle
    {
        pgSingle,     // the grid only
        pgWordSearch, // the grid with the search panel
    };

    explicit TF_PesquisaGlobal5(db::Database &database, QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // The module's instance (the first one created).
    static TF_PesquisaGlobal5 *instance();

    // Shows the rows of SQL modally. Positions are 1-based: ResultField the
    // column returned, DefaultField the column preselected in the list,
    // DefaultOperator the operator (1 "Iniciado", 3 "Contendo"). OrderField
    // is a column alias to order by, or empty. params are the statement's
    // binds (values the caller took from typing or its own data). Returns
    // null unless the dialog ends with OK. Errors of the statement propagate.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField = QString(), const QVariantMap &params = {});

    const SearchQuery &Query() const { return m_search; }

    QWidget *Panel1;
    QLineEdit *Word_Search;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QTableView *DBGrid1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Localiza;
    QMenu *PopupMenu1;
    QAction *Localizar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Localizar2;

public Q_SLOTS:
    void B_OKClick();
    void B_CancelaClick();
    // Filters by the chosen column, operator and value.
    void B_LocalizaClick();
    void DBGrid1TitleClick(int column);

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void renderRows();
    SearchQuery::CaseOption caseOption() const;

    SearchQuery m_search;
    QueryTableModel *m_model;
    pgStyle m_style = pgWordSearch;
};
