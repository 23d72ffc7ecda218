/*
 * Builds editors for one kind of object from a layout record. The layout fixes the section
 * contents, default columns and text keys, and constructing an EditObjectController registers a
 * configuration made from it. When a card is requested by class name, the subclass is asked first
 * and the shared cards second. Header and form cards read the root through the functions or field
 * descriptions they were given, and their observedObjects add further objects on which the content
 * depends. Values and new objects are written through performUndoableChange.
 */
#include "core/edit/EditObjectController.h"

#include "core/configuration/ConfigurationController.h"
#include "core/edit/EditFormBuilder.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/model/ManagedObjectContext.h"

#include <QDate>

#include <algorithm>

namespace {

const QString HeaderSection = QStringLiteral("Header");
const QString MainSection = QStringLiteral("Main");
const QString AdditionalSection = QStringLiteral("Additional");

// An object that has been deleted or has lost its context is treated like null, which lets
// editedObject hide such a root from its callers.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// The types of an entity in their order, for a pop-up.
ObjectList sortedConclusionTypes(ManagedObjectContext *context, const QString &entity)
{
    ObjectList types = context ? context->allObjectsOfEntity(entity) : ObjectList();
    // The sort is stable, so types with the same order keep the sequence the context gave them. A
    // missing order reads as 0: types with orders 2, none and 1 come out as none, 1, 2.
    std::stable_sort(types.begin(), types.end(), [](BaseObject *a, BaseObject *b) {
        return a->value(QStringLiteral("order")).toInt() < b->value(QStringLiteral("order")).toInt();
    });
    return types;
}

} // namespace

// The configuration name is the controller name plus "Configuration", so "EditThingController"
// gives "EditThingControllerConfiguration". registerLayout recognises a layout by that name, so
// two layouts must not share a controller name.
EditObjectLayout makeEditObjectLayout(const char *controller, const char *entity, const char *titleKey,
                                      const char *icon, const char *header, const QStringList &mainCards,
                                      const QStringList &additionalCards, const QSet<QString> &secondColumnCards,
                                      const char *placeholderPrefix)
{
    EditObjectLayout layout;
    layout.controllerClassName = QLatin1String(controller);
    layout.configurationClassName = QLatin1String(controller) + QStringLiteral("Configuration");
    layout.entityName = QLatin1String(entity);
    layout.editorTitleKey = QLatin1String(titleKey);
    layout.iconName = QLatin1String(icon);
    layout.headerCard = QLatin1String(header);
    layout.mainCards = mainCards;
    layout.additionalCards = additionalCards;
    layout.secondColumnCards = secondColumnCards;
    // Without a prefix the three placeholder keys stay empty. An empty title key makes
    // placeholderTitle move on to its next choice, and an empty button key gives a button without
    // text.
    if (placeholderPrefix) {
        const QString prefix = QLatin1String(placeholderPrefix);
        layout.noObjectsTitleKey = prefix + QStringLiteral("_NoObjectsPlaceholder_Title");
        layout.noObjectSelectedTitleKey = prefix + QStringLiteral("_NoObjectSelectedPlaceholder_Title");
        layout.addButtonKey = prefix + QStringLiteral("_AddButton");
    }
    return layout;
}

// --- Configuration -------------------------------------------------------------------------

EditObjectControllerConfiguration::EditObjectControllerConfiguration(EditObjectLayout layout)
    : m_layout(std::move(layout))
{
}

QStringList EditObjectControllerConfiguration::allAvailableSectionIdentifiers() const
{
    return {HeaderSection, MainSection, AdditionalSection};
}

QHash<QString, QStringList>
EditObjectControllerConfiguration::defaultSectionIdentifierToContentControllerClassNamesMap() const
{
    // The header section holds a single card, while the other two take the layout's lists in the
    // order given. The identifiers have to match those of allAvailableSectionIdentifiers.
    return {{HeaderSection, {m_layout.headerCard}},
            {MainSection, m_layout.mainCards},
            {AdditionalSection, m_layout.additionalCards}};
}

QList<int> EditObjectControllerConfiguration::allAvailableColumnsForSectionIdentifier(const QString &section) const
{
    // The header offers only column 0. The other sections offer 0 and 1, which is what lets
    // defaultPreferredColumns place cards in column 1.
    if (section == HeaderSection)
        return {0};
    return {0, 1};
}

QHash<QString, int> EditObjectControllerConfiguration::defaultPreferredColumns() const
{
    // Only cards of the second column get an entry; for the rest this map states no preference.
    QHash<QString, int> columns;
    for (const QString &name : m_layout.secondColumnCards)
        columns.insert(name, 1);
    return columns;
}

