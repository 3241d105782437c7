#pragma once

#include "ProductionStopControl.h"
#include "forms/TF_Single_Form5.h"

#include <functional>

class QLabel;
class QTimer;
class QToolButton;
class StopTileGrid;

// "Controle Parada Produção": the station's open stop, borderless over the
// whole screen, with its running chronometer; it closes ("&Voltar", Esc)
// only once a stop category and one of its reasons were touched. The list
// window creates it and starts stop control through it. A thin window over
// ProductionStopControl.
class TF_ControleParadaProducao : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_ControleParadaProducao(db::Database &database, QWidget *parent = nullptr);
    ~TF_ControleParadaProducao() override;

    ProductionStopControl &controle() { return m_control; }

    // The operations of stop control (see ProductionStopControl).
    void gerenciarParada(TPrograma programa, qint64 linhaProducaoDefault);
    void ativaParadaProducao();
    void atualizaLinhaProducao(qint64 novaLinha);
    void setIdTabelaPCP(qint64 idTabelaPCP);

    // Ends this station's host program after a confirmed "&Logoff", once the
    // window is closed: by default the module's windows close and the
    // application's event loops return. Only this process ends.
    std::function<void()> encerraAplicacao;

    QWidget *pnlFerramentas;
    QToolButton *B_Logoff; // B_Sair is "&Voltar"
    QLabel *lblTitulo;
    QLabel *lblDataHoraInicio;
    QLabel *lblCronometro;
    QLabel *lblOperador;
    QLabel *lblEstacaoTrabalho;
    QLabel *lblLinhaProducao;
    StopTileGrid *DBCtrlGrid1; // categories
    StopTileGrid *DBCtrlGrid2; // reasons of the current category
    QTimer *cronoTimer;

public Q_SLOTS:
    void cronoTimerTimer();
    void B_LogoffClick();
    // Esc and any other rejection ask FormCloseQuery first.
    void reject() override;

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void mostraParada();
    void FormShow();
    void renderCategorias();
    void renderMotivos();
    void lblDescricaoCategoriaParadaClick(qint64 id);
    void lblDescricaoMotivoClick(qint64 id);

    ProductionStopControl m_control;
    bool m_fechando = false;
    QLabel *m_lblParadoDesde;
    QLabel *m_lblOperador;
    QLabel *m_lblEstacaoTrabalho;
    QLabel *m_lblLinhaProducao;
};
