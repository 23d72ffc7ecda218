/*
 * Two editors built on one pattern, for stories and for person groups. A layout names the cards,
 * makeOwnContentController turns those names into card objects, and the cards read the edited
 * object back through the controller. Changes such as a new section or added persons go through
 * performUndoableChange, so one user action is one undo step. The sections card lists in
 * observedObjects what its lines are computed from, and that set has to follow whatever the card
 * shows. Persons reach a group by a request to the delegate, whose answer may come after the
 * editor has moved on, so it is checked again on arrival.
 */
#include "core/edit/EditStoryController.h"

#include "core/dates/DateParser.h"
#include "core/edit/EditFormBuilder.h"
#include "core/forms/FreeformControlsStorySectionRelationsControlDescription.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonGroup.h"
#include "core/model/Story.h"

#include <QPointer>

#include <algorithm>

namespace {

// The names of the entries a section is about, in the order they were related.
QString sectionAboutText(const BaseObject *section)
{
    QStringList names;
    // Null and deleted entries are skipped, so the text is also empty when entries are related but
    // all of them are deleted. The sections card relies on that empty text to hide the line or to
    // show its "nothing" wording.
    for (BaseObject *object : section->toMany(QStringLiteral("referencedObjects")))
        if (object && !object->isDeleted())
            names << object->objectDescription();
    return names.join(QStringLiteral(", "));
}

// The layout both editors share; they differ only in the names passed in. The card names are plain
// strings that makeOwnContentController compares again, so a name changed here without the same
// change there yields null instead of a card.
EditObjectLayout recordLayout(const char *controller, const char *entity, const char *titleKey, const char *icon,
                              const char *header, const char *form, const char *listCard, const char *placeholderPrefix)
{
    // The form card comes before the list card, and notes, media and labels are the same for
    // stories and groups. The second list leaves the notes card out.
    return makeEditObjectLayout(
        controller, entity, titleKey, icon, header, {QLatin1String(form), QLatin1String(listCard)},
        {QStringLiteral("EditNotesContentController"), QStringLiteral("EditMediaContentController"),
         QStringLiteral("EditLabelsContentController")},
        {QStringLiteral("EditMediaContentController"), QStringLiteral("EditLabelsContentController")},
        placeholderPrefix);
}

} // namespace

// --- Stories -------------------------------------------------------------------------------

EditObjectLayout EditStoryController::editLayout()
{
    return recordLayout("EditStoryController", "Story", "_EditStory_EditorTitle", "EditStoryMaskIcon", "EditStoryHeaderContentController",
                        "EditStoryContentController", "EditStorySectionsContentController", "_EditStory");
}

EditStoryController::EditStoryController(ManagedObjectContext *context, CoreDataPackageController *packageController,
                                         QObject *parent)
    : EditObjectController(editLayout(), context, packageController, parent)
{
}

// The cast is made only after the entity test, so null or an object of another entity gets the
// general editor title.
QString EditStoryController::localizedTitleForRootObject(BaseObject *root)
{
    if (root && root->isKindOfEntity(QStringLiteral("Story")))
        return static_cast<Story *>(root)->titleOrUnnamed();
    return coreEditText(QStringLiteral("_EditStory_EditorTitle"));
}

// Titles alone are not worth reading: they are collected, but the result stays empty until some
// section has text. With the title "Our farm" and the sections ("Origins", no text) and (no title,
// "They came by ship."), the parts are "Our farm", "Origins" and "They came by ship.", joined by
// blank lines. With the first section alone hasText stays false and nothing is returned.
QString EditStoryController::stringToSpeakForStory(const BaseObject *story)
{
    if (!story || story->isDeleted() || !story->isKindOfEntity(QStringLiteral("Story")))
        return {};
    QStringList parts;
    bool hasText = false;
    for (BaseObject *section : static_cast<const Story *>(story)->sections()) {
        // Trimmed before the test, so a title or text of blanks counts as missing and leaves no
        // gap in the speech.
        const QString title = section->value(QStringLiteral("title")).toString().trimmed();
        const QString text = section->value(QStringLiteral("text")).toString().trimmed();
        if (!title.isEmpty())
            parts << title;
        if (!text.isEmpty()) {
            parts << text;
            hasText = true;
        }
    }
    if (!hasText)
        return {};
    // The stored title is read here rather than titleOrUnnamed(), so a story without a title
    // simply starts with its first section. It is prepended last because the loop has already
    // filled the list.
    const QString title = story->value(QStringLiteral("title")).toString().trimmed();
    if (!title.isEmpty())
        parts.prepend(title);
    return parts.join(QStringLiteral("\n\n"));
}

