#pragma once

#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "lists/multicolumn/SectionedMultiColumnListViewDelegateProtocol.h"

#include "core/model/BaseObject.h"

#include <QPointer>
#include <QWidget>

class SearchAndReplaceController;

// The checkable list of the objects that the search found: whenever its objects change all
// are checked again, and the checked ones are the objects the replacement will change.
class SearchAndReplacePaneObjectsListMultiColumnListView
    : public QWidget,
      public SectionedMultiColumnListViewDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString AutosaveNamePrefix =
        QStringLiteral("AutosaveNameForSearchAndReplacePaneObjectsList-");

    SearchAndReplacePaneObjectsListMultiColumnListView(const QRect &frame,
                                                       SearchAndReplaceController *controller,
                                                       QWidget *parent = nullptr);
    ~SearchAndReplacePaneObjectsListMultiColumnListView() override;
    void teardown();

    SectionedMultiColumnListView *sectionedMultiColumnListView() const { return m_list; }
    void setObjects(const ObjectList &objects, const QString &entityName);
    // Told after each change of the checked objects (the header count).
    void setCheckedObjectsChangedAction(std::function<void()> action)
    {
        m_checkedChanged = std::move(action);
    }

    // SectionedMultiColumnListViewDelegateProtocol
    void sectionedMultiColumnListViewDidDoubleClickObject(SectionedMultiColumnListView *,
                                                          BaseObject *object) override;
    void sectionedMultiColumnListViewChangedObjects(SectionedMultiColumnListView *list) override;
    void
    sectionedMultiColumnListViewChangedCheckedObjects(SectionedMultiColumnListView *list) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<SectionedMultiColumnListView> m_list;
    SearchAndReplaceController *m_controller;
    std::function<void()> m_checkedChanged;
    bool m_tornDown = false;
};
