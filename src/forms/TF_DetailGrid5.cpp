/*
 * Runs the modal window that adds, edits or views a record. An entry operation stores the query
 * and calls exec(); showing the window runs OnShow and then, if SaveObjectsNow is set, the
 * lock-down. The states that lockDown() saved stay in SavedObjects until NovoRegistro() gives them
 * back. A field's exit handler runs from the event filter when the focus moves, or from
 * ExecutaOnExit() before a save, and m_detached keeps the two from running it twice. Closing
 * passes through closeEvent(), where FormClose() decides whether the window may go.
 */
#include "TF_DetailGrid5.h"

#include "EnterAsTab.h"
#include "FormUtils.h"
#include "QuerySort.h"
#include "ToolBarBand.h"

#include "core/ExceptionHandler.h"

#include "db/SqlQuery.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QFocusEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

namespace {

// A subclass with its own Q_OBJECT macro reports its own name and is therefore not matched by
// these.
const char SpeedButtonClass[] = "QToolButton";
const char MenuItemClass[] = "QAction";
const char GridClass[] = "QTableView";

bool canTakeFocus(const QWidget *w, const QWidget *window)
{
    // isVisibleTo() asks whether the control would show along with the window, so a field on a
    // hidden panel is refused. A null pointer gives false.
    return w && w->isEnabled() && w->isVisibleTo(window) && w->focusPolicy() != Qt::NoFocus;
}

QAction *menuItem(QWidget *window, QMenu *menu, const char *name, const QKeySequence &key)
{
    auto *item = new QAction(window);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(key);
    menu->addAction(item);
    return item;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));

    Panel_ToolBar = new ToolBarBand(QSize(70, 26), this);
    B_Novo = Panel_ToolBar->addButton(QStringLiteral("B_Novo"), QString(), QString());
    B_Grava = Panel_ToolBar->addButton(QStringLiteral("B_Grava"), QString(), QString());
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QString(), QString());
    // A failed save reaches the operator through the error dialog; the window stays as it was.
    connect(B_Novo, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { B_GravaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, &TF_DetailGrid5::B_SairClick);

    // The window's pop-up menu: each item clicks its button.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = menuItem(this, PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert));
    Grava1 = menuItem(this, PopupMenu1, "Grava1", QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    // As a shortcut, Escape is taken before QDialog's own key handling, so it goes through B_Sair
    // and close() and meets the closing rule.
    Sair1 = menuItem(this, PopupMenu1, "Sair1", QKeySequence(Qt::Key_Escape));
    // Going through click() gives key, menu and button a single path, and a disabled button
    // ignores it.
    connect(Novo1, &QAction::triggered, B_Novo, &QToolButton::click);
    connect(Grava1, &QAction::triggered, B_Grava, &QToolButton::click);
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    addActions({Novo1, Grava1, Sair1}); // shortcuts work anywhere in the window
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // These items are not added to the window, where Insert already belongs to Novo1; Qt triggers
    // neither of two actions whose equal shortcuts are active together.
    Adiciona1 = menuItem(this, PopupMenu2, "Adiciona1", QKeySequence(Qt::Key_Insert));
    Modifica1 = menuItem(this, PopupMenu2, "Modifica1", QKeySequence(Qt::Key_Return));
    Exclui1 = menuItem(this, PopupMenu2, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Has to follow the creation of both menus, because it sets the text of their items.
    TF_DetailGrid5::retranslateUi();

    m_client = Panel_ToolBar->placeAtTopOf(this);

    // The lambda calls the virtual FormShow() after construction, so a derived window's override
    // is the one that runs.
    OnShow = [this] { FormShow(); };
    new EnterAsTab(this, EnterAsTab::Rule::Form);
}

void TF_DetailGrid5::retranslateUi()
{
    ToolBarBand::setCaption(B_Novo, tr("&Novo"), tr("Gravar e inserir um registro"));
    ToolBarBand::setCaption(B_Grava, tr("&Grava"), tr("Gravar e fechar a tela"));
    ToolBarBand::setCaption(B_Sair, tr("&Sair"), tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid5::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_DetailGrid5::NovoRegistro(db::SqlQuery &MTable)
{
    MainTable = &MTable;
    readPermissions(MTable.database());
    // A window locked by an earlier edit gets its buttons, grids and show handler back before the
    // new record starts. The count is reset afterwards because the loop reads it; with a count of
    // 0, OnShow is left as it is.
    restoreSavedObjects();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    Novo();
    exec();
    cancelPendingEdit();
}

void TF_DetailGrid5::AlteraRegistro(db::SqlQuery &MTable)
{
    MainTable = &MTable;
    readPermissions(MTable.database());
    // A lock-down took the show handler; the window needs it to prepare its fields.
    if (!OnShow)
        OnShow = SavedObjects[0].OnShow;
    // This only requests the lock-down; FormActivate() carries it out once exec() has shown the
    // window.
    SaveObjectsNow = NO_Update;
    Altera();
    exec();
    cancelPendingEdit();
}

void TF_DetailGrid5::ConsultaRegistro(db::SqlQuery &MTable)
{
    MainTable = &MTable;
    // The menu items' states stand for their buttons too: after the modal loop, both are set to
    // the value read here.
    const bool gravaEnabled = Grava1->isEnabled();
    const bool novoEnabled = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    exec();
    B_Grava->setEnabled(gravaEnabled);
    Grava1->setEnabled(gravaEnabled);
    B_Novo->setEnabled(novoEnabled);
    Novo1->setEnabled(novoEnabled);
}

void TF_DetailGrid5::ExecutaOnExit()
{
    // A QPointer, because the handler may destroy the field; it then turns null and the focus is
    // not put back.
    QPointer<QWidget> control = focusWidget();
    const ExitHandler handler = exitHandlerOf(control);
    // Detached while the focus leaves, so that it runs exactly once.
    m_detached = control;
    // A scope guard, so that an error raised by the handler still clears m_detached. Otherwise the
    // field's handler would stay skipped on later focus changes.
    auto restore = qScopeGuard([&] {
        m_detached = nullptr;
        if (canTakeFocus(control, this))
            control->setFocus(Qt::OtherFocusReason);
    });
    FormUtils::clearActiveControl(this);
    if (handler)
        handler(control);
}

void TF_DetailGrid5::CliqueTitulo(db::SqlQuery &query, const QString &fieldName)
{
    QuerySort::sortByField(query, fieldName);
}

void TF_DetailGrid5::setOnExit(QWidget *control, ExitHandler handler)
{
    // Drops this control's binding and those of controls that are gone.
    m_onExit.removeIf([control](const ExitBinding &b) { return !b.control || b.control == control; });
    // An empty handler just removes the binding. The event filter then stays installed, but finds
    // no handler and does nothing more. Installing it again on the same control does not make it
    // run twice.
    if (handler) {
        m_onExit.append({control, std::move(handler)});
        control->installEventFilter(this);
    }
}

TF_DetailGrid5::ExitHandler TF_DetailGrid5::exitHandlerOf(const QWidget *control) const
{
    for (const ExitBinding &binding : m_onExit) {
        // The null test matters because a binding whose field is gone would otherwise match a null
        // argument. The handler is returned as a copy, so it can change the bindings while it
        // runs.
        if (control && binding.control == control)
            return binding.handler;
    }
    return {};
}

void TF_DetailGrid5::B_NovoClick()
{
    // The exit handler runs first so that what it changes is there when Grava() saves. An error in
    // either step leaves before Novo(), so no new record is started over the unsaved one.
    ExecutaOnExit();
    Grava();
    Novo();
    // The derived window prepares the fields of the next record.
    if (OnShow)
        OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Reached only when Grava() raised no error; the close still has to pass closeEvent().
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

void TF_DetailGrid5::FormShow()
{
    if (canTakeFocus(FirstTabField, this))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate()
{
    if (SaveObjectsNow)
        lockDown();
}

bool TF_DetailGrid5::FormClose()
{
    if (!MainTable || NO_Update)
        return true;
    // What is still being typed in the focused field has to be committed before confirmClose()
    // decides.
    if (isEditing())
        ExecutaOnExit();
    return confirmClose();
}

bool TF_DetailGrid5::event(QEvent *event)
{
    // This comes with each activation, but lockDown() clears SaveObjectsNow, so later ones change
    // nothing.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    // Done at the first show only, so a reused window keeps its place, and setSizeable() has an
    // effect only before that.
    if (!m_placed) {
        m_placed = true;
        if (!m_sizeable) {
            setFixedSize(size());
            FormUtils::centerOnScreen(this);
        }
    }
    QDialog::showEvent(event);
    if (OnShow)
        OnShow();
    // Activation follows the show; locking here does not depend on the
    // platform activating the window.
    FormActivate();
}

void TF_DetailGrid5::closeEvent(QCloseEvent *event)
{
    // A save that fails on the way out keeps the window open on the record.
    bool mayClose = false;
    // An error inside FormClose() skips the assignment, so mayClose is still false and the event
    // is ignored.
    ExceptionHandler::guard([&] { mayClose = FormClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TF_DetailGrid5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Leaving a field inside the window, not switching to another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // setOnExit() installs this filter on widgets only, which is what makes the cast
            // valid.
            auto *control = static_cast<QWidget *>(watched);
            const ExitHandler handler = control == m_detached ? ExitHandler() : exitHandlerOf(control);
            // Errors are caught here because an exception must not travel through Qt's event
            // delivery.
            if (handler)
                ExceptionHandler::guard([&] { handler(control); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_DetailGrid5::restoreSavedObjects()
{
    for (int i = 0; i < SavedObjectsCount; ++i) {
        // Entry 0 carries the show handler. In the others, SavedClass tells which saved value
        // applies and which cast fits, and a component destroyed since then has a null pointer and
        // is skipped.
        TSavedObject &saved = SavedObjects[i];
        if (i == 0) {
            OnShow = saved.OnShow;
        } else if (saved.SavedObject) {
            if (saved.SavedClass == QLatin1String(SpeedButtonClass))
                static_cast<QWidget *>(saved.SavedObject.data())->setEnabled(saved.Enabled);
            else if (saved.SavedClass == QLatin1String(MenuItemClass))
                static_cast<QAction *>(saved.SavedObject.data())->setEnabled(saved.Enabled);
            else if (saved.SavedClass == QLatin1String(GridClass))
                static_cast<QTableView *>(saved.SavedObject.data())->setEditTriggers(saved.EditTriggers);
        }
        saved = TSavedObject();
    }
}

void TF_DetailGrid5::lockDown()
{
    raise();
    activateWindow();
    SavedObjects[0] = TSavedObject();
    SavedObjects[0].OnShow = std::move(OnShow);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly;
    // AlteraRegistro() tests it to know whether to fetch the handler from entry 0.
    OnShow = nullptr;
    SavedObjectsCount = 1;

    bool full = false;
    // The search goes down through all levels, so grids and buttons inside panels are found as
    // well.
    const QList<QObject *> components = findChildren<QObject *>();
    for (QObject *component : components) {
        const QLatin1String className(component->metaObject()->className());
        TSavedObject saved;
        saved.SavedObject = component;
        saved.SavedClass = className;
        // B_Sair here and Sair1 below are passed over so that the operator can still leave a
        // locked window.
        if (className == QLatin1String(SpeedButtonClass) && component != B_Sair) {
            auto *button = static_cast<QWidget *>(component);
            saved.Enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (className == QLatin1String(MenuItemClass) && component != Sair1) {
            auto *item = static_cast<QAction *>(component);
            saved.Enabled = item->isEnabled();
            item->setEnabled(false);
        } else if (className == QLatin1String(GridClass)) {
            auto *grid = static_cast<QTableView *>(component);
            // The whole set of triggers is kept, so a grid gets back exactly its own; one that was
            // read-only before stays so.
            saved.EditTriggers = grid->editTriggers();
            saved.ReadOnly = saved.EditTriggers == QAbstractItemView::NoEditTriggers;
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else {
            continue;
        }
        // Past the table's room the component stays locked but cannot be given back.
        if (SavedObjectsCount < SavedObjectsCapacity) {
            SavedObjects[SavedObjectsCount++] = saved;
        } else if (!full) {
            full = true;
            qWarning("%s: more than %d components to lock; the rest stays locked", qPrintable(objectName()),
                     SavedObjectsCapacity - 1);
        }
    }
    // Without this, the next activation would run the lock-down again and save the disabled states
    // over the real ones.
    SaveObjectsNow = false;
}
