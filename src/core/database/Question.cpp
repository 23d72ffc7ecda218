/*
 * Keeps the identifiers of suppressed questions as one string list in the user defaults, shared by
 * all questions, and checks an answer number against the buttons that have titles.
 */
#include "Question.h"

#include "platform/UserDefaults.h"

Question::Question(const QString &message, const QString &informative)
    : m_message(message)
    , m_informative(informative)
{
}

bool Question::shouldNotBeAskedAgain() const
{
    // Without an identifier there is nothing to look up, so the question is always asked.
    if (m_identifier.isEmpty())
        return false;
    return UserDefaults::standardUserDefaults()
        .stringArrayForKey(DoNotAskAgainDefaultsKey)
        .contains(m_identifier);
}

void Question::setQuestionAsDoNotAskAgain() const
{
    if (m_identifier.isEmpty())
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QStringList identifiers = defaults.stringArrayForKey(DoNotAskAgainDefaultsKey);
    // Keeps the list free of duplicates and saves a write.
    if (identifiers.contains(m_identifier))
        return;
    identifiers.append(m_identifier);
    defaults.setObject(DoNotAskAgainDefaultsKey, identifiers);
}

void Question::resetAllDoNotAskAgainQuestions()
{
    UserDefaults::standardUserDefaults().removeObjectForKey(DoNotAskAgainDefaultsKey);
}

bool Question::isValidAnswer(int answer) const
{
    if (answer == OKAnswer)
        return !m_okButtonTitle.isEmpty();
    if (answer == CancelAnswer)
        return !m_cancelButtonTitle.isEmpty();
    // With two other buttons 10 and 11 are valid and 12 is not; 2 to 9 never are.
    return answer >= FirstOtherButtonAnswer
           && answer < FirstOtherButtonAnswer + m_otherButtonsTitles.size();
}
