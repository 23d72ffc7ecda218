/*
 * Builds the bookmarks menu and carries out its commands. Building fetches the bookmarked objects
 * of five entities, sorts them and stores each object's ID in its menu item; a click later
 * resolves that ID again before a pane is opened. The open commands all end in openObject and the
 * edit commands in editBookmarks, which keeps one sheet at a time in m_dialog. Both reach the
 * document through target(), which gives null after teardown, so the commands then do nothing.
 */
#include "QuickAccessController.h"

#include "app/DocumentMenuActions.h"
#include "app/DocumentMenuTarget.h"
#include "app/ObjectDisplayTexts.h"
#include "app/QuickAccessControllerEditBookmarksDialog.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Predicate.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QAction>
#include <QCollator>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMenu>

#include <algorithm>

namespace {

// Fits the image into a square of the given size without distorting it, so 28 x 14 becomes 14 x 7.
// Smaller images are enlarged as well, and a null image gives an empty icon.
QIcon iconFromImage(const QImage &image, int size = QuickAccessController::ImageSize)
{
    if (image.isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(
        image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QIcon namedIcon(const QString &name, bool asTemplate = false)
{
    const QImage image = TQDrawing_ImagesHelper::imageNamed(
        name, QSize(QuickAccessController::ImageSize, QuickAccessController::ImageSize));
    return iconFromImage(asTemplate ? TQDrawing_ImagesHelper::imageConfiguredAsTemplate(image, true)
                                    : image);
}

// The medium's picture fitted into 16 x 16, or a null image when it has none.
QImage mediaThumbnail(const BaseMedia *media)
{
    const QString path = media->pictureFilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid()) {
        const QSizeF fitted =
            TQDrawing_GeometryHelper::proportionallyScaleSize(size, QSizeF(16, 16));
        // The size is set before reading so that the reader delivers the small image directly. A
        // very flat picture, say 1600 x 10, would fit as 16 x 0.1 and round to a height of 0,
        // hence the minimum of 1 pixel per side.
        reader.setScaledSize(fitted.toSize().expandedTo(QSize(1, 1)));
    }
    return reader.read();
}

// One row of the table that drives the menu. The entity is both the name to fetch and the value
// that selects how items are titled, while open and edit are the member functions the section's
// items call.
struct Section
{
    const char *entity;
    QString headline;
    const char *sortKey;
    const char *imageName;
    QString editTitle;
    void (QuickAccessController::*open)(QAction *);
    void (QuickAccessController::*edit)();
};

} // namespace

QuickAccessController::QuickAccessController(DocumentMenuActions *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
}

QuickAccessController::~QuickAccessController()
{
    teardown();
}

// Can be called repeatedly, and the destructor calls it too; the flag lets only the first call
// through. The sheet is torn down before the pointer to it is dropped, and clearing m_document
// makes target() return null from then on.
void QuickAccessController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_dialog)
        m_dialog->teardown();
    m_dialog.reset();
    m_document = nullptr;
}

DocumentMenuTarget *QuickAccessController::target() const
{
    return m_document ? m_document->target() : nullptr;
}

// Lengths count UTF-16 units. A title of 40 is returned as it is and one of 41 becomes 40 plus the
// ellipsis, but if the 40th unit is the first half of a pair only 39 are kept.
QString QuickAccessController::shortenedMediaTitle(const QString &title)
{
    if (title.size() <= MediaTitleMaximumLength)
        return title;
    int length = MediaTitleMaximumLength;
    // Never cut between the halves of a surrogate pair.
    if (title.at(length - 1).isHighSurrogate())
        --length;
    return title.left(length) + QChar(0x2026);
}

BaseObject *QuickAccessController::representedObject(const QAction *action,
                                                     ManagedObjectContext *context)
{
    if (!action || !context)
        return nullptr;
    BaseObject *object = context->objectForID(action->data().toString());
    // An object that is still found but already marked as deleted counts as missing too.
    return object && !object->isDeleted() ? object : nullptr;
}

