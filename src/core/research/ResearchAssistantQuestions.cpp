/*
 * Finds the gaps in persons, families and places that the assistant can ask about, and builds the
 * questions that fill them. A kind tests one object in isOpenForObject; its makeQuestion builds a
 * question whose constructor sets the text and the input controls. The answer comes back as
 * control states, matched to the controls by tag: canSaveAnswer judges them, then saveAnswer reads
 * the same states and writes to the model, relying on that check having passed. Kinds hold no
 * state about objects and live as function-local statics, because questions keep plain pointers to
 * them.
 */
#include "ResearchAssistantQuestions.h"

#include "core/dates/DateParser.h"
#include "core/model/Coordinate.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/SourceRelation.h"
#include "core/model/Template.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QDate>
#include <QLocale>

namespace RAQ = ResearchAssistantQuestions;
using Question = ResearchAssistantBaseQuestion;
using States = ResearchAssistantControlStates;

namespace {

// Looks the key up in the CoreResearchAssistant string table. The key is read as Latin-1, so it
// has to stay within that character set.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreResearchAssistant"));
}

// Returns false in every case, so a check can store its reason and fail in one return statement. A
// null failureReason is fine for callers that need just the yes or no.
bool refuse(QString *failureReason, const QString &reason)
{
    if (failureReason)
        *failureReason = reason;
    return false;
}

// A null person and a blank name both give the placeholder, so a question text has something to
// show. The marriage and name questions need this, since a person there may have no usable name.
QString nameOfPerson(const Person *person)
{
    const QString name = person ? person->fullName().trimmed() : QString();
    return name.isEmpty() ? text("_ResearchAssistant_UnnamedPerson") : name;
}

// Tests for text, not for a readable date: a date of blanks counts as missing, while an entry the
// parser could not read still counts as a date and keeps the question closed.
bool hasDate(const Event *event)
{
    return event && !event->date().trimmed().isEmpty();
}

// A date answer: there must be one, and it must read as a date.
bool canTakeDate(const States &states, QString *failureReason)
{
    const QString date = Question::textForTag(states, RAQ::DateTag);
    // The empty case comes first to get its own reason; otherwise the user would be told that an
    // empty date is unreadable.
    if (date.isEmpty())
        return refuse(failureReason, text("_ResearchAssistant_NoDateReason"));
    if (!DateParser::dateFromString(date))
        return refuse(failureReason, text("_ResearchAssistant_UnreadableDateReason").arg(date));
    return true;
}

// Holds the fixed descriptions of a kind, which leaves the gap test and the making of the question
// to the subclasses. Those cast the object straight to the class that fits entityName, with no
// check, so callers must pass objects of that entity.
class Kind : public ResearchAssistantQuestionClass
{
public:
    Kind(QString className, const char *nameKey, const char *icon, const char *entity)
        : m_className(std::move(className))
        , m_nameKey(nameKey)
        , m_icon(QString::fromLatin1(icon))
        , m_entity(QString::fromLatin1(entity))
    {
    }
    QString className() const override { return m_className; }
    // The name is looked up on each call instead of being stored, so the kind itself keeps no
    // translated text.
    QString questionName() const override { return text(m_nameKey); }
    QString iconName() const override { return m_icon; }
    QString entityName() const override { return m_entity; }

private:
    QString m_className;
    // Kept as a plain pointer, not a copy, so it must outlive the kind. The string literals passed
    // by the subclasses do.
    const char *m_nameKey;
    QString m_icon;
    QString m_entity;
};

// --- dates of persons and families ---------------------------------------------------------

