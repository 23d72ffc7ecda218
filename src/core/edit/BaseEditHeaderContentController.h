#pragma once

#include "core/edit/BaseEditContentController.h"

#include <QImage>
#include <QList>

// The header of an editor: a large title, up to three subtitles (each may be emphasised) and the
// object's images. Subclasses fill the texts in configureHeader.
class BaseEditHeaderContentController : public BaseEditContentController
{
public:
    using BaseEditContentController::BaseEditContentController;

    Kind kind() const override { return HeaderKind; }

    QString largeTitle() const { return m_largeTitle; }
    // Lines the large title may wrap onto before it is cut at the end.
    virtual int largeTitleNumberOfLines() const { return 2; }
    QString subtitle1() const { return m_subtitles[0]; }
    QString subtitle2() const { return m_subtitles[1]; }
    QString subtitle3() const { return m_subtitles[2]; }
    bool subtitle1Emphasized() const { return m_emphasized[0]; }
    bool subtitle2Emphasized() const { return m_emphasized[1]; }
    bool subtitle3Emphasized() const { return m_emphasized[2]; }

    // The images shown beside the title and, in associatedObjects, the media each stands for:
    // the root's pictures (its main picture first, cut to the stored face rectangle where there
    // is one), with the connected objects' pictures after them in the modes that take them in,
    // as many as the header class's composite images mode allows. Thumbnails come through the
    // shared thumbnail cache.
    virtual QList<QImage>
    fetchPlatformImagesAndReturnAssociatedObjects(ObjectList *associatedObjects);
    // How many pictures a composite images mode shows, and whether it takes in the pictures of
    // connected objects.
    static int maximumImageCountForCompositeImagesMode(int mode);
    static bool compositeImagesModeIncludesConnectedMediaContainers(int mode);
    // The side of the square thumbnails the header asks for, in pixels.
    static constexpr int ThumbnailSide = 240;
    // Long titles shrink on narrow widths: a factor of at most 1.
    virtual double additionalLargeTitleFontScalingForWidth(int width) const;

    // How header images are composed, per header class (-1 none, 0..3 and 10..13 the composite
    // modes); kept in the user defaults.
    static int compositeImagesModeForClassName(const QString &className);
    static void setCompositeImagesModeForClassName(const QString &className, int mode);
    // The mode a header class reads until the user picks one.
    static void setDefaultCompositeImagesModeForClassName(const QString &className, int mode);
    // The modes by kind of object (entity name): their titles, and whether the kind offers the
    // modes 10..13, which take in the pictures of connected objects (a person's events, a
    // family's partners).
    static QString localizedStringForCompositeImagesMode(const QString &entityName, int mode);
    static bool supportsConnectedMediaContainersForCompositeImages(const QString &entityName);

protected:
    virtual void configureHeader() = 0;
    Fingerprint rebuildContent() override;
    void setLargeTitle(const QString &title) { m_largeTitle = title; }
    void setSubtitle(int index, const QString &text, bool emphasized = false);

private:
    QString m_largeTitle;
    QString m_subtitles[3];
    bool m_emphasized[3] = {false, false, false};
};
