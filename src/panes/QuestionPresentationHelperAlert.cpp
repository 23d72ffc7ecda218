/*
 * Translates between an alert's response numbers and the answers of a question, through a tag list
 * that runs parallel to the buttons.
 */
#include "QuestionPresentationHelperAlert.h"

QuestionPresentationHelperAlert::QuestionPresentationHelperAlert(const Question &question)
    : m_question(question)
{
}

void QuestionPresentationHelperAlert::addButtonWithTitleAndTag(const QString &title, int tag)
{
    // Entry n of m_tags belongs to button n, so each button must be added here.
    addButtonWithTitle(title);
    m_tags.append(tag);
}

int QuestionPresentationHelperAlert::tagForResponse(int response) const
{
    // With tags 1, 0, 10 the response FirstButtonReturn + 2 gives index 2 and answer 10.
    const int index = response - FirstButtonReturn;
    return index >= 0 && index < m_tags.size() ? m_tags.at(index) : Question::CancelAnswer;
}

QAbstractButton *QuestionPresentationHelperAlert::buttonForTag(int tag)
{
    const int index = int(m_tags.indexOf(tag));
    return index >= 0 ? buttonForResponse(FirstButtonReturn + index) : nullptr;
}
