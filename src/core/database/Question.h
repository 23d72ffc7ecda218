#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A question the core asks the user through its delegate: message, informative text, icon,
// button titles. The presenter answers 1 for the OK button, 0 for the Cancel button and 10, 11,
// ... for the other buttons in their order. A question with an identifier may be suppressed by
// the user ("do not ask again"); the core keeps the suppressed identifiers in the user defaults,
// and a suppressed question counts as answered with OK.
class Question
{
public:
    enum Answer { CancelAnswer = 0, OKAnswer = 1, FirstOtherButtonAnswer = 10 };
    static inline const QString DoNotAskAgainDefaultsKey =
        QStringLiteral("Question_DoNotAskAgainIdentifiers");

    Question() = default;
    explicit Question(const QString &message, const QString &informative = QString());

    const QString &message() const { return m_message; }
    void setMessage(const QString &text) { m_message = text; }
    const QString &informative() const { return m_informative; }
    void setInformative(const QString &text) { m_informative = text; }
    // A name of the image catalog (ImageCatalog), or empty for the program's icon.
    const QString &iconName() const { return m_iconName; }
    void setIconName(const QString &name) { m_iconName = name; }
    const QString &okButtonTitle() const { return m_okButtonTitle; }
    void setOkButtonTitle(const QString &title) { m_okButtonTitle = title; }
    const QString &cancelButtonTitle() const { return m_cancelButtonTitle; }
    void setCancelButtonTitle(const QString &title) { m_cancelButtonTitle = title; }
    const QStringList &otherButtonsTitles() const { return m_otherButtonsTitles; }
    void setOtherButtonsTitles(const QStringList &titles) { m_otherButtonsTitles = titles; }

    const QString &questionIdentifierToTrackDoNotAskAgain() const { return m_identifier; }
    void setQuestionIdentifierToTrackDoNotAskAgain(const QString &identifier)
    {
        m_identifier = identifier;
    }
    // True when the question has an identifier that the user suppressed earlier.
    bool shouldNotBeAskedAgain() const;
    // Records the suppression (only for a question with an identifier).
    void setQuestionAsDoNotAskAgain() const;
    static void resetAllDoNotAskAgainQuestions();

    // True when the question has a button for the answer.
    bool isValidAnswer(int answer) const;

private:
    QString m_message;
    QString m_informative;
    QString m_iconName;
    QString m_okButtonTitle;
    QString m_cancelButtonTitle;
    QStringList m_otherButtonsTitles;
    QString m_identifier;
};

// How the core's controllers hand a question to whoever shows it (the program's alert sheets).
// The completion receives the answer (see Question) and must be called exactly once.
using QuestionHandler = std::function<void(const Question &question,
                                           std::function<void(int answer)> completion)>;

// The program implements this to show questions; the core only calls it.
class QuestionPresenter
{
public:
    virtual ~QuestionPresenter() = default;
    virtual void present(const Question &question, std::function<void(int answer)> completion) = 0;
};
