#pragma once

#include "editor/renderer/BaseEditContentControllerView.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QVariant>

class BaseEditHeaderContentController;
class QLabel;
class RoundImageView;

// The top of an edited object: rounded portraits on the left, a large bold title and up to
// three subtitles, centred vertically. While the editor is scrolled to the top, the portraits
// grow under the transparent top bar by the controller's overlap; the text stays below it.
class EditHeaderContentControllerView : public BaseEditContentControllerView
{
    Q_OBJECT
public:
    EditHeaderContentControllerView();
    ~EditHeaderContentControllerView() override;

    void initWithEditContentController(BaseEditContentControllerPtr editContentController,
                                       EditControllerViewContentProviderView *owner) override;
    void teardown() override;
    void buildContentViews() override;
    void updateContent() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    void possiblyChangeLayoutForChangedScrollPositionFromInsettedTop(int insettedTop) override;

    static QString keyForAssociatedObjectForCompositeImages(const QVariant &object);
    void imageClicked();
    void updateLargeTitleFontForWidth(int width);
    int spacingRightOfImage() const;

    QLabel *largeTitleLabel() const { return m_largeTitleLabel; }
    QLabel *subtitleLabel(int index) const;
    const QList<RoundImageView *> &roundImageViews() const { return m_roundImageViews; }
    bool isCurrentlyLayoutedForTopOverlay() const { return m_isCurrentlyLayoutedForTopOverlay; }
    int layoutCount() const { return m_layoutCount; }

private:
    BaseEditHeaderContentController *header() const;
    int topOverlap() const;
    int measuredHeight(QLabel *label, int width) const;
    void fitLargeTitleToWidth(int width);

    QLabel *m_largeTitleLabel = nullptr;
    QLabel *m_subtitleLabels[3] = {nullptr, nullptr, nullptr};
    QList<RoundImageView *> m_roundImageViews;
    QHash<QString, RoundImageView *> m_associatedObjectValueToRoundImageViewMap;
    QList<QImage> m_imagesForImageViews;
    bool m_isCurrentlyLayoutedForTopOverlay = false;
    int m_layoutCount = 0;
    bool m_headerTornDown = false;
};
