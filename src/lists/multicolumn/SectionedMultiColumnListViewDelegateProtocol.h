#pragma once

#include "core/model/BaseObject.h"

#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QWidget;
class SectionedMultiColumnListView;

// What a multi-column list tells its host and asks of it. Every operation is optional; the
// defaults answer as a host that does not implement it.
class SectionedMultiColumnListViewDelegateProtocol
{
public:
    virtual ~SectionedMultiColumnListViewDelegateProtocol() = default;
    virtual void sectionedMultiColumnListViewDidSelectObjects(SectionedMultiColumnListView *, const ObjectList &) {}
    virtual void sectionedMultiColumnListViewDidDoubleClickObject(SectionedMultiColumnListView *, BaseObject *) {}
    // Whether the host implements deleteObjects (the delete keys reach it only then).
    virtual bool implementsDeleteObjects() const { return false; }
    virtual void sectionedMultiColumnListViewDeleteObjects(SectionedMultiColumnListView *, const ObjectList &) {}
    // A host that does not answer lets nothing be deleted.
    virtual bool sectionedMultiColumnListViewIsAllowedToDeleteObject(SectionedMultiColumnListView *, BaseObject *)
    {
        return false;
    }
    virtual QMenu *sectionedMultiColumnListViewMenuForSelectedObjects(SectionedMultiColumnListView *, const ObjectList &)
    {
        return nullptr;
    }
    virtual void sectionedMultiColumnListViewDidScrollToPosition(SectionedMultiColumnListView *, const QPoint &) {}
    virtual void sectionedMultiColumnListViewChangedObjects(SectionedMultiColumnListView *) {}
    virtual void sectionedMultiColumnListViewChangedCheckedObjects(SectionedMultiColumnListView *) {}
    virtual bool shouldShowOptionsButtonForObject(BaseObject *, int row, const QString &columnIdentifier,
                                                  SectionedMultiColumnListView *)
    {
        Q_UNUSED(row)
        Q_UNUSED(columnIdentifier)
        return false;
    }
    // The host calls the completion handler once it is done (a menu closed).
    virtual void handleOptionsButtonClicked(QWidget *optionsButtonAnchor, BaseObject *, int row,
                                            const QString &columnIdentifier, SectionedMultiColumnListView *,
                                            const std::function<void()> &completionHandler)
    {
        Q_UNUSED(optionsButtonAnchor)
        Q_UNUSED(row)
        Q_UNUSED(columnIdentifier)
        completionHandler();
    }
};
