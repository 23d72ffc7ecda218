/*
 * Builds the texts and pictures of an editor's header along two separate paths. rebuildContent()
 * clears the texts, lets the subclass fill them and condenses them into a fingerprint, while
 * pictures are collected only when asked for, under the mode kept in the user defaults for the
 * header class. In a composite mode of 0 or more the last digit sets how many pictures fit, and
 * values from 10 also take in connected objects.
 */
#include "core/edit/BaseEditHeaderContentController.h"

#include "core/model/BaseMedia.h"
#include "core/model/Family.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/ThumbnailCache.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QSet>

#include <algorithm>

namespace {
// Reading, writing and registering a default all build their key here, so the three stay in step.
QString compositeImagesModeKey(const QString &className)
{
    return className + QStringLiteral("_CompositeImagesMode");
}

// The objects whose pictures follow the root's in the connected modes: a person's events, a
// family's partners.
ObjectList connectedMediaContainersOf(BaseObject *root)
{
    // The entity is checked before each cast. The order of this list is also the order in which
    // the containers take turns; a family without one partner yields just the other.
    ObjectList containers;
    if (!root)
        return containers;
    if (root->isKindOfEntity(QStringLiteral("Person"))) {
        containers = static_cast<Person *>(root)->events();
    } else if (root->isKindOfEntity(QStringLiteral("Family"))) {
        auto *family = static_cast<Family *>(root);
        for (Person *partner : {family->man(), family->woman()})
            if (partner)
                containers.push_back(partner);
    }
    return containers;
}
} // namespace

double BaseEditHeaderContentController::additionalLargeTitleFontScalingForWidth(int width) const
{
    // Roughly 14 points per character at full size; never below 60 %.
    const int needed = int(m_largeTitle.size()) * 14;
    // Also keeps an empty title out of the division. A title of 30 characters needs 420: a width
    // of 315 gives 0.75, and a width of 200 would give 0.48 but is held at 0.6.
    if (needed <= 0 || width >= needed)
        return 1.0;
    return std::max(0.6, double(width) / double(needed));
}

int BaseEditHeaderContentController::maximumImageCountForCompositeImagesMode(int mode)
{
    if (mode < 0)
        return 0;
    // Mode 0 allows one picture and mode 12 three (12 % 10 = 2, plus 1). A last digit above 3
    // counts as 3, so there are never more than four.
    return std::clamp(mode % 10, 0, 3) + 1;
}

bool BaseEditHeaderContentController::compositeImagesModeIncludesConnectedMediaContainers(int mode)
{
    return mode >= 10;
}

QList<QImage> BaseEditHeaderContentController::fetchPlatformImagesAndReturnAssociatedObjects(
    ObjectList *associatedObjects)
{
    // Cleared before the early return, so the caller never keeps objects from an earlier call.
    if (associatedObjects)
        associatedObjects->clear();
    BaseObject *root = rootObject();
    const int mode = compositeImagesModeForClassName(className());
    const int maximum = maximumImageCountForCompositeImagesMode(mode);
    if (!root || maximum <= 0)
        return {};
    // The root's pictures in their order; then the connected objects' pictures taken in turns,
    // so that every partner (or event) shows its main picture before any shows a second one.
    QList<MediaRelation *> candidates = MediaRelation::pictureRelationsOfContainer(root);
    // Both tests are needed: a mode from 10 up on another kind of object still works, but shows
    // only the root's pictures.
    if (compositeImagesModeIncludesConnectedMediaContainers(mode)
        && supportsConnectedMediaContainersForCompositeImages(root->entityName())) {
        QList<QList<MediaRelation *>> connected;
        qsizetype longest = 0;
        for (BaseObject *container : connectedMediaContainersOf(root)) {
            connected.append(MediaRelation::pictureRelationsOfContainer(container));
            longest = std::max(longest, connected.last().size());
        }
        // With pictures a1, a2 for one container and b1 for the other, the turns give a1, b1, a2.
        // Containers that have run out are passed over.
        for (qsizetype turn = 0; turn < longest; ++turn)
            for (const QList<MediaRelation *> &relations : std::as_const(connected))
                if (turn < relations.size())
                    candidates.append(relations.at(turn));
    }

    QList<QImage> images;
    QSet<BaseObject *> shown;
    const QSize size(ThumbnailSide, ThumbnailSide);
    for (MediaRelation *relation : std::as_const(candidates)) {
        // Counts loaded images, not candidates, so a picture that is skipped does not use up a
        // place.
        if (images.size() >= maximum)
            break;
        auto *media = static_cast<BaseMedia *>(relation->baseMedia());
        // A picture linked to the root and to one of its events is shown once.
        if (shown.contains(media))
            continue;
        const QString path = media->pictureFilePath();
        if (path.isEmpty())
            continue;
        // The stored rectangle is passed only when the relation has an assignment; otherwise an
        // empty one is.
        const QImage image = ThumbnailCache::sharedCache().thumbnailForFile(
            path, size, relation->mediaRelationAssignment() ? relation->rect() : QRectF());
        if (image.isNull())
            continue;
        // Marked only after the image has loaded, so another relation to the same media still gets
        // a try if this one failed. Both lists grow together, which keeps an image and its media
        // at the same index.
        shown.insert(media);
        images.append(image);
        if (associatedObjects)
            associatedObjects->push_back(media);
    }
    return images;
}

