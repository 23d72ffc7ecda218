#pragma once

#include "core/model/BaseObject.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class ManagedObjectContext;
class ResearchAssistant;
class ResearchAssistantBaseQuestion;

// Keys of a question's answer buttons and input controls, and of the control states the
// program hands back.
inline const QString ResearchAssistantQuestion_Buttons_Title =
    QStringLiteral("ResearchAssistantQuestion_Buttons_Title");
inline const QString ResearchAssistantQuestion_Buttons_Tag =
    QStringLiteral("ResearchAssistantQuestion_Buttons_Tag");
inline const QString ResearchAssistantQuestion_Buttons_KeyEquivalent =
    QStringLiteral("ResearchAssistantQuestion_Buttons_KeyEquivalent");
inline const QString ResearchAssistantQuestion_Controls_Type =
    QStringLiteral("ResearchAssistantQuestion_Controls_Type");
inline const QString ResearchAssistantQuestion_Controls_Type_TextField =
    QStringLiteral("ResearchAssistantQuestion_Controls_Type_TextField");
inline const QString ResearchAssistantQuestion_Controls_Type_DatePicker =
    QStringLiteral("ResearchAssistantQuestion_Controls_Type_DatePicker");
inline const QString ResearchAssistantQuestion_Controls_Type_GenderPopUp =
    QStringLiteral("ResearchAssistantQuestion_Controls_Type_GenderPopUp");
inline const QString ResearchAssistantQuestion_Controls_Type_PlaceTemplatePopUp =
    QStringLiteral("ResearchAssistantQuestion_Controls_Type_PlaceTemplatePopUp");
inline const QString ResearchAssistantQuestion_Controls_Type_PlaceSelection =
    QStringLiteral("ResearchAssistantQuestion_Controls_Type_PlaceSelection");
inline const QString ResearchAssistantQuestion_Controls_Type_SourceSelection =
    QStringLiteral("ResearchAssistantQuestion_Controls_Type_SourceSelection");
inline const QString ResearchAssistantQuestion_Controls_Description =
    QStringLiteral("ResearchAssistantQuestion_Controls_Description");
inline const QString ResearchAssistantQuestion_Controls_Tag =
    QStringLiteral("ResearchAssistantQuestion_Controls_Tag");
inline const QString ResearchAssistantQuestion_Controls_Value =
    QStringLiteral("ResearchAssistantQuestion_Controls_Value");
inline const QString ResearchAssistantQuestion_Controls_NeedsToRebuildControlsWhenSet =
    QStringLiteral("ResearchAssistantQuestion_Controls_NeedsToRebuildControlsWhenSet");

// One dictionary per control with a state: its tag and, when it has one, its value.
using ResearchAssistantControlStates = QList<QVariantMap>;
using ResearchAssistantQuestionPtr = std::shared_ptr<ResearchAssistantBaseQuestion>;

// A kind of question: which objects it asks about, how it names itself in the options, and the
// question it makes for one object. The kinds are fixed objects (ResearchAssistant::
// allQuestionClasses), known by their class names.
class ResearchAssistantQuestionClass
{
public:
    virtual ~ResearchAssistantQuestionClass() = default;

    virtual QString className() const = 0;
    // The kind's name in the options list.
    virtual QString questionName() const = 0;
    virtual QString iconName() const = 0;
    QImage iconAsTemplate() const;
    // "Person", "Family" or "Place".
    virtual QString entityName() const = 0;
    // Whether the object has the gap this kind asks about.
    virtual bool isOpenForObject(const BaseObject *object) const = 0;
    virtual ResearchAssistantQuestionPtr makeQuestion(ResearchAssistant *assistant,
                                                      BaseObject *object) const = 0;

    // Never asks this kind about the object again (stored in the object's tree).
    void markQuestionAsCompletedForObject(BaseObject *object, const QString &infoValue) const;
    // Asks this kind about the object again only after the later-timeout has passed.
    void markQuestionAsLaterForObject(BaseObject *object) const;
};

