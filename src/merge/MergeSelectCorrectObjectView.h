#pragma once

#include "merge/MergeContentView.h"
#include "merge/MergeHostedViews.h"

class BaseObject;
class MergeSelectCorrectObjectUserQuery;
class QListWidget;

// The question which of several equal places (or place templates, place details) of the open
// tree an incoming one is: the incoming one with its context on the left, the candidates in
// the middle, the selected one on the right; Select answers.
class MergeSelectCorrectObjectView : public MergeContentView
{
    Q_OBJECT
public:
    MergeSelectCorrectObjectView(const QRect &frame, MergeSelectCorrectObjectUserQuery *query, QWidget *parent = nullptr);
    ~MergeSelectCorrectObjectView() override;

    MergeSelectCorrectObjectUserQuery *userQuery() const { return m_userQuery; }
    void setUserQuery(MergeSelectCorrectObjectUserQuery *query);
    QList<QPushButton *> rightAlignedBottomButtons() override;
    bool shouldShowStatusMessage() const override { return true; }
    void teardown() override;
    void selectObject();

    QString leftHeaderText() const;
    QString rightHeaderText() const;
    QString selectCorrectObjectDescription() const;
    bool showsSelectCorrectObjectDescription() const { return m_showDescription; }
    QListWidget *possibleObjectsTableView() const { return m_list; }
    QPushButton *selectObjectButton() const { return m_selectButton; }
    QWidget *topRightContainerView() const { return m_topRight; }

protected:
    void layoutSubviews() override;
    void updateColors() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateViewForChangedUserQuery();
    void updateViewForSelectedObject(BaseObject *object);
    QString textForEntity(const char *place, const char *placeTemplate, const char *placeDetail) const;
    int headerHeight() const;

    MergeSelectCorrectObjectUserQuery *m_userQuery;
    QListWidget *m_list = nullptr;
    QWidget *m_topLeft = nullptr;
    QWidget *m_bottomLeft = nullptr;
    QWidget *m_topRight = nullptr;
    QWidget *m_bottomRight = nullptr;
    MergeHostedView m_topLeftView, m_bottomLeftView, m_topRightView, m_bottomRightView;
    QPushButton *m_selectButton = nullptr;
    QColor m_leftSideBackgroundColor;
    QColor m_rightSideBackgroundColor;
    bool m_showDescription = false;
    bool m_reloading = false;
};
