#pragma once

#include "platform/Observable.h"

#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class BaseObject;
class ConflictResolutionControllerConflict;

// One property of a conflict, shown as a row. Its resolution says what happens to it: 0 no
// choice involved, 1 undecided, 2 fixed (both sides say the same, or only one says anything),
// 3 the left version is kept, 4 the right one.
class ConflictResolutionControllerConflictBaseProperty
{
public:
    enum Resolution { NoChoice = 0, Undecided = 1, Fixed = 2, UseLeft = 3, UseRight = 4 };

    explicit ConflictResolutionControllerConflictBaseProperty(const QString &description);
    virtual ~ConflictResolutionControllerConflictBaseProperty() = default;

    bool shouldBeDisplayed() const { return m_shouldBeDisplayed; }
    void setShouldBeDisplayed(bool on) { m_shouldBeDisplayed = on; }
    QString localizedPropertyDescription() const { return m_description; }
    int resolution() const { return m_resolution; }
    // Tells the conflict, whose "canBeResolved" may change with it.
    void setResolution(int resolution);
    // The mark of the current resolution: a question mark, an arrow to the kept side, or a dot.
    QImage resolutionPlatformImage() const;

    void setConflict(ConflictResolutionControllerConflict *conflict) { m_conflict = conflict; }

private:
    QString m_description;
    int m_resolution = NoChoice;
    bool m_shouldBeDisplayed = true;
    ConflictResolutionControllerConflict *m_conflict = nullptr;
};

// A property with a value on each side (a string, a number or an image). Applying it makes the
// chosen value the one that stays.
class ConflictResolutionControllerConflictBaseLeftRightProperty : public ConflictResolutionControllerConflictBaseProperty
{
public:
    using Apply = std::function<void(int resolution)>;
    ConflictResolutionControllerConflictBaseLeftRightProperty(const QString &description, const QVariant &left,
                                                              const QVariant &right, Apply apply = {});
    QVariant valueToDisplayAtLeftSide() const { return m_left; }
    QVariant valueToDisplayAtRightSide() const { return m_right; }
    void apply() const;

private:
    QVariant m_left;
    QVariant m_right;
    Apply m_apply;
};

// How the choices of a conflict reach the kept tree when the other object belongs to another
// tree (a database merge): they change the kept object alone. `counterpart` maps an object of
// the other tree to the kept tree's as decided so far (null when there is none yet); two events
// whose rows were settled become one through `unify`, called before the merge copies the other
// tree; a link to an object of the other tree is set through `afterCopying`, whose function runs
// once the merge has made every counterpart and gets the mapping then.
struct ConflictMergeAcrossTrees
{
    using Counterpart = std::function<BaseObject *(BaseObject *)>;
    Counterpart counterpart;
    std::function<void(BaseObject *otherEvent, BaseObject *keptEvent)> unify;
    std::function<void(std::function<void(const Counterpart &counterpart)>)> afterCopying;
};

// Two versions of one record that disagree, settled property by property: the left version
// (the kept object) and the right one. Observable key "canBeResolved": true once no property is
// undecided. The completion block runs once, with true after markAsResolvedAndCallCompletionBlock
// (the resolutions stand and are applied by the owner) or false after cancelAndCallCompletionBlock.
class ConflictResolutionControllerConflict : public Observable
{
public:
    using Property = ConflictResolutionControllerConflictBaseProperty;
    using LeftRightProperty = ConflictResolutionControllerConflictBaseLeftRightProperty;
    using CompletionBlock = std::function<void(ConflictResolutionControllerConflict *conflict, bool resolved)>;
    static inline const QString CanBeResolvedKey = QStringLiteral("canBeResolved");

    ConflictResolutionControllerConflict();
    ~ConflictResolutionControllerConflict();

    // The conflict of merging `other` into `kept` (two objects of one kind): for persons their
    // name parts and gender, for persons and families the date and place of each event type
    // both have once and that disagrees, for sources their texts, for places their names. Null
    // when nothing is left to decide. With `across`, `other` belongs to another tree.
    static std::unique_ptr<ConflictResolutionControllerConflict>
    conflictForMergingObjects(BaseObject *kept, BaseObject *other,
                              std::shared_ptr<ConflictMergeAcrossTrees> across = nullptr);

    void addProperty(std::unique_ptr<Property> property);
    // In the order they were added.
    std::vector<Property *> conflictPropertiesToPresent() const;
    QString explanationString() const { return m_explanation; }
    void setExplanationString(const QString &text) { m_explanation = text; }
    QString leftSideUserIdentification() const { return m_leftIdentification; }
    QString rightSideUserIdentification() const { return m_rightIdentification; }
    void setUserIdentifications(const QString &left, const QString &right);
    BaseObject *leftSidePersonToUseForUserContextPresentation() const { return m_leftPerson; }
    BaseObject *rightSidePersonToUseForUserContextPresentation() const { return m_rightPerson; }
    void setPersonsForUserContextPresentation(BaseObject *left, BaseObject *right);

    bool canBeResolved() const;
    bool isFinished() const { return m_finished; }
    bool wasResolved() const { return m_resolved; }
    void setCompletionBlock(CompletionBlock block) { m_completion = std::move(block); }
    void markAsResolvedAndCallCompletionBlock();
    void cancelAndCallCompletionBlock();
    // Applies every left/right property's choice (after a resolution).
    void applyResolutions() const;

    // A property changed its resolution.
    void propertyDidChangeResolution();

private:
    void finish(bool resolved);
    static std::unique_ptr<ConflictResolutionControllerConflict>
    conflictForMergingPersons(BaseObject *kept, BaseObject *other, const std::shared_ptr<ConflictMergeAcrossTrees> &across);
    static std::unique_ptr<ConflictResolutionControllerConflict>
    conflictForMergingFamilies(BaseObject *kept, BaseObject *other, const std::shared_ptr<ConflictMergeAcrossTrees> &across);
    static std::unique_ptr<ConflictResolutionControllerConflict> conflictForMergingSources(BaseObject *kept,
                                                                                          BaseObject *other);
    static std::unique_ptr<ConflictResolutionControllerConflict>
    conflictForMergingPlaces(BaseObject *kept, BaseObject *other, const std::shared_ptr<ConflictMergeAcrossTrees> &across);
    static void addEventProperties(ConflictResolutionControllerConflict *conflict, BaseObject *left, BaseObject *right,
                                   const std::shared_ptr<ConflictMergeAcrossTrees> &across);

    std::vector<std::unique_ptr<Property>> m_properties;
    QString m_explanation;
    QString m_leftIdentification;
    QString m_rightIdentification;
    BaseObject *m_leftPerson = nullptr;
    BaseObject *m_rightPerson = nullptr;
    CompletionBlock m_completion;
    bool m_canBeResolved = true;
    bool m_finished = false;
    bool m_resolved = false;
};
