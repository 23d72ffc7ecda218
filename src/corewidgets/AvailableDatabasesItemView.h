#pragma once

#include "core/database/DatabasesManagerDatabaseInfo.h"

#include <QPointer>
#include <QWidget>

class AvailableDatabasesView;
class QTimer;

// One row of the database list. Answers its database's info, shows a progress indicator while
// an action runs on it, and turns clicks into calls of the list (which tells its delegates).
// Subclasses draw the row for their kind of database.
class AvailableDatabasesItemView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 60;

    AvailableDatabasesItemView(const DatabasesManagerDatabaseInfo &info,
                               AvailableDatabasesView *listView);
    ~AvailableDatabasesItemView() override;
    virtual void teardown();

    const DatabasesManagerDatabaseInfo &databaseInfo() const { return m_info; }
    // The list updates a row in place when its database changed.
    void setDatabaseInfo(const DatabasesManagerDatabaseInfo &info);
    AvailableDatabasesView *listView() const;

    void showProgressIndicator();
    void removeProgressIndicator();
    // The indicator goes away by itself with the next update of the row's info.
    void showProgressIndicatorUntilNextUpdate();
    // The list read its databases again; ends an indicator shown until the next update.
    void listDidRefresh();
    bool isShowingProgressIndicator() const { return m_progressShown; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Requests passed on to the list's delegates.
    void open();
    void rename();
    virtual void deleteWithSafetyQuestion() = 0;

    QSize sizeHint() const override;

Q_SIGNALS:
    // The list gave the row a changed info (another place, another state).
    void databaseInfoChanged();
    // The request the row was busy with ended (removeProgressIndicator was called, also when
    // no indicator was on show).
    void progressIndicatorRemoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // The title and the line below it; the icon image name.
    virtual QString titleText() const;
    virtual QString detailText() const = 0;
    virtual QString iconName() const;
    // The cloud mark of a database the cloud service keeps, drawn with its right edge at
    // right; answers the space used.
    int paintCloudMark(QPainter &painter, int right, int centerY) const;
    // Passes a cloud request (an AvailableDatabasesView::CloudAction) to the list.
    void passCloudRequestToList(int action);
    // Marks drawn at the right end of the row (favourite, label); answers the space used.
    virtual int paintTrailingMarks(QPainter &painter, const QRect &rect);

private:
    void paintProgressIndicator(QPainter &painter, const QRect &rect);

    DatabasesManagerDatabaseInfo m_info;
    QPointer<QWidget> m_listView; // the AvailableDatabasesView
    QTimer *m_progressTimer = nullptr;
    int m_progressAngle = 0;
    bool m_progressShown = false;
    bool m_removeProgressOnUpdate = false;
    bool m_selected = false;
    bool m_hovered = false;
    bool m_tornDown = false;
};
