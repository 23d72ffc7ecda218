#pragma once

#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"
#include "familysearch/InfoBadgesView.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

class FamilySearchPersonStatusHandler;
class FamilySearchPersonStatusSectionedViewOverviewView;

// The tinted field behind the overview's labels.
class FamilySearchPersonStatusSectionedViewOverviewNameAndStatusBackgroundView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QColor backgroundColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The overview's header: the person's name, FamilySearch ID and status, each shown while the
// handler has a text for it, over a tinted field, with the handler's action buttons in
// centred lines below.
class FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView(
        FamilySearchPersonStatusSectionedViewOverviewView *overviewView);
    void teardown();

    void update();
    using QWidget::update;

    QLabel *personNameLabel() const { return m_personNameLabel; }
    QLabel *familySearchIDLabel() const { return m_familySearchIDLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    const QList<QPushButton *> &barButtons() const { return m_barButtons; }
    FamilySearchPersonStatusSectionedViewOverviewNameAndStatusBackgroundView *labelsContainerView() const
    {
        return m_labelsContainerView;
    }

    // Flows the buttons into centred lines in the rectangle and answers the height they take;
    // frames are set only when reallySetFrames.
    int layoutBarButtonsInRectAndReturnHeight(const QRect &rect, bool reallySetFrames);
    static void xCenterBarButtons(const QList<QPushButton *> &buttons, int fromX, int width);
    void layoutContent();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FamilySearchPersonStatusHandler *handler() const;
    QLabel *updateLabel(QPointer<QLabel> &label, const QString &text, const char *objectName);

    FamilySearchPersonStatusSectionedViewOverviewView *m_overviewView;
    QPointer<FamilySearchPersonStatusSectionedViewOverviewNameAndStatusBackgroundView> m_labelsContainerView;
    QPointer<QLabel> m_personNameLabel;
    QPointer<QLabel> m_familySearchIDLabel;
    QPointer<QLabel> m_statusLabel;
    QList<QPushButton *> m_barButtons;
};

// The first section of a person's status: the header and the badges that lead to the other
// sections.
class FamilySearchPersonStatusSectionedViewOverviewView : public FamilySearchSectionedViewBaseSectionView,
                                                          public InfoBadgesViewDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewOverviewView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchPersonStatusSectionedViewOverviewView() override;
    void teardown() override;

    void update() override;
    using FamilySearchSectionedViewBaseSectionView::update;

    FamilySearchPersonStatusHandler *statusHandler() const;
    FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView *nameAndStatusView() const
    {
        return m_nameAndStatusView;
    }
    InfoBadgesView *infoBadgesView() const { return m_infoBadgesView; }
    QScrollArea *infoBadgesScrollView() const { return m_infoBadgesScrollView; }

    // The section a badge's action leads to (empty for an action that leads nowhere).
    static QString sectionClassNameForGUIActionIdentifier(const QString &guiActionIdentifier);

    void infoBadgesViewDidSelectInfoBadgeDescription(InfoBadgesView *view, const InfoBadgeDescription &description,
                                                     const QString &guiActionIdentifier,
                                                     InfoBadgeView *badgeView) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();

    QPointer<FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView> m_nameAndStatusView;
    QPointer<QScrollArea> m_infoBadgesScrollView;
    QPointer<InfoBadgesView> m_infoBadgesView;
    QPointer<QFrame> m_separatorLineBox;
};
