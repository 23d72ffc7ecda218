#pragma once

#include "merge/MergeContentView.h"
#include "merge/MergeHostedViews.h"
#include "merge/MergeListSortingView.h"
#include "merge/MergeQueryMatchingObjectView.h"

#include <QVariantMap>

#include <memory>

class BaseObject;
class ObjectSelectionWidget;
class MergeDuplicateObjectsUserQuery;
class QListWidget;

// The number of possible duplicates of a row: a capsule with the count, at least as wide as it
// is high. It is a badge, not a control: it takes no clicks.
class MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton : public QWidget
{
    Q_OBJECT
public:
    enum BackgroundStyle { Normal = 0, Emphasized = 1 };
    static constexpr int CounterBackgroundInset = 4;
    static constexpr int MaxCounterStringWidth = 100;

    explicit MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton(QWidget *parent = nullptr);
    quint64 counter() const { return m_counter; }
    void setCounter(quint64 counter);
    BackgroundStyle backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(BackgroundStyle style);
    int neededWidthForHeight(int height) const;
    QString counterString() const { return QString::number(m_counter); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint64 m_counter = 0;
    BackgroundStyle m_backgroundStyle = Normal;
};

// A left row: the object's name and date, and the count of its possible duplicates at the end.
class MergeQueryDuplicateObjectsViewObjectsToMergeCellView : public MergeQueryMatchingObjectViewMatchingObjectsCellView
{
    Q_OBJECT
public:
    static constexpr int BadgeHeight = 20;
    explicit MergeQueryDuplicateObjectsViewObjectsToMergeCellView(QWidget *parent = nullptr);
    void configureWithDuplicateObjectToMergeInformation(const QVariantMap &information);
    MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton *possibleObjectsCounterButton() const { return m_badge; }
    BaseObject *managedObject() const { return m_object; }
    void setEmphasized(bool on);

protected:
    int trailingInset() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBadge();
    MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton *m_badge = nullptr;
    BaseObject *m_object = nullptr;
};

// A right row: the match score as a bar, then the name and date of the possible duplicate.
class MergeQueryDuplicateObjectsViewPossibleObjectsCellView : public MergeQueryMatchingObjectViewMatchingObjectsCellView
{
    Q_OBJECT
public:
    explicit MergeQueryDuplicateObjectsViewPossibleObjectsCellView(QWidget *parent = nullptr);
    void configureWithPossibleObjectToMergeInformation(const QVariantMap &information);
    BaseObject *managedObject() const { return m_object; }

private:
    BaseObject *m_object = nullptr;
};

// "Which of these are the same?" Left the objects that have possible duplicates, the selected
// one shown beside the list; right the possible duplicates of that object with their scores,
// the selected one shown beside them. The user merges one or more of them into the object on
// the left, adds any other object of the tree as a possible duplicate, or ends the search with
// Done. One page answers one query; the headers, hints and what the areas show depend on the
// kind of object (one subclass each).
class MergeQueryDuplicateObjectsView : public MergeContentView, public MergeListSortingViewDelegateProtocol
{
    Q_OBJECT
public:
    enum PlaceholderTextType { NoHint = 0, NoDuplicatesFound = 1, SelectPossibleDuplicates = 2, SeveralSelected = 3 };
    static constexpr float TableViewsToContainerViewsWidthFraction = 0.4f;
    static constexpr int ListSortingViewsHeight = 22;

    static MergeQueryDuplicateObjectsView *queryMergeDuplicateObjectsViewForUserQuery(MergeDuplicateObjectsUserQuery *query);
    MergeQueryDuplicateObjectsView(const QRect &frame, MergeDuplicateObjectsUserQuery *query, QWidget *parent = nullptr);
    ~MergeQueryDuplicateObjectsView() override;

    MergeDuplicateObjectsUserQuery *userQuery() const { return m_userQuery; }
    void setUserQuery(MergeDuplicateObjectsUserQuery *query);

    QList<QPushButton *> leftAlignedBottomButtons() override;
    QList<QPushButton *> rightAlignedBottomButtons() override;
    bool shouldAddCancelButton() const override { return false; }
    // Once in its place (and of its size) the selected row is brought to the middle.
    void wasAdded() override;
    void teardown() override;

    void mergeWithSelectedObjects();
    void stopMergingDuplicateObjects();
    void selectOtherObject();
    void selectOtherObjectWidgetDidCommit(BaseObject *picked);

    QListWidget *objectsToMergeTableView() const { return m_objectsList; }
    QListWidget *possibleObjectsTableView() const { return m_possibleList; }
    MergeListSortingView *listSortingViewForObjectsToMerge() const { return m_leftBar; }
    MergeListSortingView *listSortingViewForPossibleObjects() const { return m_rightBar; }
    QWidget *topContainerViewForObjectToMerge() const { return m_topLeft; }
    QWidget *bottomContainerViewForObjectToMerge() const { return m_bottomLeft; }
    QWidget *topContainerViewForSelectedPossiblyDuplicateObject() const { return m_topRight; }
    QWidget *bottomContainerViewForSelectedPossiblyDuplicateObject() const { return m_bottomRight; }
    QPushButton *mergeWithSelectedObjectsButton() const { return m_mergeButton; }
    QPushButton *selectOtherObjectButton() const { return m_otherButton; }
    QPushButton *doneButton() const { return m_doneButton; }
    std::shared_ptr<ObjectSelectionWidget> otherObjectPicker() const { return m_picker; }
    BaseObject *selectedObjectToMerge() const { return m_selectedObjectToMerge; }
    int placeholderTextType() const { return m_placeholderTextType; }
    // The hint of the current type, empty for none.
    QString placeholderText() const;
    bool mergeWithSelectedObjectsHasAlreadyBeenCalled() const { return m_answered; }

