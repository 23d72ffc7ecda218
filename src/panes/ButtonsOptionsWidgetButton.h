#pragma once

#include <QPushButton>
#include <QVariant>

// A full-width button of a ButtonsOptionsWidget carrying the caller's data for its action.
class ButtonsOptionsWidgetButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ButtonsOptionsWidgetButton(QWidget *parent = nullptr);

    QVariant userData() const { return m_userData; }
    void setUserData(const QVariant &userData) { m_userData = userData; }

private:
    QVariant m_userData;
};
