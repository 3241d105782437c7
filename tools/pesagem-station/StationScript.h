#pragma once

#include "ConsolePrompt.h"
#include "ScaleFrames.h"
#include "weighing/StationLabelPrinter.h"
#include "weighing/WeighingStation.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QTextStream>
#include <functional>
#include <memory>

class ProductionEntryList;

// The weighing station driven by a script, one step a line, the way an
// operator drives the window: open an order, choose the mode, open the
// session, type, read barcodes, take weights from the scale, confirm. What
// the station tells the operator and what it does (weights taken,
// confirmations asked for, barcodes read) is printed one line each.
// The steps are listed by help().
class StationScript : public QObject
{
    Q_OBJECT

public:
    StationScript(db::Database &database, QTextStream &out, QObject *parent = nullptr);
    ~StationScript() override;

    // Runs one line (blank lines and '#' comments do nothing). False when the
    // step failed; error() says why and the script should stop. What the
    // station's window shows in its error box and goes on from (a database
    // error, a lost connection that the next step resets) is printed as an
    // error message and is no failure of the step.
    bool run(const QString &line);
    QString error() const { return m_error; }
    int status() const { return m_status; }
    static QString help();
    // The frames "weigh" and "lift" make, as the station's scale sends them.
    void setFormatoBalanca(ScaleFrames::Format formato) { m_formato = formato; }

private:
    using Step = std::function<bool(const QStringList &)>;
    void addSteps();
    // Carcass labels and hook racks (CarcassSteps.cpp).
    void addCarcassSteps();
    // Stock pallets (PalletSteps.cpp).
    void addPalletSteps();
    // The return window's steps (ReturnSteps.cpp).
    void addReturnSteps();
    struct Retorno;
    // Status 2: a step the script got wrong (or a station that cannot open);
    // 1: something the script waited for or expected did not happen.
    bool fail(const QString &why, int status = 2);
    void balanca(double bruto);
    bool needStation();
    bool waitFor(const std::function<bool()> &done, int ms);
    void connectStation();
    void connectPrinter();
    void printState();

    db::Database *m_db;
    QTextStream &m_out;
    ConsolePrompt m_prompt;
    QHash<QString, Step> m_steps;
    QDate m_data;
    std::unique_ptr<ProductionEntryList> m_list;
    std::unique_ptr<WeighingStation> m_station;
    // The labels of each recording, when the script names a printer port.
    QString m_impressora;
    std::unique_ptr<StationLabelPrinter> m_printer;
    QString m_error;
    int m_status = 0;
    qint64 m_linha = 0;
    ScaleFrames::Format m_formato = ScaleFrames::Format::Toledo;
    int m_sequencia = 0;
    double m_bruto = 0; // the gross weight the scale shows
    int m_taken = 0;
    double m_gross = 0;
    double m_net = 0;
    bool m_shown = false;
    DeviceState m_scaleState = DeviceState::Closed;
    std::shared_ptr<Retorno> m_retorno;
};