// One open question about one object: the text, the answer buttons, the input controls, and the
// checks and changes of an answer. The text and the controls are fixed when the question is
// made, so an answered question still reads as it was asked.
class ResearchAssistantBaseQuestion
    : public std::enable_shared_from_this<ResearchAssistantBaseQuestion>
{
public:
    // The answer buttons every question has.
    enum ButtonTag { SaveButtonTag = 1, LaterButtonTag = 2, NotKnownButtonTag = 3 };

    ResearchAssistantBaseQuestion(const ResearchAssistantQuestionClass *questionClass,
                                  ResearchAssistant *assistant, BaseObject *object);
    virtual ~ResearchAssistantBaseQuestion();

    const ResearchAssistantQuestionClass *questionClass() const { return m_class; }
    ResearchAssistant *researchAssistant() const { return m_assistant; }
    BaseObject *object() const { return m_object; }
    virtual BaseObject *objectToUseForMarkAsCompleted() const { return m_object; }
    // The person or family the tree context shows; none for other objects.
    virtual BaseObject *objectToUseForVisualization() const;

    QString question() const { return m_question; }
    QList<QVariantMap> buttons() const;
    const QList<QVariantMap> &controls() const { return m_controls; }

    // Whether the answer of that button with those control states can be applied; when not,
    // failureReason (optional) tells the user why.
    bool canQuestionBeAnsweredWithButtonTag(int tag, const ResearchAssistantControlStates &states,
                                            QString *failureReason) const;
    // Applies the answer (a saved answer is one undo step) and records the question as answered.
    // Does nothing when the answer cannot be applied.
    void questionHasBeenAsweredWithButtonTag(int tag, const ResearchAssistantControlStates &states);
    // Lets the question change its controls for the states (a pop-up that was changed).
    virtual void controlsWillBeRebuildWithControlStates(const ResearchAssistantControlStates &states)
    {
        (void)states;
    }

    // The value of the control with that tag, or invalid.
    static QVariant valueForTag(const ResearchAssistantControlStates &states, int tag);
    static QString textForTag(const ResearchAssistantControlStates &states, int tag);
    static QVariantMap control(const QString &type, int tag, const QString &description,
                               const QVariant &value = {}, bool rebuilds = false);

protected:
    virtual bool canSaveAnswer(const ResearchAssistantControlStates &states,
                               QString *failureReason) const = 0;
    // Called inside the undo group of the answer.
    virtual void saveAnswer(const ResearchAssistantControlStates &states) = 0;
    bool objectIsAlive() const;

    QString m_question;
    QList<QVariantMap> m_controls;

private:
    const ResearchAssistantQuestionClass *m_class;
    ResearchAssistant *m_assistant;
    BaseObject *m_object;
};

// Finds the gaps of a tree and asks about them one question at a time: the open questions of the
// chosen kinds, about the chosen objects (or the whole tree, starting at the start person and
// going on through the family), leaving out what the user put off or will not answer. The
// questions answered while the assistant lives stay in previouslyAnsweredQuestions.
class ResearchAssistant : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultQuestionLimit = 50;
    // How long "later" keeps a question back, in seconds ("ResearchAssistant_LaterTimeout").
    static inline const QString LaterTimeoutKey = QStringLiteral("ResearchAssistant_LaterTimeout");
    static constexpr qint64 DefaultLaterTimeout = 7 * 24 * 3600;
    static inline const QString MarkEntityName = QStringLiteral("ResearchAssistantMark");
    enum MarkType { CompletedMark = 0, LaterMark = 1 };

    explicit ResearchAssistant(ManagedObjectContext *context, QObject *parent = nullptr);
    ~ResearchAssistant() override;

    ManagedObjectContext *managedObjectContext() const { return m_context; }

    // Every kind, in the order of the options list.
    static const QList<const ResearchAssistantQuestionClass *> &allQuestionClasses();
    static const ResearchAssistantQuestionClass *questionClassNamed(const QString &className);
    void setQuestionClassesToAsk(const QList<const ResearchAssistantQuestionClass *> &classes);
    QList<const ResearchAssistantQuestionClass *> questionClassesToAsk() const { return m_classes; }

    // Restricts the questions to these objects (a person includes the families it is a partner
    // in); empty asks about the whole tree.
    void setObjectsToUseForQuestions(const ObjectList &objects);
    ObjectList objectsToUseForQuestions() const { return m_objects; }

    // The first open questions, at most limit, in the order to ask.
    QList<ResearchAssistantQuestionPtr> questions(int limit = DefaultQuestionLimit);
    const QList<ResearchAssistantQuestionPtr> &previouslyAnsweredQuestions() const
    {
        return m_answered;
    }
    void addPreviouslyAnsweredQuestion(const ResearchAssistantQuestionPtr &question);

    // Asks every question again: drops every mark of the tree.
    void resetAllQuestions();
    // Drops the "later" marks older than the timeout (0: all of them).
    void resetAllQuestionsAnsweredWithLaterWithTimeout(qint64 seconds);
    // Never asks anything about the object again.
    static void markAsCompletedForAllQuestions(BaseObject *object);
    // Seeds the assistant's user defaults (overwriting them when asked to).
    static void setStandardPreferences(bool overwrite);

    // Marks are bookkeeping of the tree: saved with it, not undone.
    static void addMark(BaseObject *object, const QString &className, int markType,
                        const QString &infoValue);

Q_SIGNALS:
    void previouslyAnsweredQuestionsChanged();

private:
    void removeMarks(const std::function<bool(BaseObject *mark)> &matches);

    ManagedObjectContext *m_context;
    QList<const ResearchAssistantQuestionClass *> m_classes;
    ObjectList m_objects;
    QList<ResearchAssistantQuestionPtr> m_answered;
};