class DateQuestion : public Question
{
public:
    // eventOf finds the event (null when none), addEvent makes it.
    using EventOf = std::function<Event *(BaseObject *)>;
    // Birth, death and marriage share this class and differ in the finished question text, the
    // label and the two event functions. The date picker gets no start value, so an untouched
    // control does not supply a date from here.
    DateQuestion(const ResearchAssistantQuestionClass *c, ResearchAssistant *a, BaseObject *o,
                 const QString &question, const QString &label, EventOf eventOf, EventOf addEvent)
        : Question(c, a, o)
        , m_eventOf(std::move(eventOf))
        , m_addEvent(std::move(addEvent))
    {
        m_question = question;
        m_controls = {control(ResearchAssistantQuestion_Controls_Type_DatePicker, RAQ::DateTag, label)};
    }

protected:
    bool canSaveAnswer(const States &states, QString *failureReason) const override
    {
        return canTakeDate(states, failureReason);
    }
    void saveAnswer(const States &states) override
    {
        // An event that exists without a date is filled in; a new one is added just when there is
        // none. Adding without looking first would give a person with an undated birth a second
        // birth event.
        Event *event = m_eventOf(object());
        if (!event)
            event = m_addEvent(object());
        // Covers the case where addEvent gives no event either; the date is then not stored.
        if (event)
            event->setDate(textForTag(states, RAQ::DateTag));
    }

private:
    // Both functions take the object at the time of saving, so an event added after the question
    // was made is found and used.
    EventOf m_eventOf;
    EventOf m_addEvent;
};

// This function and the five after it take a BaseObject so that they fit DateQuestion's EventOf.
// The casts are unchecked: the first four need a person, the marriage pair a family.
Event *birthOf(BaseObject *o)
{
    return static_cast<Person *>(o)->birthEvent();
}

Event *addBirth(BaseObject *o)
{
    return static_cast<Person *>(o)->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
}

Event *deathOf(BaseObject *o)
{
    return static_cast<Person *>(o)->deathEvent();
}

Event *addDeath(BaseObject *o)
{
    return static_cast<Person *>(o)->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"));
}

Event *marriageOf(BaseObject *o)
{
    // Looks at the first marriage event of the family, so with several of them that one decides
    // whether the question is open and receives the date.
    return static_cast<Family *>(o)->firstEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
}

Event *addMarriage(BaseObject *o)
{
    return static_cast<Family *>(o)->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
}

class MissingBirthDateKind : public Kind
{
public:
    MissingBirthDateKind()
        : Kind(RAQ::MissingBirthDate, "_ResearchAssistant_MissingBirthDateName", "PersonEventIcon", "Person")
    {
    }
    bool isOpenForObject(const BaseObject *o) const override
    {
        // Open both when there is no birth event and when the event has no date, since hasDate
        // accepts null.
        return !hasDate(static_cast<const Person *>(o)->birthEvent());
    }
    ResearchAssistantQuestionPtr makeQuestion(ResearchAssistant *a, BaseObject *o) const override
    {
        return std::make_shared<DateQuestion>(
            this, a, o, text("_ResearchAssistant_MissingBirthDateQuestion").arg(nameOfPerson(static_cast<Person *>(o))),
            text("_ResearchAssistant_BirthDateLabel"), birthOf, addBirth);
    }
};

// Reads the user's maxPersonAge setting. Zero, negative or unset values would make nearly everyone
// count as too old, so they fall back to 100.
int maximumPersonAge()
{
    const qint64 age = UserDefaults::standardUserDefaults().integerForKey(QStringLiteral("maxPersonAge"));
    return age > 0 ? int(age) : 100;
}