// The header is recognised by the layout's own name, the other two cards by literals that must
// equal those in editLayout(). Null means the name is not one of the cards made here.
BaseEditContentControllerPtr EditStoryController::makeOwnContentController(const QString &className)
{
    if (className == layout().headerCard)
        return std::make_shared<EditStoryHeaderContentController>(this);
    if (className == QLatin1String("EditStorySectionsContentController"))
        return std::make_shared<EditStorySectionsContentController>(this);
    if (className == QLatin1String("EditStoryContentController"))
        return std::make_shared<EditObjectFormContentController>(
            this, className, QStringLiteral("_EditStory_Card"), layout().iconName,
            QList<EditObjectFormField>{
                {"title", "_EditStory_Title", "_EditStory_ChangeTitle"},
                {"subtitle", "_EditStory_Subtitle", "_EditStory_ChangeSubtitle"},
                {"author", "_EditStory_Author", "_EditStory_ChangeAuthor"},
            });
    return nullptr;
}

BaseObject *EditStoryController::addNewStory()
{
    return addNewObject(QStringLiteral("_EditStory_AddStoryAction"),
                        [this] { return managedObjectContext()->insertNewObject(QStringLiteral("Story")); });
}

// The pointer is set inside the change, so the result is null when no story is shown and also when
// the change is not carried out. Inserting and linking share one undo step; undoing it cannot
// leave a section without its story.
BaseObject *EditStoryController::addNewSection()
{
    BaseObject *story = editedObject();
    if (!story)
        return nullptr;
    BaseObject *section = nullptr;
    performUndoableChange(coreEditText(QStringLiteral("_EditStory_AddSectionAction")), [&] {
        section = managedObjectContext()->insertNewObject(QStringLiteral("StorySection"));
        story->addToMany(QStringLiteral("sections"), section);
    });
    return section;
}

void EditStoryController::deleteCurrentStory()
{
    deleteBaseObjectWithSecurityQuestion(editedObject());
}

EditStoryHeaderContentController::EditStoryHeaderContentController(BaseEditController *c)
    : EditObjectHeaderContentController(c, QStringLiteral("EditStoryHeaderContentController"),
                                        [](BaseObject *root) -> Texts {
                                            // The cast is unchecked, so this function must be
                                            // given a story as its root.
                                            auto *story = static_cast<Story *>(root);
                                            // The count also decides whether the line exists: 3
                                            // sections give the format with 3 filled in, 0 gives a
                                            // null string instead of a line saying zero.
                                            const int sections = int(story->sections().size());
                                            return {story->titleOrUnnamed(),
                                                    {story->subtitle(), story->value(QStringLiteral("author")).toString(),
                                                     sections ? coreEditText(QStringLiteral("_EditStory_SectionsCountFormat"))
                                                                    .arg(sections)
                                                              : QString()}};
                                        })
{
}

