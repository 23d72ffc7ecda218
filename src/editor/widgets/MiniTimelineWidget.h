#pragma once

#include "corewidgets/MiniTimelineView.h"
#include "panes/BaseFloatingWidget.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>

class ConfigurationView;
class CoreDataPackageController;
class QAbstractButton;
class QScrollArea;

// A popover with the mini timeline of one or more persons: as tall as the timeline when that
// fits in the window (at least 600 points), else as tall as the window with the timeline
// scrolling; an options button opens the timeline's configuration. Clicks go to the opener.
class MiniTimelineWidget : public BaseFloatingWidget,
                           public MiniTimelineViewLayoutDelegate,
                           public MiniTimelineViewEventsDelegate
{
    Q_OBJECT
public:
    static constexpr int MinimumHeightLimit = 600;
    static constexpr int ContentWidth = 560;

    MiniTimelineWidget(const ObjectList &rootPersons, CoreDataPackageController *coreDataPackageController,
                       const QString &configurationIdentifier, MiniTimelineViewDelegate *delegate,
                       QObject *parent = nullptr);
    ~MiniTimelineWidget() override;

    QString nibName() const override { return QStringLiteral("MiniTimelineWidget"); }
    void teardown() override;

    MiniTimelineView *miniTimelineView() const { return m_miniTimelineView; }
    QScrollArea *scrollView() const { return m_scrollView; }
    QAbstractButton *optionsButton() const { return m_optionsButton; }
    const ObjectList &rootPersons() const { return m_rootPersons; }

    void updatePopoverSize();
    void openConfiguration(QWidget *sender);

    void miniTimelineViewMayHaveChangedHeight(MiniTimelineView *) override;
    bool miniTimelineViewShouldHandleClickOnSubView(MiniTimelineView *, BaseObject *) override;

    // For the nib.
    void setNibOutlets(QScrollArea *scrollView, QAbstractButton *optionsButton);

protected:
    void nibDidLoad() override;
    void widgetDidOpen() override;

private:
    ObjectList m_rootPersons;
    CoreDataPackageController *m_coreDataPackageController = nullptr;
    QString m_configurationIdentifier;
    MiniTimelineViewDelegate *m_miniTimelineViewDelegate = nullptr;
    QPointer<QScrollArea> m_scrollView;
    QPointer<QAbstractButton> m_optionsButton;
    QPointer<MiniTimelineView> m_miniTimelineView;
    QPointer<ConfigurationView> m_configurationView;
    bool m_updatingSize = false;
    bool m_widgetTornDown = false;
};
