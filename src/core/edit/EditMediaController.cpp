/*
 * Describes and builds the editor of a medium: the layout lists cards by class name, and
 * makeOwnContentController() creates those that belong to this editor. The header and file cards
 * take their texts from static helpers that work on any object passed in, so they need no editor
 * instance. The containers card lists relation objects and reaches the attached object through
 * each of them. Opening a row or editing a picture is passed on as a request instead of being
 * handled here.
 */
#include "core/edit/EditMediaController.h"

#include "core/edit/EditFormBuilder.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/ThumbnailCache.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// The header of a medium: its title, its kind and date, and its own thumbnail as the picture.
class EditMediaHeaderContentController : public EditObjectHeaderContentController
{
public:
    // The texts come from a function of the root, which returns the title first and then the lines
    // below it, kind and date.
    explicit EditMediaHeaderContentController(BaseEditController *c)
        : EditObjectHeaderContentController(
              c, QStringLiteral("EditMediaHeaderContentController"), [](BaseObject *root) -> Texts {
                  return {EditMediaController::localizedTitleForRootObject(root),
                          {EditMediaController::localizedKindOfMedia(root),
                           root->value(QStringLiteral("date")).toString()}};
              })
    {
    }

    // Returns at most one image. The associated objects run parallel to the images: the list is
    // cleared first and filled only once a thumbnail exists, so each early return leaves both
    // empty.
    QList<QImage> fetchPlatformImagesAndReturnAssociatedObjects(ObjectList *associatedObjects) override
    {
        if (associatedObjects)
            associatedObjects->clear();
        auto *media = static_cast<BaseMedia *>(rootObject());
        // Only pictures and PDF documents get a thumbnail of their own here; other kinds return no
        // image.
        if (!media || media->isDeleted()
            || !(media->isKindOfEntity(QStringLiteral("MediaPicture")) || media->isKindOfEntity(QStringLiteral("MediaPDF"))))
            return {};
        const QString path = media->mediaFilePath();
        if (path.isEmpty())
            return {};
        const QImage image = ThumbnailCache::sharedCache().thumbnailForFile(path, QSize(ThumbnailSide, ThumbnailSide), QRectF());
        if (image.isNull())
            return {};
        if (associatedObjects)
            associatedObjects->push_back(media);
        return {image};
    }
};

QString durationText(double seconds)
{
    const qint64 whole = qint64(seconds + 0.5);
    if (whole >= 3600)
        return QStringLiteral("%1:%2:%3").arg(whole / 3600).arg((whole / 60) % 60, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// The names listed here must match those makeOwnContentController() compares with, otherwise the
// card is not created there.
EditObjectLayout EditMediaController::editLayout()
{
    EditObjectLayout layout = makeEditObjectLayout(
        "EditMediaController", "BaseMedia", "_EditMedia_EditorTitle", "EditMediaMaskIcon",
        "EditMediaHeaderContentController",
        {QStringLiteral("EditMediaDetailsContentController"), QStringLiteral("EditMediaFileContentController"),
         QStringLiteral("EditMediaContainersContentController")},
        {QStringLiteral("EditNotesContentController"), QStringLiteral("EditLabelsContentController")},
        {QStringLiteral("EditMediaContainersContentController"), QStringLiteral("EditLabelsContentController")},
        "_EditMedia");
    // Media are added through the add media sheet, not from the editor's placeholder.
    layout.addButtonKey.clear();
    return layout;
}

EditMediaController::EditMediaController(ManagedObjectContext *context, CoreDataPackageController *packageController,
                                         QObject *parent)
    : EditObjectController(editLayout(), context, packageController, parent)
{
}

// Tries the title, then the original file name, then the untitled text. The title is trimmed
// first, so one made only of spaces counts as empty. Without a root, or with one that is no
// medium, the editor's general title is returned.
QString EditMediaController::localizedTitleForRootObject(BaseObject *root)
{
    if (root && root->isKindOfEntity(QStringLiteral("BaseMedia"))) {
        const QString title = static_cast<BaseMedia *>(root)->title().trimmed();
        if (!title.isEmpty())
            return title;
        const QString original = root->value(QStringLiteral("originalFileName")).toString();
        if (!original.isEmpty())
            return original;
        return coreEditText(QStringLiteral("_EditMedia_Untitled"));
    }
    return coreEditText(QStringLiteral("_EditMedia_EditorTitle"));
}

// Goes through the table in order and takes the first entity that matches. Null and a medium of a
// kind not listed both give an empty text.
QString EditMediaController::localizedKindOfMedia(const BaseObject *media)
{
    if (!media)
        return {};
    static const std::pair<const char *, const char *> kinds[] = {
        {"MediaPicture", "_EditMedia_Kind_Picture"}, {"MediaPDF", "_EditMedia_Kind_PDF"},
        {"MediaVideo", "_EditMedia_Kind_Video"},     {"MediaAudio", "_EditMedia_Kind_Audio"},
        {"MediaURL", "_EditMedia_Kind_URL"},
    };
    for (const auto &[entity, key] : kinds)
        if (media->isKindOfEntity(QLatin1String(entity)))
            return coreEditText(QLatin1String(key));
    return {};
}

bool EditMediaController::askToEditImageInMediaPicture(BaseObject *mediaPicture)
{
    // Falls back to the edited object before the checks, so the fallback has to pass them as well:
    // an edited video, for example, gives false without a request being sent.
    BaseObject *picture = mediaPicture ? mediaPicture : editedObject();
    if (!picture || picture->isDeleted() || !picture->isKindOfEntity(QStringLiteral("MediaPicture")) || isReadOnly())
        return false;
    return sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerWantsToEditImageInMediaPicture(this, picture);
    });
}

