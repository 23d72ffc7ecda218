/*
 * Declares a pane that is the delegate of both its statistics handler and its badges view, so
 * state changes and badge choices meet in one object. The pane owns the handler, watches its
 * widgets through guarded pointers and refers to the open picker weakly.
 */
#pragma once

#include "core/familysearch/FamilySearchStatisticsHandler.h"
#include "familysearch/FamilySearchBasePane.h"
#include "familysearch/InfoBadgesView.h"

#include <QScrollArea>

#include <memory>

class BaseFloatingWidget;
class PersonSelectionWidget;

// How many of the database's persons are linked to FamilySearch, as badges; a badge opens a
// picker of its persons, and the person picked opens in its editor.
class FamilySearchStatisticsHandlerPane : public FamilySearchBasePane,
                                          public FamilySearchHandlerDelegate,
                                          public InfoBadgesViewDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchStatisticsHandlerPane(const FunctionPaneDescriptionPtr &description);
    ~FamilySearchStatisticsHandlerPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // Null until the pane has been added with a document manager available, and null again after
    // teardown().
    FamilySearchStatisticsHandler *statisticsHandler() const { return m_statisticsHandler.get(); }
    InfoBadgesView *infoBadgesView() const { return m_infoBadgesView; }
    QScrollArea *infoBadgesViewScrollView() const { return m_infoBadgesViewScrollView; }
    // The temporary shared pointer ends with this expression, so the result does not keep the
    // picker alive. Use it at once and do not store it.
    PersonSelectionWidget *personSelectionWidget() const { return m_selectionWidget.lock().get(); }

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void teardown() override;
    void layoutMarginsChanged() override;

    // Takes the base type because that is what the picker's commit action passes on; the concrete
    // type is checked inside.
    void showPersonFromSelectionWidget(BaseFloatingWidget *widget);

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void infoBadgesViewDidSelectInfoBadgeDescription(InfoBadgesView *view, const InfoBadgeDescription &description,
                                                     const QString &guiActionIdentifier, InfoBadgeView *badgeView) override;

protected:
    QWidget *createContainerViewForContent() override;

private:
    // Must go back through teardownAndReturnToDocumentManager() before it is destroyed; both
    // teardown() and the destructor see to this.
    std::unique_ptr<FamilySearchStatisticsHandler> m_statisticsHandler;
    QPointer<QScrollArea> m_infoBadgesViewScrollView;
    QPointer<InfoBadgesView> m_infoBadgesView;
    QPointer<QWidget> m_container;
    std::weak_ptr<PersonSelectionWidget> m_selectionWidget;
};