void QuickAccessController::setRepresentedObject(QAction *action, BaseObject *object)
{
    if (!action || !object)
        return;
    ManagedObjectContext *context = object->managedObjectContext();
    action->setData(context ? context->idForObject(object) : QString());
}

ObjectList QuickAccessController::sortedObjects(ObjectList objects, const QString &key)
{
    QLocale locale;
    // Without a language of its own (the C locale) compare as English does, not by code point.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    // Digits inside the text compare by value, so "Page 2" comes before "Page 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const bool description = key == QLatin1String("objectDescription");
    const auto text = [&](const BaseObject *object) {
        return description ? object->objectDescription() : object->value(key).toString();
    };
    // The sort is stable, so objects whose texts compare equal, for instance when they differ only
    // in case, keep the order in which they came in.
    std::stable_sort(objects.begin(), objects.end(), [&](BaseObject *a, BaseObject *b) {
        return collator.compare(text(a), text(b)) < 0;
    });
    return objects;
}

QMenu *QuickAccessController::menuForQuickAccessController(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    DocumentMenuTarget *document = target();
    ManagedObjectContext *context = document ? document->managedObjectContext() : nullptr;
    // With no document the menu is still built: each section shows a count of 0 and, since a
    // missing document counts as read-only, has no edit item.
    const bool readOnly = !document || document->isReadOnly();

    // The sections appear in the order of these rows. Persons sort by a name key read through
    // value(); the other rows name objectDescription, which sortedObjects reads through the method
    // of that name.
    const Section sections[] = {
        {"Person", L10n::app("_QuickAccessController_PersonsHeadline"), "cached_fullNameForSorting",
         "Person", L10n::app("_QuickAccessController_EditBookmarkedPersons"),
         &QuickAccessController::openPerson, &QuickAccessController::editBookmarkedPersons},
        {"Family", L10n::app("_QuickAccessController_FamiliesHeadline"), "objectDescription",
         "Family", L10n::app("_QuickAccessController_EditBookmarkedFamilies"),
         &QuickAccessController::openFamily, &QuickAccessController::editBookmarkedFamilies},
        {"Source", L10n::app("_QuickAccessController_SourcesHeadline"), "objectDescription",
         "Source", L10n::app("_QuickAccessController_EditBookmarkedSources"),
         &QuickAccessController::openSource, &QuickAccessController::editBookmarkedSources},
        {"Place", L10n::app("_QuickAccessController_PlacesHeadline"), "objectDescription", "Place",
         L10n::app("_QuickAccessController_EditBookmarkedPlaces"),
         &QuickAccessController::openPlace, &QuickAccessController::editBookmarkedPlaces},
        {"BaseMedia", L10n::app("_QuickAccessController_MediasHeadline"), "objectDescription",
         "MediaPicture", L10n::app("_QuickAccessController_EditBookmarkedMedias"),
         &QuickAccessController::openMedia, &QuickAccessController::editBookmarkedMedias},
    };

    bool firstSection = true;
    for (const Section &section : sections) {
        if (!firstSection)
            menu->addSeparator();
        firstSection = false;
        ObjectList objects;
        if (context) {
            FetchRequest request;
            request.entityName = QLatin1String(section.entity);
            request.predicate = Predicate::equal(QStringLiteral("isBookmarked"), true);
            objects = sortedObjects(context->fetch(request), QLatin1String(section.sortKey));
        }
        QAction *headline =
            menu->addAction(section.headline + QStringLiteral(" (%1)").arg(int(objects.size())));
        headline->setEnabled(false);
        headline->setIcon(namedIcon(QLatin1String(section.imageName), true));

        // The casts below rely on a fetch returning objects of the class that belongs to the
        // entity name.
        const QString entity = QLatin1String(section.entity);
        for (BaseObject *object : objects) {
            QAction *item = new QAction(menu);
            if (entity == QLatin1String("Person")) {
                item->setText(ObjectDisplayTexts::personTitleWithBirthDate(
                    static_cast<Person *>(object)));
                item->setIcon(namedIcon(object->objectIcon()));
            } else if (entity == QLatin1String("Family")) {
                item->setText(ObjectDisplayTexts::objectTitle(object));
                item->setIcon(namedIcon(QStringLiteral("Family")));
            } else if (entity == QLatin1String("BaseMedia")) {
                item->setText(shortenedMediaTitle(object->objectDescription()));
                const QImage thumbnail = mediaThumbnail(static_cast<BaseMedia *>(object));
                item->setIcon(thumbnail.isNull() ? namedIcon(object->objectIcon())
                                                 : QIcon(QPixmap::fromImage(thumbnail)));
            } else {
                item->setText(ObjectDisplayTexts::objectTitle(object));
                item->setIcon(namedIcon(object->objectIcon()));
            }
            // Indented one level below the headline.
            item->setProperty("alrIndentationLevel", 1);
            setRepresentedObject(item, object);
            // The member pointer is copied because the table of sections is local to this call,
            // whereas the connection lasts as long as the menu item. The item itself can be
            // captured, since only its own signal runs the lambda.
            const auto open = section.open;
            connect(item, &QAction::triggered, this, [this, item, open] { (this->*open)(item); });
            menu->addAction(item);
        }
        if (!readOnly) {
            QAction *edit = menu->addAction(section.editTitle);
            const auto command = section.edit;
            connect(edit, &QAction::triggered, this, [this, command] { (this->*command)(); });
        }
    }
    return menu;
}