class MissingDeathDateKind : public Kind
{
public:
    MissingDeathDateKind()
        : Kind(RAQ::MissingDeathDate, "_ResearchAssistant_MissingDeathDateName", "PersonEventIcon", "Person")
    {
    }
    // Used by the gap test and by the question text, so the age shown to the user comes from the
    // same calculation that opened the question.
    static int ageToday(const Person *p)
    {
        return Person::yearsBetween(p->cachedBirthDateAsDate(), QDate::currentDate());
    }
    bool isOpenForObject(const BaseObject *o) const override
    {
        const auto *p = static_cast<const Person *>(o);
        // The comparison is strict: with a maximum of 100, a person aged 100 is not asked about,
        // one aged 101 is. A younger person without a death date is taken as possibly living.
        return !hasDate(p->deathEvent()) && ageToday(p) > maximumPersonAge();
    }
    ResearchAssistantQuestionPtr makeQuestion(ResearchAssistant *a, BaseObject *o) const override
    {
        const auto *p = static_cast<const Person *>(o);
        // The age goes into the text as a number when the question is made and does not change
        // afterwards.
        return std::make_shared<DateQuestion>(
            this, a, o, text("_ResearchAssistant_MissingDeathDateQuestion").arg(nameOfPerson(p)).arg(ageToday(p)),
            text("_ResearchAssistant_DeathDateLabel"), deathOf, addDeath);
    }
};

class MissingMarriageDateKind : public Kind
{
public:
    MissingMarriageDateKind()
        : Kind(RAQ::MissingMarriageDate, "_ResearchAssistant_MissingMarriageDateName", "FamilyEventIcon", "Family")
    {
    }
    bool isOpenForObject(const BaseObject *o) const override
    {
        const auto *f = static_cast<const Family *>(o);
        // Needs both partners, because the question names the two of them. The const_cast is there
        // because marriageOf has the non-const signature DateQuestion expects; the lookup must
        // therefore leave the family unchanged.
        return f->man() && f->woman() && !hasDate(marriageOf(const_cast<BaseObject *>(o)));
    }
    ResearchAssistantQuestionPtr makeQuestion(ResearchAssistant *a, BaseObject *o) const override
    {
        const auto *f = static_cast<const Family *>(o);
        return std::make_shared<DateQuestion>(
            this, a, o,
            text("_ResearchAssistant_MissingMarriageDateQuestion").arg(nameOfPerson(f->man()), nameOfPerson(f->woman())),
            text("_ResearchAssistant_MarriageDateLabel"), marriageOf, addMarriage);
    }
};

// --- birth place -----------------------------------------------------------------------------

class BirthPlaceQuestion : public Question
{
public:
    BirthPlaceQuestion(const ResearchAssistantQuestionClass *c, ResearchAssistant *a, BaseObject *o)
        : Question(c, a, o)
    {
        // The template list is read once and kept, so the index carried by the pop-up's state
        // means the same template for as long as the question lives.
        m_question = text("_ResearchAssistant_MissingBirthPlaceQuestion").arg(nameOfPerson(static_cast<Person *>(o)));
        ManagedObjectContext *context = o->managedObjectContext();
        m_templates = context->allOrderedPlaceTemplatesInContext();
        // Position of the default template in that list. It stays 0, the first template, when
        // there is no default or the list does not contain it.
        int index = 0;
        if (BaseTemplate *standard = context->defaultPlaceTemplateOrReplacementIfNotSet(false))
            for (size_t i = 0; i < m_templates.size(); ++i)
                if (m_templates[i] == standard)
                    index = int(i);
        build(index, {});
    }

    // Called when the template pop-up changes. The states still hold the fields of the previous
    // template, so they are read with the stored count, not with the count of the new choice.
    // Going from four keys to two reads four values, shows the first two and drops the others.
    void controlsWillBeRebuildWithControlStates(const States &states) override
    {
        QStringList values;
        for (int i = 0; i < keyCount(); ++i)
            values << textForTag(states, RAQ::FirstPlaceKeyTag + i);
        // Values move to the new template by position, not by key: the text of the first field
        // lands in the first field again, whatever its new label says.
        build(valueForTag(states, RAQ::PlaceTemplateTag).toInt(), values);
    }

protected:
    bool canSaveAnswer(const States &states, QString *failureReason) const override
    {
        // A picked place is enough by itself, even with empty text fields. Without one, a single
        // filled field will do; the remaining ones may stay blank.
        if (pickedPlace(states))
            return true;
        for (int i = 0; i < keyCount(states); ++i)
            if (!textForTag(states, RAQ::FirstPlaceKeyTag + i).isEmpty())
                return true;
        return refuse(failureReason, text("_ResearchAssistant_NoPlaceReason"));
    }

