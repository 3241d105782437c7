#pragma once

#include <QByteArray>
#include <QString>

// The code page the plant's label printers take for text (register
// layouts): Windows-1252, Latin-1 with the typographic marks and the euro
// sign in 0x80-0x9F. A character the printer has no code for prints as '?'.
namespace PrinterCodePage {

QByteArray encode(const QString &text);

} // namespace PrinterCodePage
