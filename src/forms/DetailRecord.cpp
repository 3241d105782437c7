/*
 * Moves one record's changes from the edit state through the cached updates into the database.
 * Grava() and ExcluiRegistro() follow the same order: apply the cache, call OnCommit, commit the
 * transaction, and only then mark the cached updates as committed. MainTable is a borrowed pointer
 * that is never deleted here, and most steps do nothing while it is null.
 */
#include "DetailRecord.h"

#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

const QString DetailRecord::PermissionSql =
    QStringLiteral("SELECT COALESCE(pkg_zelta.get_no_insert(),0) NO_INSERT, "
                   "COALESCE(pkg_zelta.get_no_update(),0) NO_UPDATE, "
                   "COALESCE(pkg_zelta.get_no_delete(),0) NO_DELETE");

namespace {

bool isEditState(const db::SqlQuery &query)
{
    return query.state() == db::SqlQuery::State::Edit || query.state() == db::SqlQuery::State::Insert;
}

} // namespace

// Calling an empty std::function throws, and OnCommit is called without a check, so it starts as a
// function that does nothing.
DetailRecord::DetailRecord() : OnCommit([](bool) {}) {}

void DetailRecord::readPermissions(db::Database &database)
{
    db::SqlQuery query(database);
    query.setSql(PermissionSql);
    // If this throws, the three flags keep their earlier values.
    query.open();
    // Numeric columns may come back as 1, 1.0 or "1".
    NO_Insert = query.value(QStringLiteral("NO_INSERT")).toDouble() == 1.0;
    NO_Update = query.value(QStringLiteral("NO_UPDATE")).toDouble() == 1.0;
    NO_Delete = query.value(QStringLiteral("NO_DELETE")).toDouble() == 1.0;
}

void DetailRecord::Novo()
{
    if (MainTable)
        MainTable->append();
}

void DetailRecord::Altera()
{
    // A record already being inserted stays in insert state.
    if (MainTable && !isEditState(*MainTable))
        MainTable->edit();
}

void DetailRecord::Grava()
{
    if (!MainTable)
        return;
    // The transaction object lives inside the try block, so it is destroyed before the catch block
    // puts the record back into edit state.
    try {
        db::Transaction transaction(MainTable->database());
        if (isEditState(*MainTable))
            MainTable->post();
        MainTable->applyUpdates();
        // Runs before the commit, so an exception thrown by the callback prevents it.
        OnCommit(false);
        transaction.commit();
    } catch (...) {
        // A second error here is dropped, so that the throw below raises the original one.
        try {
            Altera(); // the operator keeps the typed values
        } catch (...) {
        }
        throw;
    }
    // Reached only after a successful commit; after an error this step is skipped.
    MainTable->commitUpdates();
}

void DetailRecord::Cancela()
{
    if (!MainTable)
        return;
    if (isEditState(*MainTable))
        MainTable->cancel();
    MainTable->cancelUpdates();
}

void DetailRecord::ExcluiRegistro(db::SqlQuery &MTable, bool Pergunta, int Retorno)
{
    // When the question is asked, the caller's Retorno is overwritten; otherwise it decides alone,
    // 6 deleting and 7 returning.
    if (Pergunta) {
        const auto answer =
            prompt().messageBox(OperatorPrompt::Icon::Question, QString(), tr("Deseja excluir registro?"),
                                OperatorPrompt::Buttons::YesNo);
        Retorno = answer == OperatorPrompt::Answer::Yes ? mrYes : mrNo;
    }
    if (Retorno != mrYes)
        return;

    // Set only once the delete is confirmed, and needed before the try block because Cancela()
    // works on MainTable. It still points to MTable afterwards.
    MainTable = &MTable;
    try {
        db::Transaction transaction(MTable.database());
        MTable.deleteRecord();
        MTable.applyUpdates();
        OnCommit(true);
        transaction.commit();
    } catch (...) {
        try {
            Cancela(); // the record comes back
        } catch (...) {
        }
        throw;
    }
    MTable.commitUpdates();
}

bool DetailRecord::isEditing() const
{
    return MainTable && isEditState(*MainTable);
}

bool DetailRecord::hasUnsavedChanges() const
{
    if (!MainTable || !MainTable->isActive())
        return false;
    return MainTable->updatesPending() || RegistroAlterado(MainTable);
}

bool DetailRecord::confirmClose()
{
    if (!MainTable || NO_Update || !hasUnsavedChanges())
        return true;
    const auto answer = prompt().messageBox(OperatorPrompt::Icon::Question, QString(),
                                            tr("Dados alterados. Deseja gravar o registro?"),
                                            OperatorPrompt::Buttons::YesNoCancel);
    switch (answer) {
    case OperatorPrompt::Answer::Yes:
        // An error while saving leaves through the exception, so the caller never receives true
        // for a failed save.
        Grava();
        return true;
    case OperatorPrompt::Answer::No:
        Cancela();
        return true;
    default:
        return false;
    }
}

void DetailRecord::cancelPendingEdit()
{
    // Unlike Cancela(), this does not call cancelUpdates().
    if (isEditing())
        MainTable->cancel();
}
