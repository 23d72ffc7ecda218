#pragma once

#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

class FamilySearchPersonStatusHandler;

// The status sheet's upload: adds the local person to the FamilySearch tree as a new person
// and links it to the new person. A hint points to the Matches section while FamilySearch has
// persons who may be this one.
class FamilySearchPersonStatusSectionedViewUploadView : public FamilySearchSectionedViewBaseSectionView
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewUploadView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchPersonStatusSectionedViewUploadView() override;
    void teardown() override;
    void update() override;
    using FamilySearchSectionedViewBaseSectionView::update;

    FamilySearchPersonStatusHandler *statusHandler() const;
    QWidget *contentView() const { return m_contentView; }
    QLabel *checkMatchesTabLabel() const { return m_checkMatchesTabLabel; }
    QPushButton *uploadButton() const { return m_uploadButton; }

    void upload();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_contentView;
    QPointer<QLabel> m_explanationLabel;
    QPointer<QLabel> m_checkMatchesTabLabel;
    QPointer<QLabel> m_notAvailableLabel;
    QPointer<QPushButton> m_uploadButton;
};
