#pragma once

#include "familysearch/FamilySearchBaseSheet.h"

#include <QPointer>
#include <QPushButton>

class FamilySearchBaseSectionedView;

// A sheet around one sectioned view (a person's FamilySearch status): the view fills it,
// resizable from the view's minimum size, with Done at the bottom right. The sheet owns the
// view and tears it down with itself.
class FamilySearchSectionedViewSheet : public FamilySearchBaseSheet
{
    Q_OBJECT
public:
    explicit FamilySearchSectionedViewSheet(FamilySearchBaseSectionedView *sectionedView, QObject *parent = nullptr);
    ~FamilySearchSectionedViewSheet() override;
    void teardown() override;

    FamilySearchBaseSectionedView *sectionedView() const { return m_sectionedView; }
    QPushButton *doneButton() const { return m_doneButton; }

    QString titleForHeader() const override;
    QSize minSheetSize() const override;
    QSize maxSheetSize() const override { return QSize(4000, 4000); }
    bool isResizable() const override { return true; }

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    QPointer<FamilySearchBaseSectionedView> m_sectionedView;
    QPointer<QPushButton> m_doneButton;
    bool m_contentAssigned = false;
};
