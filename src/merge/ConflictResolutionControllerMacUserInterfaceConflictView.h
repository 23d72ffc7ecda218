#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class BaseFloatingWidget;
class BaseObject;
class BaseSheet;
class ConflictResolutionControllerConflict;
class ConflictResolutionControllerMacUserInterfacePropertiesTableView;
class QLabel;
class QPushButton;
class QScrollArea;

// One conflict: its explanation, who made each version (with a button that shows the person's
// family around them), the table of its properties, and the buttons that finish it: Resolve
// (enabled once nothing is undecided), optionally Use Right and Use Left (settle what is still
// undecided that way, then resolve) and Cancel. The first finishing click disables them all and
// every later action does nothing. In a sheet the view lays out its own footer with the
// buttons; embedded in a page it hands them over (conflictResolutionButtons).
class ConflictResolutionControllerMacUserInterfaceConflictView : public QWidget
{
    Q_OBJECT
public:
    enum ButtonTag { FinishTag = 0, ResolveTag = 1 };
    static constexpr int FooterHeight = 52;

    ConflictResolutionControllerMacUserInterfaceConflictView(const QRect &frame, ConflictResolutionControllerConflict *conflict,
                                                             BaseSheet *userInterface, bool showCancelButton,
                                                             bool showResolveLeftRightButtons, QWidget *parent = nullptr);
    ~ConflictResolutionControllerMacUserInterfaceConflictView() override;

    ConflictResolutionControllerConflict *conflict() const { return m_conflict; }
    // The finishing buttons for the page that embeds the view; empty when the view places them.
    QList<QPushButton *> conflictResolutionButtons() const;
    QList<QPushButton *> rightBottomButtons() const { return m_buttons; }
    QPushButton *resolveButton() const;
    ConflictResolutionControllerMacUserInterfacePropertiesTableView *propertiesTableView() const { return m_table; }
    QScrollArea *propertiesScrollView() const { return m_scroll; }
    QLabel *explanationLabel() const { return m_explanation; }
    QLabel *leftSideUserIdentificationLabel() const { return m_leftIdentification; }
    QLabel *rightSideUserIdentificationLabel() const { return m_rightIdentification; }
    QPushButton *leftSideDisplayContextButton() const { return m_leftContext; }
    QPushButton *rightSideDisplayContextButton() const { return m_rightContext; }
    QWidget *bottomButtonsContainerView() const { return m_footer; }
    bool userClickedAnyButton() const { return m_userClickedAnyButton; }
    std::shared_ptr<BaseFloatingWidget> contextWidget() const { return m_contextWidget; }

    void resolved();
    void useLeftVersion();
    void useRightVersion();
    void cancel();
    void showLeftSideContext();
    void showRightSideContext();
    void showContextOfObject(BaseObject *person, QWidget *view);
    void layoutViews();
    void teardown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *addButton(const QString &title, int tag, void (ConflictResolutionControllerMacUserInterfaceConflictView::*action)());
    bool beginFinishing();
    void useVersion(int resolution);
    void canBeResolvedChanged();
    int explanationHeight(int width) const;

    ConflictResolutionControllerConflict *m_conflict;
    BaseSheet *m_userInterface;
    bool m_manageBottomButtons;
    bool m_showCancelButton;
    bool m_showResolveLeftRightButtons;
    bool m_userClickedAnyButton = false;
    QScrollArea *m_scroll = nullptr;
    ConflictResolutionControllerMacUserInterfacePropertiesTableView *m_table = nullptr;
    QLabel *m_explanation = nullptr;
    QLabel *m_leftIdentification = nullptr;
    QLabel *m_rightIdentification = nullptr;
    QPushButton *m_leftContext = nullptr;
    QPushButton *m_rightContext = nullptr;
    QWidget *m_footer = nullptr;
    QList<QPushButton *> m_buttons;
    std::shared_ptr<BaseFloatingWidget> m_contextWidget;
    bool m_tornDown = false;
};