    // A picked place goes before typed values, in line with canSaveAnswer. The place is settled
    // before the birth event is looked up or added, and an existing birth event keeps its other
    // data.
    void saveAnswer(const States &states) override
    {
        auto *person = static_cast<Person *>(object());
        Place *place = pickedPlace(states);
        if (!place)
            place = placeOfKeyValues(states);
        Event *birth = person->birthEvent();
        if (!birth)
            birth = addBirth(person);
        if (birth)
            birth->setAssignedPlace(place);
    }

private:
    // The place picked from the tree, while its values were left as the pick filled them in.
    Place *pickedPlace(const States &states) const
    {
        // A state without a picked place gives a null pointer here. The checks keep out deleted
        // objects and places of another tree, and the entity check is what makes the cast to Place
        // valid.
        BaseObject *place = valueForTag(states, RAQ::PlaceSelectionTag).value<BaseObject *>();
        return place && !place->isDeleted() && place->managedObjectContext() == object()->managedObjectContext()
                       && place->isKindOfEntity(QStringLiteral("Place"))
                   ? static_cast<Place *>(place)
                   : nullptr;
    }

    // The place of the typed values: the tree's place of that template and name, else a new one.
    Place *placeOfKeyValues(const States &states)
    {
        ManagedObjectContext *context = object()->managedObjectContext();
        BaseTemplate *placeTemplate = templateAt(valueForTag(states, RAQ::PlaceTemplateTag).toInt());
        QVariantMap keyValues;
        QStringList parts;
        // Blank fields leave no gap in the name. The values "Bonn", "" and "Germany" give the name
        // "Bonn, Germany", with key values stored for the first and third key.
        for (int i = 0; i < keyCount(states); ++i) {
            const QString value = textForTag(states, RAQ::FirstPlaceKeyTag + i);
            if (value.isEmpty())
                continue;
            parts << value;
            // Without a template there is no key to store the value under, so the text then
            // survives in the place name alone.
            if (BaseTemplateKey *key = keyAt(placeTemplate, i))
                keyValues.insert(key->identifier(), value);
        }
        const QString name = parts.join(QStringLiteral(", "));
        Place *place = nullptr;
        // The same place typed again is the place the tree already has.
        for (BaseObject *candidate : context->allObjectsOfEntity(QStringLiteral("Place"))) {
            auto *existing = static_cast<Place *>(candidate);
            // The template must match as well as the name, and no template matches no template.
            // Case and repeated blanks in the typed name do not matter: "bonn,  germany" finds a
            // place that reads "Bonn, Germany".
            if (!existing->isDeleted() && BaseTemplate::templateOfObject(existing) == placeTemplate
                && existing->normalLocationString().compare(name.simplified(), Qt::CaseInsensitive) == 0) {
                place = existing;
                break;
            }
        }
        if (!place) {
            place = static_cast<Place *>(context->createNewPlace());
            if (placeTemplate)
                place->setToOne(QStringLiteral("placeTemplate"), placeTemplate);
            place->setPlaceName(name);
            if (!keyValues.isEmpty())
                place->setKeyValues(keyValues);
        }
        return place;
    }

