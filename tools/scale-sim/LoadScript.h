#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// What lies on the simulated platform over time, from a script of steps:
//
//   put KG [MS]   a load of KG settles over MS ms (default 800): the weight
//                 moves towards it with noise, then holds it, stable
//   remove [MS]   the same towards zero
//   hold MS       nothing changes for MS ms
//   noise KG      amplitude of the noise while settling (default 0.005)
//   loop          starts the script over
//   quit          the simulator ends
//
// Every put of a load above zero starts a new weighing (its number counts up
// from 1). After the last step the platform keeps its load.
class LoadScript
{
public:
    struct Step
    {
        enum class Kind
        {
            Put,
            Hold,
            Noise,
            Loop,
            Quit,
        };
        Kind kind = Kind::Hold;
        double value = 0;
        int ms = 0;
    };

    struct Reading
    {
        double weight = 0;
        bool stable = true;
        int sequence = 0;
        bool quit = false;
    };

    // Words of a script ("put 12.5 800 hold 2000 remove"); false with the
    // reason for a word it does not know.
    static bool parse(const QStringList &words, QList<Step> *steps, QString *error);

    void append(const QList<Step> &steps);
    void setNoise(double kg) { m_noise = kg; }
    // The platform ms milliseconds after the start (times only grow).
    Reading at(qint64 ms, QRandomGenerator &random);

private:
    int duration(int index) const;
    bool stepDone(qint64 ms) const;
    void begin(qint64 start);

    QList<Step> m_steps;
    int m_index = -1; // the step under way; -1 before the first
    qint64 m_stepStart = 0;
    qint64 m_nextStart = 0; // start of the first step (again, after "loop")
    bool m_startNow = true; // the next step starts at the next reading
    double m_from = 0;
    double m_target = 0;
    int m_settleMs = 0;
    double m_noise = 0.005;
    int m_sequence = 0;
    bool m_quit = false;
};
