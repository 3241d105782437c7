/*
 * Sends GRF files stored in the database to the station's printer port, one at a time, and records
 * each one sent. FormShow lists the packages and marks those the chosen layouts need,
 * B_ArquivosClick turns the marked packages into a file list, and B_EnviarClick starts the run.
 * The run is a chain of events: enviaProximo starts one PrintJob and returns, arquivoEnviado takes
 * its result and calls enviaProximo again, and termina ends it. The chain refers to files by
 * index, so arquivos must keep its order and size while m_enviando is set.
 */
#include "PrinterGraphicsUpload.h"

#include "PrintJob.h"
#include "PrinterPortSettings.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"

#include <QSet>
#include <QTimer>

PrinterGraphicsUpload::PrinterGraphicsUpload(db::Database &database, const PrinterPort::Options &options,
                                             QObject *parent)
    : QObject(parent), m_db(database), m_options(options)
{
}

// Stores the layout ids under ChaveLayouts, where the queries in FormShow look them up, so this
// has to run before FormShow.
void PrinterGraphicsUpload::defineLayouts(const QList<qlonglong> &ids)
{
    LimpaClausulaIn(m_db, ChaveLayouts);
    InsereClausulaIn(m_db, ChaveLayouts, ids);
}

void PrinterGraphicsUpload::FormShow()
{
    db::SqlQuery Q_Grf(m_db);
    Q_Grf.setSql(QStringList{QStringLiteral("SELECT 0 SELECIONADO, P.ID_PACOTE_GRF, P.DESCRICAO"),
                             QStringLiteral("  FROM ZELTA_PCP.PACOTE_GRF P"),
                             QStringLiteral(" ORDER BY P.ID_PACOTE_GRF")});
    Q_Grf.open();
    db::SqlQuery Q_Layout(m_db);
    Q_Layout.setSql(
        QStringList{QStringLiteral("SELECT LE.ID_LAYOUT_EXP, LE.DESCRICAO_ETIQUETA DESCRICAO"),
                    QStringLiteral("  FROM ZELTA_VEN.LAYOUT_EXP LE"),
                    QStringLiteral(" WHERE LE.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C"),
                    QStringLiteral("                             WHERE C.CHAVE = :CHAVE)"),
                    QStringLiteral(" ORDER BY LE.ID_LAYOUT_EXP")});
    Q_Layout.bind(QStringLiteral("CHAVE"), ChaveLayouts);
    Q_Layout.open();
    // Every package a layout needs, whether one layout or several need it.
    db::SqlQuery Q_ExpGRF(m_db);
    Q_ExpGRF.setSql(
        QStringList{QStringLiteral("SELECT DISTINCT EXG.ID_PACOTE_GRF"),
                    QStringLiteral("  FROM ZELTA_VEN.LAYOUT_EXP_GRF EXG"),
                    QStringLiteral(" WHERE EXG.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C"),
                    QStringLiteral("                              WHERE C.CHAVE = :CHAVE)"),
                    QStringLiteral(" ORDER BY EXG.ID_PACOTE_GRF")});
    Q_ExpGRF.bind(QStringLiteral("CHAVE"), ChaveLayouts);
    Q_ExpGRF.open();
    QSet<qint64> needed;
    for (int r = 0; r < Q_ExpGRF.recordCount(); ++r)
        needed.insert(Q_ExpGRF.value(r, 0).toLongLong());

    // The lists are emptied only after all three queries have opened, so an exception from one of
    // them leaves the earlier lists as they were.
    pacotes.clear();
    for (int r = 0; r < Q_Grf.recordCount(); ++r) {
        Pacote p;
        p.id = Q_Grf.value(r, Q_Grf.fieldIndex(QStringLiteral("ID_PACOTE_GRF"))).toLongLong();
        p.descricao = Q_Grf.value(r, Q_Grf.fieldIndex(QStringLiteral("DESCRICAO"))).toString();
        // The mark comes from the layouts, not from the SELECIONADO column, which is not read. If
        // the layouts need packages 1 and 3, then of 1, 2 and 3 only package 2 starts unmarked.
        p.selecionado = needed.contains(p.id);
        pacotes << p;
    }
    layouts.clear();
    for (int r = 0; r < Q_Layout.recordCount(); ++r)
        layouts << Layout{Q_Layout.value(r, 0).toLongLong(), Q_Layout.value(r, 1).toString()};
}

// Like the two methods after it, this changes the marks of packages, not of files; the file list
// follows at the next B_ArquivosClick.
void PrinterGraphicsUpload::selecionarTodos()
{
    for (Pacote &p : pacotes)
        p.selecionado = true;
}

void PrinterGraphicsUpload::desmarcarTodos()
{
    for (Pacote &p : pacotes)
        p.selecionado = false;
}

void PrinterGraphicsUpload::inverterSelecao()
{
    for (Pacote &p : pacotes)
        p.selecionado = !p.selecionado;
}

