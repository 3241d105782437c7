#pragma once

#include <QString>
#include <exception>

namespace db {
class Database;
}

// What the error dialog asks the database: the operator's message for an
// error's technical text (pkg_erro.mensagem_erro), and the handling of the
// online accounting inconsistencies ("CTB_ONLINE") that the dialog lists
// instead of showing an error.
class ErrorTranslator
{
public:
    explicit ErrorTranslator(db::Database &database);

    // The raw text of an error as support reads it: a database error in the
    // server's verbose form, "ERROR:  <SQLSTATE>: <message>", when it carries
    // a SQLSTATE; any other error's own text.
    static QString technicalText(const std::exception &error);
    // Whether the text is an online accounting inconsistency.
    static bool isAccountingInconsistency(const QString &technical);
    // "Copiar informações técnicas": both headings, the shown and the raw message.
    static QString technicalInformation(const QString &shown, const QString &technical);

    // "select pkg_erro.mensagem_erro(:1)"; database errors propagate. A lost
    // connection's error (class 08) and a lock not obtained in time (55P03)
    // are already in the operator's words and are returned as they are,
    // without asking the server.
    QString mensagemErro(const QString &technical);
    // Records the inconsistencies the error carries in the session's table;
    // returns how many.
    int gravaInconsistencia(const QString &technical);
    // Forgets pending inconsistencies and empties the session's table.
    void zeraInconsistencia();

private:
    db::Database *m_db;
};