    // Null for an index outside the list. The index comes from a control state, so it is checked
    // before use; the negative test precedes the conversion to an unsigned size.
    BaseTemplate *templateAt(int index) const
    {
        return index >= 0 && size_t(index) < m_templates.size() ? static_cast<BaseTemplate *>(m_templates[size_t(index)])
                                                                 : nullptr;
    }
    // Null without a template or past its last key, so callers can ask for field 0 of a template
    // with no keys and fall back to the plain place field.
    static BaseTemplateKey *keyAt(BaseTemplate *placeTemplate, int i)
    {
        if (!placeTemplate || i < 0 || size_t(i) >= placeTemplate->orderedKeyRelations().size())
            return nullptr;
        return static_cast<BaseTemplateKeyRelation *>(placeTemplate->orderedKeyRelations()[size_t(i)])->templateKey();
    }
    // Number of fields in the controls as last built, whereas the overload below counts from the
    // template index in the given states.
    int keyCount() const { return m_keyCount; }
    // The fields of the template the states chose (one without templates).
    int keyCount(const States &states) const
    {
        if (m_templates.empty())
            return 1;
        // Has to agree with the number of fields build makes, including the minimum of one, or
        // typed values would be left out of the check and of the saved place.
        BaseTemplate *placeTemplate = templateAt(valueForTag(states, RAQ::PlaceTemplateTag).toInt());
        return placeTemplate ? qMax(1, int(placeTemplate->orderedKeyRelations().size())) : 1;
    }

    // The template pop-up, one field per key of the chosen template (one "Place" field without
    // templates), and the button that picks a place of the tree.
    void build(int templateIndex, const QStringList &values)
    {
        m_controls.clear();
        BaseTemplate *placeTemplate = templateAt(templateIndex);
        if (!m_templates.empty()) {
            // An index out of range falls back to the first template. The assignment also corrects
            // templateIndex, so the pop-up shows the template whose fields follow.
            if (!placeTemplate)
                placeTemplate = templateAt(templateIndex = 0);
            // The final true marks the pop-up as a control whose change rebuilds the controls,
            // which is how the fields follow the chosen template.
            m_controls << control(ResearchAssistantQuestion_Controls_Type_PlaceTemplatePopUp, RAQ::PlaceTemplateTag,
                                  text("_ResearchAssistant_PlaceTemplateLabel"), templateIndex, true);
        }
        m_keyCount = 0;
        const int keys = placeTemplate ? int(placeTemplate->orderedKeyRelations().size()) : 0;
        // Runs at least once, so a template without keys still gets one field. Field i takes the
        // tag FirstPlaceKeyTag + i, so the tag numbers from there upward must stay free for as
        // many keys as a template can have.
        for (int i = 0; i < qMax(keys, 1); ++i) {
            BaseTemplateKey *key = keyAt(placeTemplate, i);
            const QString label = key ? key->nameToDisplay() + QLatin1Char(':') : text("_ResearchAssistant_PlaceLabel");
            const QString value = i < values.size() ? values[i] : QString();
            m_controls << control(ResearchAssistantQuestion_Controls_Type_TextField, RAQ::FirstPlaceKeyTag + i, label,
                                  value.isEmpty() ? QVariant() : QVariant(value));
            ++m_keyCount;
        }
        m_controls << control(ResearchAssistantQuestion_Controls_Type_PlaceSelection, RAQ::PlaceSelectionTag, QString());
    }

    ObjectList m_templates;
    int m_keyCount = 0;
};

class MissingBirthPlaceKind : public Kind
{
public:
    MissingBirthPlaceKind()
        : Kind(RAQ::MissingBirthPlace, "_ResearchAssistant_MissingBirthPlaceName", "PlaceIcon", "Person")
    {
    }
    bool isOpenForObject(const BaseObject *o) const override
    {
        const PersonEvent *birth = static_cast<const Person *>(o)->birthEvent();
        // A birth event without a place is as open as a missing event; saving handles both.
        return !birth || !birth->assignedPlace();
    }
    ResearchAssistantQuestionPtr makeQuestion(ResearchAssistant *a, BaseObject *o) const override
    {
        return std::make_shared<BirthPlaceQuestion>(this, a, o);
    }
};

// --- gender and names ----------------------------------------------------------------------

