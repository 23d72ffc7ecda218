#pragma once

#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Template.h"

#include <QList>
#include <QPointer>

#include <functional>

class CoreDataPackageController;
class EditTemplatesController;


// The question asked before a template or a key that is in use goes: Delete or Cancel.
Question templateRemovalQuestion(const QString &message, const QString &informative);

// What the template sheet and its citation views hear from the controller.
class EditTemplatesControllerDelegate
{
public:
    virtual ~EditTemplatesControllerDelegate() = default;
    virtual void editTemplatesControllerDidUpdateTemplatesToDisplay(EditTemplatesController *controller) = 0;
    virtual void editTemplatesControllerDidChangeSelectedTemplate(EditTemplatesController *controller,
                                                                  BaseTemplate *selected) = 0;
    virtual void editTemplatesControllerDidUpdateTemplateKeyRelationsToDisplay(
        EditTemplatesController *controller) = 0;
    virtual void editTemplatesControllerDidChangeSelectedTemplateKeyRelation(
        EditTemplatesController *controller, BaseTemplateKeyRelation *selected) = 0;
    // True when the delegate presents the question; it then calls completion exactly once.
    virtual bool editTemplatesControllerWantsToAskQuestion(EditTemplatesController *controller,
                                                           const Question &question,
                                                           std::function<void(int answer)> completion) = 0;
};

// The templates of one kind of a database: the list, the selected template and its key
// relations, and every change the template sheets make. Each change is one undo step of the
// context; the lists follow the context's changes (undo and redo too).
class EditTemplatesController
{
public:
    static constexpr int MaximumListedObjects = 6;

    EditTemplatesController(ManagedObjectContext *context, TemplateKind kind);
    virtual ~EditTemplatesController();

    TemplateKind kind() const { return m_kind; }
    ManagedObjectContext *managedObjectContext() const { return m_context; }
    CoreDataPackageController *coreDataPackageController() const;

    void addDelegate(EditTemplatesControllerDelegate *delegate);
    void removeDelegate(EditTemplatesControllerDelegate *delegate);
    void start();
    void teardown();

    // By "order", then by name.
    const QList<BaseTemplate *> &templatesToDisplay() const { return m_templates; }
    BaseTemplate *selectedTemplate() const { return m_selectedTemplate; }
    void setSelectedTemplate(BaseTemplate *selected);
    QList<BaseTemplateKeyRelation *> templateKeyRelationsToDisplay() const;
    BaseTemplateKeyRelation *selectedTemplateKeyRelation() const { return m_selectedRelation; }
    void setSelectedTemplateKeyRelation(BaseTemplateKeyRelation *selected);
    QList<BaseTemplateKeyRelation *> templateKeyRelationsForSelectedTemplateForCitationMode(int mode) const;

    bool canEdit() const;
    bool canRemoveSelectedTemplate() const;
    bool canRemoveSelectedTemplateKeyRelation() const;
    QList<BaseTemplate *> mergeableTemplatesForTemplate(const BaseTemplate *survivor) const;

    BaseTemplate *addNewTemplate();
    // Asks first when sources or places use the template; completion gets whether it went.
    void removeSelectedTemplateWithCompletionHandler(std::function<void(bool removed)> completion = {});
    // The other template's sources or places and its keys the survivor lacks go to the
    // survivor; the other template goes. One undo step.
    bool mergeSurvivingTemplateWithOtherTemplate(BaseTemplate *survivor, BaseTemplate *other);
    BaseTemplateKeyRelation *addTemplateKeyToSelectedTemplate(BaseTemplateKey *key);
    void removeSelectedTemplateKeyRelation();
    // Undoable edits of the selected template and its relations.
    bool setNameOfSelectedTemplate(const QString &name);
    void setSelectedTemplateAsDefault(bool on);
    void setFavoriteOfSelectedTemplate(bool on);
    void setCountryIdentifierOfSelectedTemplate(const QString &identifier);
    void orderTemplateKeyRelationToIndex(BaseTemplateKeyRelation *relation, int index);
    void orderTemplateKeyRelationToIndexInCitationsMode(BaseTemplateKeyRelation *relation, int index,
                                                        int mode);
    void setValueOfRelation(BaseTemplateKeyRelation *relation, const QString &key, const QVariant &value);

    // The question asked before removing a template that is used (also for tests).
    Question removalQuestionForTemplate(const BaseTemplate *aTemplate) const;

private:
    void contextDidChange();
    void reloadTemplates();
    template <typename F>
    void inUndoGroup(const char *actionKey, F &&change);
    template <typename F>
    void forEachDelegate(F &&call);

    QPointer<ManagedObjectContext> m_context;
    TemplateKind m_kind;
    QList<EditTemplatesControllerDelegate *> m_delegates;
    QList<BaseTemplate *> m_templates;
    BaseTemplate *m_selectedTemplate = nullptr;
    BaseTemplateKeyRelation *m_selectedRelation = nullptr;
    QList<BaseTemplateKeyRelation *> m_shownRelations;
    bool m_started = false;
    bool m_tornDown = false;
};

// The shared operations under the names of one kind: sourceTemplatesToDisplay,
// selectedSourceTemplate, mergeSurvingSourceTemplateWithOtherTemplate, ...
#define ALR_TEMPLATES_CONTROLLER_KIND_NAMES(kind, Kind)                                                  \
    const QList<BaseTemplate *> &kind##TemplatesToDisplay() const { return templatesToDisplay(); }        \
    BaseTemplate *selected##Kind##Template() const { return selectedTemplate(); }                        \
    void setSelected##Kind##Template(BaseTemplate *selected) { setSelectedTemplate(selected); }          \
    QList<BaseTemplateKeyRelation *> kind##TemplateKeyRelationsToDisplay() const                         \
    {                                                                                                      \
        return templateKeyRelationsToDisplay();                                                          \
    }                                                                                                      \
    BaseTemplateKeyRelation *selected##Kind##TemplateKeyRelation() const                                 \
    {                                                                                                      \
        return selectedTemplateKeyRelation();                                                            \
    }                                                                                                      \
    void setSelected##Kind##TemplateKeyRelation(BaseTemplateKeyRelation *selected)                       \
    {                                                                                                      \
        setSelectedTemplateKeyRelation(selected);                                                        \
    }                                                                                                      \
    QList<BaseTemplate *> mergeable##Kind##TemplatesForTemplate(const BaseTemplate *survivor) const      \
    {                                                                                                      \
        return mergeableTemplatesForTemplate(survivor);                                                  \
    }                                                                                                      \
    bool mergeSurving##Kind##TemplateWithOtherTemplate(BaseTemplate *survivor, BaseTemplate *other)      \
    {                                                                                                      \
        return mergeSurvivingTemplateWithOtherTemplate(survivor, other);                                 \
    }

class EditSourceTemplatesController : public EditTemplatesController
{
public:
    explicit EditSourceTemplatesController(ManagedObjectContext *context)
        : EditTemplatesController(context, TemplateKind::Source)
    {
    }
    ALR_TEMPLATES_CONTROLLER_KIND_NAMES(source, Source)
};

class EditPlaceTemplatesController : public EditTemplatesController
{
public:
    explicit EditPlaceTemplatesController(ManagedObjectContext *context)
        : EditTemplatesController(context, TemplateKind::Place)
    {
    }
    ALR_TEMPLATES_CONTROLLER_KIND_NAMES(place, Place)
};
