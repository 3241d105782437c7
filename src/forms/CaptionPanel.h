#pragma once

#include <QFrame>

class QBoxLayout;
class QLabel;

// A lowered panel that shows a caption in its middle and may hold controls
// below it (the plant's panel with a caption). text()/setText() are the
// caption; its font is the panel's font.
class CaptionPanel : public QFrame
{
    Q_OBJECT

public:
    explicit CaptionPanel(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QLabel *captionLabel() const { return m_caption; }
    // Controls placed below the caption.
    QBoxLayout *bottomRow() const { return m_bottom; }

private:
    QLabel *m_caption;
    QBoxLayout *m_bottom;
};
