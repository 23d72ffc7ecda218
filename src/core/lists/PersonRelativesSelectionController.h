#pragma once

#include "core/model/BaseObject.h"
#include "platform/Observable.h"

#include <QStringList>

class Person;
class PersonRelativesSelectionController;

class PersonRelativesSelectionControllerDelegateProtocol
{
public:
    virtual ~PersonRelativesSelectionControllerDelegateProtocol() = default;
    virtual void selectedPersonsChangedForPersonRelativesSelectionController(
        PersonRelativesSelectionController *controller) = 0;
};

// The descendants (mode 0) or ancestors (mode 1) of a main person, with partners and further
// relatives as the partner mode says, recomputed after every change of an option. The walk
// follows the families in memory and visits each person at most once per pass, so it costs
// what the relatives cost. Observable keys: IncludeMainPersonKey, MaxStepsFromDirectLineKey,
// the two partner-mode keys and SelectedRelativesKey. Main thread only.
class PersonRelativesSelectionController : public Observable
{
public:
    enum Mode { DescendantsMode = 0, AncestorsMode = 1 };
    enum DescendantsPartnerMode {
        DescendantsOnly = 0,
        DescendantsWithPartners = 1,
        DescendantsWithRelativesWithinSteps = 2,
    };
    enum AncestorsPartnerMode {
        AncestorsOnly = 0,
        AncestorsWithPartners = 1,
        AncestorsWithSiblings = 2,
        AncestorsWithSiblingsAndPartners = 3,
        AncestorsWithRelativesWithinSteps = 4,
    };
    static constexpr int MinimumSteps = 1;
    static constexpr int MaximumSteps = 10;

    static inline const QString IncludeMainPersonKey = QStringLiteral("includeMainPerson");
    static inline const QString MaxStepsFromDirectLineKey = QStringLiteral("maxStepsFromDirectLine");
    static inline const QString AncestorsPartnerModeKey = QStringLiteral("ancestorsPartnerMode");
    static inline const QString DescendantsPartnerModeKey = QStringLiteral("descendantsPartnerMode");
    static inline const QString SelectedRelativesKey = QStringLiteral("selectedRelatives");

    PersonRelativesSelectionController(Person *mainPerson, int personRelativesSelectionMode);
    ~PersonRelativesSelectionController();

    // Not owned; no reports before one is set.
    void setPersonRelativesSelectionControllerDelegate(
        PersonRelativesSelectionControllerDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }

    Person *mainPerson() const { return m_mainPerson; }
    int personRelativesSelectionMode() const { return m_mode; }

    static QStringList localizedAncestorsModeNames();
    static QStringList localizedDescendantsModeNames();
    // Rich text (HTML) describing every mode.
    static QString attributedAncestorsModeHelpString();
    static QString attributedDescendantsModeHelpString();

    int ancestorsPartnerMode() const { return m_ancestorsPartnerMode; }
    void setAncestorsPartnerMode(int mode);
    int descendantsPartnerMode() const { return m_descendantsPartnerMode; }
    void setDescendantsPartnerMode(int mode);
    // Whether the steps option counts in the current mode.
    bool usesMaxStepsFromDirectLine() const;

    bool includeMainPerson() const { return m_includeMainPerson; }
    void setIncludeMainPerson(bool include);
    int maxStepsFromDirectLine() const { return m_maxSteps; }
    void setMaxStepsFromDirectLine(int steps);
    // Generic access for the controls bound to the two option keys.
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);

    // The persons the options select, in the order the walk met them.
    const ObjectList &selectedRelatives() const { return m_selectedRelatives; }
    // The walk along the direct line met the main person again (a person recorded as its own
    // ancestor or descendant), or a partner or sibling taken along is the main person.
    bool reachedMainPersonFromWrongDirection() const { return m_reachedFromWrongDirection; }

    // The plain walks along the direct line, the person first; maxGenerations 0 goes as far
    // as the families go.
    static ObjectList descendantsOfPerson(Person *person, int maxGenerations = 0,
                                          bool *reachedStartAgain = nullptr);
    static ObjectList ancestorsOfPerson(Person *person, int maxGenerations = 0,
                                        bool *reachedStartAgain = nullptr);

    void teardown();

private:
    void recompute();

    Person *m_mainPerson = nullptr;
    int m_mode = DescendantsMode;
    int m_ancestorsPartnerMode = AncestorsOnly;
    int m_descendantsPartnerMode = DescendantsOnly;
    bool m_includeMainPerson = true;
    int m_maxSteps = 1;
    ObjectList m_selectedRelatives;
    bool m_reachedFromWrongDirection = false;
    PersonRelativesSelectionControllerDelegateProtocol *m_delegate = nullptr;
};