int BaseEditHeaderContentController::compositeImagesModeForClassName(const QString &className)
{
    const QString key = compositeImagesModeKey(className);
    const QVariant mode = UserDefaults::standardUserDefaults().objectForKey(key);
    // With neither a chosen nor a registered mode the result is 0, a single picture of the root.
    return mode.isValid() ? mode.toInt() : 0;
}

void BaseEditHeaderContentController::setDefaultCompositeImagesModeForClassName(
    const QString &className, int mode)
{
    UserDefaults::standardUserDefaults().registerDefaults({{compositeImagesModeKey(className), mode}});
}

QString BaseEditHeaderContentController::localizedStringForCompositeImagesMode(
    const QString &entityName, int mode)
{
    const auto text = [](const QString &key) {
        return L10n::core(key, QStringLiteral("CoreEdit"));
    };
    if (mode < 0)
        return text(QStringLiteral("_CompositeImagesMode_None"));
    if (mode <= 3)
        return text(QStringLiteral("_CompositeImagesMode_%1").arg(mode));
    // The inner call gets 0 to 3 and so ends at the branch above: mode 12 puts the title of mode 2
    // into the connected text. Modes 4 to 9, those above 13, and 10 to 13 for other entities have
    // no title.
    if (mode >= 10 && mode <= 13 && supportsConnectedMediaContainersForCompositeImages(entityName))
        return text(QStringLiteral("_CompositeImagesMode_Connected_") + entityName)
            .arg(localizedStringForCompositeImagesMode(entityName, mode - 10));
    return {};
}

bool BaseEditHeaderContentController::supportsConnectedMediaContainersForCompositeImages(
    const QString &entityName)
{
    // Has to name the same entities as connectedMediaContainersOf(), which supplies their
    // containers.
    return entityName == QLatin1String("Person") || entityName == QLatin1String("Family");
}

void BaseEditHeaderContentController::setCompositeImagesModeForClassName(const QString &className,
                                                                         int mode)
{
    UserDefaults::standardUserDefaults().setInteger(compositeImagesModeKey(className), mode);
}

void BaseEditHeaderContentController::setSubtitle(int index, const QString &text, bool emphasized)
{
    // An index outside 0 to 2 is ignored, which protects the fixed arrays.
    if (index < 0 || index > 2)
        return;
    // A subtitle stays a line or two: a long text (a pasted date that is not one) is cut with
    // an ellipsis; the field that holds it keeps it whole.
    constexpr int MostCharacters = 120;
    // The ellipsis counts towards the limit: 121 characters become 119 plus the ellipsis, while
    // 120 stay whole.
    m_subtitles[index] = text.size() > MostCharacters ? text.left(MostCharacters - 1) + QStringLiteral("…") : text;
    m_emphasized[index] = emphasized;
}

BaseEditContentController::Fingerprint BaseEditHeaderContentController::rebuildContent()
{
    // Cleared first, so a text that configureHeader() does not set this time is empty instead of
    // left over.
    m_largeTitle.clear();
    for (int i = 0; i < 3; ++i) {
        m_subtitles[i].clear();
        m_emphasized[i] = false;
    }
    configureHeader();
    Fingerprint fingerprint;
    fingerprint.content = m_largeTitle;
    // The separator keeps neighbouring texts apart, so moving a word from one subtitle to the next
    // still changes the fingerprint. Emphasis counts as content, not layout.
    for (int i = 0; i < 3; ++i)
        fingerprint.content += u'\x1f' + m_subtitles[i] + QString::number(m_emphasized[i]);
    // A subtitle appearing or going changes the header's height.
    for (int i = 0; i < 3; ++i)
        fingerprint.layout += m_subtitles[i].isEmpty() ? u'0' : u'1';
    return fingerprint;
}