class GenderQuestion : public Question
{
public:
    GenderQuestion(const ResearchAssistantQuestionClass *c, ResearchAssistant *a, BaseObject *o)
        : Question(c, a, o)
    {
        m_question = text("_ResearchAssistant_MissingGenderQuestion").arg(nameOfPerson(static_cast<Person *>(o)));
        // Starts at the unknown gender, which canSaveAnswer refuses, so the user has to make a
        // choice before saving.
        m_controls = {control(ResearchAssistantQuestion_Controls_Type_GenderPopUp, RAQ::GenderTag,
                              text("_ResearchAssistant_GenderLabel"), int(Person::UnknownGender))};
    }

protected:
    bool canSaveAnswer(const States &states, QString *failureReason) const override
    {
        // A missing or unreadable value converts to 0, which could be mistaken for one of the
        // gender constants; ok tells the two apart.
        bool ok = false;
        const int gender = valueForTag(states, RAQ::GenderTag).toInt(&ok);
        if (!ok || (gender != Person::Male && gender != Person::Female && gender != Person::Intersex))
            return refuse(failureReason, text("_ResearchAssistant_NoGenderReason"));
        return true;
    }
    void saveAnswer(const States &states) override
    {
        static_cast<Person *>(object())->setGender(valueForTag(states, RAQ::GenderTag).toInt());
    }
};

class MissingGenderKind : public Kind
{
public:
    MissingGenderKind()
        : Kind(RAQ::MissingGender, "_ResearchAssistant_MissingGenderName", "PersonIcon", "Person")
    {
    }
    bool isOpenForObject(const BaseObject *o) const override
    {
        return static_cast<const Person *>(o)->gender() == Person::UnknownGender;
    }
    ResearchAssistantQuestionPtr makeQuestion(ResearchAssistant *a, BaseObject *o) const override
    {
        return std::make_shared<GenderQuestion>(this, a, o);
    }
};

class NamePartsQuestion : public Question
{
public:
    NamePartsQuestion(const ResearchAssistantQuestionClass *c, ResearchAssistant *a, BaseObject *o)
        : Question(c, a, o)
    {
        auto *p = static_cast<Person *>(o);
        m_question = text("_ResearchAssistant_MissingNamePartsQuestion").arg(nameOfPerson(p));
        // Prefills the part of the name that is known, so that just the missing one has to be
        // typed. A blank part gives a control without a value.
        auto initial = [](const QString &v) { return v.trimmed().isEmpty() ? QVariant() : QVariant(v.trimmed()); };
        m_controls = {control(ResearchAssistantQuestion_Controls_Type_TextField, RAQ::FirstNameTag,
                              text("_ResearchAssistant_FirstNameLabel"), initial(p->firstName())),
                      control(ResearchAssistantQuestion_Controls_Type_TextField, RAQ::LastNameTag,
                              text("_ResearchAssistant_LastNameLabel"), initial(p->lastName()))};
    }

protected:
    bool canSaveAnswer(const States &states, QString *failureReason) const override
    {
        // Both parts are needed, even if one was there before: clearing a prefilled field blocks
        // the answer instead of erasing the name.
        if (textForTag(states, RAQ::FirstNameTag).isEmpty() || textForTag(states, RAQ::LastNameTag).isEmpty())
            return refuse(failureReason, text("_ResearchAssistant_NoNameReason"));
        return true;
    }
    void saveAnswer(const States &states) override
    {
        auto *p = static_cast<Person *>(object());
        // Writes both fields back, so a correction to the part that was already known is saved
        // too.
        p->setFirstName(textForTag(states, RAQ::FirstNameTag));
        p->setLastName(textForTag(states, RAQ::LastNameTag));
    }
};

class MissingNamePartsKind : public Kind
{
public:
    MissingNamePartsKind()
        : Kind(RAQ::MissingNameParts, "_ResearchAssistant_MissingNamePartsName", "EditPersonMaskIcon", "Person")
    {
    }
    bool isOpenForObject(const BaseObject *o) const override
    {
        const auto *p = static_cast<const Person *>(o);
        return p->firstName().trimmed().isEmpty() || p->lastName().trimmed().isEmpty();
    }
    ResearchAssistantQuestionPtr makeQuestion(ResearchAssistant *a, BaseObject *o) const override
    {
        return std::make_shared<NamePartsQuestion>(this, a, o);
    }
};