void EditObjectControllerConfiguration::registerLayout(const EditObjectLayout &layout)
{
    // One set for the whole process, keyed by configuration name. Each EditObjectController
    // constructor comes through here, so the second editor of a kind returns early and the layout
    // registered first stays in force.
    static QSet<QString> registered;
    if (registered.contains(layout.configurationClassName))
        return;
    registered.insert(layout.configurationClassName);
    // The factory holds its own copy of the layout, because it can run after the editor that
    // passed the reference is gone.
    ConfigurationController::registerConfigurationClass(
        layout.configurationClassName, [layout] { return new EditObjectControllerConfiguration(layout); });
    // Only the key is kept, so the title is looked up when the function is called and not at
    // registration.
    const QString titleKey = layout.editorTitleKey;
    registerConfigureableController(
        {layout.controllerClassName, layout.configurationClassName, [titleKey] { return coreEditText(titleKey); }});
}

// --- Header --------------------------------------------------------------------------------

EditObjectHeaderContentController::EditObjectHeaderContentController(BaseEditController *editController,
                                                                     const QString &className, TextsFunction texts,
                                                                     RelatedFunction related)
    : BaseEditHeaderContentController(editController)
    , m_className(className)
    , m_texts(std::move(texts))
    , m_related(std::move(related))
{
}

void EditObjectHeaderContentController::configureHeader()
{
    BaseObject *root = rootObject();
    if (!root || !m_texts)
        return;
    const Texts texts = m_texts(root);
    setLargeTitle(texts.title);
    // All three places are set on every pass. With one subtitle, places 1 and 2 are emptied and do
    // not keep texts from an earlier root; a fourth subtitle would not be shown. Only place 0 can
    // be emphasised.
    for (int i = 0; i < 3; ++i)
        setSubtitle(i, i < texts.subtitles.size() ? texts.subtitles.at(i) : QString(),
                    i == 0 && texts.firstSubtitleEmphasized);
}

QSet<BaseObject *> EditObjectHeaderContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditHeaderContentController::observedObjects();
    if (BaseObject *root = rootObject(); root && m_related)
        objects.unite(m_related(root));
    // A related function may name an object that is not set, so null is taken out after the sets
    // are joined.
    objects.remove(nullptr);
    return objects;
}

// --- Form ----------------------------------------------------------------------------------

EditObjectFormContentController::EditObjectFormContentController(BaseEditController *editController,
                                                                 const QString &className, const QString &titleKey,
                                                                 const QString &iconName,
                                                                 QList<EditObjectFormField> fields)
    : BaseEditFreeformControlsViewContentController(editController)
    , m_className(className)
    , m_titleKey(titleKey)
    , m_iconName(iconName)
    , m_fields(std::move(fields))
{
}

void EditObjectFormContentController::buildFreeformControlsDescription(FreeformControlsDescription *description)
{
    BaseObject *root = rootObject();
    if (!root)
        return;
    setTitle(coreEditText(m_titleKey));
    setPlatformIcon(m_iconName);
    const bool editing = isInEditingMode();
    EditFormBuilder form(editController(), description, editing);
    form.beginSection(QStringLiteral("Main"));
    // Controls are added in the order of the field list. For most kinds the key is both the
    // control's identifier and the name of the value on the root.
    for (const EditObjectFormField &field : m_fields) {
        const QString key = QLatin1String(field.key);
        // A null titleKey gives a line without a title, whereas actionKey is looked up for every
        // field.
        const QString title = field.titleKey ? coreEditText(QLatin1String(field.titleKey)) : QString();
        const QString action = coreEditText(QLatin1String(field.actionKey));
        switch (field.kind) {
        case EditObjectFormField::Text:
            form.addText(key, root, key, title, action);
            break;
        case EditObjectFormField::LongText:
            form.addLongText(key, root, key, title, action);
            break;
        case EditObjectFormField::Date:
            form.addDate(key, root, title, action);
            break;
        case EditObjectFormField::Day: {
            // Starts as a plain text control; the getter and setter below then convert between the
            // stored date and ISO text such as "2024-03-09".
            FreeformControlsBaseControlDescription *control = form.addText(key, root, key, title, action);
            // Shown and typed as an ISO day; text that is no day leaves the value as it was.
            control->setValueGetter([root, key] {
                const QDate day = root->isDeleted() ? QDate() : root->value(key).toDate();
                return day.isValid() ? QVariant(day.toString(Qt::ISODate)) : QVariant(QString());
            });
            BaseEditController *controller = editController();
            // Everything is captured by value, since the setter runs after this method has
            // returned and the loop's variables are gone.
            control->setValueSetter([controller, root, key, action](const QVariant &value) {
                const QString text = value.toString().trimmed();
                const QDate day = QDate::fromString(text, Qt::ISODate);
                // Empty text passes this check and clears the value, and so do blanks alone, as
                // the text was trimmed. "2024-02-30" is not empty but is no valid day, so it
                // returns here before an undo step is made.
                if (root->isDeleted() || (!text.isEmpty() && !day.isValid()))
                    return;
                controller->performUndoableChange(action, [&] { root->setValue(key, day.isValid() ? QVariant(day) : QVariant()); });
            });
            break;
        }
        case EditObjectFormField::Place:
            form.addPlace(key, root, title, action);
            break;
        case EditObjectFormField::TemplateKeyValues:
            form.addTemplateKeyValues(root, action);
            break;
        case EditObjectFormField::ConclusionType:
            // Only this kind reads typeEntity. Its types are fetched anew on each build of the
            // form, so the choices follow the database.
            form.addObjectChoice(key, root, key,
                                 sortedConclusionTypes(editController()->managedObjectContext(),
                                                       QLatin1String(field.typeEntity)),
                                 title, action);
            break;
        }
    }
}

