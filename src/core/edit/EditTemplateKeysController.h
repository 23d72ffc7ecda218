#pragma once

#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Template.h"

#include <QList>
#include <QPointer>

#include <functional>

class CoreDataPackageController;
class EditTemplateKeysController;


class EditTemplateKeysControllerDelegate
{
public:
    virtual ~EditTemplateKeysControllerDelegate() = default;
    virtual void editTemplateKeysControllerDidUpdateTemplateKeysToDisplay(EditTemplateKeysController *controller) = 0;
    virtual void editTemplateKeysControllerDidChangeSelectedTemplateKey(EditTemplateKeysController *controller,
                                                                        BaseTemplateKey *selected) = 0;
    // The delegate shows the question and calls completion exactly once.
    virtual void editTemplateKeysControllerWantsToAskQuestion(EditTemplateKeysController *controller,
                                                              const Question &question,
                                                              std::function<void(int answer)> completion) = 0;
};

// The vocabulary of template keys of one kind: add, remove (asking when templates or values use
// the key), rename, retag and merge, each one undo step of the context.
class EditTemplateKeysController
{
public:
    static constexpr int MaximumListedObjects = 6;

    EditTemplateKeysController(ManagedObjectContext *context, TemplateKind kind);
    virtual ~EditTemplateKeysController();

    TemplateKind kind() const { return m_kind; }
    ManagedObjectContext *managedObjectContext() const { return m_context; }
    CoreDataPackageController *coreDataPackageController() const;
    void setDelegate(EditTemplateKeysControllerDelegate *delegate) { m_delegate = delegate; }
    void start();
    void teardown();

    // By the name shown.
    const QList<BaseTemplateKey *> &templateKeysToDisplay() const { return m_keys; }
    BaseTemplateKey *selectedTemplateKey() const { return m_selected; }
    void setSelectedTemplateKey(BaseTemplateKey *key);

    bool canEdit() const;
    bool canRemoveSelectedKey() const { return canEdit() && m_selected; }
    QList<BaseTemplateKey *> mergeableTemplateKeysForKey(const BaseTemplateKey *survivor) const;

    BaseTemplateKey *addNewKey();
    void removeSelectedKey();
    // The other key's values and template places go to the survivor (a value the survivor
    // already has for the same source or place stays); the other key goes. One undo step.
    bool mergeSurvivingTemplateKeyWithOtherKey(BaseTemplateKey *survivor, BaseTemplateKey *other);

    // Undoable edits of the selected key; false when refused (empty name, tag against the rule).
    bool setNameOfSelectedKey(const QString &name);
    bool setInternationalNameOfSelectedKey(const QString &name);
    bool setGedcomTagOfSelectedKey(const QString &tag);
    void setTypeOfKey(BaseTemplateKey *key, int type);

    Question removalQuestionForKey(const BaseTemplateKey *key) const;

private:
    void reload();
    template <typename F>
    bool inUndoGroup(const char *actionKey, F &&change);

    QPointer<ManagedObjectContext> m_context;
    TemplateKind m_kind;
    EditTemplateKeysControllerDelegate *m_delegate = nullptr;
    QList<BaseTemplateKey *> m_keys;
    BaseTemplateKey *m_selected = nullptr;
    bool m_started = false;
    bool m_tornDown = false;
};

// The shared operations under the names of one kind: selectedSourceTemplateKey,
// mergeSurvingSourceTemplateKeyWithOtherKey, ...
#define ALR_TEMPLATE_KEYS_CONTROLLER_KIND_NAMES(Kind)                                                    \
    BaseTemplateKey *selected##Kind##TemplateKey() const { return selectedTemplateKey(); }              \
    void setSelected##Kind##TemplateKey(BaseTemplateKey *key) { setSelectedTemplateKey(key); }          \
    QList<BaseTemplateKey *> mergeable##Kind##TemplateKeysForKey(const BaseTemplateKey *survivor) const \
    {                                                                                                     \
        return mergeableTemplateKeysForKey(survivor);                                                   \
    }                                                                                                     \
    bool mergeSurving##Kind##TemplateKeyWithOtherKey(BaseTemplateKey *survivor, BaseTemplateKey *other) \
    {                                                                                                     \
        return mergeSurvivingTemplateKeyWithOtherKey(survivor, other);                                  \
    }

class EditSourceTemplateKeysController : public EditTemplateKeysController
{
public:
    explicit EditSourceTemplateKeysController(ManagedObjectContext *context)
        : EditTemplateKeysController(context, TemplateKind::Source)
    {
    }
    ALR_TEMPLATE_KEYS_CONTROLLER_KIND_NAMES(Source)
};

class EditPlaceTemplateKeysController : public EditTemplateKeysController
{
public:
    explicit EditPlaceTemplateKeysController(ManagedObjectContext *context)
        : EditTemplateKeysController(context, TemplateKind::Place)
    {
    }
    ALR_TEMPLATE_KEYS_CONTROLLER_KIND_NAMES(Place)
};
