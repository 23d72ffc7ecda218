#pragma once

#include "SearchAndReplaceControllerDelegateProtocol.h"

#include "core/model/BaseObject.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

class ManagedObjectContext;
class SearchAndReplaceController;

// One thing the user can search and replace in an entity: a text attribute, a linked object
// or a choice, held by the found object itself or by the objects reached over targetPath
// (a person's events, a family's events, ...). An object is found when one of its targets
// matches; the replacement changes exactly the matching targets.
class SearchAndReplaceAction
{
public:
    enum Type { TextType = 0, ObjectType = 1, SelectionType = 2 };
    enum class Choices { None, Gender, Labels, ConclusionType };
    // The picture of a choice ("Item" "Icon": kept apart so that it is not read as an image name).
    static inline const QString ItemIconKey = QStringLiteral("Item" "Icon");

    QString actionIdentifier() const { return m_identifier; }
    QString localizedActionName() const;
    bool showMenuSeparatorAfterAction() const { return m_separatorAfter; }
    // The entity of the objects picked for an object action.
    QString objectEntityName() const { return m_objectEntityName; }
    int type() const { return m_type; }
    const QStringList &targetPath() const { return m_targetPath; }
    const QString &valueKey() const { return m_valueKey; }
    Choices choices() const { return m_choices; }
    // The replace actions this action offers, in menu order.
    QStringList replaceActionKeys() const;

    // The choices of a selection action ("ItemTitle", "SelectionKey" or "ReplaceKey",
    // "IsMenuSeparator").
    QList<QVariantMap> searchSelectionItemInformationsForSearchAndReplaceController(
        SearchAndReplaceController *controller) const;
    QList<QVariantMap> replaceSelectionItemInformationsForSearchAndReplaceController(
        SearchAndReplaceController *controller) const;

    // The objects whose value this action looks at, starting from a found object.
    void collectTargets(BaseObject *object, std::vector<BaseObject *> &targets) const;

    // The actions of an entity, in menu order; the first is the default.
    static const std::vector<std::shared_ptr<SearchAndReplaceAction>> &
    actionsForEntityName(const QString &entityName);

private:
    friend struct SearchAndReplaceActionTable;
    QString m_identifier;
    QString m_titleKey;
    int m_type = TextType;
    QStringList m_targetPath;
    QString m_valueKey;
    QString m_objectEntityName;
    Choices m_choices = Choices::None;
    QString m_choiceEntityName;
    bool m_separatorAfter = false;
};

using SearchAndReplaceActionPtr = std::shared_ptr<SearchAndReplaceAction>;

// Changes many objects at once: finds the objects of an entity (or of a preset list) whose
// chosen text, linked object or choice matches, and replaces it in the selected ones as one
// undoable change. Texts match as the filters match them (like, begins with, contains, ends
// with, regular expression; case and diacritics optional), and a replacement lands on the
// original characters of the match even where folding changed their number.
class SearchAndReplaceController
{
public:
    enum TextComparisonMode {
        Like = 0,
        BeginsWith = 1,
        Contains = 2,
        EndsWith = 3,
        RegularExpression = 4
    };

    static inline const QString ReplaceMatchKey = QStringLiteral("ReplaceMatch");
    static inline const QString ReplaceWholeValueKey = QStringLiteral("ReplaceWholeValue");
    static inline const QString PrependKey = QStringLiteral("Prepend");
    static inline const QString AppendKey = QStringLiteral("Append");
    static inline const QString ReplaceByKey = QStringLiteral("ReplaceBy");
    static inline const QString SetKey = QStringLiteral("Set");
    static inline const QString AddKey = QStringLiteral("Add");
    static inline const QString RemoveKey = QStringLiteral("Remove");
    static inline const QString ErrorDomain = QStringLiteral("SearchAndReplaceController");

    explicit SearchAndReplaceController(ManagedObjectContext *context);
    ~SearchAndReplaceController();
    // Stops every report; safe to call twice.
    void teardown();

    void setDelegate(SearchAndReplaceControllerDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }
    SearchAndReplaceControllerDelegateProtocol *delegate() const { return m_delegate; }
    ManagedObjectContext *managedObjectContext() const { return m_context; }

    static QStringList supportedEntityNames();
    static QString localizedEntityName(const QString &entityName);
    static QString localizedNameForReplaceActionKey(const QString &key);

    QString entityName() const { return m_entityName; }
    // A supported entity other than the current one: its default action, and the preset
    // objects are dropped.
    void setEntityName(const QString &entityName);
    bool showEntityNameControl() const { return m_showEntityNameControl; }
    void setShowEntityNameControl(bool show) { m_showEntityNameControl = show; }
    // The search works on exactly these objects of that entity.
    void setPresetObjectsToSearchAndReplace(const ObjectList &objects, const QString &entityName);
    bool hasPresetObjects() const { return m_hasPreset; }

