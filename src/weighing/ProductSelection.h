#pragma once

#include "StationContext.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Database;
class SqlQuery;
} // namespace db

// The raw-material product and the production-order item a weighing enters:
// the products the current item admits (sqlBuscaProduto), what leaving the
// product code does (Edit3Exit), the item chosen from the raw material read
// (LocalizaOPMateriaPrima), the weighing mode the item asks for
// (AjustaFormaEntradaMateriaPrima), the lot (Edit4Exit, Q_Lote), the
// species' weight classes, and the product checks of a confirmation
// (receiving, family, leftovers).
//
// Every operation returns a value: the station shows its message, applies
// what it says to the window's fields and runs what follows. Nothing here
// opens a dialog or writes. Everything typed is bound; the one statement
// given out as text (sqlBuscaProduto, for the search dialog) holds only
// numbers read from the database.
//
// Reads at construction the production entry (its table, date and family)
// and the company's production parameters it needs.
class ProductSelection
{
    Q_DECLARE_TR_FUNCTIONS(ProductSelection)

public:
    // The station's settings (read when it is shown).
    struct Configuracao
    {
        int versaoControleEstoque = 1;
        int utiliza_rendimento = 0; // yield control (config_zelta)
        int exigeMateriaPrimaOP = 0;
        bool tara_fixa = false; // TARA_FIXA_DESOSSA: the parameters' tares stand in for a product's
    };

    // A text for the operator and its font size.
    struct Mensagem
    {
        QString texto;
        int fonte = 0;
        bool isEmpty() const { return texto.isEmpty(); }
    };

    // The current item: a row of Q_OrdemProducao.
    struct Item
    {
        QVariant idOrdemProducao;
        QVariant idTabelaPcp;
        QVariant sequencialProduto;
        // The row (the current one when row < 0); empty without one.
        static Item of(const db::SqlQuery &ordens, int row = -1);
    };

    // What the window says the weighing mode must be (AjustaFormaEntradaMateriaPrima).
    struct FormaEntrada
    {
        int modo = 0;                   // 0 scale, 2 reader, 3 reader and scale
        QString lblMensagem;            // "Aguardando Pesagem" or empty
        bool confLeitorVisivel = false; // B_ConfLeitor
        // "&Pesagem Automática" (CheckBox1); nullopt: as it is.
        std::optional<bool> checkBox1Marcado;
        std::optional<bool> checkBox1Habilitado;
    };

    // What Edit3Exit reads of the window. The tare panels must already
    // follow the product (habilitaPaineisTara, SugereRecipienteIndustrial,
    // setTaraRecipiente).
    struct Produto
    {
        QString codigo;                       // Edit3
        Item item;                            // the current item
        const db::SqlQuery *ordens = nullptr; // Q_OrdemProducao, where version 2 finds the product's item
        int modo = 0;
        bool erroUSB = false;
        QVariant idParametroLote; // id_parametro_lote
        bool f1Encerrar = false;  // the session is open ("F1-E&ncerrar")
        bool painelRecipienteVisivel = false;
        bool taraCarretilhaVisivel = true; // NumEdit1
        bool taraGancheiraVisivel = true;  // edtTaraGancheira
        bool checkBox1Visivel = false;     // "&Pesagem Automática"
        bool protocoloPrix = false;        // the scale pushes its weight (protocoloBalancaPrix = 1)
    };

    // What leaving the product code does. With vazio (no code, or "0") only
    // the stored tares and the grids follow (tara_carretilha_produto :=
    // NumEdit1, tara_gancheira_produto := edtTaraGancheira, AtualizaGrids):
    // the station does that after every Edit3Exit.
    struct Resultado
    {
        enum class Recusa
        {
            Nenhuma,
            ReiniciaEntrada, // the label entry is reset
            FocoProduto,     // focus back to the product code
        };
        bool vazio = false;
        bool aceito = false;
        bool v_erro = false;
        Recusa recusa = Recusa::Nenhuma;
        Mensagem mensagem;        // the large message, when refused
        bool novaPesagem = false; // a product refused from the list: ValidandoPallet false, Nova_Pesagem true

        // The entry's default lot again, for a product other than the last.
        bool recarregaLote = false;
        QString numeroLote;    // Edit4
        QString descricaoLote; // Label16

        // Version 2: the item of the current table for the product (row of
        // the orders given; -1 none), made current and located in the list.
        int linhaOrdem = -1;
        QVariant idOrdemProducao;

        std::optional<QString> descricao;         // Label13 ("-" when no product list applies)
        std::optional<QString> formaMovimentacao; // vFormaMovimentacao
        double PesoMedioProduto = 0;
        double PesoMinimo = 0; // also PesoMinimoBalanca

        // The product's tares (nullopt: the field keeps its value); when set,
        // vTaraCarretilha follows the trolley tare, chkBalancimClick runs and
        // the tare, the net and the weight field are shown again.
        bool taras = false;
        std::optional<double> taraCarretilha; // NumEdit1
        std::optional<double> taraGancheira;  // edtTaraGancheira
        double vTaraBalancim = 0;