// Creates the header and the three cards specific to media. Other names, including the notes and
// labels cards of the layout, give null here.
BaseEditContentControllerPtr EditMediaController::makeOwnContentController(const QString &className)
{
    // Compares with the layout's own header name instead of repeating the text, so the two can't
    // drift apart.
    if (className == layout().headerCard)
        return std::make_shared<EditMediaHeaderContentController>(this);
    // Each field names the attribute, its title text and the text for its change; the title field
    // gives no type and uses the default one.
    if (className == QLatin1String("EditMediaDetailsContentController"))
        return std::make_shared<EditObjectFormContentController>(
            this, className, QStringLiteral("_EditMedia_DetailsCard"), layout().iconName,
            QList<EditObjectFormField>{
                {"title", "_EditMedia_Title", "_EditMedia_ChangeTitle"},
                {"date", "_EditMedia_Date", "_EditMedia_ChangeDate", EditObjectFormField::Date},
                {"mediaDescription", "_EditMedia_Description", "_EditMedia_ChangeDescription",
                 EditObjectFormField::LongText},
            });
    if (className == QLatin1String("EditMediaFileContentController"))
        return std::make_shared<EditMediaFileContentController>(this);
    if (className == QLatin1String("EditMediaContainersContentController"))
        return std::make_shared<EditMediaContainersContentController>(this);
    return nullptr;
}

// --- File card -----------------------------------------------------------------------------

EditMediaFileContentController::EditMediaFileContentController(BaseEditController *editController)
    : BaseEditFreeformControlsViewContentController(editController)
{
}