// Describes the whole card anew from the story: title and count, the bar, then three controls per
// section. What is shown depends on the editing mode, so values set for one mode are also set, or
// emptied, for the other.
void EditStorySectionsContentController::buildFreeformControlsDescription(FreeformControlsDescription *description)
{
    BaseObject *story = rootObject();
    if (!story)
        return;
    setTitle(coreEditText(QStringLiteral("_EditCard_StorySections")));
    setPlatformIcon(QStringLiteral("EditStoryMaskIcon"));
    const ObjectList &sections = static_cast<Story *>(story)->sections();
    // The number of sections is passed only outside editing mode; while editing, -1 goes in its
    // place.
    setCountToDisplayAfterTitle(isInEditingMode() ? -1 : int(sections.size()));
    auto *controller = qobject_cast<EditStoryController *>(editController());
    // Null is passed on purpose outside editing mode, so that a bar set by an earlier build while
    // editing does not remain.
    setBarControlsDescription(controller && isInEditingMode()
                                  ? EditFormBuilder::barWithButtons(
                                        controller, {{QStringLiteral("addSection"),
                                                      coreEditText(QStringLiteral("_EditStory_AddSectionButton")),
                                                      [controller] { controller->addNewSection(); }}})
                                  : nullptr);
    EditFormBuilder form(editController(), description, isInEditingMode());
    // Control names are built from the position: the third section gets "Section2", "title2",
    // "text2" and "about2". They identify a place in the list, not a section, so they shift when
    // an earlier section goes away.
    int index = 0;
    for (BaseObject *section : sections) {
        const QString suffix = QString::number(index++);
        form.beginSection(QStringLiteral("Section") + suffix);
        form.addText(QStringLiteral("title") + suffix, section, QStringLiteral("title"),
                     coreEditText(QStringLiteral("_EditStory_SectionTitle")),
                     coreEditText(QStringLiteral("_EditStory_ChangeSectionTitle")));
        form.addLongText(QStringLiteral("text") + suffix, section, QStringLiteral("text"),
                         coreEditText(QStringLiteral("_EditStory_SectionText")),
                         coreEditText(QStringLiteral("_EditStory_ChangeSectionText")));
        // What the section is about; while editing a click opens the popover that relates entries.
        auto about = std::make_shared<FreeformControlsStorySectionRelationsControlDescription>(
            QStringLiteral("about") + suffix);
        about->setObjectForValue(section);
        // The related names are read at each call, so the line follows later changes. The wording
        // for "nothing" is looked up once, when the getter is made.
        about->setValueGetter([section, nothing = coreEditText(QStringLiteral("_EditStory_SectionAboutNothing"))] {
            const QString text = sectionAboutText(section);
            return QVariant(text.isEmpty() ? nothing : text);
        });
        about->setTitleLabel(coreEditText(QStringLiteral("_EditStory_SectionAbout")));
        // Three cases follow from this. Editing a writable tree gives a framed, clickable line,
        // shown even when empty so that entries can be related. Editing a read-only one gives a
        // plain line. Outside editing mode the line is plain too, and hidden when the section is
        // about nothing.
        const bool editable = isInEditingMode() && !editController()->isReadOnly();
        about->setEditable(editable);
        about->setLook(editable ? 1 : 0); // framed like a button while it opens the popover
        about->setHidden(!isInEditingMode() && sectionAboutText(section).isEmpty());
        form.addControl(about);
    }
    // Set on every build, with an empty string once there are sections, so the hint disappears
    // after the first one is added.
    setSmallPlaceholder(sections.empty() ? coreEditText(QStringLiteral("_EditStory_NoSections")) : QString());
}

// Sections are observed for their own title and text, and their related entries for their names.
// Being a set, it holds an entry related to two sections once. Any further object the card starts
// to display has to be added here, or its changes go unnoticed.
QSet<BaseObject *> EditStorySectionsContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditFreeformControlsViewContentController::observedObjects();
    if (BaseObject *story = rootObject())
        for (BaseObject *section : static_cast<Story *>(story)->sections()) {
            objects.insert(section);
            // A related entry renamed changes the section's "About" line.
            for (BaseObject *object : section->toMany(QStringLiteral("referencedObjects")))
                objects.insert(object);
        }
    return objects;
}

// --- Person groups -------------------------------------------------------------------------

EditObjectLayout EditPersonGroupController::editLayout()
{
    return recordLayout("EditPersonGroupController", "PersonGroup", "_EditPersonGroup_EditorTitle",
                        "EditPersonGroupMaskIcon",
                        "EditPersonGroupHeaderContentController", "EditPersonGroupContentController",
                        "EditPersonGroupPersonsContentController", "_EditPersonGroup");
}

EditPersonGroupController::EditPersonGroupController(ManagedObjectContext *context,
                                                     CoreDataPackageController *packageController, QObject *parent)
    : EditObjectController(editLayout(), context, packageController, parent)
{
}

QString EditPersonGroupController::localizedTitleForRootObject(BaseObject *root)
{
    if (root && root->isKindOfEntity(QStringLiteral("PersonGroup")))
        return static_cast<PersonGroup *>(root)->nameOrUnnamed();
    return coreEditText(QStringLiteral("_EditPersonGroup_EditorTitle"));
}

