#pragma once

#include "DetailRecord.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QPointer>
#include <QVector>
#include <array>
#include <functional>

class QAction;
class QMenu;
class QToolButton;
class ToolBarBand;

namespace db {
class SqlQuery;
}

// The record-editing window. It shows MainTable's record modally for a new
// record (NovoRegistro), an edit (AlteraRegistro) or viewing (ConsultaRegistro),
// and saves it with the record steps of DetailRecord (Novo, Altera, Grava,
// Cancela, ExcluiRegistro), which it inherits.
//
// Qt mapping:
//  - a QDialog; the entry operations show it with exec();
//  - the plant's "exit handler" of a field is registered with setOnExit() and
//    runs when the field loses the focus inside the window (not when another
//    window takes the focus); ExecutaOnExit() runs the focused field's once;
//  - the "show handler" is OnShow (by default FormShow()), called each time
//    the window is shown; FormActivate() runs when the window is shown and
//    when it is activated;
//  - the lock-down compares exact class names: "QToolButton" (speed buttons),
//    "QAction" (menu items) and "QTableView" (data grids; read-only means no
//    edit triggers).
// Closing with unsaved changes asks "Dados alterados. Deseja gravar o
// registro?" through the operator prompt; Cancel keeps the window open.
// Errors of the toolbar clicks, of closing and of the exit handlers go to
// the error dialog (ExceptionHandler) and leave the window open; called
// directly, B_NovoClick, B_GravaClick and the record steps raise them.
class TF_DetailGrid5 : public QDialog, public DetailRecord
{
    Q_OBJECT

public:
    using ExitHandler = std::function<void(QWidget *sender)>;

    // One entry of the lock-down's saved state. Entry 0 holds only the
    // window's show handler; the others one component each.
    struct TSavedObject
    {
        QPointer<QObject> SavedObject;
        QString SavedClass;
        bool Enabled = false;
        bool ReadOnly = false;
        QAbstractItemView::EditTriggers EditTriggers; // a grid's triggers before it was made read-only
        std::function<void()> OnShow;
    };
    static constexpr int SavedObjectsCapacity = 513;

    explicit TF_DetailGrid5(QWidget *parent = nullptr);
    // A sizeable window can be resized and maximised; otherwise it keeps the
    // size it was shown with.
    void setSizeable(bool sizeable) { m_sizeable = sizeable; }

    // The entry operations; each makes MTable the window's MainTable.
    // NovoRegistro and AlteraRegistro read the user's permissions first (their
    // errors reach the caller before the window shows).
    void NovoRegistro(db::SqlQuery &MTable);
    void AlteraRegistro(db::SqlQuery &MTable);
    void ConsultaRegistro(db::SqlQuery &MTable);

    // Runs the focused field's exit handler once, with the focus kept where it was.
    void ExecutaOnExit();
    // The sort by a clicked column title (see TF_Consult_Form5).
    void CliqueTitulo(db::SqlQuery &query, const QString &fieldName);

    void setOnExit(QWidget *control, ExitHandler handler);

    ToolBarBand *Panel_ToolBar;
    QToolButton *B_Novo;
    QToolButton *B_Grava;
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    // Left unbound: derived windows add these to their grids.
    QMenu *PopupMenu2;
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;

    // Receives the focus when the window is shown.
    QPointer<QWidget> FirstTabField;
    // The window's show handler.
    std::function<void()> OnShow;

    std::array<TSavedObject, SavedObjectsCapacity> SavedObjects;
    int SavedObjectsCount = 0;
    // When set, the next activation locks the window down.
    bool SaveObjectsNow = false;

    // Where derived windows put their controls (give it a layout).
    QWidget *clientArea() const { return m_client; }

public slots:
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();

protected:
    // Sets the window's texts in the current language; runs again at each
    // language change. Derived windows call their base's first.
    virtual void retranslateUi();
    void changeEvent(QEvent *event) override;
    // Focuses FirstTabField; derived windows call it from their own FormShow.
    virtual void FormShow();
    // The lock-down, when SaveObjectsNow is set.
    void FormActivate();
    // Whether the window may close (the closing rule).
    bool FormClose();

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ExitBinding
    {
        QPointer<QWidget> control;
        ExitHandler handler;
    };

    ExitHandler exitHandlerOf(const QWidget *control) const;
    void restoreSavedObjects();
    void lockDown();

    QWidget *m_client;
    QVector<ExitBinding> m_onExit;
    // The control whose exit handler ExecutaOnExit has detached.
    QWidget *m_detached = nullptr;
    bool m_placed = false;
    bool m_sizeable = false;
};
