#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// One simulated station of bench-stations, run in a process of its own:
// its own connection as the operator, its own StationContext on an order of
// the list, and its own WeighingStation, driven as the operator drives it
// (scale frames in scale mode, box and pallet labels in reader mode). It opens, prints
// "ready", waits for "go START_MS" on standard input and then confirms a
// weighing at each tick of its rate, printing one line per confirmation:
//
//   ok KIND MS LABEL ID ...         recorded, with every weighing id (LABEL 0 for a scale weighing)
//   refused KIND MS LABEL TEXT      refused; the operator was told TEXT
//   error KIND MS LABEL TEXT        the database failed; the outcome is the server's
//
// KIND is "scale", "box" or "pallet" (a label 'P' + pallet id: all its
// boxes, one weighing each), MS the time from the frame or label to the
// station's outcome.
class LoadStation
{
public:
    struct Options
    {
        QString conninfo;
        qint64 linha = 2;
        qint64 ordem = 2001;
        QString codigoProduto;
        bool leitor = false;
        QStringList caixas; // reader mode: the box or pallet labels of this station's turns, "" for none
        double rate = 1;    // confirmations per second
        double phase = 0;   // ms after the common start of this station's first turn
        int ticks = 60;
        int seed = 1;
    };

    // Returns the process's exit status: 0 when every turn ran, 2 when the
    // station could not be opened.
    static int run(const Options &options, FILE *out);
};