        // "F1": enabled or disabled (nullopt: as it is); abreSessao: pressed.
        std::optional<bool> f1Habilitado;
        bool abreSessao = false;

        std::optional<FormaEntrada> formaEntrada; // version 2
    };

    // The single item of the line and date whose raw material was read.
    struct Localizacao
    {
        enum class Tipo
        {
            Desligado, // LOCALIZA_MATERIA_PRIMA_DESOSSA is not 1
            Nenhum,
            Unico,
            Varios,
        };
        Tipo tipo = Tipo::Desligado;
        QVariant idOrdemProducao;
        QVariant idTabelaPcp; // txtOrdemProducao
        QString codigoProduto;
        bool tornaAtual = false;    // the item becomes current (no pallet being validated)
        bool defineProduto = false; // Edit3 := codigoProduto; then Edit3Exit runs in any case
        Mensagem mensagem;          // several items (none when erroUSB): refuse, entry reset
    };

    // Leaving the lot number (Edit4).
    struct Lote
    {
        bool aplicado = false; // version 1 and a number typed
        qint64 idParametroLote = 0;
        QString descricao; // Label16
        std::optional<bool> f1Habilitado;
        QString erro; // the error dialog
    };

    struct LoteUsuario
    {
        qint64 idParametroLote = 0;
        QString numeroLote;
        QString descricao;
    };

    // Closing the species list up (DBLookupComboBox1CloseUp).
    struct TrocaEspecie
    {
        bool altera = false; // Edit4 := numeroLote, then Edit4Exit runs
        QString numeroLote;
        bool limpaLote = false; // Edit4 and Label16 cleared
    };

    ProductSelection(db::Database &database, const StationContext &contexto,
                     const Configuracao &configuracao);

    const Configuracao &configuracao() const { return m_cfg; }
    // The production entry's table and its family's description.
    QVariant tabelaEntrada() const { return m_tabelaEntrada; }
    QString descFamilia() const { return m_descFamilia; }
    bool localizaMateriaPrima() const { return m_localizaMateriaPrima; }

    // The allowed raw-material products of table T for the item's product S
    // and the entry's family F: with FiltroPesquisa the search dialog's
    // columns ("Código", "Descrição"), otherwise the product's columns.
    QString sqlBuscaProduto(bool FiltroPesquisa, const QVariant &tabela, const QVariant &produto,
                            const QVariant &familia) const;
    QString sqlBuscaProduto(bool FiltroPesquisa, const Item &item) const;

    Resultado Edit3Exit(const Produto &produto);
    // The product chosen in the product search (SpeedButton1Click): its
    // description (Label13), then Edit3Exit runs; nullopt when the code is
    // no product (of the entry's family, with yield control).
    std::optional<QString> produtoPesquisado(const QString &codigo) const;
    // The last product code that took the entry's default lot (0: none yet).
    qint64 codigoProdutoOld = 0;

    FormaEntrada AjustaFormaEntradaMateriaPrima(const QVariant &tabela, const QString &codigo,
                                                const QString &vFormaMovimentacao, bool checkBox1Visivel,
                                                bool protocoloPrix) const;

    Localizacao LocalizaOPMateriaPrima(const QVariant &sequencialProduto, const QString &codigoAtual,
                                       bool validandoPallet, bool erroUSB) const;

    Lote Edit4Exit(const QString &numeroLote, int modo) const;
    // Q_Lote: the lots of the company the user may use for the species; one
    // (idParametroLote) or any (0 or null).
    QList<LoteUsuario> Q_Lote(const QVariant &idParametroLote, const QVariant &especie,
                              const QString &usuario) const;
    bool loteValido(const QVariant &idParametroLote, const QVariant &especie, const QString &usuario) const
    {
        return !Q_Lote(idParametroLote, especie, usuario).isEmpty();
    }
    TrocaEspecie DBLookupComboBox1CloseUp(const QVariant &especie, const QVariant &idParametroLote,
                                          const QString &numeroLoteAtual, const QString &usuario) const;
    // The information text when the species has no weight classes.
    QString DBLookupComboBox1Exit(const QVariant &especie) const;

    // Confirmation checks: an empty message passes.
    Mensagem ValidaProdutoRecepcao(const QString &codigo, const QVariant &ordem,
                                   const QVariant &tabela) const;
    Mensagem ValidaFamiliaProduto(const QString &codigo) const;
    // Leftovers (version 2), on the entry's table and line.
    bool MateriaPrimaEmOPAtiva(const QString &codigo) const;
    bool MateriaPrimaSobra(const QString &codigo) const;

private:
    db::Database *m_db;
    StationContext m_ctx;
    Configuracao m_cfg;
    QVariant m_tabelaEntrada;
    QVariant m_dataEntrada;
    QString m_descFamilia;
    double m_limitePesoMinimo = 0;
    double m_taraCarretilhaParametro = 0;
    double m_taraGancheiraParametro = 0;
    bool m_localizaMateriaPrima = false;
};
