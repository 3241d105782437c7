#pragma once

#include "PrinterPort.h"

#include <QList>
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
class PrinterGraphicsUpload
{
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
        Concluido,   // every marked file sent
        ComFalhas,   // at least one failed
        NadaEnviado, // refused before sending (message given)
    };

    // IN-list keys: the station's layouts, the packages chosen for sending.
    static constexpr qint64 ChaveLayouts = 99;
    static constexpr qint64 ChavePacotes = 1;

    explicit PrinterGraphicsUpload(db::Database &database, const PrinterPort::Options &options = {});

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

    // "&Enviar": sends every marked file to sPorta, in order.
    Resultado B_EnviarClick();
    QStringList Memo1;

    // "&Sair".
    void B_SairClick();

private:
    void registraEnvio(const Arquivo &arquivo);

    db::Database &m_db;
    PrinterPort::Options m_options;
};
