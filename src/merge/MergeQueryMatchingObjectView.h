#pragma once

#include "merge/MergeContentView.h"
#include "merge/MergeHostedViews.h"
#include "merge/MergeListSortingView.h"

#include <memory>
#include <utility>

class BaseObject;
class BaseObjectSelectionWidget;
class MergeMatchingObjectUserQuery;
class QListWidget;
class QLabel;
class QProgressBar;

// One row of the counterparts list: the match score as a bar, the name, and a date or the rest
// of the place name below it.
class MergeQueryMatchingObjectViewMatchingObjectsCellView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CellHeight = 40;
    explicit MergeQueryMatchingObjectViewMatchingObjectsCellView(QWidget *parent = nullptr);
    void setTexts(const QString &main, const QString &additional, double score);
    void setDrawSeparator(bool on) { m_drawSeparator = on; update(); }
    // The list of equal places has no score: its texts start where the score would be.
    void setShowsScore(bool on);
    void setScoreWidth(int width);
    // The name and the second line of an object's row; sources show the value of titleKey.
    static std::pair<QString, QString> textsForObject(BaseObject *object,
                                                      const QString &sourceTitleKey = QStringLiteral("cached_title"));
    bool drawSeparator() const { return m_drawSeparator; }
    QLabel *mainInfoTextField() const { return m_main; }
    QLabel *additionalInfoTextField() const { return m_additional; }
    QProgressBar *compareScoreLevelIndicator() const { return m_score; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Room kept free at the right end of the row (a badge's).
    virtual int trailingInset() const { return 4; }
    void layoutCellView();

private:
    QLabel *m_main;
    QLabel *m_additional;
    QProgressBar *m_score;
    bool m_drawSeparator = false;
    bool m_showsScore = true;
    QString m_fullMain;
};

// The question about one incoming object: the object on the left (its editor, and below it a
// tree or a map), the scored counterparts of the open tree in the middle, the selected one on
// the right. The user merges with the selected counterpart, leaves the object out, adds it as
// new, or first picks another counterpart of the open tree. One subclass per kind of object;
// the page is given the next query of its kind instead of being replaced.
class MergeQueryMatchingObjectView : public MergeContentView, public MergeListSortingViewDelegateProtocol
{
    Q_OBJECT
public:
    static MergeQueryMatchingObjectView *queryMatchingObjectViewForUserQuery(MergeMatchingObjectUserQuery *query);
    ~MergeQueryMatchingObjectView() override;

    MergeMatchingObjectUserQuery *userQuery() const { return m_userQuery; }
    void setUserQuery(MergeMatchingObjectUserQuery *query);

    QList<QPushButton *> leftAlignedBottomButtons() override;
    QList<QPushButton *> rightAlignedBottomButtons() override;
    bool shouldShowStatusMessage() const override { return true; }
    void teardown() override;

    void mergeWithSelectedObject();
    void dropObject();
    void addAsNewObject();
    void selectOtherObject();
    void selectOtherObjectWidgetDidCommit(BaseObject *picked);

    QListWidget *possibleObjectsTableView() const { return m_list; }
    MergeListSortingView *listSortingView() const { return m_listSortingView; }
    QWidget *topContainerViewForObjectToMerge() const { return m_topLeft; }
    QWidget *bottomContainerViewForObjectToMerge() const { return m_bottomLeft; }
    QWidget *topContainerViewForSelectedPossiblyMatchingObject() const { return m_topRight; }
    QWidget *bottomContainerViewForSelectedPossiblyMatchingObject() const { return m_bottomRight; }
    QPushButton *mergeWithSelectedObjectButton() const { return m_mergeButton; }
    std::shared_ptr<BaseObjectSelectionWidget> otherObjectPicker() const { return m_picker; }
    BaseObject *selectedPossibleObject() const { return m_selected; }

    // The texts of the page's kind of object ("NOT SET" on the base page).
    QString objectToMergeHeaderText() const;
    QString possiblyMatchingObjectsHeaderText() const;
    QString selectPossiblyMatchingObjectDescription() const;
    virtual bool usesBottomContainers() const { return true; }

    // MergeListSortingViewDelegateProtocol
    void setUsesReversedSorting(bool reversed, MergeListSortingView *view) override;
    bool usesReversedSortingForListSortingView(MergeListSortingView *view) override;
    QString currentSortingIdentifierForListSortingView(MergeListSortingView *view) override;
    QStringList sortingIdentifiersForListSortingView(MergeListSortingView *view) override;
    void setCurrentSortingIdentifier(const QString &identifier, MergeListSortingView *view) override;
    QString localizedNameForSortingIdentifier(const QString &identifier) override;

    MergeQueryMatchingObjectView(const QRect &frame, MergeMatchingObjectUserQuery *query, QWidget *parent = nullptr);

protected:
    // Builds the views; the subclass's constructor is done by then, so the hooks answer for it.
    void setupSubviews() override;
    void layoutSubviews() override;
    void updateColors() override;
    void paintEvent(QPaintEvent *event) override;

    virtual void updateViewForChangedUserQuery();
    virtual void updateViewForSelectedObject(BaseObject *object);
    // The kind of object the page shows, as its texts' keys name it; null on the base page.
    virtual const char *kind() const { return nullptr; }
    // The picker of another counterpart of the page's kind and what it gives back; the person
    // page selects the first row after adding it.
    std::shared_ptr<BaseObjectSelectionWidget> makeOtherObjectPicker();
    BaseObject *pickedObject(BaseObjectSelectionWidget *picker) const;
    virtual bool selectsFirstRowAfterPicking() const { return false; }
    // What the lower areas show: a tree (persons, families) or a map (places).
    virtual void showLowerView(MergeHostedView &view, BaseObject *object, QWidget *container);

    int headerHeight() const;
    void reloadList();
    void answer(int result, int row);
    void askBeforeAnswering(int result);

    MergeMatchingObjectUserQuery *m_userQuery = nullptr;
    QListWidget *m_list = nullptr;
    MergeListSortingView *m_listSortingView = nullptr;
    QWidget *m_topLeft = nullptr;
    QWidget *m_bottomLeft = nullptr;
    QWidget *m_topRight = nullptr;
    QWidget *m_bottomRight = nullptr;
    MergeHostedView m_leftEditor, m_leftLower, m_rightEditor, m_rightLower;
    QPushButton *m_mergeButton = nullptr;
    QPushButton *m_dropButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_otherButton = nullptr;
    QColor m_leftSideBackgroundColor;
    QColor m_rightSideBackgroundColor;
    BaseObject *m_selected = nullptr;
    std::shared_ptr<BaseObjectSelectionWidget> m_picker;
    bool m_reloading = false;
};

class MergeQueryMatchingPersonView : public MergeQueryMatchingObjectView
{
    Q_OBJECT
public:
    using MergeQueryMatchingObjectView::MergeQueryMatchingObjectView;

protected:
    const char *kind() const override { return "Person"; }
    bool selectsFirstRowAfterPicking() const override { return true; }
};

class MergeQueryMatchingFamilyView : public MergeQueryMatchingObjectView
{
    Q_OBJECT
public:
    using MergeQueryMatchingObjectView::MergeQueryMatchingObjectView;

protected:
    const char *kind() const override { return "Family"; }
};

// Sources have no lower areas: the editors take the whole height.
class MergeQueryMatchingSourceView : public MergeQueryMatchingObjectView
{
    Q_OBJECT
public:
    using MergeQueryMatchingObjectView::MergeQueryMatchingObjectView;
    bool usesBottomContainers() const override { return false; }

protected:
    const char *kind() const override { return "Source"; }
};

// Places show a map below their editors.
class MergeQueryMatchingPlaceView : public MergeQueryMatchingObjectView
{
    Q_OBJECT
public:
    using MergeQueryMatchingObjectView::MergeQueryMatchingObjectView;

protected:
    const char *kind() const override { return "Place"; }
    void showLowerView(MergeHostedView &view, BaseObject *object, QWidget *container) override;
};
