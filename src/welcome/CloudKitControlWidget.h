#pragma once

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>

#include <functional>

class CloudKitControlWidgetBaseContentView;

// The popover of a database window's cloud button. It shows one content view chosen from the
// state of the database's handler and chooses again at every change of that state:
//   1, 6-10 synchronised (CloudKitControlWidgetCloudKitContentView), 4 gone, 5 another account,
//   2 save first; otherwise save first for an untitled database, the synchronised-folder view
//   for a database in that folder, else the enable view (which, here, says that the service is
//   not available).
class CloudKitControlWidget : public BaseFloatingWidget,
                              public CloudKitCoordinatorDatabaseHandlerDelegate,
                              public CloudKitCoordinatorQuestionsDelegate
{
    Q_OBJECT
public:
    static constexpr int ContentWidth = 300;
    using ContentViewFactory = std::function<CloudKitControlWidgetBaseContentView *(CloudKitControlWidget *)>;

    CloudKitControlWidget(CloudKitCoordinatorDatabaseHandler *handler, QWidget *windowForSheets,
                          QObject *parent = nullptr);
    ~CloudKitControlWidget() override;

    QString nibName() const override { return QStringLiteral("CloudKitControlWidget"); }
    void teardown() override;

    CloudKitCoordinatorDatabaseHandler *cloudKitDatabaseHandler() const { return m_handler; }
    QWidget *windowForSheets() const { return m_windowForSheets; }
    CloudKitControlWidgetBaseContentView *currentContentView() const;

    // The class name of the view for the handler's state.
    QString contentViewClassNameForState() const;
    void updateContentView();
    void switchToContentViewClass(const QString &className);

    void cloudKitCoordinatorDatabaseHandlerDidChangeState(CloudKitCoordinatorDatabaseHandler *handler) override;
    void cloudKitCoordinatorWantsToAskQuestion(CloudKitCoordinator *coordinator, const Question &question,
                                               std::function<void(int answer)> completion) override;

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    void widgetWillClose() override;

private:
    QPointer<CloudKitCoordinatorDatabaseHandler> m_handler;
    QPointer<QWidget> m_windowForSheets;
    QPointer<QWidget> m_container;
    QPointer<CloudKitControlWidgetBaseContentView> m_currentContentView;
    bool m_tornDown = false;
};
