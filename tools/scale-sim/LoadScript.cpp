/*
 * Turns script words into timed steps and works out what the platform shows at a given moment.
 * parse() makes the steps, append() queues them, and at() moves past those whose time is up, with
 * begin() applying each one's effect, before it computes the reading. There is no clock here: the
 * caller passes the time, which must not go backwards, since steps already begun are not undone.
 */
#include "LoadScript.h"

#include <cmath>

// Steps are appended as they are recognised, so after false the list still holds those before the
// bad word.
bool LoadScript::parse(const QStringList &words, QList<Step> *steps, QString *error)
{
    // Only looks ahead: the caller advances i once it accepts the number.
    const auto number = [&words](int i, double *value) {
        if (i >= words.size())
            return false;
        bool ok = false;
        *value = words.at(i).toDouble(&ok);
        return ok;
    };
    for (int i = 0; i < words.size(); ++i) {
        const QString word = words.at(i).toLower();
        Step step;
        double value = 0;
        if (word == QStringLiteral("put") || word == QStringLiteral("remove")) {
            // "remove" is a Put whose value stays 0, so loading and unloading share one ramp.
            step.kind = Step::Kind::Put;
            step.ms = 800;
            if (word == QStringLiteral("put")) {
                if (!number(i + 1, &step.value) || step.value < 0) {
                    *error = QStringLiteral("put needs a load in kg");
                    return false;
                }
                ++i;
            }
            // The time is optional. In "put 12.5 hold 2000" the word after the load is no number,
            // so 800 stays and "hold" is read as the next step.
            if (number(i + 1, &value)) {
                step.ms = qMax(0, int(value));
                ++i;
            }
        } else if (word == QStringLiteral("hold") || word == QStringLiteral("wait")) {
            step.kind = Step::Kind::Hold;
            if (!number(i + 1, &value)) {
                *error = QStringLiteral("%1 needs milliseconds").arg(word);
                return false;
            }
            step.ms = qMax(0, int(value));
            ++i;
        } else if (word == QStringLiteral("noise")) {
            step.kind = Step::Kind::Noise;
            if (!number(i + 1, &step.value)) {
                *error = QStringLiteral("noise needs kg");
                return false;
            }
            ++i;
        } else if (word == QStringLiteral("loop")) {
            step.kind = Step::Kind::Loop;
        } else if (word == QStringLiteral("quit")) {
            step.kind = Step::Kind::Quit;
        } else {
            *error = QStringLiteral("unknown step \"%1\"").arg(words.at(i));
            return false;
        }
        steps->append(step);
    }
    return true;
}

int LoadScript::duration(int index) const
{
    const Step &step = m_steps.at(index);
    // The other kinds take no time, so at() passes through them within one call.
    return (step.kind == Step::Kind::Put || step.kind == Step::Kind::Hold) ? step.ms : 0;
}

bool LoadScript::stepDone(qint64 ms) const
{
    return m_index < 0 || ms - m_stepStart >= duration(m_index);
}

// Without the flag, a put arriving at 10000 ms after a script that ended at 3000 ms would be dated
// 3000 and appear already settled.
void LoadScript::append(const QList<Step> &steps)
{
    // Steps that arrive once the script has run out start when they arrive.
    if (m_index + 1 >= m_steps.size())
        m_startNow = true;
    m_steps += steps;
}

void LoadScript::begin(qint64 start)
{
    const Step &step = m_steps.at(m_index);
    m_stepStart = start;
    switch (step.kind) {
    case Step::Kind::Put:
        // The old target is also the weight now shown, because a Put runs its full time before the
        // next step begins.
        m_from = m_target;
        m_target = step.value;
        m_settleMs = step.ms;
        if (step.value > 0)
            ++m_sequence;
        break;
    case Step::Kind::Noise:
        m_noise = step.value;
        break;
    case Step::Kind::Quit:
        m_quit = true;
        break;
    default:
        break;
    }
}

LoadScript::Reading LoadScript::at(qint64 ms, QRandomGenerator &random)
{
    // Each step starts where the one before ended, so ticks do not add drift;
    // a bound keeps a script of zero-length steps and "loop" from spinning.
    for (int guard = 0; guard < 10000 && !m_quit && m_index + 1 < m_steps.size() && stepDone(ms); ++guard) {
        // A step begun at 1000 ms that lasts 800 hands over at 1800, even when the reading comes
        // at 1830.
        qint64 start = m_index < 0 ? m_nextStart : m_stepStart + duration(m_index);
        if (m_startNow) {
            start = ms;
            m_startNow = false;
        }
        ++m_index;
        if (m_steps.at(m_index).kind == Step::Kind::Loop) {
            // Back to before the first step. The load, the noise and the weighing number carry
            // over into the next round.
            m_index = -1;
            m_nextStart = start;
            continue;
        }
        begin(start);
    }

    Reading reading;
    reading.sequence = m_sequence;
    reading.quit = m_quit;
    // The last Put stays the current step after its time is up, so the elapsed time is checked as
    // well.
    const bool settling =
        m_index >= 0 && m_steps.at(m_index).kind == Step::Kind::Put && ms - m_stepStart < m_settleMs;
    if (!settling) {
        reading.weight = m_target;
        reading.stable = true;
        return reading;
    }
    const double t = double(ms - m_stepStart) / double(qMax(1, m_settleMs));
    // Halfway through, a load going from 0 to 10 reads about 9.18 before noise. The curve ends
    // near 9.93, and the stable reading then gives exactly 10.
    const double approach = m_from + (m_target - m_from) * (1.0 - std::exp(-5.0 * t));
    // The amplitude shrinks evenly to zero: 0.005 kg allows at most 0.0025 either way at half
    // time.
    const double noise = m_noise * (1.0 - t) * (random.generateDouble() * 2.0 - 1.0);
    reading.weight = qMax(0.0, approach + noise);
    reading.stable = false;
    return reading;
}
