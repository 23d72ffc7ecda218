#pragma once

#include <QComboBox>

class NotifyingNSComboBox;

// Every request is optional.
class NotifyingNSComboBoxDelegate
{
public:
    virtual ~NotifyingNSComboBoxDelegate() = default;
    virtual void comboBoxDidBecomeFirstResponder(NotifyingNSComboBox *box) { (void)box; }
    virtual void comboBoxDidChangeSelection(NotifyingNSComboBox *box) { (void)box; }
    virtual void comboBoxControlTextDidChange(NotifyingNSComboBox *box) { (void)box; }
};

// A combo box that reports focus, selection and text changes of its text to a delegate of its
// own, and does not open an empty list.
class NotifyingNSComboBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int ArrowWidth = 24;

    explicit NotifyingNSComboBox(QWidget *parent = nullptr);
    NotifyingNSComboBoxDelegate *notifyDelegate() const { return m_delegate; }
    void setNotifyDelegate(NotifyingNSComboBoxDelegate *delegate) { m_delegate = delegate; }
    void setEditable(bool editable);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void connectEditor();

    NotifyingNSComboBoxDelegate *m_delegate = nullptr;
};
