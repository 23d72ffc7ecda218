#pragma once

#include "core/edit/BaseEditController.h"
#include "editor/renderer/EditControllerView.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>

#include <memory>

// The popover of a small editor (notes, labels, citations, a citation's certainty): an editor
// view of the popover style over the controller, sized to the controller's width and to all of
// its content, growing and shrinking with every rebuild. Editing another object from inside it
// asks the main window (PathPaneContainerWindow::ShowEditForObjectNotificationName with the
// object); every other request of the controller is answered by the editor view.
class EditControllerViewWidget : public BaseFloatingWidget,
                                 public EditControllerViewDelegate,
                                 public EditControllerDelegate
{
    Q_OBJECT
public:
    explicit EditControllerViewWidget(std::shared_ptr<BaseEditInPopoverController> editController,
                                      QObject *parent = nullptr);
    ~EditControllerViewWidget() override;

    BaseEditInPopoverController *editController() const { return m_editController.get(); }
    EditControllerView *editControllerView() const { return m_editControllerView; }

    // Width of the controller, height of all content at that width.
    void updateSize();
    QString nameToCompareEqualityToOtherWidgets() const;

    // Registers the popover editors the forms' controls open, and this widget as the way they
    // are shown. Done once when the program starts; tests may call it again after a reset.
    static void registerPopoverEditors();

    // EditControllerViewDelegate
    void editControllerViewDidRebuildContentControllerViews(EditControllerView *view) override;
    // EditControllerDelegate
    void editControllerWantsToCommitAnyOutstandingEditsFromControls(
        BaseEditController *controller) override;
    bool editControllerRequestsEditForObject(BaseEditController *controller, BaseObject *object,
                                             bool forceEnterEditingMode,
                                             const QString &contentControllerClassName,
                                             const QVariantMap &usageInformation) override;

    void teardown() override;

protected:
    void widgetDidOpen() override;

private:
    std::shared_ptr<BaseEditInPopoverController> m_editController;
    QPointer<EditControllerView> m_editControllerView;
    bool m_widgetTornDown = false;
};
