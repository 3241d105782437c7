/*
 * Builds a sunken frame with a centred, word-wrapped caption above an initially empty row for
 * controls.
 */
#include "CaptionPanel.h"

#include "MessageText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CaptionPanel::CaptionPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(4);
    setAutoFillBackground(true);

    m_caption = new QLabel(this);
    // Plain text keeps markup characters in a caption visible instead of rendering them as rich
    // text.
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true);

    m_bottom = new QHBoxLayout;

    auto *layout = new QVBoxLayout(this);
    // The stretch factor gives spare height to the caption.
    layout->addWidget(m_caption, 1);
    layout->addLayout(m_bottom);
}

QString CaptionPanel::text() const
{
    return m_caption->text();
}

void CaptionPanel::setText(const QString &text)
{
    m_caption->setText(MessageText::forDisplay(text));
}