    // The texts of the page's kind of object ("NOT SET" on the base page).
    QString objectToMergeHeaderText() const;
    QString possiblyDuplicateObjectsHeaderText() const;
    QString noDuplicateObjectsFoundDescription() const;
    QString possiblyDuplicateObjectDescription() const;
    QString selectedMultiplePossiblyDuplicateObjectsDescription() const;
    virtual bool usesBottomContainers() const { return true; }

    // MergeListSortingViewDelegateProtocol
    void setUsesReversedSorting(bool reversed, MergeListSortingView *view) override;
    bool usesReversedSortingForListSortingView(MergeListSortingView *view) override;
    QString currentSortingIdentifierForListSortingView(MergeListSortingView *view) override;
    QStringList sortingIdentifiersForListSortingView(MergeListSortingView *view) override;
    void setCurrentSortingIdentifier(const QString &identifier, MergeListSortingView *view) override;
    QString localizedNameForSortingIdentifier(const QString &identifier) override;

protected:
    void setupSubviews() override;
    void layoutSubviews() override;
    void updateColors() override;
    void paintEvent(QPaintEvent *event) override;

    virtual void updateViewForChangedUserQuery();
    virtual void updateViewForSelectedObjectToMergeRow(int row);
    virtual void updateViewForSelectedPossibleObjectsToMergeRows(const QList<int> &rows);
    // What the lower areas show: a tree (persons, families) or a map (places).
    virtual void showLowerView(MergeHostedView &view, BaseObject *object, QWidget *container);
    // The kind of object the page shows, as its texts' keys name it (one and several).
    struct Kind
    {
        const char *one = nullptr;
        const char *several = nullptr;
    };
    virtual Kind kind() const { return {}; }

private:
    struct Sections
    {
        int leftSection, rightSection, leftList, leftAreas, rightList, rightAreas;
        int header, inner, upper, lower;
    };
    Sections sections() const;
    void reloadObjectsToMerge();
    void reloadPossibleObjects();
    QList<int> selectedPossibleRows() const;
    QList<QVariantMap> possibleObjectsInformation() const;

    MergeDuplicateObjectsUserQuery *m_userQuery = nullptr;
    QListWidget *m_objectsList = nullptr;
    QListWidget *m_possibleList = nullptr;
    MergeListSortingView *m_leftBar = nullptr;
    MergeListSortingView *m_rightBar = nullptr;
    QWidget *m_topLeft = nullptr;
    QWidget *m_bottomLeft = nullptr;
    QWidget *m_topRight = nullptr;
    QWidget *m_bottomRight = nullptr;
    MergeHostedView m_leftEditor, m_leftLower, m_rightEditor, m_rightLower;
    BaseObject *m_selectedObjectToMerge = nullptr;
    int m_placeholderTextType = NoHint;
    bool m_answered = false;
    bool m_reloading = false;
    QPushButton *m_mergeButton = nullptr;
    QPushButton *m_otherButton = nullptr;
    QPushButton *m_doneButton = nullptr;
    QColor m_leftSideBackgroundColor;
    QColor m_rightSideBackgroundColor;
    std::shared_ptr<ObjectSelectionWidget> m_picker;
};

class MergeQueryDuplicatePersonsView : public MergeQueryDuplicateObjectsView
{
    Q_OBJECT
public:
    using MergeQueryDuplicateObjectsView::MergeQueryDuplicateObjectsView;

protected:
    Kind kind() const override { return {"Person", "Persons"}; }
};

class MergeQueryDuplicateFamiliesView : public MergeQueryDuplicateObjectsView
{
    Q_OBJECT
public:
    using MergeQueryDuplicateObjectsView::MergeQueryDuplicateObjectsView;

protected:
    Kind kind() const override { return {"Family", "Families"}; }
};

// Sources have no lower areas: the editors take the whole height.
class MergeQueryDuplicateSourcesView : public MergeQueryDuplicateObjectsView
{
    Q_OBJECT
public:
    using MergeQueryDuplicateObjectsView::MergeQueryDuplicateObjectsView;
    bool usesBottomContainers() const override { return false; }

protected:
    Kind kind() const override { return {"Source", "Sources"}; }
};

// Places show a map below their editors.
class MergeQueryDuplicatePlacesView : public MergeQueryDuplicateObjectsView
{
    Q_OBJECT
public:
    using MergeQueryDuplicateObjectsView::MergeQueryDuplicateObjectsView;

protected:
    Kind kind() const override { return {"Place", "Places"}; }
    void showLowerView(MergeHostedView &view, BaseObject *object, QWidget *container) override;
};