// Collects the lines in display order: name, then one line that depends on the kind, then the size
// on disk. A line whose value is unknown is left out, so the number of lines varies. Null and
// deleted media give an empty list.
QList<QPair<QString, QString>> EditMediaFileContentController::fileInformation(const BaseObject *media)
{
    QList<QPair<QString, QString>> lines;
    if (!media || media->isDeleted())
        return lines;
    // A web address has just this one line; the file name, duration and size below are skipped for
    // it.
    if (media->isKindOfEntity(QStringLiteral("MediaURL"))) {
        lines.append({coreEditText(QStringLiteral("_EditMedia_File_URL")), media->value(QStringLiteral("url")).toString()});
        return lines;
    }
    QString original = media->value(QStringLiteral("originalFileName")).toString();
    // The stored file name stands in when no original name was recorded.
    if (original.isEmpty())
        original = static_cast<const BaseMedia *>(media)->fileName();
    if (!original.isEmpty())
        lines.append({coreEditText(QStringLiteral("_EditMedia_File_OriginalName")), original});
    if (media->isKindOfEntity(QStringLiteral("MediaPicture"))) {
        const int width = media->value(QStringLiteral("pixelWidth")).toInt();
        const int height = media->value(QStringLiteral("pixelHeight")).toInt();
        // Both sides must be known; a width of 800 with a height of 0 gives no line.
        if (width > 0 && height > 0)
            lines.append({coreEditText(QStringLiteral("_EditMedia_File_PixelSize")),
                          coreEditText(QStringLiteral("_EditMedia_File_PixelSizeFormat")).arg(width).arg(height)});
    } else if (media->isKindOfEntity(QStringLiteral("MediaPDF"))) {
        const int pages = media->value(QStringLiteral("pageCount")).toInt();
        // One page has a text of its own because the format text takes a number and is used for
        // two or more.
        if (pages > 0)
            lines.append({coreEditText(QStringLiteral("_EditMedia_File_Pages")),
                          pages == 1 ? coreEditText(QStringLiteral("_EditMedia_File_OnePage"))
                                     : coreEditText(QStringLiteral("_EditMedia_File_PagesFormat")).arg(pages)});
    } else {
        // Reached by every kind that is neither picture nor PDF, not just by recordings; a missing
        // duration reads as 0 and adds no line.
        const double duration = media->value(QStringLiteral("duration")).toDouble();
        if (duration > 0)
            lines.append({coreEditText(QStringLiteral("_EditMedia_File_Duration")), durationText(duration)});
    }
    // Looks at the disk on each call. A file that is not found is reported as missing only when a
    // file name is stored; a medium with neither shows no size line.
    const QString path = static_cast<const BaseMedia *>(media)->mediaFilePath();
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isFile())
        lines.append({coreEditText(QStringLiteral("_EditMedia_File_Size")), QLocale().formattedDataSize(info.size())});
    else if (!static_cast<const BaseMedia *>(media)->fileName().isEmpty())
        lines.append({coreEditText(QStringLiteral("_EditMedia_File_Size")), coreEditText(QStringLiteral("_EditMedia_File_Missing"))});
    return lines;
}

void EditMediaFileContentController::buildFreeformControlsDescription(FreeformControlsDescription *description)
{
    BaseObject *root = rootObject();
    if (!root)
        return;
    setTitle(coreEditText(QStringLiteral("_EditMedia_FileCard")));
    setPlatformIcon(QStringLiteral("EditMediaMaskIcon"));
    EditFormBuilder form(editController(), description, isInEditingMode());
    form.beginSection(QStringLiteral("Main"));
    int index = 0;
    // The pairs hold the title first, while addLabel() is given the text before the title. The
    // keys count positions and don't identify a kind of line: the size on disk is fileLine2 for a
    // picture with known dimensions, but fileLine1 without them.
    for (const auto &[title, text] : fileInformation(root))
        form.addLabel(QStringLiteral("fileLine%1").arg(index++), text, title);
}

// --- Containers card -----------------------------------------------------------------------

EditMediaContainersContentController::EditMediaContainersContentController(BaseEditController *c)
    : EditObjectsListContentController(c, QStringLiteral("EditMediaContainersContentController"),
                                       QStringLiteral("mediaContainerRelations"),
                                       coreEditText(QStringLiteral("_EditMedia_ContainersCard")),
                                       QStringLiteral("EditMediaMaskIcon"))
{
}

// The row's object is the relation, not the attached object, so name and icon are fetched through
// it. A relation without a container still gets a row, with substitute text and icon.
void EditMediaContainersContentController::configureRow(BaseEditListContentControllerRow *row)
{
    BaseObject *container = static_cast<MediaRelation *>(row->object())->mediaContainer();
    row->setTexts(container ? container->objectDescription() : coreEditText(QStringLiteral("_EditMedia_NoContainer")),
                  QString(), QString());
    row->setPlatformIcon(container ? container->objectIcon() : QStringLiteral("EditMediaMaskIcon"));
}

// The row displays the container's name and icon, and a change to those does not touch the
// relation, so the container has to be watched as well.
ObjectList EditMediaContainersContentController::additionalObservedObjectsForRow(BaseObject *object) const
{
    BaseObject *container = static_cast<MediaRelation *>(object)->mediaContainer();
    return container ? ObjectList{container} : ObjectList{};
}

// Asks to edit the attached object, not the relation. A null row or a relation without a container
// does nothing.
void EditMediaContainersContentController::rowWasOpened(BaseEditListContentControllerRow *row)
{
    BaseObject *container = row ? static_cast<MediaRelation *>(row->object())->mediaContainer() : nullptr;
    if (container && editController())
        editController()->requestEditForObject(container, false);
}
