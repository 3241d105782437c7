#pragma once

#include <QString>

class TBalanca;
struct TParametrizacaoPeriferico;

// NAME=VALUE settings of the command line: TBalanca properties for
// "parse", TParametrizacaoPeriferico fields for "watch". Values are
// checked (numbers in range, flags 0 or 1); texts take the frame escapes.
class ParserSettings
{
public:
    static bool apply(TBalanca &parser, const QString &assignment, QString *error);
    static bool apply(TParametrizacaoPeriferico &params, const QString &assignment, QString *error);
    static QString parserNames();
    static QString parameterNames();
};