// Builds the file list for the marked packages. True means that a port is set and there is at
// least one file to offer.
bool PrinterGraphicsUpload::B_ArquivosClick(const QString &settingsFolder)
{
    // The file list is the one being sent.
    if (m_enviando) {
        prompt().warning(tr("Aguarde o fim do envio dos arquivos GRF."));
        return false;
    }
    LimpaClausulaIn(m_db, ChavePacotes);
    // Emptied before the checks, so a refused click leaves no files of an earlier choice that
    // B_EnviarClick could send.
    arquivos.clear();
    // Read again on each click and then kept: the whole run and its log entries use this port,
    // even if the setting changes meanwhile.
    sPorta = PrinterPortSettings(settingsFolder).portaImpressao();
    if (sPorta.isEmpty()) {
        prompt().error(tr("A porta de impressão não foi selecionada!"));
        return false;
    }
    QList<qlonglong> marcados;
    for (const Pacote &p : pacotes)
        if (p.selecionado)
            marcados << p.id;
    InsereClausulaIn(m_db, ChavePacotes, marcados);
    db::SqlQuery Q_GrfItem(m_db);
    Q_GrfItem.setSql(QStringList{
        QStringLiteral(
            "SELECT 1 SELECIONADO, G.ID_ARQUIVOS_GRF, G.NOME_ARQUIVO, P.DESCRICAO DESCRICAO_PACOTE"),
        QStringLiteral("  FROM ZELTA_PCP.ARQUIVOS_GRF G"),
        QStringLiteral("  JOIN ZELTA_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF"),
        QStringLiteral(
            " WHERE P.ID_PACOTE_GRF IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)"),
        QStringLiteral(" ORDER BY P.ID_PACOTE_GRF, G.ID_ARQUIVOS_GRF")});
    Q_GrfItem.bind(QStringLiteral("CHAVE"), ChavePacotes);
    Q_GrfItem.open();
    for (int r = 0; r < Q_GrfItem.recordCount(); ++r) {
        Arquivo a;
        a.id = Q_GrfItem.value(r, Q_GrfItem.fieldIndex(QStringLiteral("ID_ARQUIVOS_GRF"))).toLongLong();
        a.nome = Q_GrfItem.value(r, Q_GrfItem.fieldIndex(QStringLiteral("NOME_ARQUIVO"))).toString();
        a.pacote = Q_GrfItem.value(r, Q_GrfItem.fieldIndex(QStringLiteral("DESCRICAO_PACOTE"))).toString();
        arquivos << a;
    }
    // Covers both no package marked and marked packages that contain no files.
    if (arquivos.isEmpty()) {
        prompt().warning(tr("É Necessário selecionar ao menos um pacote com arquivo!"));
        return false;
    }
    return true;
}

// True means the run was accepted, not that it succeeded; the outcome comes with envioConcluido.
// That signal can come before this method returns, when each marked file fails before a job is
// started.
bool PrinterGraphicsUpload::B_EnviarClick()
{
    if (m_enviando)
        return false;
    Memo1.clear();
    bool algum = false;
    for (const Arquivo &a : arquivos)
        algum = algum || a.selecionado;
    if (!algum) {
        prompt().warning(tr("É Necessário selecionar ao menos um arquivo!"));
        return false;
    }
    // registraEnvio works through the same database object, so its record would otherwise become
    // part of the open transaction and be lost if that were rolled back.
    if (m_db.inTransaction()) {
        prompt().error(
            tr("Os arquivos GRF não podem ser enviados com uma gravação em andamento. Conclua-a e tente "
               "novamente."));
        return false;
    }
    // Set before enviaProximo, which may run through to termina in this same call and clear it
    // again.
    m_enviando = true;
    m_interrompido = false;
    m_proximo = 0;
    m_falhas = 0;
    enviaProximo();
    return true;
}

// Does not stop the file being sent: its result is still handled and recorded, and the run ends
// when enviaProximo is next entered.
void PrinterGraphicsUpload::interromper()
{
    if (m_enviando)
        m_interrompido = true;
}

