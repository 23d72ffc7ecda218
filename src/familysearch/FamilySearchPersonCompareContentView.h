/*
 * Declares the comparison view, its match state bar and the delegate interface through which the
 * view passes pins, downloads and merge requests to whoever hosts it. The view owns the handler
 * and is at the same time its delegate, so control goes down through the plain setters, start and
 * stop, and comes back through the overrides. The widgets are held by guarded pointers because
 * their lifetime is mostly that of their Qt parents.
 */
#pragma once

#include "core/familysearch/FamilySearchPersonCompareHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <QPointer>

#include <memory>

#include "familysearch/FamilySearchCompareTableView.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

class FamilySearchPersonCompareContentView;
class Person;

// What a host can learn from the view. Each method has a default body, so a host overrides only
// what concerns it.
class FamilySearchPersonCompareContentViewDelegate
{
public:
    virtual ~FamilySearchPersonCompareContentViewDelegate() = default;
    virtual void familySearchPersonCompareContentViewDidPinLocalPerson(FamilySearchPersonCompareContentView *view,
                                                                       Person *person, const QString &familySearchID)
    {
        Q_UNUSED(view) Q_UNUSED(person) Q_UNUSED(familySearchID)
    }
    virtual void familySearchPersonCompareContentViewDidDownloadLocalPerson(FamilySearchPersonCompareContentView *view,
                                                                            Person *person, const QString &familySearchID)
    {
        Q_UNUSED(view) Q_UNUSED(person) Q_UNUSED(familySearchID)
    }
    // Answers whether a merge was started.
    virtual bool familySearchPersonCompareContentViewWantsToStartPersonMerge(FamilySearchPersonCompareContentView *view,
                                                                             const QString &survivorFamilySearchID,
                                                                             const QString &duplicateFamilySearchID)
    {
        // The default refuses, so a host that does not handle merges is never taken to have
        // started one.
        Q_UNUSED(view) Q_UNUSED(survivorFamilySearchID) Q_UNUSED(duplicateFamilySearchID)
        return false;
    }
};

// The bar above the comparison that states the match and offers the next step.
class FamilySearchPersonCompareContentViewPersonMatchStateBackgroundView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Public so that the colour can be read without painting.
    QColor backgroundColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A person of the tree next to a FamilySearch person in the compare table, under a bar with
