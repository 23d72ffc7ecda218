#pragma once

#include "core/configuration/ConfigurationDelegate.h"
#include "core/model/BaseObject.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

class CoreDataPackageController;
class MiniTimelineView;
class MiniTimelineViewConfiguration;

// Told which person, family or event the user clicked.
class MiniTimelineViewDelegate
{
public:
    virtual ~MiniTimelineViewDelegate() = default;
    virtual void miniTimelineViewDidClickOnObject(MiniTimelineView *view, BaseObject *object) = 0;
};

// Told when the height the timeline needs may have changed (new persons, other options).
class MiniTimelineViewLayoutDelegate
{
public:
    virtual ~MiniTimelineViewLayoutDelegate() = default;
    virtual void miniTimelineViewMayHaveChangedHeight(MiniTimelineView *) {}
};

// Asked before a click is handled; a host with a popover of its own open says no.
class MiniTimelineViewEventsDelegate
{
public:
    virtual ~MiniTimelineViewEventsDelegate() = default;
    virtual bool miniTimelineViewShouldHandleClickOnSubView(MiniTimelineView *, BaseObject *) { return true; }
};

// The lives of a few persons on a common year axis: one lane per person with the lifespan as
// a bar (open to the right for the living or when the death is unknown), and the dated events
// of the person and of the families in which the person is a partner as marks below the bar.
// Which events show is the configuration's (a MiniTimelineViewConfiguration kept for the user
// under the opener's identifier). Clicks on a bar report the person, on a person event the
// event and on a family event the family.
class MiniTimelineView : public QWidget, public ConfigurationDelegate
{
    Q_OBJECT
public:
    static constexpr int AxisHeight = 22;
    static constexpr int LaneHeight = 46;
    static constexpr int BarHeight = 18;
    static constexpr int LongestLifeYears = 100;

    MiniTimelineView(const QRect &frame, const ObjectList &rootPersons,
                     CoreDataPackageController *coreDataPackageController,
                     const QString &configurationIdentifier, MiniTimelineViewDelegate *delegate,
                     MiniTimelineViewLayoutDelegate *layoutDelegate,
                     MiniTimelineViewEventsDelegate *eventsDelegate, QWidget *parent = nullptr);
    ~MiniTimelineView() override;
    void teardown();

    const ObjectList &rootPersons() const { return m_rootPersons; }
    void setRootPersons(const ObjectList &persons);
    MiniTimelineViewConfiguration *configuration() const { return m_configuration; }

    void setTopBottomSpacing(int spacing);
    void setLeftRightSpacing(int spacing);
    int requiredHeightForWidth(int width) const;

    // The first and last year on the axis (an empty range without any date).
    int firstYear() const { return m_firstYear; }
    int lastYear() const { return m_lastYear; }
    // What a click at the point would report, or null.
    BaseObject *objectAtPoint(const QPoint &point) const;
    // The rectangle of an object's mark or bar (empty when it is not shown).
    QRect rectOfObject(const BaseObject *object) const;

    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue, BaseConfiguration *configuration) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Mark
    {
        BaseObject *object = nullptr; // the event, or the family of a family event
        BaseObject *event = nullptr;
        double year = 0;
        QString label;
        bool isFamilyEvent = false;
        QRect rect;
    };
    struct Lane
    {
        BaseObject *person = nullptr;
        QString name;
        double start = 0, end = 0;
        bool hasStart = false, hasEnd = false;
        std::vector<Mark> marks;
        QRect barRect;
    };

    void rebuild();
    void layoutLanes();
    int xForYear(double year) const;
    void announceHeight();

    ObjectList m_rootPersons;
    CoreDataPackageController *m_packageController = nullptr;
    MiniTimelineViewConfiguration *m_configuration = nullptr;
    MiniTimelineViewDelegate *m_delegate = nullptr;
    MiniTimelineViewLayoutDelegate *m_layoutDelegate = nullptr;
    MiniTimelineViewEventsDelegate *m_eventsDelegate = nullptr;
    std::vector<Lane> m_lanes;
    int m_firstYear = 0;
    int m_lastYear = 0;
    int m_topBottomSpacing = 10;
    int m_leftRightSpacing = 20;
    BaseObject *m_hovered = nullptr;
    bool m_tornDown = false;
};
