#pragma once

#include "familysearch/FamilySearchBasePane.h"
#include "familysearch/FamilySearchPersonSearchContentView.h"

#include <QLabel>
#include <QPointer>


// The person search as a pane of its own, pushed from the FamilySearch overview: its criteria
// are kept between uses, the sorting pop-up sits in the bottom bar, and a result's action opens
// the person's FamilySearch status sheet with the comparison in front.
class FamilySearchPersonSearchPane : public FamilySearchBasePane, public FamilySearchPersonSearchContentViewDelegate
{
    Q_OBJECT
public:
    static inline const QString PrefixKeyForSavingSearchKeyValues = QStringLiteral("FamilySearchPersonSearchPane");
    static inline const QString SectionedViewSheetName = QStringLiteral("FamilySearchSectionedViewSheet");
    static inline const QString CompareSectionClassName = QStringLiteral("FamilySearchPersonStatusSectionedViewCompareView");

    explicit FamilySearchPersonSearchPane(const FunctionPaneDescriptionPtr &description);
    ~FamilySearchPersonSearchPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    FamilySearchPersonSearchContentView *searchContentView() const { return m_searchContentView; }
    QLabel *sortingLabel() const { return m_sortingLabel; }

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void layoutMarginsChanged() override;
    int pathPaneBackgroundMode() const override { return 1; }
    void populateBottomButtonBar(ButtonBar *bar) override;
    void teardown() override;

    QString familySearchPersonSearchContentViewWantsTitleForActionButton(FamilySearchPersonSearchContentView *view) override;
    void familySearchPersonSearchContentViewDidClickActionButton(FamilySearchPersonSearchContentView *view,
                                                                 const FamilySearchPersonEntry &person) override;

protected:
    QWidget *createContainerViewForContent() override;

private:
    QPointer<FamilySearchPersonSearchContentView> m_searchContentView;
    QPointer<QLabel> m_sortingLabel;
    bool m_searchTornDown = false;
};
