// The return window's steps of the scripted station: weighing returns of raw
// material, reversing them and printing second copies, on the order of the
// station that is open.

#include "StationScript.h"

#include "core/Formats.h"
#include "core/LoginCheck.h"
#include "forms/SearchQuery.h"
#include "labels/PrinterPort.h"
#include "labels/PrinterPortSettings.h"
#include "returns/LabelQueue.h"
#include "returns/ReturnLabel.h"
#include "returns/ReturnLabelComposer.h"
#include "returns/ReturnReversal.h"
#include "returns/ReturnWeighing.h"
#include "returns/SecondCopy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// The return window as the script drives it, and the labels it waits for.
struct StationScript::Retorno
{
    // Declared first so that it is destroyed last: pesagem and copia are given its plain pointer
    // and must not outlive it.
    std::unique_ptr<LabelQueue> fila;
    std::unique_ptr<ReturnWeighing> pesagem;
    std::unique_ptr<SecondCopy> copia;
    // Chosen once in return-open; the weighing gets it through setEstacao() and each second copy
    // is given it again.
    QString porta;
    // Raised by confirma and return-copy when a label is queued, lowered by the four signal
    // handlers of return-open, whether the label printed or failed.
    int emEspera = 0; // labels queued whose end was not printed yet
};

// Registers the steps that work on m_retorno, which return-open creates and return-close drops;
// the others, except return-help, start with precisaRetorno. A refusal by the window is part of
// the output and the step still returns true, whereas a wrong script (bad argument, window not
// open) ends in fail(). A usual run is open, F1, product or label, weigh, confirm, wait for the
// labels, close.
void StationScript::addReturnSteps()
{
    // The steps copy this lambda instead of referring to it, because it is a local that no longer
    // exists when they run.
    auto precisaRetorno = [this] {
        return m_retorno ? true : fail(QStringLiteral("the return window is not open (return-open first)"));
    };

    m_steps[QStringLiteral("return-help")] = [this](const QStringList &) {
        m_out
            << "Return steps:\n"
               "  return-open [PRINTER]          open the return window on the station's order; labels go "
               "to PRINTER\n"
               "                                 (a printer port: tcp://HOST:PORT, CAPTURE, LPT1 ...; "
               "default: "
               "the station's port)\n"
               "  return-prix on|off             the scale weighs on command (push protocol): return-confirm "
               "asks it,\n"
               "                                 the next return-weigh is its answer, confirmed at once\n"
               "  return-f1                      open or close the return weighing\n"
               "  return-product CODE            the product of the return\n"
               "  return-f3 product|label [TEXT] F3: the product or box search, rows whose first column "
               "starts with\n"
               "                                 TEXT; a single row is chosen as the window chooses it\n"
               "  return-label TEXT              read a box label\n"
               "  return-type TEXT               type a box label (completed as the window does)\n"
               "  return-tare KG | return-pieces N\n"
               "  return-weigh KG | return-lift  the scale settles at a gross weight | returns to zero\n"
               "  return-confirm                 F5\n"
               "  return-wait-labels [SECONDS]   wait until every label queued printed or failed\n"
               "  return-list                    the order's returns, newest first\n"
               "  return-reverse [LABEL]         reverse the last return, or the one of LABEL\n"
               "  return-copy REASON USER PASSWORD\n"
               "                                 second copy of the newest return's label: USER logs in "
               "with PASSWORD\n"
               "                                 and releases it (\"Login para Liberação\"), then it is "
               "recorded\n"
               "  return-close                   close the window (waits for its labels)\n";
        return true;
    };
    m_steps[QStringLiteral("return-open")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        // A second window would replace the first together with its queue and its count of waiting
        // labels, so the first has to be closed before.
        if (m_retorno)
            return fail(QStringLiteral("the return window is already open"));
        if (!m_station->contexto().utilizaRetornoMateriaPrima)
            return fail(QStringLiteral("the line does not use returns of raw material"));
        // Built completely in a local and stored in m_retorno at the end, so if a step of the
        // setup throws, the window still counts as not open.
        auto r = std::make_shared<Retorno>();
        // Labels go to the station's printer port.
        r->porta = !a.value(1).isEmpty() ? a.value(1)
                   : !m_impressora.isEmpty()
                       ? m_impressora
                       : PrinterPortSettings().portaImpressora(QStringLiteral("TF_PesagemDesossaDetalhe"));
        // Has to exist before the weighing and the second copy, which both take its pointer and so
        // share one queue.
        r->fila = std::make_unique<LabelQueue>(PrinterPort::stationOptions());
        const LabelComposer composer = ReturnLabelComposer::forStation(*m_db);
        r->pesagem = std::make_unique<ReturnWeighing>(*m_db, r->fila.get(), composer);
        r->copia = std::make_unique<SecondCopy>(*m_db, r->fila.get(), composer);
        r->pesagem->setOrdem(m_station->contexto().idOrdemProducao.toLongLong());
        r->pesagem->setEstacao(m_station->nomeTerminal, r->porta);
        // The handlers capture a plain pointer: a shared one would be held by connections of
        // objects that Retorno itself owns, and the window would never be freed. The pointer stays
        // good because those connections end with their senders, which are members of the same
        // Retorno.
        Retorno *raw = r.get();
        connect(r->pesagem.get(), &ReturnWeighing::labelPrinted, this, [this, raw](const QString &numero) {
            --raw->emEspera;
            m_out << "LABEL printed " << numero << Qt::endl;
        });
        // A failed label lowers the count too, so return-wait-labels ends whether the labels
        // printed or not. The reason is also given to the operator as an error.
        connect(r->pesagem.get(), &ReturnWeighing::labelFailed, this,
                [this, raw](const QString &numero, const QString &erro) {
                    --raw->emEspera;
                    m_out << "LABEL failed " << numero << ": " << erro << Qt::endl;
                    m_prompt.standardMessage(erro, 20, true);
                });
        connect(r->copia.get(), &SecondCopy::printed, this, [this, raw](qint64 caixa) {
            --raw->emEspera;
            m_out << "COPY printed box " << caixa << Qt::endl;
        });
        // Like a failed label, but the output line also tells that the copy was undone.
        connect(r->copia.get(), &SecondCopy::failed, this, [this, raw](qint64 caixa, const QString &erro) {
            --raw->emEspera;
            m_out << "COPY failed box " << caixa << ", undone: " << erro << Qt::endl;
            m_prompt.standardMessage(erro, 20, true);
        });
        m_retorno = r;
        m_out << "RETURN order=" << r->pesagem->ordem() << " printer=" << r->porta << Qt::endl;
        return true;
    };
    m_steps[QStringLiteral("return-prix")] = [this, precisaRetorno](const QStringList &a) {
        if (!precisaRetorno())
            return false;
        if (a.value(1) != QLatin1String("on") && a.value(1) != QLatin1String("off"))
            return fail(QStringLiteral("on or off"));
        m_retorno->pesagem->setProtocoloPrix(a.value(1) == QLatin1String("on"));
        return true;
    };
    m_steps[QStringLiteral("return-f1")] = [this, precisaRetorno](const QStringList &) {
        if (!precisaRetorno())
            return false;
        ReturnWeighing &p = *m_retorno->pesagem;
        // One key opens and closes, so the opposite of the present state is requested. The line
        // printed asks for the state again and shows what the window really did.
        p.abrePesagem(!p.pesagemAberta());
        m_out << "RETURN weighing " << (p.pesagemAberta() ? "open" : "closed") << Qt::endl;
        return true;
    };
    m_steps[QStringLiteral("return-product")] = [this, precisaRetorno](const QStringList &a) {
        if (!precisaRetorno())
            return false;
        // An empty text means the product was accepted; otherwise the text is the reason for the
        // refusal.
        const QString recusa = m_retorno->pesagem->selecionaProduto(a.value(1).toLongLong());
        if (!recusa.isEmpty())
            m_prompt.warning(recusa);
        else
            m_out << "RETURN product " << m_retorno->pesagem->descricaoProduto()
                  << " order=" << m_retorno->pesagem->ordem() << Qt::endl;
        return true;
    };
    // Shared by return-label, return-type and return-f3. A typed label is first completed by the
    // window, a read one is just trimmed. leEtiqueta() returns the refusal messages, and an empty
    // list means accepted; caixa() is dereferenced only in that case.
    auto leEtiqueta = [this, precisaRetorno](const QString &texto, bool digitada) {
        if (!precisaRetorno())
            return false;
        ReturnWeighing &p = *m_retorno->pesagem;
        const QString etiqueta = digitada ? p.completaDigitada(texto) : texto.trimmed();
        const QStringList recusa = p.leEtiqueta(etiqueta);
        for (const QString &m : recusa)
            m_prompt.largeMessage(m, 20);
        if (recusa.isEmpty())
            m_out << "RETURN box " << etiqueta << " weighed=" << Formats::weight(p.caixa()->pesoDesossa)
                  << " returned=" << Formats::weight(p.caixa()->pesoRetornado) << Qt::endl;
        return true;
    };
    // The label is taken from position 0 of the list, unlike the arguments of most other steps,
    // which start at position 1.
    m_steps[QStringLiteral("return-label")] = [leEtiqueta](const QStringList &a) {
        return leEtiqueta(a.value(0), false);
    };
    m_steps[QStringLiteral("return-type")] = [leEtiqueta](const QStringList &a) {
        return leEtiqueta(a.value(0), true);
    };
    m_steps[QStringLiteral("return-f3")] = [this, precisaRetorno, leEtiqueta](const QStringList &a) {
        if (!precisaRetorno())
            return false;
        const bool etiqueta = a.value(1) == QLatin1String("label");
        if (!etiqueta && a.value(1) != QLatin1String("product"))
            return fail(QStringLiteral("product or label"));
        ReturnWeighing &p = *m_retorno->pesagem;
        const ReturnWeighing::Pesquisa pesquisa = etiqueta ? p.pesquisaEtiqueta() : p.pesquisaProduto();
        // The window can refuse the search itself, in which case there is no query to run.
        if (!pesquisa.recusa.isEmpty()) {
            m_prompt.warning(pesquisa.recusa);
            return true;
        }
        SearchQuery q(*m_db);
        q.open(pesquisa.sql, pesquisa.binds, QString());
        // The words from position 2 on form one search text: "return-f3 product CARNE SECA" looks
        // for "CARNE SECA".
        const QString texto = a.mid(2).join(QLatin1Char(' '));
        // The search is on the first column, the one that is also handed on when a single row is
        // chosen. Without a text the query keeps all its rows.
        if (!texto.isEmpty())
            q.search(q.columnNames().value(0), SearchQuery::Iniciado, SearchQuery::CaseOption::Upper, texto);
        const db::SqlQuery &linhas = q.query();
        for (int r = 0; r < linhas.recordCount(); ++r) {
            QStringList campos;
            for (int c = 0; c < linhas.fieldCount(); ++c)
                campos << linhas.fieldName(c) + QLatin1Char('=') + linhas.value(r, c).toString().trimmed();
            m_out << "RETURN-SEARCH " << campos.join(QLatin1Char(' ')) << Qt::endl;
        }
        m_out << "RETURN-SEARCH rows " << linhas.recordCount() << Qt::endl;
        // A row is chosen only when a text was given and exactly one row matched. A search without
        // text just lists, even if it finds a single row, and none or several matches leave the
        // window as it was.
        if (texto.isEmpty() || linhas.recordCount() != 1)
            return true;
        const QString escolhido = linhas.value(0, 0).toString().trimmed();
        // The value comes complete from the database, so it is treated as read and not as typed.
        if (etiqueta)
            return leEtiqueta(escolhido, false);
        // Runs the registered step, so a chosen product follows the same path as a typed one. That
        // step reads position 1, which is why the value is given twice.
        return m_steps.value(QStringLiteral("return-product"))({escolhido, escolhido});
    };
    m_steps[QStringLiteral("return-tare")] = [this, precisaRetorno](const QStringList &a) {
        if (!precisaRetorno())
            return false;
        bool ok = false;
        const double tara = a.value(1).toDouble(&ok);
        if (!ok)
            return fail(QStringLiteral("a number was expected: %1").arg(a.value(1)));
        m_retorno->pesagem->tara = tara;
        return true;
    };
    m_steps[QStringLiteral("return-pieces")] = [this, precisaRetorno](const QStringList &a) {
        if (!precisaRetorno())
            return false;
        // No separate check for text is needed: a word that is not a number converts to 0 and
        // falls outside the range.
        const int pecas = a.value(1).toInt();
        if (pecas < 1 || pecas > 9999)
            return fail(QStringLiteral("pieces 1 to 9999"));
        m_retorno->pesagem->pecas = pecas;
        return true;
    };
    // F5 (or a push scale's answer): the weight confirmed.
    auto confirma = [this] {
        // Shared by return-confirm and by return-weigh in the push protocol. The outcome has three
        // cases: ignored prints a line only, refused adds the reason as an error, and recorded
        // prints the ids and may still carry a label failure.
        const ReturnWeighing::Resultado r = m_retorno->pesagem->confirma();
        using D = ReturnWeighing::Resultado::Desfecho;
        switch (r.desfecho) {
        case D::Ignorada:
            m_out << "RETURN confirm ignored" << Qt::endl;
            break;
        case D::Recusada:
            m_out << "RETURN refused" << Qt::endl;
            m_prompt.standardMessage(r.mensagem, 24, true);
            break;
        case D::Gravada:
            m_out << "RETURN recorded return=" << r.idRetorno << " box=" << r.numeroCaixa << Qt::endl;
            // A return can be recorded without a label in the queue. Counting it all the same
            // would leave return-wait-labels waiting for a signal that does not come.
            if (r.job > 0)
                ++m_retorno->emEspera;
            m_prompt.standardMessage(r.mensagem, 12, false);
            // The label's failure is told after the success message, since the weight itself was
            // recorded.
            if (!r.falhaEtiqueta.isEmpty())
                m_prompt.standardMessage(r.falhaEtiqueta, 20, true);
            break;
        }
    };
    m_steps[QStringLiteral("return-weigh")] = [this, precisaRetorno, confirma](const QStringList &a) {
        if (!precisaRetorno())
            return false;
        bool ok = false;
        const double bruto = a.value(1).toDouble(&ok);
        if (!ok)
            return fail(QStringLiteral("a number was expected: %1").arg(a.value(1)));
        ReturnWeighing &p = *m_retorno->pesagem;
        // In the push protocol the reading is given once. leituraBalanca() tells whether it had
        // been asked for, and an unasked one changes nothing more here than the line printed.
        if (p.protocoloPrix()) {
            // One answer of the scale: confirmed when it was asked for.
            const bool pedido = p.leituraBalanca(bruto, true);
            m_out << "RETURN scale gross=" << Formats::weight(bruto)
                  << (pedido ? " answered" : " not asked: ignored") << Qt::endl;
            if (pedido)
                confirma();
            return true;
        }
        // Passes the weight twice, first with the flag false and then true, as a scale that moves
        // and then settles. The second result tells whether confirming is allowed; it is only
        // printed, and recording waits for return-confirm.
        p.leituraBalanca(bruto, false);
        const bool pode = p.leituraBalanca(bruto, true);
        m_out << "RETURN scale gross=" << Formats::weight(bruto) << " net=" << Formats::weight(p.liquido())
              << (pode ? " confirm allowed" : " confirm not allowed") << Qt::endl;
        return true;
    };
    m_steps[QStringLiteral("return-lift")] = [this, precisaRetorno](const QStringList &) {
        if (!precisaRetorno())
            return false;
        // An empty scale at rest: zero given as a settled reading, with the result not needed.
        m_retorno->pesagem->leituraBalanca(0, true);
        return true;
    };
    m_steps[QStringLiteral("return-confirm")] = [this, precisaRetorno, confirma](const QStringList &) {
        if (!precisaRetorno())
            return false;
        ReturnWeighing &p = *m_retorno->pesagem;
        // With the push protocol this step records nothing, it only asks for the weight. In
        // "return-prix on", "return-confirm", "return-weigh 25" the return is confirmed by the
        // third step.
        if (!p.protocoloPrix()) {
            confirma();
            return true;
        }
        const QString recusa = p.solicitaPesoPrix();
        if (!recusa.isEmpty())
            m_prompt.standardMessage(recusa, 27, true);
        else
            m_out << "RETURN scale asked for its weight" << Qt::endl;
        return true;
    };
    m_steps[QStringLiteral("return-wait-labels")] = [this, precisaRetorno](const QStringList &a) {
        if (!precisaRetorno())
            return false;
        // The wait is given in seconds and passed on in milliseconds: without an argument 15
        // becomes 15000.
        const int segundos = a.value(1).isEmpty() ? 15 : a.value(1).toInt();
        // Failed labels count as finished here, so success means that none is waiting and not that
        // all were printed.
        if (!waitFor([this] { return m_retorno->emEspera <= 0; }, segundos * 1000))
            return fail(QStringLiteral("labels still waiting after %1 s").arg(segundos), 1);
        return true;
    };
    m_steps[QStringLiteral("return-list")] = [this, precisaRetorno](const QStringList &) {
        if (!precisaRetorno())
            return false;
        // Read again at each call, so the list includes the returns and reversals made by earlier
        // steps.
        const auto lista =
            ReturnReversal(*m_db, m_retorno->pesagem->ordem(), m_station->contexto().codigoEmpresa)
                .retornos();
        for (const ReturnReversal::Retorno &r : lista)
            m_out << "RETURN-ROW box=" << r.numeroCaixa << " kg=" << Formats::weight(r.peso)
                  << " pieces=" << r.pecas << (r.expedido ? " shipped" : "")
                  << (r.cancelado ? " cancelled" : "") << Qt::endl;
        m_out << "RETURN-ROWS " << lista.size() << Qt::endl;
        return true;
    };
    m_steps[QStringLiteral("return-reverse")] = [this, precisaRetorno](const QStringList &a) {
        if (!precisaRetorno())
            return false;
        ReturnWeighing &p = *m_retorno->pesagem;
        ReturnReversal estorno(*m_db, p.ordem(), m_station->contexto().codigoEmpresa);
        QString etiqueta = a.value(1);
        // Without a label, localiza() with an empty text finds the last return, and its box number
        // then takes the same path as a label given in the script. When there is none, its message
        // is shown and nothing is reversed.
        if (etiqueta.isEmpty()) {
            QString mensagem;
            const auto ultima = estorno.localiza(QString(), &mensagem);
            if (!ultima) {
                m_prompt.largeMessage(mensagem, 20);
                return true;
            }
            etiqueta = ultima->numeroCaixa;
        }
        // The flag is up only while estorna() runs. A new way out added between these lines would
        // have to lower it as well, or the window would stay in reversal.
        p.estorno = true;
        const ReturnReversal::Resultado r = estorno.estorna(etiqueta);
        p.estorno = false;
        m_out << "RETURN reverse " << etiqueta << (r.estornado ? " done" : " refused") << Qt::endl;
        m_prompt.largeMessage(r.mensagem, 20);
        return true;
    };
    // The checks run from cheap to binding: a return must exist, no waiting time may be running,
    // the supervisor must log in and be allowed, and only then is the copy recorded and queued.
    // Each refusal ends the step with nothing recorded by imprime().
    m_steps[QStringLiteral("return-copy")] = [this, precisaRetorno](const QStringList &a) {
        if (!precisaRetorno())
            return false;
        const QString motivo = a.value(1);
        const QString usuario = a.value(2);
        const auto lista =
            ReturnReversal(*m_db, m_retorno->pesagem->ordem(), m_station->contexto().codigoEmpresa)
                .retornos();
        // Tested before the login, so no release is recorded when there is no label to copy.
        if (lista.isEmpty()) {
            m_prompt.standardMessage(
                QCoreApplication::translate("TF_PesagemDesossaRetorno",
                                            "ATENÇÃO! Não existe(m) pesagem(s) para esta operação."),
                24, true);
            return true;
        }
        // The release dialog: the supervisor's own login records the release
        // of one second copy for this session before anything is recorded.
        m_out << "question: Login para Liberação" << Qt::endl;
        // Looked at before the password is tried: during the waiting time release() is not called
        // and the attempt is not counted.
        if (const int espera = LoginCheck::secondsToWait(); espera > 0) {
            m_prompt.error(QCoreApplication::translate("TF_LoginLiberacaoPesagemDesossa",
                                                       "Senha incorreta três vezes seguidas. Aguarde %1 "
                                                       "segundos e tente novamente.")
                               .arg(espera));
            return true;
        }
        const LoginCheck::Release liberacao =
            LoginCheck::release(*m_db, usuario, a.value(3), LoginCheck::Purpose::SecondCopy);
        // Only Refused counts as a failed try. NotAllowed is a different matter, a user without
        // the permission, so it does not add to the wrong passwords in a row.
        LoginCheck::recordTry(liberacao != LoginCheck::Release::Refused);
        if (liberacao == LoginCheck::Release::Refused) {
            m_out << "COPY release refused" << Qt::endl;
            return true;
        }
        if (liberacao == LoginCheck::Release::NotAllowed) {
            m_out << "COPY release not allowed" << Qt::endl;
            m_prompt.standardMessage(
                QCoreApplication::translate(
                    "TF_LoginLiberacaoPesagemDesossa",
                    "Usuário sem permissão para emitir segunda via de etiqueta! Verifique as "
                    "permissões no cadastro de funcionário!"),
                27, true);
            return true;
        }
        m_out << "COPY released by " << usuario.trimmed().toUpper() << Qt::endl;
        // The first of the list is the newest return. The list was read before the login, so the
        // copy is of the return that was newest at that moment.
        const SecondCopy::Resultado r = m_retorno->copia->imprime(lista.first().idLoteEntradaRetorno, motivo,
                                                                  m_station->nomeTerminal, m_retorno->porta);
        if (!r.ok) {
            m_out << "COPY refused" << Qt::endl;
            m_prompt.largeMessage(r.mensagem, 20);
            return true;
        }
        // Counted only after imprime() accepted the copy; the printed or failed signal of copia
        // lowers it again.
        ++m_retorno->emEspera;
        m_out << "COPY recorded box=" << lista.first().numeroCaixa << " record=" << r.idSegundaVia
              << Qt::endl;
        return true;
    };
    m_steps[QStringLiteral("return-close")] = [this, precisaRetorno](const QStringList &) {
        if (!precisaRetorno())
            return false;
        // The queue is stopped first, with up to 15000 ms to finish, while the objects that report
        // its labels still exist. Dropping the window afterwards frees them and lets return-open
        // be used again.
        m_retorno->fila->stop(15000);
        m_retorno.reset();
        return true;
    };
}
