#pragma once

#include "core/edit/EditControllerDelegate.h"
#include "controls/PlaceholderView.h"
#include "corewidgets/InteractiveTreeView.h"
#include "editor/renderer/EditControllerView.h"
#include "lists/inspector/SegmentedInspectorContentView.h"

#include <QPointer>

#include <memory>

class BaseEditController;
class InteractiveTreePane;
class InteractiveTreeViewBaseInfo;

// Behind the inline editor: a gradient in the tint colour, stronger towards the bottom.
class InteractiveTreePane_SectionedPersonListView_EditControllerContentBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit InteractiveTreePane_SectionedPersonListView_EditControllerContentBackgroundView(
        QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The first page of the tree pane's right column: it edits what is selected in the tree. The
// last selected object decides the core edit controller (person, family, FamilySearch person,
// associate relation; none for a family connection alone), which the editor view renders. The
// online tree is not available here: for its persons the page says so instead.
class InteractiveTreePane_SectionedPersonListView_EditControllerContentView
    : public SegmentedInspectorContentView,
      public EditControllerDelegate
{
    Q_OBJECT
public:
    static inline const QString Identifier =
        QStringLiteral("InteractiveTreePane_SectionedPersonListView_EditContentView");
    static inline const QString SizeModeDefaultsKey =
        QStringLiteral("InteractiveTreeEditControllerSizeMode");

    InteractiveTreePane_SectionedPersonListView_EditControllerContentView(
        const QRect &frame, SegmentedInspectorView *inspector, InteractiveTreeView *interactiveTreeView,
        InteractiveTreePane *interactiveTreePane);
    ~InteractiveTreePane_SectionedPersonListView_EditControllerContentView() override;

    // The edit controller class for a selection ("" for none).
    static QString editControllerClassNameForSelection(const QVariantList &selectedObjects,
                                                       const InteractiveTreeViewBaseInfo *lastInfo);

    QString title() const override;
    QImage icon() const override;
    QString identifier() const override { return Identifier; }
    void didAddToSegmentedInspectorView(SegmentedInspectorView *inspector) override;
    void willAppear() override;
    void didAppear() override;
    void willDisappear() override;
    void layoutSubViewsInRect(const QRect &rect) override;
    ObjectList selectedObjects() const override;
    void selectObjects(const ObjectList &objects) override;
    void teardown() override;

    InteractiveTreeView *interactiveTreeView() const { return m_interactiveTreeView; }
    InteractiveTreePane *interactiveTreePane() const { return m_interactiveTreePane; }
    BaseEditController *editController() const { return m_editController.get(); }
    PlaceholderView *notAvailableView() const { return m_notAvailableView; }
    EditControllerView *editControllerView() const { return m_editControllerView; }

    void updateRootObjectInEditController();
    void updateEditControllerSizeMode();

    // EditControllerDelegate
    void editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *) override;
    bool editControllerRequestsEditForObject(BaseEditController *controller, BaseObject *object,
                                             bool forceEnterEditingMode,
                                             const QString &contentControllerClassName,
                                             const QVariantMap &usageInformation) override;

private:
    void startContextObserving();
    void stopContextObserving();
    void updateNotAvailableView(BaseObject *object);
    void removeEditControllerView();

    QPointer<InteractiveTreeView> m_interactiveTreeView;
    QPointer<InteractiveTreePane> m_interactiveTreePane;
    std::unique_ptr<BaseEditController> m_editController;
    QPointer<PlaceholderView> m_notAvailableView;
    QPointer<EditControllerView> m_editControllerView;
    QPointer<InteractiveTreePane_SectionedPersonListView_EditControllerContentBackgroundView> m_backgroundView;
    bool m_userDefaultsObserversAdded = false;
    bool m_observingContext = false;
    bool m_tornDown = false;
};