    // --- Actions ------------------------------------------------------------------------------
    const std::vector<SearchAndReplaceActionPtr> &availableSearchAndReplaceActions() const;
    SearchAndReplaceAction *searchAndReplaceAction() const { return m_action.get(); }
    void setSearchAndReplaceAction(SearchAndReplaceAction *action);
    // Takes the entity (Person when unknown) and the action of that identifier, or the
    // entity's default action for an empty or unknown identifier.
    void selectSearchAndReplaceActionWithIdentifier(const QString &identifier,
                                                    const QString &entityName);
    int searchAndReplaceType() const { return m_action ? m_action->type() : -1; }

    // --- Search -------------------------------------------------------------------------------
    int textComparisonMode() const { return m_textComparisonMode; }
    void setTextComparisonMode(int mode);
    bool textSearchCaseInsensitive() const { return m_caseInsensitive; }
    void setTextSearchCaseInsensitive(bool on);
    bool textSearchDiacriticInsensitive() const { return m_diacriticInsensitive; }
    void setTextSearchDiacriticInsensitive(bool on);
    QString searchString() const { return m_searchString; }
    void setSearchString(const QString &text);
    BaseObject *searchObject() const { return m_searchObject; }
    void setSearchObject(BaseObject *object);
    QString searchSelectionKey() const { return m_searchSelectionKey; }
    void setSearchSelectionKey(const QString &key);
    // Why the search text cannot be used (an invalid or too costly regular expression, or a
    // search stopped at its deadline).
    QString searchStringError() const { return m_searchStringError; }

    // --- Replace ------------------------------------------------------------------------------
    QStringList returnAvailableReplaceActionKeysAndUpdateSelectedReplaceActionKey(bool update);
    QString replaceActionKey() const { return m_replaceActionKey; }
    void setReplaceActionKey(const QString &key);
    QString replaceString() const { return m_replaceString; }
    void setReplaceString(const QString &text);
    BaseObject *replaceObject() const { return m_replaceObject; }
    void setReplaceObject(BaseObject *object);
    QString replaceSelectionKey() const { return m_replaceSelectionKey; }
    void setReplaceSelectionKey(const QString &key);

    // --- Objects ------------------------------------------------------------------------------
    // The objects found, in the order of the entity's objects (or of the preset list).
    const ObjectList &objectsToSearchAndReplace() const { return m_found; }
    const QSet<BaseObject *> &selectedObjects() const { return m_selected; }
    void setSelectedObjects(const QSet<BaseObject *> &objects);
    bool optionsValidForSearchAndReplace() const;
    // The new value of one target, or an invalid variant when it stays as it is.
    QVariant replacementValueForTarget(BaseObject *target) const;
    // Changes the selected objects as one undo step named "Search and Replace"; answers how
    // many values changed. Nothing in a read-only database or with invalid options. A value
    // that cannot be set undoes the whole step and is reported to the delegate.
    int performReplace();
    void openObjectInEdit(BaseObject *object);

    // Computes the found objects again (after the tree changed by other means). A search that
    // runs longer than the deadline stops there, and searchStringError() says so.
    void updateObjectsToSearchAndReplace();
    static constexpr qint64 DefaultDeadlineMilliseconds = 2000;
    // DefaultDeadlineMilliseconds unless set (tests).
    void setDeadlineMilliseconds(qint64 milliseconds) { m_deadlineMilliseconds = milliseconds; }

private:
    void updateObjectsToSearchAndReplaceAmong(const ObjectList &candidates);
    bool targetMatches(BaseObject *target) const;
    BaseObject *objectForSelectionKey(const QString &key) const;
    void rebuildMatcher();
    void changedSearch();
    void reportReplaceOptions();

    ManagedObjectContext *m_context;
    SearchAndReplaceControllerDelegateProtocol *m_delegate = nullptr;
    QString m_entityName = QStringLiteral("Person");
    bool m_showEntityNameControl = false;
    bool m_hasPreset = false;
    ObjectList m_preset;
    SearchAndReplaceActionPtr m_action;
    int m_textComparisonMode = Contains;
    bool m_caseInsensitive = true;
    bool m_diacriticInsensitive = false;
    QString m_searchString;
    QString m_searchStringError;
    BaseObject *m_searchObject = nullptr;
    QString m_searchSelectionKey;
    QString m_replaceActionKey;
    QString m_replaceString;
    BaseObject *m_replaceObject = nullptr;
    QString m_replaceSelectionKey;
    ObjectList m_found;
    QSet<BaseObject *> m_selected;
    std::unique_ptr<class TextMatcher> m_matcher;
    qint64 m_deadlineMilliseconds = DefaultDeadlineMilliseconds;
    bool m_tornDown = false;
};
