#pragma once

#include <QPointer>
#include <QWidget>

class FamilySearchBaseSectionedView;

// One section of a FamilySearch sectioned view (a person's matches, change history, ...). The
// sectioned view makes it by class name (FamilySearchSectionViewRegistry), keeps the same
// instance while the class stays in its roster, and shows one section at a time: update()
// runs when a section comes to the front and after every rebuild in which it stays there.
// Subclasses have Q_OBJECT (the view finds sections by class), answer title() from the
// "FamilySearch" table under "_<ClassName>_Title" unless they say otherwise, and release
// what they hold in teardown(), calling the base last.
class FamilySearchSectionedViewBaseSectionView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchSectionedViewBaseSectionView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchSectionedViewBaseSectionView() override;
    virtual void teardown();

    FamilySearchBaseSectionedView *handlerView() const { return m_handlerView; }

    virtual QString title() const;
    // Shows the handler's current values (not a repaint: QWidget's update(rect) and the like
    // stay as they are; repaint the section with QWidget::update()).
    using QWidget::update;
    virtual void update() {}
    virtual void viewWillBecomeFrontView() {}
    virtual void viewDidResignFrontView() {}

private:
    QPointer<FamilySearchBaseSectionedView> m_handlerView;
};