QSet<BaseObject *> EditObjectFormContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditFreeformControlsViewContentController::observedObjects();
    // Template fields depend on further objects, which the builder that makes their controls also
    // names. Without them a change to one of those objects could leave the form showing old
    // values.
    for (const EditObjectFormField &field : m_fields)
        if (field.kind == EditObjectFormField::TemplateKeyValues)
            objects.unite(EditFormBuilder::templateKeyValuesObservedObjects(rootObject()));
    return objects;
}

// --- Controller ----------------------------------------------------------------------------

EditObjectController::EditObjectController(const EditObjectLayout &layout, ManagedObjectContext *context,
                                           CoreDataPackageController *packageController, QObject *parent)
    : BaseEditController(context, packageController, parent)
    , m_layout(layout)
{
    // Runs for every editor but takes effect once per kind, so making the first editor is enough
    // to have its configuration known.
    EditObjectControllerConfiguration::registerLayout(m_layout);
}

BaseObject *EditObjectController::editedObject() const
{
    // No provider, a root that is not live and a root of another entity all give null, so callers
    // need a single check.
    BaseObject *root = currentContentProvider() ? currentContentProvider()->rootObject() : nullptr;
    return isLive(root) && root->isKindOfEntity(m_layout.entityName) ? root : nullptr;
}

BaseEditContentControllerPtr EditObjectController::createContentControllerForClassName(const QString &className)
{
    // The subclass is asked first, so it can replace a shared card by answering to the same class
    // name. A name that neither side knows gives null.
    if (BaseEditContentControllerPtr own = makeOwnContentController(className))
        return own;
    return createSharedEditContentController(this, className);
}

QString EditObjectController::placeholderTitle() const
{
    ManagedObjectContext *context = managedObjectContext();
    // The first text applies only when the entity has no objects at all. With one or more, or
    // without a context, the "none selected" text is next, and the base class's title comes last.
    if (!m_layout.noObjectsTitleKey.isEmpty() && context && !context->countForEntity(m_layout.entityName))
        return coreEditText(m_layout.noObjectsTitleKey);
    if (!m_layout.noObjectSelectedTitleKey.isEmpty())
        return coreEditText(m_layout.noObjectSelectedTitleKey);
    return BaseEditController::placeholderTitle();
}

QString EditObjectController::placeholderButtonText() const
{
    return m_layout.addButtonKey.isEmpty() ? QString() : coreEditText(m_layout.addButtonKey);
}

std::function<void()> EditObjectController::placeholderButtonAction()
{
    // The call is virtual, so a click reaches the subclass's addFromPlaceholder. The function
    // holds this controller's pointer and must not be called after the controller is gone.
    return [this] { addFromPlaceholder(); };
}

BaseObject *EditObjectController::addNewObject(const QString &actionKey, const std::function<BaseObject *()> &create)
{
    BaseObject *created = nullptr;
    // Null comes back both when the change is not carried out and when create itself returns null;
    // in either case the editor keeps the root it had.
    if (!performUndoableChange(coreEditText(actionKey), [&] { created = create(); }) || !created)
        return nullptr;
    // Done after the change has finished, so the editor only switches to an object that exists.
    setNewContentProviderWithRootObject(created, {}, true);
    return created;
}

void EditObjectController::deleteObjectAfterAsking(BaseObject *object, const QString &questionKey,
                                                   const QString &informative, const QString &actionKey)
{
    // The question and the action are passed as keys and looked up here, but informative is
    // already finished text. The layout's icon stands for the object in the question.
    deleteObjectsAfterAsking({object}, {coreEditText(questionKey), informative, coreEditText(actionKey),
                                        m_layout.iconName, QString()});
}