// the match state ("Not linked — Link these persons") and its button. All work is the
// compare handler's; the view gives it the persons, starts and stops it, shows what it
// reports and answers its requests (reasons, questions, a choice of standard place, a nested
// comparison, a merge).
class FamilySearchPersonCompareContentView : public FamilySearchBaseContentView,
                                             public FamilySearchPersonCompareHandlerDelegate
{
    Q_OBJECT
public:
    // A null manager is accepted and gives a view with its widgets but no handler.
    explicit FamilySearchPersonCompareContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchPersonCompareContentView() override;
    // After this the handler and the delegate are gone for good; the view cannot be started again.
    void teardown() override;

    // Null without a manager and after teardown(). The view keeps ownership, so the pointer must
    // not be deleted or kept beyond the view.
    FamilySearchPersonCompareHandler *personCompareHandler() const { return m_personCompareHandler.get(); }
    Person *localPerson() const;
    void setLocalPerson(Person *person);
    QString familySearchPersonID() const;
    // Like setLocalPerson(), passes straight to the handler and belongs before start().
    void setFamilySearchPersonID(const QString &id);
    // Starts the handler and gives the table its description; until then the table has been given
    // none by this view.
    void start();
    void stop();

    FamilySearchPersonCompareContentViewDelegate *delegate() const { return m_delegate; }
    // Not owned and not guarded: the delegate must outlive the view, or be reset to null or cut
    // off by teardown() before it dies.
    void setDelegate(FamilySearchPersonCompareContentViewDelegate *delegate) { m_delegate = delegate; }

    FamilySearchCompareTableView *compareTableView() const { return m_compareTableView; }
    QScrollArea *compareTableViewScrollArea() const { return m_compareTableViewScrollArea; }
    // Also answers the bar while it is out of the layout; isPersonMatchStateViewShown() tells the
    // two cases apart.
    FamilySearchPersonCompareContentViewPersonMatchStateBackgroundView *personMatchStateView() const { return m_personMatchStateView; }
    bool isPersonMatchStateViewShown() const;
    QLabel *personMatchStateViewTitle() const { return m_personMatchStateViewTitle; }
    QLabel *personMatchStateViewInformative() const { return m_personMatchStateViewInformative; }
    QPushButton *personMatchStateViewActionButton() const { return m_personMatchStateViewActionButton; }
    QPushButton *personMatchStateViewCancelButton() const { return m_personMatchStateViewCancelButton; }
    // Called on state and match reports alike; does nothing without a handler, bar or layout.
    void updatePersonMatchStateView();

    // Handler reports.
    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    void familySearchHandlerWantsReasonForChange(FamilySearchBaseHandler *handler, const QString &changeDescription,
                                                 std::function<void(const QString &, bool)> completionHandler) override;
    // Only rebuilds the table from the description it already has; it does not hand over a new
    // one.
    void familySearchPersonCompareHandlerHasUpdatedCompareTableDescription(FamilySearchPersonCompareHandler *handler) override;
    void familySearchPersonCompareHandlerHasUpdatedPersonMatchStateOrMode(FamilySearchPersonCompareHandler *handler) override;
    void familySearchHandlerDidPinLocalPerson(FamilySearchBaseHandler *handler, Person *person, const QString &id) override;
    void familySearchHandlerDidDownloadLocalPerson(FamilySearchBaseHandler *handler, Person *person, const QString &id) override;
    // The result comes from the delegate and goes back to the handler unchanged.
    bool familySearchPersonCompareHandlerWantsToStartPersonMerge(FamilySearchPersonCompareHandler *handler,
                                                                 const QString &survivorFamilySearchID,
                                                                 const QString &duplicateFamilySearchID) override;
    void familySearchPersonCompareHandlerWantsToCompareLocalPerson(FamilySearchPersonCompareHandler *handler, Person *person,
                                                                   const QString &familySearchID) override;
    // The completion gets the chosen place and a flag that is true when the user did not choose
    // one.
    void familySearchHandlerWantsUserToSelectNormalizedPlaceName(
        FamilySearchBaseHandler *handler, const QString &placeName, const QList<FamilySearchPlace> &normalizedPlaces,
        const QString &explanation, std::function<void(const FamilySearchPlace &, bool)> completionHandler) override;

    // Public because the nib factory, a free function object outside the class, has to call it.
    // Meant to run once per view: each call connects the buttons again, and a second call on the
    // same buttons would make one click run the operation twice.
    void setNibOutlets(QVBoxLayout *layout, QScrollArea *scrollArea, FamilySearchCompareTableView *table,
                       FamilySearchPersonCompareContentViewPersonMatchStateBackgroundView *bar, QLabel *title,
                       QLabel *informative, QPushButton *action, QPushButton *cancel);

protected:
    QString nibName() const override { return QStringLiteral("FamilySearchPersonCompareContentView"); }
    void resizeEvent(QResizeEvent *event) override;

private:
    // True runs the handler's cancel operation, false its main one.
    void invokeMatchStateOperation(bool cancel);

    // Handed back to the document manager in teardown() before it is released here, so it must not
    // simply be reset elsewhere.
    std::unique_ptr<FamilySearchPersonCompareHandler> m_personCompareHandler;
    FamilySearchPersonCompareContentViewDelegate *m_delegate = nullptr;
    // The layout of the nib's content widget, in which the bar takes the first place while shown.
    QPointer<QVBoxLayout> m_layout;
    QPointer<QScrollArea> m_compareTableViewScrollArea;
    QPointer<FamilySearchCompareTableView> m_compareTableView;
    // Changes owner during its life: the content widget while it is in the layout, this view while
    // it is out. Code that detaches it must leave it to teardown() to delete.
    QPointer<FamilySearchPersonCompareContentViewPersonMatchStateBackgroundView> m_personMatchStateView;
    // The labels and buttons below are children of the bar and live exactly as long as it does, so
    // a check of the bar covers them too.
    QPointer<QLabel> m_personMatchStateViewTitle;
    QPointer<QLabel> m_personMatchStateViewInformative;
    QPointer<QPushButton> m_personMatchStateViewActionButton;
    QPointer<QPushButton> m_personMatchStateViewCancelButton;
};
