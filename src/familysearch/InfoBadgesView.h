#pragma once

#include "core/familysearch/InfoBadgesDescription.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class InfoBadgeView;
class InfoBadgesView;
#include <QLabel>
#include <QScrollArea>

class InfoBadgesViewDelegate
{
public:
    virtual ~InfoBadgesViewDelegate() = default;
    virtual void infoBadgesViewDidSelectInfoBadgeDescription(InfoBadgesView *view,
                                                             const InfoBadgeDescription &description,
                                                             const QString &guiActionIdentifier,
                                                             InfoBadgeView *badgeView)
    {
        Q_UNUSED(view) Q_UNUSED(description) Q_UNUSED(guiActionIdentifier) Q_UNUSED(badgeView)
    }
};

// A field of badges in centred rows, 350 points wide each (525 when the field's visible area
// exceeds 1 000 000 square points), that follows its description: badges appear, change and
// go as it does, popping in and on changes while "AnimateGUIElements" is on. Inside a scroll
// area it sizes itself to the visible width and sits vertically centred when shorter. Without
// badges it shows the description's placeholder text.
class InfoBadgesView : public QWidget, public InfoBadgesDescriptionDelegate
{
    Q_OBJECT
public:
    explicit InfoBadgesView(QWidget *parent = nullptr);
    ~InfoBadgesView() override;
    void teardown();

    std::shared_ptr<InfoBadgesDescription> infoBadgesDescription() const { return m_infoBadgesDescription; }
    void setInfoBadgesDescription(const std::shared_ptr<InfoBadgesDescription> &description);
    InfoBadgesViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(InfoBadgesViewDelegate *delegate) { m_delegate = delegate; }

    const QList<InfoBadgeView *> &infoBadgeViews() const { return m_infoBadgeViews; }
    InfoBadgeView *findInfoBadgeViewForIdentifier(const QString &identifier) const;
    QLabel *placeholderLabel() const { return m_placeholderLabel; }

    double badgeScaling() const { return m_badgeScaling; }
    void setBadgeScaling(double scaling);
    bool automaticallyAdjustScaling() const { return m_automaticallyAdjustScaling; }
    void setAutomaticallyAdjustScaling(bool on);
    void automaticallyAdjustScalingNow();

    void rebuildViews();
    int layoutViewsAndReturnHeightForWidth(int width, bool setFrames, int yOffset);
    void layoutSubviewsAndSetSelfFrame();

    void infoBadgesDescriptionDidUpdate(InfoBadgesDescription *description) override;
    // A badge reports a click.
    void badgeViewWasClicked(InfoBadgeView *badgeView);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollArea *enclosingScrollArea() const;
    void observeFrame();
    void viewFrameDidChange();

    std::shared_ptr<InfoBadgesDescription> m_infoBadgesDescription;
    InfoBadgesViewDelegate *m_delegate = nullptr;
    QList<InfoBadgeView *> m_infoBadgeViews;
    QHash<QString, InfoBadgeView *> m_identifierToInfoBadgeViewMap;
    double m_badgeScaling = 1.0;
    bool m_automaticallyAdjustScaling = true;
    QPointer<QLabel> m_placeholderLabel;
    QPointer<QWidget> m_observed;
    bool m_layingOut = false;
};