// Starts the next marked file on its own thread; files that fail before
// anything is sent get their line at once.
void PrinterGraphicsUpload::enviaProximo()
{
    while (!m_interrompido && m_proximo < arquivos.size()) {
        // Advanced before anything can fail, so a file that throws is passed over in this run
        // rather than tried again.
        const int indice = m_proximo++;
        const Arquivo &a = arquivos.at(indice);
        if (!a.selecionado)
            continue;
        try {
            if (sPorta.compare(QLatin1String("GENERIC"), Qt::CaseInsensitive) == 0) {
                const QString invalida = tr("Porta inválida! (%1)").arg(sPorta);
                prompt().error(invalida);
                // Caught below like a database error, so the file gets its failure line and the
                // loop goes on to the next.
                throw db::DbError(invalida);
            }
            db::SqlQuery Q_ArqGRF(m_db);
            Q_ArqGRF.setSql(QStringList{QStringLiteral("SELECT ARQUIVO"),
                                        QStringLiteral("  FROM ZELTA_PCP.ARQUIVOS_GRF"),
                                        QStringLiteral(" WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF")});
            Q_ArqGRF.bind(QStringLiteral("ID_ARQUIVOS_GRF"), a.id);
            Q_ArqGRF.open();
            if (Q_ArqGRF.isEmpty())
                throw db::DbError(tr("Arquivo GRF %1 não localizado").arg(a.id));
            // Sent as stored, without a line end.
            PrintJob *job = PrintJob::start(
                sPorta, Q_ArqGRF.value(QStringLiteral("ARQUIVO")).toString().toUtf8(), m_options, this);
            // Connecting after the start loses nothing: the job emits finished() on this thread
            // from a queued delivery, which cannot happen before control returns to the event
            // loop.
            connect(job, &PrintJob::finished, this,
                    [this, indice](const PrintResult &resultado) { arquivoEnviado(indice, resultado); });
            // The run stays open here; arquivoEnviado resumes it when the job reports.
            return;
        } catch (const db::DbError &e) {
            falha(indice, e.message());
        }
    }
    termina();
}

void PrinterGraphicsUpload::arquivoEnviado(int indice, const PrintResult &resultado)
{
    // An unconfirmed result also has ok false, so it counts as a failure and is not recorded as
    // printed.
    if (!resultado.ok) {
        falha(indice, resultado.error);
    } else if (m_db.inTransaction()) {
        // The row is committed on its own, never inside the station's open
        // work: it waits for that work to end.
        QTimer::singleShot(500, this, [this, indice, resultado] { arquivoEnviado(indice, resultado); });
        // Returns without enviaProximo, so the run pauses with m_enviando still set. The retry
        // carries the same result and does not send the file again.
        return;
    } else {
        Arquivo &a = arquivos[indice];
        const QString linha = tr("SUCESSO: Arquivo %1 OK!").arg(a.nome);
        Memo1 << linha;
        // Unmarked once sent, so pressing send again after a partly failed run covers only what is
        // still marked.
        a.selecionado = false;
        a.status = tr("Enviado com sucesso!");
        Q_EMIT linhaAdicionada(linha);
        try {
            // Recorded before arquivoAtualizado is emitted. If recording throws, falha emits that
            // signal instead, so it comes once either way, and the file counts as failed though it
            // stays unmarked.
            registraEnvio(a);
            Q_EMIT arquivoAtualizado(indice);
        } catch (const db::DbError &e) {
            falha(indice, e.message());
        }
    }
    enviaProximo();
}

// Adds the failure to the log and the count but leaves the file's mark alone. simplified() folds
// line breaks into spaces, so a two-line printer error still takes one line in Memo1.
void PrinterGraphicsUpload::falha(int indice, const QString &motivo)
{
    Arquivo &a = arquivos[indice];
    const QString linha = tr("FALHA: %1. Arquivo %2").arg(motivo.simplified(), a.nome);
    Memo1 << linha;
    a.status = tr("Falhou");
    ++m_falhas;
    Q_EMIT linhaAdicionada(linha);
    Q_EMIT arquivoAtualizado(indice);
}

void PrinterGraphicsUpload::termina()
{
    // Cleared before the prompt and the signal, so a receiver of envioConcluido can start another
    // run at once.
    m_enviando = false;
    Resultado resultado = Resultado::Concluido;
    // An interruption outranks failures: the result is Interrompido even when some files failed,
    // and no closing message is shown.
    if (m_interrompido) {
        resultado = Resultado::Interrompido;
    } else if (m_falhas > 0) {
        prompt().warning(tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
        resultado = Resultado::ComFalhas;
    } else {
        prompt().information(tr("Procedimento de Envio concluído!"));
    }
    Q_EMIT envioConcluido(resultado);
}

// The record is made by the database function that the SELECT calls, so open() is what does the
// work and its result is not read. A DbError is left to arquivoEnviado, which turns it into a
// failure line.
void PrinterGraphicsUpload::registraEnvio(const Arquivo &arquivo)
{
    db::SqlQuery log(m_db);
    log.setSql(QStringList{
        QStringLiteral("SELECT pkg_arquivos_grf.registra_impressao(:ID_ARQUIVOS_GRF,"),
        QStringLiteral("           CAST(:ESTACAO_TRABALHO AS varchar), CAST(:PORTA_IMPRESSAO AS varchar))")});
    log.bind(QStringLiteral("ID_ARQUIVOS_GRF"), arquivo.id);
    log.bind(QStringLiteral("ESTACAO_TRABALHO"), NomeEstacao());
    log.bind(QStringLiteral("PORTA_IMPRESSAO"), sPorta);
    log.open();
}

// The layout ids stay stored from defineLayouts until here, so FormShow can be run again in
// between.
void PrinterGraphicsUpload::B_SairClick()
{
    LimpaClausulaIn(m_db, ChaveLayouts);
}
