#pragma once

#include "corewidgets/InteractiveTreeViewDelegate.h"
#include "panes/BaseFloatingWidget.h"

#include "corewidgets/InteractiveTreeView.h"

#include <QPointer>
#include <QToolButton>

class BaseConfiguration;
class CoreDataPackageController;
class InteractiveTreeView;
class ManagedObjectContext;
class Person;
class QToolButton;
class PersonContextWidget;

class PersonContextWidgetDelegate
{
public:
    virtual ~PersonContextWidgetDelegate() = default;
    virtual void personContextWidgetDidSelectPerson(PersonContextWidget *widget, Person *person) = 0;
};

// A popover with a small interactive family tree around one person (or a FamilySearch
// identifier when there is no local person), limited to a few generations; a click on a local
// person tells the delegate. The tree takes the user's stored tree options, but on a copy of
// its own with its own depth, so nothing here changes those options.
class PersonContextWidget : public BaseFloatingWidget, public InteractiveTreeViewDelegate
{
    Q_OBJECT
public:
    static constexpr int DefaultGenerations = 3;
    static constexpr int DefaultFamilySearchGenerations = 2;
    static constexpr int FamilySearchIdentifierGenerations = 3;
    static inline const QSize ContentSize = QSize(520, 380);
    static constexpr int ZoomButtonSize = 24;

    explicit PersonContextWidget(Person *person, QObject *parent = nullptr);
    PersonContextWidget(const QString &familySearchID, CoreDataPackageController *coreDataPackageController,
                        QObject *parent = nullptr);
    ~PersonContextWidget() override;

    Person *person() const;
    QString familySearchID() const { return m_familySearchID; }
    CoreDataPackageController *coreDataPackageController() const { return m_coreDataPackageController; }
    InteractiveTreeView *interactiveTreeView() const { return m_interactiveTreeView; }

    int generationsInInteractiveTreeView() const { return m_generations; }
    void setGenerationsInInteractiveTreeView(int generations);
    int additionalFamilySearchGenerationsInInteractiveTreeView() const { return m_familySearchGenerations; }

    PersonContextWidgetDelegate *personContextWidgetDelegate() const { return m_delegate; }
    void setPersonContextWidgetDelegate(PersonContextWidgetDelegate *delegate) { m_delegate = delegate; }

    QString nibName() const override { return QStringLiteral("PersonContextWidget"); }
    void teardown() override;

    void interactiveTreeViewDidClickOnInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *info, int clickCount,
                                           const QPointF &pointInView) override;

    // For the nib: the view the tree fills.
    void setTreeHostView(QWidget *view) { m_treeHost = view; }

protected:
    void nibDidLoad() override;
    void widgetDidOpen() override;
    void widgetDidClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BaseConfiguration *configurationForClass(const QString &className);
    void teardownTree();

    Person *m_person = nullptr;
    QString m_familySearchID;
    CoreDataPackageController *m_coreDataPackageController = nullptr;
    ManagedObjectContext *m_context = nullptr;
    QPointer<InteractiveTreeView> m_interactiveTreeView;
    QPointer<QWidget> m_treeHost;
    QList<QPointer<QToolButton>> m_zoomButtons;
    BaseConfiguration *m_treeConfiguration = nullptr;
    int m_generations = DefaultGenerations;
    int m_familySearchGenerations = DefaultFamilySearchGenerations;
    PersonContextWidgetDelegate *m_delegate = nullptr;
    bool m_widgetTornDown = false;
};