// Resolves the item to its object at the time of the click, not when the menu was built. If the
// object has been deleted in between, the document is gone or no pane description exists, the
// command ends silently.
void QuickAccessController::openObject(QAction *sender, bool mediaItself)
{
    DocumentMenuTarget *document = target();
    BaseObject *object =
        document ? representedObject(sender, document->managedObjectContext()) : nullptr;
    if (!object)
        return;
    FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(object);
    if (!description)
        return;
    // For media the relation pane is swapped for the pane of the medium itself; any other pane
    // name stays as it is.
    if (mediaItself && description->functionPaneName() == QLatin1String("EditMediaRelationPane"))
        description->setFunctionPaneName(QStringLiteral("EditMediaPane"));
    document->replaceAllFunctionPanesWithFunctionPaneDescription(description);
}

void QuickAccessController::openPerson(QAction *sender)
{
    openObject(sender, false);
}

void QuickAccessController::openFamily(QAction *sender)
{
    openObject(sender, false);
}

void QuickAccessController::openSource(QAction *sender)
{
    openObject(sender, false);
}

void QuickAccessController::openPlace(QAction *sender)
{
    openObject(sender, false);
}

void QuickAccessController::openMedia(QAction *sender)
{
    openObject(sender, true);
}

void QuickAccessController::editBookmarks(const QString &entityName)
{
    DocumentMenuTarget *document = target();
    if (!document || !document->managedObjectContext())
        return;
    if (m_dialog)
        m_dialog->teardown();
    m_dialog = std::make_shared<QuickAccessControllerEditBookmarksDialog>(
        document->managedObjectContext(), entityName);
    // The weak pointer lets the callback recognise its own sheet without keeping it alive. If
    // sheet A has been replaced by sheet B and A's callback runs late, A no longer equals m_dialog
    // and B stays. The guarded self covers a controller destroyed before the callback runs.
    std::weak_ptr<QuickAccessControllerEditBookmarksDialog> weak = m_dialog;
    QPointer<QuickAccessController> self(this);
    m_dialog->openAsSheetModalForWindow(document->windowForSheet(), [self, weak](qint64) {
        if (self && self->m_dialog && self->m_dialog == weak.lock())
            self->m_dialog.reset();
    });
}

void QuickAccessController::editBookmarkedPersons()
{
    editBookmarks(QStringLiteral("Person"));
}

void QuickAccessController::editBookmarkedFamilies()
{
    editBookmarks(QStringLiteral("Family"));
}

void QuickAccessController::editBookmarkedSources()
{
    editBookmarks(QStringLiteral("Source"));
}

void QuickAccessController::editBookmarkedPlaces()
{
    editBookmarks(QStringLiteral("Place"));
}

void QuickAccessController::editBookmarkedMedias()
{
    editBookmarks(QStringLiteral("BaseMedia"));
}
