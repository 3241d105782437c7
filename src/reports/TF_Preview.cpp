/*
 * Shows an already laid out report in a maximised window with page navigation, zoom and printing.
 * The preview widget asks for its pages through paintRequested, and paint() answers by drawing the
 * stored layout, so nothing is queried or laid out again. Navigation and zoom act on the widget,
 * and pageChanged() copies its state back to the page box and status line. The first painting
 * waits for the first show event.
 */
#include "TF_Preview.h"

#include <QComboBox>
#include <QEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TF_Preview::TF_Preview(const reports::BandReport &report, const reports::BandReport::Layout &layout,
                       QWidget *parent)
    : QDialog(parent), m_report(report), m_layout(layout), m_printer(new QPrinter(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("TF_Preview"));
    setWindowTitle(tr("Visualização"));
    m_printer->setFullPage(true);
    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &name, const QString &caption, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(hint);
        b->setMinimumSize(87, 50);
        bar->addWidget(b);
        return b;
    };
    B_Sair = button(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    B_Imprime = button(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    QToolButton *first = button(QStringLiteral("SpeedButton3"), QStringLiteral("|<"), tr("Primeira página"));
    QToolButton *prior = button(QStringLiteral("SpeedButton4"), QStringLiteral("<"), tr("Página anterior"));
    QToolButton *next = button(QStringLiteral("SpeedButton5"), QStringLiteral(">"), tr("Próxima página"));
    QToolButton *last = button(QStringLiteral("SpeedButton6"), QStringLiteral(">|"), tr("Última página"));
    NumEdit1 = new QSpinBox(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    // The lower bound of 1 keeps the range valid for a layout with no pages.
    NumEdit1->setRange(1, std::max(1, m_layout.pageCount));
    bar->addWidget(new QLabel(tr("Paginação"), this));
    bar->addWidget(NumEdit1);
    AdrockComboBox1 = new QComboBox(this);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"),
                               QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
                               QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")});
    bar->addWidget(new QLabel(tr("Zoom"), this));
    bar->addWidget(AdrockComboBox1);
    bar->addStretch();

    // The widget uses m_printer without owning it; the print dialog later changes the same object.
    ppViewer1 = new QPrintPreviewWidget(m_printer, this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(bar);
    layoutBox->addWidget(ppViewer1, 1);
    layoutBox->addWidget(L_Status);

    connect(ppViewer1, &QPrintPreviewWidget::paintRequested, this, &TF_Preview::paint);
    connect(ppViewer1, &QPrintPreviewWidget::previewChanged, this, &TF_Preview::pageChanged);
    // Queued, so it runs from the event loop after the widget has finished its own update and
    // scrolling, which would otherwise override it.
    connect(ppViewer1, &QPrintPreviewWidget::previewChanged, this, &TF_Preview::primeiraPaginaDoTopo,
            Qt::QueuedConnection);
    ppViewer1->installEventFilter(this);
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::reject);
    connect(B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
    connect(first, &QToolButton::clicked, this, [this] {
        ppViewer1->setCurrentPage(1);
        pageChanged();
    });
    connect(prior, &QToolButton::clicked, this, [this] {
        // On page 1 this asks for max(1, 0), so the preview stays on page 1; the next button is
        // capped at the last page in the same way.
        ppViewer1->setCurrentPage(std::max(1, ppViewer1->currentPage() - 1));
        pageChanged();
    });
    connect(next, &QToolButton::clicked, this, [this] {
        ppViewer1->setCurrentPage(std::min(ppViewer1->pageCount(), ppViewer1->currentPage() + 1));
        pageChanged();
    });
    connect(last, &QToolButton::clicked, this, [this] {
        ppViewer1->setCurrentPage(ppViewer1->pageCount());
        pageChanged();
    });
    // editingFinished fires on Enter or loss of focus, so typing 12 does not jump to page 1 first.
    // It also ignores setValue() from pageChanged(), which avoids a loop between the two.
    connect(NumEdit1, &QSpinBox::editingFinished, this,
            [this] { ppViewer1->setCurrentPage(NumEdit1->value()); });
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this, &TF_Preview::AdrockComboBox1Change);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this, [this] { B_ImprimeClick(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this, [this] { NumEdit1->setFocus(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this, [this] { AdrockComboBox1->setFocus(); });
}

// The preview goes first because it still refers to the printer. Left to QObject's cleanup of
// children, it would be destroyed after m_printer.
TF_Preview::~TF_Preview()
{
    delete ppViewer1;
    delete m_printer;
}

// showMaximized() triggers showEvent() and with it the first painting; exec() then blocks until
// the window closes.
void TF_Preview::Execute()
{
    showMaximized();
    exec();
}

void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!Executed) {
        // The pages are laid out already; painting them happens here, once.
        Executed = true;
        AdrockComboBox1->setCurrentIndex(0);
        // Called directly because index 0 is already current after addItems(), so
        // setCurrentIndex(0) emits no signal and the zoom mode would not be set.
        AdrockComboBox1Change(0);
        ppViewer1->updatePreview();
    }
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    // The preview refits the page after its own handling of the resize.
    if (watched == ppViewer1 && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &TF_Preview::primeiraPaginaDoTopo);
    // The resize event is passed on, not consumed; the scroll set up above runs later, from the
    // event loop.
    return QDialog::eventFilter(watched, event);
}

// A resized preview keeps the centre of what it showed, and the window
// manager maximises the window only after it shows: on the first page the
// report is read from its header, so show the page from its top.
void TF_Preview::primeiraPaginaDoTopo()
{
    // Other pages keep their scroll position, so a resize does not move a reader away from the
    // middle of the report.
    if (ppViewer1->currentPage() != 1)
        return;
    // The scroll bar is reached through the view inside the preview widget; if no such child is
    // found, nothing happens.
    if (auto *view = ppViewer1->findChild<QGraphicsView *>())
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

void TF_Preview::paint(QPrinter *printer)
{
    m_report.paint(*printer, m_layout);
}

void TF_Preview::pageChanged()
{
    NumEdit1->setValue(ppViewer1->currentPage());
    L_Status->setText(tr("Página %1 de %2").arg(ppViewer1->currentPage()).arg(ppViewer1->pageCount()));
}

void TF_Preview::AdrockComboBox1Change(int index)
{
    // Runs parallel to the combo box items, so a new item needs an entry here and a new upper
    // limit below. The first two are fit modes and their zeros are never used. Item 8 is 150,
    // giving a factor of 1.5; index -1, for no selection, leaves the zoom as it is.
    static const int percent[] = {0, 0, 100, 10, 25, 50, 75, 100, 150};
    if (index == 0) {
        ppViewer1->setZoomMode(QPrintPreviewWidget::FitToWidth);
    } else if (index == 1) {
        ppViewer1->setZoomMode(QPrintPreviewWidget::FitInView);
    } else if (index > 1 && index < 9) {
        ppViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
        ppViewer1->setZoomFactor(percent[index] / 100.0);
    }
    // Moves the focus off the combo box, so further keys go to the page number and do not change
    // the zoom.
    NumEdit1->setFocus();
}

void TF_Preview::B_ImprimeClick()
{
    // Disabled while the dialog is open and enabled again whether it is accepted or cancelled.
    B_Imprime->setEnabled(false);
    QPrintDialog dialog(m_printer, this);
    dialog.setMinMax(1, std::max(1, m_layout.pageCount));
    // The dialog wrote the operator's choices into m_printer, the printer the preview prints to,
    // so print() needs no arguments.
    if (dialog.exec() == QDialog::Accepted)
        ppViewer1->print();
    B_Imprime->setEnabled(true);
}
