#pragma once

#include <QCoreApplication>
#include <functional>

namespace db {
class Database;
class SqlQuery;
} // namespace db

// The record steps of a record-editing window (TF_DetailGrid5): insert, edit,
// save and delete of MainTable's current record with cached updates inside
// a database transaction, the question asked when such a window closes, and
// the logged-in user's permission flags. No widgets here, so the steps are
// the same for every window that edits a record.
class DetailRecord
{
    Q_DECLARE_TR_FUNCTIONS(TF_DetailGrid5)

public:
    // Answer codes of the delete question (the plant's modal results).
    static constexpr int mrYes = 6;
    static constexpr int mrNo = 7;

    // The permission query, run by NovoRegistro and AlteraRegistro.
    static const QString PermissionSql;

    DetailRecord();
    virtual ~DetailRecord() = default;
    DetailRecord(const DetailRecord &) = delete;
    DetailRecord &operator=(const DetailRecord &) = delete;

    // Reads NO_Insert, NO_Update and NO_Delete (each true when its column is 1)
    // on a query of its own; errors propagate.
    void readPermissions(db::Database &database);

    // Insert a record into MainTable.
    void Novo();
    // Put MainTable's current record into edit state (nothing when already editing).
    void Altera();
    // Save: post, apply the cached updates and call OnCommit(false) in a
    // transaction of its own (a savepoint when the caller has one open, so
    // the caller's work is neither committed nor lost here). On error: roll
    // back, back to edit state with the typed values, and the error is
    // raised again.
    void Grava();
    // Cancel the record being edited and every cached update.
    void Cancela();

    // Deletes MTable's current record in a transaction (a savepoint inside
    // the caller's). With Pergunta the operator is asked "Deseja excluir
    // registro?" (Yes/No) and the answer replaces Retorno; nothing happens
    // unless Retorno is mrYes. On error: roll back, cancel the cached
    // updates, raise the error again.
    void ExcluiRegistro(db::SqlQuery &MTable, bool Pergunta, int Retorno);

    // True while MainTable is in edit or insert state.
    bool isEditing() const;
    // Pending cached updates or a changed current record (RegistroAlterado).
    bool hasUnsavedChanges() const;
    // The closing question: with unsaved changes asks "Dados alterados.
    // Deseja gravar o registro?" (Yes/No/Cancel); Yes saves, No cancels the
    // cached updates. False only for Cancel (the window stays open). Never
    // asks without MainTable or with NO_Update.
    bool confirmClose();
    // Clean-up after a modal show: cancels an edit or insert left pending.
    void cancelPendingEdit();

    db::SqlQuery *MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Called inside the transaction after the cached updates are applied:
    // true after a delete, false after a save.
    std::function<void(bool deleted)> OnCommit;
};
