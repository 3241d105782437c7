#pragma once

#include "BandReport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;
class QToolButton;

// "Visualização": a report's pages on screen, with page buttons, the page
// number, zoom and printing. The pages are painted when the window shows.
class TF_Preview : public QDialog
{
    Q_OBJECT

public:
    TF_Preview(const reports::BandReport &report, const reports::BandReport::Layout &layout,
               QWidget *parent = nullptr);
    ~TF_Preview() override;

    // Shows the report modally.
    void Execute();

    QPrintPreviewWidget *ppViewer1;
    QLabel *L_Status;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QSpinBox *NumEdit1;
    QComboBox *AdrockComboBox1;
    bool Executed = false;

public Q_SLOTS:
    void B_ImprimeClick();
    void AdrockComboBox1Change(int index);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paint(QPrinter *printer);
    void pageChanged();
    void primeiraPaginaDoTopo();

    reports::BandReport m_report;
    reports::BandReport::Layout m_layout;
    QPrinter *m_printer;
};
