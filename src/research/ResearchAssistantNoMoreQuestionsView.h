#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class ResearchAssistantPane_Question;

// Shown instead of a question when none is open: it says so, and while the questions are
// limited to chosen persons it offers to ask about everyone again.
class ResearchAssistantNoMoreQuestionsView : public QWidget
{
    Q_OBJECT
public:
    ResearchAssistantNoMoreQuestionsView(const QRect &frame, ResearchAssistantPane_Question *owner,
                                         QWidget *parent = nullptr);

    QPushButton *useAllObjectsButton() const { return m_useAllObjectsButton; }
    QString message() const;
    void useAllObjectsButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isRestricted() const;
    void placeButton();

    QPointer<ResearchAssistantPane_Question> m_owner;
    QPushButton *m_useAllObjectsButton = nullptr;
};
