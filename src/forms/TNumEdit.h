#pragma once

#include <QLineEdit>

// The edit for numbers (piece number, weight, tares, quantities, page
// numbers). While focused it holds the number in fixed notation with
// Decimals decimals and keeps it valid as the operator types (see
// NumEditRules); unfocused it paints the number formatted, with thousands
// separators when ShowSeparator is set. With a range (MinValue and MaxValue
// not both 0) it keeps the focus while the value lies outside it. The
// separators are the station's display ones (Formats).
class TNumEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    double MinValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    double Value() const;
    void setValue(double value);

    // The text painted while the control does not have the focus.
    QString paintedText() const;

Q_SIGNALS:
    // OnOutOfRange: the focus tried to leave with the value out of range.
    // Without a receiver the control beeps instead.
    void outOfRange();
    // The control sounded the system beep (a refused key, a refused exit).
    void beeped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void beep();
    bool outsideRange() const;

    int m_decimals = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_showSeparator = true;
    bool m_selectAfterClick = false;
};
