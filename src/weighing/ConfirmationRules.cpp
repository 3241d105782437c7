/*
 * Holds the checks a weighing passes before it is confirmed: product, remaining quantity and lot.
 * The quantity and lot rules first ask contaPecas or exigeLote whether the plant's settings switch
 * them on, and return an empty refusal when they do not. The rules share no changing state, so
 * they can be called in any order.
 */
#include "ConfirmationRules.h"

#include "ProductSelection.h"

using Forma = LabelRefusal::Forma;

ConfirmationRules::ConfirmationRules(const ProductSelection *selecao, Planta planta)
    : m_selecao(selecao), m_planta(std::move(planta))
{
}

LabelRefusal ConfirmationRules::produto(const QString &codigo, const QVariant &ordem,
                                        const QVariant &tabela) const
{
    if (!m_selecao)
        return {};
    const ProductSelection::Mensagem recepcao = m_selecao->ValidaProdutoRecepcao(codigo, ordem, tabela);
    // The receiving check comes first and its refusal hides a family refusal, so a code failing
    // both gives just the plain message.
    if (!recepcao.isEmpty())
        return LabelRefusal::de(recepcao.texto, recepcao.fonte, Forma::Mensagem);
    const ProductSelection::Mensagem familia = m_selecao->ValidaFamiliaProduto(codigo);
    if (!familia.isEmpty())
        return LabelRefusal::de(familia.texto, familia.fonte, Forma::RecusaEtiqueta);
    return {};
}

bool ConfirmationRules::contaPecas() const
{
    return m_planta.exigeMateriaPrimaOP == 1 || m_planta.versaoControleEstoque == 2;
}

LabelRefusal ConfirmationRules::pecas(double restantesPc, double restantesKg, int pecas) const
{
    if (!contaPecas())
        return {};
    const bool industrial = m_planta.origem == QLatin1String("I");
    // With 3 pieces left, weighing 4 is refused and weighing 3 passes. An industrial line ignores
    // the pieces and refuses once the kilograms reach 0.
    if ((!industrial && restantesPc < pecas) || (industrial && restantesKg <= 0))
        return LabelRefusal::de(tr("Operação não Permitida! Quantidade de peças esgotada! "), 27,
                                Forma::RecusaEtiqueta);
    return {};
}

bool ConfirmationRules::exigeLote() const
{
    // The test of m_selecao also protects lote(), which uses the pointer without testing it again.
    return m_planta.utilizaRendimento == 1 && m_planta.origem != QLatin1String("T") && m_selecao;
}

LabelRefusal ConfirmationRules::lote(const QString &numeroLote, const QVariant &idParametroLote,
                                     const QVariant &especie) const
{
    if (!exigeLote())
        return {};
    if (numeroLote.trimmed().isEmpty())
        return LabelRefusal::de(tr("É necessário informar o Lote!!!"), 20, Forma::Mensagem);
    if (!m_selecao->loteValido(idParametroLote, especie, m_planta.usuario))
        return LabelRefusal::de(tr("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar "
                                   "Cadastro de Lote!!!"),
                                12, Forma::Mensagem);
    return {};
}
