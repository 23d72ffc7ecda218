#pragma once

#include "SegmentedInspectorViewSelectionDelegateProtocol.h"

#include "core/model/BaseObject.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class PreferenceStore;
class SegmentedInspectorContentView;
class SegmentedInspectorSelectionView;

// The side panel through which panes, pickers and sheets let the user choose objects: a
// segment bar of pages on top and the page shown below it. The host is the selection delegate
// (its rules, and where selections, double clicks, deletions and drops go) and the preference
// store on which the inspector and its pages remember their choices. The inspector owns its
// pages and never touches the model.
class SegmentedInspectorView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString SelectedContentViewIdentifierKey =
        QStringLiteral("SegmentedInspectorViewSelectedContentViewIdentifierKeyForPreferences");

    explicit SegmentedInspectorView(const QRect &frame, QWidget *parent = nullptr);
    ~SegmentedInspectorView() override;

    // The inspector takes the pages; passing the same list again does nothing.
    void setSegmentedInspectorContentViews(const QList<SegmentedInspectorContentView *> &pages);
    const QList<SegmentedInspectorContentView *> &segmentedInspectorContentViews() const
    {
        return m_pages;
    }
    // Shows the remembered page (or the first) and redraws the bar.
    void updateSelectedContentView();
    SegmentedInspectorContentView *selectedSegmentedInspectorContentView() const;
    void setSelectedSegmentedInspectorContentView(SegmentedInspectorContentView *page);
    ObjectList selectedObjects() const;
    void setSelectedObjects(const ObjectList &objects);

    SegmentedInspectorSelectionView *segmentedInspectorSelectionView() const;
    int segmentedInspectorSelectionViewHeight() const { return m_selectionViewHeight; }
    bool hideSegmentedInspectorSelectionView() const { return m_hideSelectionView; }
    void setHideSegmentedInspectorSelectionView(bool hide);
    bool segmentedInspectorSelectionViewShouldDisplayIconsInsteadOfTitle() const
    {
        return m_displayIcons;
    }
    void setSegmentedInspectorSelectionViewShouldDisplayIconsInsteadOfTitle(bool on);

    // Not owned. A delegate that is a QObject is never called after its destruction.
    SegmentedInspectorViewSelectionDelegateProtocol *inspectorViewSelectionDelegate() const;
    void setInspectorViewSelectionDelegate(SegmentedInspectorViewSelectionDelegateProtocol *d);
    // Not owned; the host outlives the inspector or tears it down first.
    PreferenceStore *objectForHandlingPreferences() const { return m_preferences; }
    void setObjectForHandlingPreferences(PreferenceStore *store) { m_preferences = store; }

    void storeSelectedSegmentedInspectorContentView();
    QRect rectForSegmentedInspectorSelectionView() const;
    QRect rectForSegmentedInspectorContentView() const;
    void layoutSegmentedInspectorViewSubViews();

    // What pages ask of and tell the host.
    void segmentedInspectorContentViewDidSelectObjects(SegmentedInspectorContentView *page,
                                                       const ObjectList &objects);
    void segmentedInspectorContentViewDidDoubleClickObject(SegmentedInspectorContentView *page,
                                                           BaseObject *object);
    void droppedObjectsOnSegmentedInspectorContentView(const ObjectList &objects,
                                                       SegmentedInspectorContentView *page);
    ObjectList
    objectsToSelectInitiallyForSegmentedInspectorContentView(SegmentedInspectorContentView *page);
    std::optional<bool>
    segmentedInspectorContentViewShouldAllowMultiSelection(SegmentedInspectorContentView *page);
    bool segmentedInspectorContentViewShouldAllowEmptySelection(SegmentedInspectorContentView *page);
    QVariant auxiliaryInformationForKey(const QString &key, SegmentedInspectorContentView *page);
    void setAuxiliaryInformation(const QVariant &value, const QString &key,
                                 SegmentedInspectorContentView *page);

    // Safe twice.
    void teardown();

Q_SIGNALS:
    void selectedContentViewChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restoreSelectedSegmentedInspectorContentView();

    QPointer<SegmentedInspectorSelectionView> m_selectionView;
    QList<SegmentedInspectorContentView *> m_pages;
    QPointer<SegmentedInspectorContentView> m_selectedPage;
    int m_selectionViewHeight = 52;
    bool m_hideSelectionView = false;
    bool m_displayIcons = false;
    SegmentedInspectorViewSelectionDelegateProtocol *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    bool m_delegateIsObject = false;
    PreferenceStore *m_preferences = nullptr;
    bool m_tornDown = false;
};
