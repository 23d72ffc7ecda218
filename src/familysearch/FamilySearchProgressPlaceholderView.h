#pragma once

#include <QPointer>
#include <QWidget>

#include "controls/ControlsSpinner.h"
#include <QLabel>

// What a FamilySearch view shows while its handler is busy: a spinner above a centred message.
class FamilySearchProgressPlaceholderView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchProgressPlaceholderView(QWidget *parent = nullptr);
    ~FamilySearchProgressPlaceholderView() override;
    void teardown();

    void setMessage(const QString &message);
    QString message() const;
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();

    QPointer<QLabel> m_messageLabel;
    QPointer<ControlsSpinner> m_progressIndicator;
};