// The group header needs no class of its own: the general header card takes a function that
// supplies its texts. Unlike the story header it shows the count even for an empty group, with 0
// filled in.
BaseEditContentControllerPtr EditPersonGroupController::makeOwnContentController(const QString &className)
{
    if (className == layout().headerCard)
        return std::make_shared<EditObjectHeaderContentController>(
            this, className, [](BaseObject *root) -> EditObjectHeaderContentController::Texts {
                auto *group = static_cast<PersonGroup *>(root);
                return {group->nameOrUnnamed(),
                        {coreEditText(QStringLiteral("_EditPersonGroup_PersonsCountFormat")).arg(group->numberOfPersons())}};
            });
    if (className == QLatin1String("EditPersonGroupPersonsContentController"))
        return std::make_shared<EditPersonGroupPersonsContentController>(this);
    if (className == QLatin1String("EditPersonGroupContentController"))
        return std::make_shared<EditObjectFormContentController>(
            this, className, QStringLiteral("_EditPersonGroup_Card"), layout().iconName,
            QList<EditObjectFormField>{
                {"name", "_EditPersonGroup_Name", "_EditPersonGroup_ChangeName"},
                {"groupDescription", "_EditPersonGroup_Description", "_EditPersonGroup_ChangeDescription",
                 EditObjectFormField::LongText},
            });
    return nullptr;
}

BaseObject *EditPersonGroupController::addNewPersonGroup()
{
    return addNewObject(QStringLiteral("_EditPersonGroup_AddPersonGroupAction"),
                        [this] { return managedObjectContext()->insertNewObject(QStringLiteral("PersonGroup")); });
}

void EditPersonGroupController::deleteCurrentPersonGroup()
{
    deleteBaseObjectWithSecurityQuestion(editedObject());
}

// Works in two steps: the delegate is asked to let the user pick, with the present members handed
// along, and the function passed with the request adds the persons when the answer comes. Nothing
// changes in the group before that.
void EditPersonGroupController::addPersonsToGroup(QObject *sender)
{
    BaseObject *group = editedObject();
    if (!group || isReadOnly())
        return;
    QList<Person *> members;
    for (BaseObject *person : group->toMany(QStringLiteral("persons")))
        members.append(static_cast<Person *>(person));
    // The answer can arrive after the editor is destroyed; the guarded pointer is then null, where
    // a captured this would dangle.
    QPointer<EditPersonGroupController> self(this);
    sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerWantsUserInterfaceToSelectPersons(
            this, members, sender, [self, group](const QList<Person *> &chosen) {
                // The answer is dropped when the editor now shows something else. Without that
                // test the persons would be added to a group the user is no longer looking at.
                if (!self || chosen.isEmpty() || group->isDeleted() || self->editedObject() != group)
                    return;
                self->performUndoableChange(coreEditText(QStringLiteral("_EditPersonGroup_AddPersonsAction")), [&] {
                    // Membership is tested against the group's list for every person, not against
                    // the members gathered before asking. With A in the group and A, B, B chosen,
                    // A is skipped, the first B is added and the second B is found to be a member
                    // already.
                    for (Person *person : chosen)
                        if (person && !person->isDeleted() &&
                            std::find(group->toMany(QStringLiteral("persons")).begin(),
                                      group->toMany(QStringLiteral("persons")).end(),
                                      person) == group->toMany(QStringLiteral("persons")).end())
                            group->addToMany(QStringLiteral("persons"), person);
                });
            });
    });
}

EditPersonGroupPersonsContentController::EditPersonGroupPersonsContentController(BaseEditController *c)
    : EditObjectsListContentController(c, QStringLiteral("EditPersonGroupPersonsContentController"),
                                       QStringLiteral("persons"), coreEditText(QStringLiteral("_EditCard_GroupPersons")),
                                       QStringLiteral("EditPersonMaskIcon"))
{
}

void EditPersonGroupPersonsContentController::configureRow(BaseEditListContentControllerRow *row)
{
    auto *person = static_cast<Person *>(row->object());
    row->setTexts(person->fullName(),
                  DateParser::displayStringForDateString(person->cachedBirthDate()), QString());
    row->setPlatformIcon(person->objectIcon());
}

// The base class sets up the card first, so the bar set here is the one that stays. The button
// does not depend on the editing mode; addPersonsToGroup itself returns early when the editor is
// read-only.
void EditPersonGroupPersonsContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    auto *controller = qobject_cast<EditPersonGroupController *>(editController());
    if (!controller)
        return;
    setBarControlsDescription(EditFormBuilder::barWithButtons(
        controller, {{QStringLiteral("addPersons"), coreEditText(QStringLiteral("_EditPersonGroup_AddPersonsButton")),
                      [controller] { controller->addPersonsToGroup(); }}}));
}
