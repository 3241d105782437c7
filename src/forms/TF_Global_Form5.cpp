#include "TF_Global_Form5.h"

#include "FormUtils.h"
#include "ToolBarBand.h"

#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(tr("<Inserir um Título>"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    Panel_ToolBar = new ToolBarBand(QSize(70, 26), this);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(m_client, 1);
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
