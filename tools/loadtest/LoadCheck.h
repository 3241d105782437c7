#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// What a run of bench-stations left in the database, checked against what
// its stations were told: every recorded confirmation is there exactly
// once, whole; every refused one left nothing; no box written off twice or
// without its weighing; no piece number twice in an order; the pieces of a
// box add up to the box; every pallet recorded is dismantled with each of
// its boxes weighed once, every pallet refused is left assembled.
class LoadCheck
{
public:
    // One confirmation as a station reported it.
    struct Confirmation
    {
        int station = 0;
        QString outcome; // "ok", "refused", "error"
        QString kind;    // "scale", "box", "pallet"
        double ms = 0;
        QString box; // the label read (a box's, or 'P' + a pallet id); empty for a scale weighing
        QList<qint64> ids;
        QString text;
        // The pallet of a pallet's label; 0 for any other.
        qint64 pallet() const;
    };
    // A pallet the run made, and its boxes.
    struct Pallet
    {
        qint64 id = 0;
        QList<qint64> boxes;
    };
    // The run's scope: the boxes it made (those of its pallets too), its
    // pallets, its orders and the last weighing id before it started.
    struct Scope
    {
        QList<qint64> boxes;
        QList<Pallet> pallets;
        QList<qint64> orders;
        qint64 since = 0;
    };
    struct Counts
    {
        int lost = 0;        // recorded, and not there at all
        int duplicated = 0;  // one box, pallet or id in two confirmations, a box consumed
                             // twice (alone and with its pallet too), or a piece number twice
        int halfWritten = 0; // part of a weighing, a row nobody was told about, a box
                             // weighed but in stock (or written off unweighed), pieces
                             // that do not add up to the box, a pallet recorded but not
                             // dismantled or with a box unweighed, a pallet dismantled
                             // that no station recorded
        QStringList details; // one line per finding
        bool clean() const { return lost == 0 && duplicated == 0 && halfWritten == 0; }
    };

    // Reads one station's output line ("ok box 3.1 0000100013 41 42",
    // "ok pallet 12.4 P123 43 44 45").
    static bool parse(int station, const QString &line, Confirmation *out);
    static Counts check(db::Database &admin, const Scope &scope, const QList<Confirmation> &done);
};
