#pragma once

#include "core/database/DatabasesManagerDatabaseInfo.h"
#include "corewidgets/AvailableDatabasesItemView.h"
#include "platform/widgets/PopoverWindow.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

// The base of the welcome window's database popovers: made for one item view of the list, it
// builds its controls (buildContent) and shows itself in a transient popover beside the item.
// One popover is up at a time. The popover window owns the widget; it is released when the
// popover closes.
class WelcomeWindowFileWidget : public QWidget
{
    Q_OBJECT
public:
    // A click this soon after a popover closed only closed it.
    static constexpr int VeryRecentlyVisibleMs = 250;

    explicit WelcomeWindowFileWidget(AvailableDatabasesItemView *fileView);
    ~WelcomeWindowFileWidget() override;
    virtual void teardown();

    AvailableDatabasesItemView *fileView() const { return m_fileView; }
    const DatabasesManagerDatabaseInfo &databaseInfo() const { return m_databaseInfo; }

    // Shows the widget in a popover at the edge of view; an empty size takes the widget's own.
    bool showAttachedToView(QWidget *view, const QSize &size, PopoverWindow::Edge edge);
    void close();
    bool isShown() const;
    PopoverWindow *popoverWindow() const { return m_popover; }

    static WelcomeWindowFileWidget *currentWidget();
    // Closes the popover on show, if any. True when it was attached to view or a popover closed
    // less than VeryRecentlyVisibleMs ago: the click that led here only closed it.
    static bool closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
        QWidget *view);

Q_SIGNALS:
    void didClose();

protected:
    // Builds the controls; called once, before the first showing.
    virtual void buildContent() = 0;

private:
    void ensureContent();

    QPointer<AvailableDatabasesItemView> m_fileView;
    DatabasesManagerDatabaseInfo m_databaseInfo;
    QPointer<PopoverWindow> m_popover;
    bool m_contentBuilt = false;
    bool m_tornDown = false;
};
