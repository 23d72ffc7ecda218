#pragma once

#include "core/model/BaseObject.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

class SectionedListSearchView;
class SegmentedInspectorContentViewTopView;
class SegmentedInspectorView;

// One page of a segmented inspector: a content area below an optional stack of rounded bars.
// Pages build their content the first time they are shown (addSubviews); the inspector hides
// the pages that are not shown. Subclasses override the virtual operations; the base answers
// nothing and shows nothing.
class SegmentedInspectorContentView : public QWidget
{
    Q_OBJECT
public:
    static inline const QSize TopViewsBorder{10, 4};
    static constexpr int TopViewsSpacing = 7;

    SegmentedInspectorContentView(const QRect &frame, SegmentedInspectorView *inspector,
                                  QWidget *parent = nullptr);
    ~SegmentedInspectorContentView() override;

    SegmentedInspectorView *segmentedInspectorView() const { return m_inspector; }

    virtual QString title() const { return {}; }
    virtual QImage icon() const { return {}; }
    // The class name; pages that can be told apart otherwise add to it.
    virtual QString identifier() const;
    virtual void teardown();
    // The content's rectangle: the page below its bars.
    virtual void layoutSubViewsInRect(const QRect &rect) { Q_UNUSED(rect) }
    virtual void addSubviews() { m_subViewsAdded = true; }
    virtual void selectObjects(const ObjectList &objects) { Q_UNUSED(objects) }
    virtual ObjectList selectedObjects() const { return {}; }
    virtual void didAddToSegmentedInspectorView(SegmentedInspectorView *inspector)
    {
        Q_UNUSED(inspector)
    }
    virtual void willAppear();
    virtual void didAppear() {}
    virtual void willDisappear() {}
    virtual void didDisappear() {}
    virtual void setRootObject(BaseObject *object) { Q_UNUSED(object) }
    virtual BaseObject *rootObject() const { return nullptr; }

    // Appends a bar below the others (the page owns it).
    void addTopView(SegmentedInspectorContentViewTopView *topView);
    const QList<QPointer<SegmentedInspectorContentViewTopView>> &topViews() const
    {
        return m_topViews;
    }
    void layoutSegmentedInspectorContentViewSubViews();
    // Places the bars from the top and answers the height they take (2 without bars).
    double layoutTopViews();
    void restoreInitialSelection();

    bool subViewsAdded() const { return m_subViewsAdded; }
    bool needsToRestoreInitialSelection() const { return m_needsToRestoreInitialSelection; }
    void setNeedsToRestoreInitialSelection(bool on) { m_needsToRestoreInitialSelection = on; }
    SectionedListSearchView *searchView() const;

    // The page background: black tinted with 7.5 % of the tint in the dark appearance, the
    // predominant background otherwise.
    static QColor panelColor(const QWidget *view);

protected:
    void setSubViewsAdded(bool on) { m_subViewsAdded = on; }
    void setSearchView(SectionedListSearchView *searchView);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SegmentedInspectorView *m_inspector = nullptr;
    QList<QPointer<SegmentedInspectorContentViewTopView>> m_topViews;
    QPointer<SectionedListSearchView> m_searchView;
    bool m_subViewsAdded = false;
    bool m_needsToRestoreInitialSelection = false;
    bool m_tornDown = false;
};
