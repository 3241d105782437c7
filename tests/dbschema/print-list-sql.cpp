// Prints the statements of the production-entry list, each after a line
// "-- <name>", so that a psql script can run them with its variables standing
// for the binds (":NAME" is psql's own variable syntax).
#include "PesagemDesossaSql.h"

#include <QTextStream>

#include <cstring>

int main(int argc, char **argv)
{
    using Statement = QStringList (*)();
    const struct
    {
        const char *name;
        Statement statement;
    } statements[] = {
        {"linha", PesagemDesossaSql::linha},
        {"linhaPadrao", PesagemDesossaSql::linhaPadrao},
        {"parametros", PesagemDesossaSql::parametros},
        {"processo", PesagemDesossaSql::processo},
        {"parametroBalanca", PesagemDesossaSql::parametroBalanca},
        {"pesagemDesossa", PesagemDesossaSql::pesagemDesossa},
        {"producaoPorLocal", PesagemDesossaSql::producaoPorLocal},
        {"localProducaoUsuario", PesagemDesossaSql::localProducaoUsuario},
        {"situacaoTabelaPcp", PesagemDesossaSql::situacaoTabelaPcp},
        {"encerraOrdemManual", PesagemDesossaSql::encerraOrdemManual},
        {"desativaEntradaProducao", PesagemDesossaSql::desativaEntradaProducao},
    };
    QTextStream out(stdout);
    bool found = false;
    for (const auto &s : statements) {
        if (argc > 1 && std::strcmp(argv[1], s.name) != 0)
            continue;
        found = true;
        if (argc == 1)
            out << "-- " << s.name << '\n';
        out << s.statement().join(QLatin1Char('\n')) << '\n';
    }
    return found ? 0 : 1;
}
