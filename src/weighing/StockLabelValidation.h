#pragma once

#include "LabelRefusal.h"
#include "StationContext.h"
#include "StockBox.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class DestinationRequirements;
class ProductSelection;
namespace db {
class Database;
}

// The checks of a stock label (a box of raw material) against the order
// being weighed, and the link of the accepted box to the weighing. Two
// forms share the rules: ValidaEtiquetaEstoque when the label is read (all
// the checks; says whether the weighing is confirmed at once or opened for
// the scale), validarEtiqueta just before the weighing is recorded (the
// identification and core checks again, nothing on screen). Neither writes:
// the recording locks the box and checks it again in its transaction.
class StockLabelValidation
{
    Q_DECLARE_TR_FUNCTIONS(StockLabelValidation)

public:
    // What the station holds when the label is checked.
    struct Leitura
    {
        QString codBarra; // trimmed
        int modo = 0;     // 0 scale, 1 manual, 2 reader, 3 reader and scale
        bool lendoGancheira = false;
        bool lendoPallet = false;
        QString codigoProduto;     // the product field
        QVariant idOrdemProducao;  // the current order item
        QString formaMovimentacao; // vFormaMovimentacao
        // The box of this barcode when the caller has just read it in the
        // same step (StockBox::busca for the company and the box number):
        // not read again.
        std::optional<StockBox> caixa;
    };

    // The accepted box and what it fills in, or the refusal.
    struct Resultado
    {
        LabelRefusal recusa;
        StockBox caixa;
        int tipoPeca = 0;
        qint64 idLoteEntrada = 0;
        QVariant idEnderecoAlmoxarifado;
        double idCarcacaPesagem = 0;
        QVariant banda;
        bool sobraProducao = false;
        // The product field and its description, when the label sets them.
        QString codigoProduto;
        QString descricaoProduto;
        // The weight field, when the label sets it (not in reader-and-scale
        // mode, where the scale weighs).
        QVariant peso;
        int pecas = 1;
        bool gancheira = false; // more than one piece: the hook-rack box is checked
        bool leuProdutoComposto = false;
        int apuracaoQuantidadeExpedida = 0;
        QString tipoClassificacao;
        QString tipoRecepcao;
        // The box's slaughter record, with what it fixes of the weighing.
        double idRegistroAbate = 0;
        double minimoMesesCronologia = 0;
        double maximoMesesCronologia = 0;
        QVariant idEspecie, idTipificacao, idQualidade; // the lookups take them, disabled
        bool ajustaFormaEntrada = false;                // the mode follows the order item (version 2)
        bool ligacaoDireta = false; // linked straight to the box (reprocessing, special movement, item boxes)
        // The order item's table situation as the validation read it ('C':
        // concluded), for the confirmation that follows in the same step.
        QString situacaoTabela;

        bool aceita() const { return !recusa.recusada(); }
    };

    StockLabelValidation(db::Database &database, const StationContext &contexto);

    // Settings read when the station opens.
    int versaoControleEstoque = 1;
    int pecasMaximaGancheira = 1;
    bool utilizaQuebraFrio = false;
    // The returns warehouse of the sales parameters (0: none) and whether
    // it is marked as one.
    int almoxarifadoDevolucao = 0;
    bool almoxarifadoDevolucaoMarcado = false;
    QString descricaoAlmoxarifadoDevolucao;
    // The slaughter records and the destinations' date rule (not owned).
    DestinationRequirements *destino = nullptr;
    // The leftover rules of stock-control version 2 (not owned).
    ProductSelection *produto = nullptr;

    Resultado ValidaEtiquetaEstoque(const Leitura &leitura);
    Resultado validarEtiqueta(const Leitura &leitura);

    // The box number a barcode carries: the NUMERO_CAIXA item of the layout
    // of the barcode's length, longer by the factory code when the company
    // prints it on its labels. Empty when the barcode is too short for it.
    QString numeroCaixa(const QString &codBarra);
    // Whether a box number has the length its layout gives.
    bool numeroCaixaValido(const QString &codBarra, const QString &numero);

    // The checks both the reading and the validation run on a box in stock,
    // as refusals in the reader's form (empty: passes).
    LabelRefusal vencimento(const StockBox &caixa, bool lendoPallet, bool bloqueiaVencida) const;
    LabelRefusal bloqueio(const StockBox &caixa, bool lendoPallet) const;
    LabelRefusal emAlmoxarifadoDevolucao(const StockBox &caixa) const;
    LabelRefusal devolucaoAberta(const StockBox &caixa) const;
    LabelRefusal rastreio(const StockBox &caixa, const QVariant &idRastreioOrdem) const;

private:
    struct Layout
    {
        int posicao = 0;
        int digitos = 0;
    };
    Layout layout(int comprimento, const QString &coluna);
    Layout leLayout(int comprimento, const QString &coluna);
    Layout layoutCaixa(int comprimento);
    Resultado valida(const Leitura &leitura, bool completa);

    db::Database *m_db;
    StationContext m_ctx;
    QVariant m_imprimeEmpresa; // read once
    // Barcode layouts read so far, by length and datum: the plant's set-up,
    // read once per station rather than several times per label.
    QHash<QPair<int, QString>, Layout> m_layouts;
};
