#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

// A ZPL printer's host status, its answer to the query "~HS": three
// frames, each between STX and ETX, of comma-separated flags. The first
// tells paper out and pause, the second head open and ribbon out. Read
// without a printer: what arrived so far, whether it is whole, and what
// keeps the printer from printing, in the operator's words.
class ZebraStatus
{
    Q_DECLARE_TR_FUNCTIONS(ZebraStatus)

public:
    static constexpr char Query[] = "~HS";

    bool completo = false;  // all three frames arrived
    QStringList problemas;  // empty: ready to print

    static ZebraStatus le(const QByteArray &resposta);
};