// --- sources -------------------------------------------------------------------------------

class SourceQuestion : public Question
{
public:
    SourceQuestion(const ResearchAssistantQuestionClass *c, ResearchAssistant *a, BaseObject *o)
        : Question(c, a, o)
    {
        m_question = text("_ResearchAssistant_PersonWithoutSourceQuestion").arg(nameOfPerson(static_cast<Person *>(o)));
        m_controls = {control(ResearchAssistantQuestion_Controls_Type_TextField, RAQ::SourceTitleTag,
                              text("_ResearchAssistant_SourceTitleLabel")),
                      control(ResearchAssistantQuestion_Controls_Type_TextField, RAQ::SourceDateTag,
                              text("_ResearchAssistant_SourceDateLabel")),
                      control(ResearchAssistantQuestion_Controls_Type_SourceSelection, RAQ::SourceSelectionTag,
                              QString())};
    }

protected:
    // Null for no pick, a deleted object or something that is not a source. It has no access to
    // the question's object, so canSaveAnswer compares the trees.
    static BaseObject *pickedSource(const States &states)
    {
        BaseObject *source = valueForTag(states, RAQ::SourceSelectionTag).value<BaseObject *>();
        return source && !source->isDeleted() && source->isKindOfEntity(QStringLiteral("Source")) ? source : nullptr;
    }
    bool canSaveAnswer(const States &states, QString *failureReason) const override
    {
        BaseObject *source = pickedSource(states);
        // A source from another tree is refused even when a title was typed, since saveAnswer
        // would use the pick and ignore the title.
        if (source && source->managedObjectContext() != object()->managedObjectContext())
            return refuse(failureReason, text("_ResearchAssistant_NoSourceReason"));
        if (!source && textForTag(states, RAQ::SourceTitleTag).isEmpty())
            return refuse(failureReason, text("_ResearchAssistant_NoSourceReason"));
        return true;
    }
    void saveAnswer(const States &states) override
    {
        ManagedObjectContext *context = object()->managedObjectContext();
        BaseObject *source = pickedSource(states);
        // The title is used just for a new source; a picked source keeps its own title.
        if (!source) {
            source = context->createNewSourceAndAssignDefaultTemplate(false);
            source->setValue(QStringLiteral("title"), textForTag(states, RAQ::SourceTitleTag));
        }
        SourceRelation *relation = SourceRelation::createSourceRelation(object(), source);
        if (!relation)
            return;
        relation->takeDefaultRatings();
        // The date is optional and belongs to the citation, not to the source. It is stored as
        // typed, without the readability check that date questions make.
        const QString date = textForTag(states, RAQ::SourceDateTag);
        if (!date.isEmpty())
            relation->setValue(QStringLiteral("date"), date);
    }
};

class PersonWithoutSourceKind : public Kind
{
public:
    PersonWithoutSourceKind()
        : Kind(RAQ::PersonWithoutSource, "_ResearchAssistant_PersonWithoutSourceName", "SourceIcon", "Person")
    {
    }
    // No citation on the person, its events or its facts.
    bool isOpenForObject(const BaseObject *o) const override
    {
        const auto *p = static_cast<const Person *>(o);
        if (!p->sourceRelations().empty())
            return false;
        // Goes through the two lists by pointer, without copying them, and stops at the first
        // citation found. One cited event is thus enough to close the question for the whole
        // person.
        for (const ObjectList *list : {&p->events(), &p->facts()})
            for (const BaseObject *item : *list)
                if (!item->sourceRelations().empty())
                    return false;
        return true;
    }
    ResearchAssistantQuestionPtr makeQuestion(ResearchAssistant *a, BaseObject *o) const override
    {
        return std::make_shared<SourceQuestion>(this, a, o);
    }
};

