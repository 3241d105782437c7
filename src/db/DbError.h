#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// An error reported by the database or by the access layer. Carries the
// server's message and, when the server sent one, its SQLSTATE.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, const QString &sqlState = QString());

    QString message() const { return m_message; }
    QString sqlState() const { return m_sqlState; }

    // SQLSTATE of the plant's own refusals raised by server routines.
    static constexpr const char *PlantRefusalState = "ZP001";
    bool isPlantRefusal() const { return m_sqlState == QLatin1String(PlantRefusalState); }
    // SQLSTATE given to a session the server ended or lost (class 08); the
    // message is then already in the operator's words.
    static constexpr const char *ConnectionLostState = "08006";
    bool isConnectionLost() const { return m_sqlState.startsWith(QLatin1String("08")); }
    // SQLSTATE of a COMMIT sent on a connection lost before its answer came
    // (transaction resolution unknown): the work may or may not be there.
    // Never done again blindly; the operator checks what was recorded.
    static constexpr const char *OutcomeUnknownState = "08007";
    bool isOutcomeUnknown() const { return m_sqlState == QLatin1String(OutcomeUnknownState); }

private:
    QString m_message;
    QString m_sqlState;
};

} // namespace db
