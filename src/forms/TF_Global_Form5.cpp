#include "TF_Global_Form5.h"

#include "FormUtils.h"
#include "ToolBarBand.h"

#include <QEvent>

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(tr("<Inserir um Título>"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    Panel_ToolBar = new ToolBarBand(QSize(70, 26), this);
    m_client = Panel_ToolBar->placeAtTopOf(this);
}

void TF_Global_Form5::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_Global_Form5::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        if (!m_sizeable)
            setFixedSize(size());
        FormUtils::centerOnScreen(this);
    }
    QDialog::showEvent(event);
}
