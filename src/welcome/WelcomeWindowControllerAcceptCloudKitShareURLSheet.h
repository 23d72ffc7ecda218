#pragma once

#include "panes/BaseSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

// The sheet on the welcome window in which the user pastes the link of a family tree someone
// shares through the cloud service, and accepts it. Accept is enabled only for a link the
// service calls valid; while the acceptance runs nothing can be edited or cancelled. A
// failure goes to the coordinator's error handling and leaves the link for another try.
class WelcomeWindowControllerAcceptCloudKitShareURLSheet : public BaseSheet
{
    Q_OBJECT
public:
    explicit WelcomeWindowControllerAcceptCloudKitShareURLSheet(QObject *parent = nullptr);

    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(480, 240); }

    QLineEdit *urlTextField() const { return m_urlTextField; }
    QPushButton *acceptInvitationButton() const { return m_acceptInvitationButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QProgressBar *progressIndicator() const { return m_progressIndicator; }
    QLabel *logoImageView() const { return m_logoImageView; }
    bool isCurrentlyAcceptingShare() const { return m_isCurrentlyAcceptingShare; }

    void acceptInvitation();
    void updateUI();
    // Escape and Cancel do nothing while the acceptance runs.
    void close(QObject *sender = nullptr) override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetWillAppear() override;

private:
    void linkChanged();

    QPointer<QLineEdit> m_urlTextField;
    QPointer<QPushButton> m_acceptInvitationButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QProgressBar> m_progressIndicator;
    QPointer<QLabel> m_logoImageView;
    bool m_isCurrentlyAcceptingShare = false;
    bool m_linkIsValid = false;
    // Answers of earlier validations are ignored once the text has changed again.
    quint64 m_validationGeneration = 0;
};
