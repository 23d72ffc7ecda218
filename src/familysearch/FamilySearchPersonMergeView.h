/*
 * Declares the view that compares two persons for a merge, and the delegate interface through
 * which it reports to its owner. The owner constructs the view with a manager, sets the two IDs,
 * calls start() and later performMerge(). The view is in turn the delegate of its merge handler,
 * so the handler's events pass through it before they reach the owner.
 */
#pragma once

#include "core/familysearch/FamilySearchPersonMergeHandler.h"
#include "panes/NibLoadingView.h"

#include <QPointer>

#include <memory>

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "familysearch/FamilySearchCompareTableView.h"

class FamilySearchPersonMergeView;

// The bodies are empty so that an owner overrides just the events it needs.
class FamilySearchPersonMergeViewDelegate
{
public:
    virtual ~FamilySearchPersonMergeViewDelegate() = default;
    // The survivor comes before the duplicate. Both are plain strings, so swapped arguments would
    // compile without a warning.
    virtual void familySearchPersonMergeViewDidMergeFamilySearchPersonID(FamilySearchPersonMergeView *view,
                                                                         const QString &survivorFamilySearchID,
                                                                         const QString &duplicateFamilySearchID)
    {
        Q_UNUSED(view) Q_UNUSED(survivorFamilySearchID) Q_UNUSED(duplicateFamilySearchID)
    }
    // The new IDs are not passed along; the receiver reads them from the view's two getters.
    virtual void familySearchPersonMergeViewDidReceivePersonIDsDidChange(FamilySearchPersonMergeView *view) { Q_UNUSED(view) }
    // The handler started or ended work (the sheet follows it with its buttons).
    virtual void familySearchPersonMergeViewDidUpdateState(FamilySearchPersonMergeView *view) { Q_UNUSED(view) }
};

// The two FamilySearch persons of a merge side by side; the merge handler reads them and
// makes the merge.
class FamilySearchPersonMergeView : public NibLoadingView, public FamilySearchPersonMergeHandlerDelegate
{
    Q_OBJECT
public:
    // A null manager is allowed: the ID getters then return empty strings, and start(), stop() and
    // performMerge() do nothing.
    explicit FamilySearchPersonMergeView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchPersonMergeView() override;
    void teardown() override;

    // The view keeps ownership, and the pointer becomes null with teardown(), so callers should
    // not store it.
    FamilySearchPersonMergeHandler *mergeHandler() const { return m_mergeHandler.get(); }
    FamilySearchDocumentManager *documentManager() const { return m_documentManager; }
    QString survivorFamilySearchPersonID() const;
    void setSurvivorFamilySearchPersonID(const QString &id);
    QString duplicateFamilySearchPersonID() const;
    void setDuplicateFamilySearchPersonID(const QString &id);
    void start();
    void stop();
    // Returns no result. Success arrives through the delegate, a failure as an error dialog
    // followed by a state update.
    void performMerge();

    FamilySearchPersonMergeViewDelegate *delegate() const { return m_delegate; }
    // The delegate is not owned and not tracked: it must outlive the view or be cleared before it
    // goes. teardown() clears it.
    void setDelegate(FamilySearchPersonMergeViewDelegate *delegate) { m_delegate = delegate; }
    FamilySearchCompareTableView *compareTableView() const { return m_compareTableView; }
    QScrollArea *compareTableViewScrollArea() const { return m_compareTableViewScrollArea; }

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    void familySearchHandlerWantsReasonForChange(FamilySearchBaseHandler *handler, const QString &changeDescription,
                                                 std::function<void(const QString &, bool)> completionHandler) override;
    void familySearchPersonMergeHandlerHasUpdatedCompareTableDescription(FamilySearchPersonMergeHandler *handler) override;
    void familySearchPersonMergeHandlerDidPerformMerge(FamilySearchPersonMergeHandler *handler) override;
    void familySearchPersonMergeHandlerDidReceivePersonIDsDidChange(FamilySearchPersonMergeHandler *handler) override;

    // Public because the nib factory, a lambda outside the class, hands over the widgets it has
    // built.
    void setNibOutlets(QScrollArea *scrollArea, FamilySearchCompareTableView *table);

protected:
    // Must equal the name used in registerNib(), or the factory is not found.
    QString nibName() const override { return QStringLiteral("FamilySearchPersonMergeView"); }
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<FamilySearchDocumentManager> m_documentManager;
    std::unique_ptr<FamilySearchPersonMergeHandler> m_mergeHandler;
    FamilySearchPersonMergeViewDelegate *m_delegate = nullptr;
    // These widgets belong to their Qt parents; QPointer turns null when Qt deletes them, so
    // teardown() can test them.
    QPointer<QScrollArea> m_compareTableViewScrollArea;
    QPointer<FamilySearchCompareTableView> m_compareTableView;
};
