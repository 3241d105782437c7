#pragma once

#include "PrinterPort.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Database;
}

// The printer graphics a station's label layouts need: the packages of GRF
// files (those the layouts use preselected), the files of the chosen
// packages, and sending them to the printer port with a log line per file
// and a log row on the server per file sent.
//
// The package list and the file list are local data: checks and statuses
// are never saved. Nothing is sent while the connection holds a
// transaction open, since each file sent is logged (and committed) at once.
//
// Each file goes out on a thread of its own (PrintJob), one after the
// other, so a dead printer costs its time-outs but never freezes the
// window; each outcome comes back to this object's thread, which writes the
// log line and the server row before the next file starts.
class PrinterGraphicsUpload : public QObject
{
    Q_OBJECT

public:
    struct Pacote
    {
        bool selecionado = false;
        qint64 id = 0;
        QString descricao;
    };
    struct Layout
    {
        qint64 id = 0;
        QString descricao;
    };
    struct Arquivo
    {
        bool selecionado = true;
        qint64 id = 0;
        QString nome;
        QString pacote;
        QString status;
    };
    enum class Resultado
    {
        Concluido,    // every marked file sent
        ComFalhas,    // at least one failed
        Interrompido, // stopped after the file being sent
    };
    Q_ENUM(Resultado)

    // IN-list keys: the station's layouts, the packages chosen for sending.
    static constexpr qint64 ChaveLayouts = 99;
    static constexpr qint64 ChavePacotes = 1;

    explicit PrinterGraphicsUpload(db::Database &database, const PrinterPort::Options &options = {},
                                   QObject *parent = nullptr);

    // Fills IN-list key 99 with the station's layouts.
    void defineLayouts(const QList<qlonglong> &layouts);
    // Reads the packages and the layouts of key 99, and marks every package
    // those layouts need.
    void FormShow();

    QVector<Pacote> pacotes;
    QVector<Layout> layouts;
    bool arquivosHabilitado() const { return !pacotes.isEmpty(); }

    void selecionarTodos();
    void desmarcarTodos();
    void inverterSelecao();

    // "&Arquivos": the files of the marked packages, for the port stored in
    // PORT.INI of the folder (empty: the working folder). False, with the
    // operator told why, when there is no port or no file.
    bool B_ArquivosClick(const QString &settingsFolder = QString());
    QString sPorta;
    QVector<Arquivo> arquivos;

    // "&Enviar": starts sending every marked file to sPorta, in order;
    // envioConcluido() tells the end. False, with the operator told why,
    // when nothing can be sent.
    bool B_EnviarClick();
    QStringList Memo1;
    bool enviando() const { return m_enviando; }
    // Sends no further file: the one on its way still gets its log line
    // and row, then envioConcluido(Interrompido).
    void interromper();

    // "&Sair".
    void B_SairClick();

Q_SIGNALS:
    void linhaAdicionada(const QString &linha);
    void arquivoAtualizado(int indice);
    void envioConcluido(PrinterGraphicsUpload::Resultado resultado);

private:
    void enviaProximo();
    void arquivoEnviado(int indice, const PrintResult &resultado);
    void falha(int indice, const QString &motivo);
    void termina();
    void registraEnvio(const Arquivo &arquivo);

    db::Database &m_db;
    PrinterPort::Options m_options;
    bool m_enviando = false;
    bool m_interrompido = false;
    int m_proximo = 0;
    int m_falhas = 0;
};
