#pragma once

#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditControllerConfiguration.h"
#include "core/edit/BaseEditFreeformControlsViewContentController.h"
#include "core/edit/BaseEditHeaderContentController.h"

#include <QSet>

#include <functional>

// How an editor of one kind of object is laid out and named: a header section with the header
// card, a main section of two columns with the object's own cards first and the shared cards
// (notes, sources, media, labels, to-dos) after them. Texts are keys of the "CoreEdit" table.
struct EditObjectLayout
{
    QString controllerClassName;
    QString configurationClassName;
    QString entityName;
    QString editorTitleKey;
    QString iconName;
    QString headerCard;
    QStringList mainCards;
    QStringList additionalCards;
    // Cards placed in the second column by default.
    QSet<QString> secondColumnCards;
    // Placeholder texts: without any object of the entity, and with objects but none chosen.
    QString noObjectsTitleKey;
    QString noObjectSelectedTitleKey;
    QString addButtonKey;
};

// A layout of the usual shape. With a placeholder prefix the placeholder texts are
// "<prefix>_NoObjectsPlaceholder_Title", "<prefix>_NoObjectSelectedPlaceholder_Title" and the add
// button "<prefix>_AddButton"; the editor's title is "<prefix>_EditorTitle" unless given.
EditObjectLayout makeEditObjectLayout(const char *controller, const char *entity, const char *titleKey,
                                      const char *icon, const char *header, const QStringList &mainCards,
                                      const QStringList &additionalCards, const QSet<QString> &secondColumnCards,
                                      const char *placeholderPrefix = nullptr);

// The configuration of such an editor, made from its layout; kept per database like the person
// editor's.
class EditObjectControllerConfiguration : public BaseEditControllerConfiguration
{
public:
    explicit EditObjectControllerConfiguration(EditObjectLayout layout);
    QString configurationClassName() const override { return m_layout.configurationClassName; }
    QStringList allAvailableSectionIdentifiers() const override;
    QHash<QString, QStringList> defaultSectionIdentifierToContentControllerClassNamesMap() const override;
    QList<int> allAvailableColumnsForSectionIdentifier(const QString &sectionIdentifier) const override;
    QHash<QString, int> defaultPreferredColumns() const override;
    // Registers the layout's configuration class and editor once.
    static void registerLayout(const EditObjectLayout &layout);

private:
    EditObjectLayout m_layout;
};

// A header filled by a function of the root: the large title and up to three subtitles (the
// first may be emphasised).
class EditObjectHeaderContentController : public BaseEditHeaderContentController
{
public:
    struct Texts
    {
        QString title;
        QStringList subtitles;
        bool firstSubtitleEmphasized = false;
    };
    using TextsFunction = std::function<Texts(BaseObject *root)>;
    // Objects besides the root whose changes reach the header (an event's person, ...).
    using RelatedFunction = std::function<QSet<BaseObject *>(BaseObject *root)>;

    EditObjectHeaderContentController(BaseEditController *editController, const QString &className,
                                      TextsFunction texts, RelatedFunction related = {});
    QString className() const override { return m_className; }

protected:
    void configureHeader() override;
    QSet<BaseObject *> observedObjects() const override;

private:
    QString m_className;
    TextsFunction m_texts;
    RelatedFunction m_related;
};

// A form card over keys of the root, each a line of a table.
struct EditObjectFormField
{
    // Date: a genealogical date as typed; Day: a calendar day (ISO text while editing);
    // TemplateKeyValues: one text per key of the root's template, the action key a format for
    // the key's name (no key of its own).
    enum Kind { Text, LongText, Date, Day, Place, ConclusionType, TemplateKeyValues };
    const char *key;
    const char *titleKey;
    const char *actionKey;
    Kind kind = Text;
    // For ConclusionType: the entity of the types offered.
    const char *typeEntity = nullptr;
};

class EditObjectFormContentController : public BaseEditFreeformControlsViewContentController
{
public:
    EditObjectFormContentController(BaseEditController *editController, const QString &className,
                                    const QString &titleKey, const QString &iconName,
                                    QList<EditObjectFormField> fields);
    QString className() const override { return m_className; }

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
    QSet<BaseObject *> observedObjects() const override;

private:
    QString m_className;
    QString m_titleKey;
    QString m_iconName;
    QList<EditObjectFormField> m_fields;
};

// The base of the editors of one kind of object made from a layout: it makes the layout's cards
// (its own by class name through makeOwnContentController, the shared ones itself), names the
// placeholders and runs adding and deleting as undo steps, deleting only after asking.
class EditObjectController : public BaseEditController
{
    Q_OBJECT
public:
    EditObjectController(const EditObjectLayout &layout, ManagedObjectContext *context,
                         CoreDataPackageController *packageController, QObject *parent);

    QString className() const override { return m_layout.controllerClassName; }
    const EditObjectLayout &layout() const { return m_layout; }
    // The root when it is a live object of the layout's entity, else null.
    BaseObject *editedObject() const;

protected:
    virtual BaseEditContentControllerPtr makeOwnContentController(const QString &className) = 0;
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &className) override;
    QString configurationClassName() const override { return m_layout.configurationClassName; }
    QString placeholderTitle() const override;
    QString placeholderButtonText() const override;
    std::function<void()> placeholderButtonAction() override;
    QString placeholderIconName() const override { return m_layout.iconName; }
    // What the placeholder's add button does (nothing by default: no button).
    virtual void addFromPlaceholder() {}

    // Makes the object in one undo step named by the action key and shows it in editing mode;
    // null on a read-only database.
    BaseObject *addNewObject(const QString &actionKey, const std::function<BaseObject *()> &create);
    // Deletes after asking with the texts of the keys (the question's "%1" names the object).
    void deleteObjectAfterAsking(BaseObject *object, const QString &questionKey, const QString &informative,
                                 const QString &actionKey);

private:
    EditObjectLayout m_layout;
};