// --- places --------------------------------------------------------------------------------

class CoordinateQuestion : public Question
{
public:
    CoordinateQuestion(const ResearchAssistantQuestionClass *c, ResearchAssistant *a, BaseObject *o)
        : Question(c, a, o)
    {
        m_question = text("_ResearchAssistant_PlaceWithoutCoordinatesQuestion")
                         .arg(static_cast<Place *>(o)->normalLocationString());
        m_controls = {control(ResearchAssistantQuestion_Controls_Type_TextField, RAQ::LatitudeTag,
                              text("_ResearchAssistant_LatitudeLabel")),
                      control(ResearchAssistantQuestion_Controls_Type_TextField, RAQ::LongitudeTag,
                              text("_ResearchAssistant_LongitudeLabel"))};
    }

protected:
    static std::optional<double> read(const States &states, int tag, Coordinate::Axis axis)
    {
        // Reads the text by the rules of the application's default locale, which decides matters
        // such as the decimal separator. An empty result means the text is no usable value for
        // that axis.
        return Coordinate::decimalValueFromText(textForTag(states, tag), axis, QLocale());
    }
    bool canSaveAnswer(const States &states, QString *failureReason) const override
    {
        // Both values must be readable, so a place cannot end up with a latitude and no longitude.
        if (!read(states, RAQ::LatitudeTag, Coordinate::Latitude) || !read(states, RAQ::LongitudeTag, Coordinate::Longitude))
            return refuse(failureReason, text("_ResearchAssistant_UnreadableCoordinateReason"));
        return true;
    }
    void saveAnswer(const States &states) override
    {
        Coordinate *coordinate = static_cast<Place *>(object())->createCoordinate();
        if (!coordinate)
            return;
        // The results are dereferenced without a test, which holds because canSaveAnswer has read
        // the same texts successfully. Saving with unchecked states would be undefined behaviour.
        coordinate->setLatitude(*read(states, RAQ::LatitudeTag, Coordinate::Latitude));
        coordinate->setLongitude(*read(states, RAQ::LongitudeTag, Coordinate::Longitude));
    }
};

class PlaceWithoutCoordinatesKind : public Kind
{
public:
    PlaceWithoutCoordinatesKind()
        : Kind(RAQ::PlaceWithoutCoordinates, "_ResearchAssistant_PlaceWithoutCoordinatesName", "CoordinateIcon",
               "Place")
    {
    }
    bool isOpenForObject(const BaseObject *o) const override
    {
        const auto *place = static_cast<const Place *>(o);
        // A place with a blank name is left out, because the question identifies the place by that
        // name alone.
        return !place->coordinate() && !place->normalLocationString().trimmed().isEmpty();
    }
    ResearchAssistantQuestionPtr makeQuestion(ResearchAssistant *a, BaseObject *o) const override
    {
        return std::make_shared<CoordinateQuestion>(this, a, o);
    }
};

} // namespace

// The kinds are created on the first call and stay at the same addresses until the program ends,
// so the pointers can be kept and compared. A new kind needs its own static object and an entry in
// the returned list, whose order callers receive as written.
QList<const ResearchAssistantQuestionClass *> ResearchAssistantQuestions::builtInQuestionClasses()
{
    static const MissingBirthDateKind birthDate;
    static const MissingBirthPlaceKind birthPlace;
    static const MissingDeathDateKind deathDate;
    static const MissingGenderKind gender;
    static const MissingNamePartsKind nameParts;
    static const PersonWithoutSourceKind source;
    static const MissingMarriageDateKind marriageDate;
    static const PlaceWithoutCoordinatesKind coordinates;
    return {&birthDate, &birthPlace, &deathDate, &gender, &nameParts, &source, &marriageDate, &coordinates};
}
