#pragma once

#include "core/database/Question.h"
#include "platform/widgets/AlertPresenter.h"

#include <QList>

// The alert a question is shown in: it keeps the question it was made from and the answer of
// each of its buttons (1 for OK, 0 for Cancel, 10, 11, ... for the other buttons).
class QuestionPresentationHelperAlert : public AlertPresenter
{
public:
    explicit QuestionPresentationHelperAlert(const Question &question);

    const Question &question() const { return m_question; }

    // Adds a button that answers the tag.
    void addButtonWithTitleAndTag(const QString &title, int tag);
    // The answer of an alert response; 0 (cancelled) for a response without a button.
    int tagForResponse(int response) const;
    QList<int> tags() const { return m_tags; }
    // The button that answers the tag, or null.
    QAbstractButton *buttonForTag(int tag);

private:
    Question m_question;
    QList<int> m_tags;
};
