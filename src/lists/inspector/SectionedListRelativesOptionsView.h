#pragma once

#include "SegmentedInspectorContentViewTopView.h"

#include <QLabel>
#include <QToolButton>

#include <memory>

class ConfigurationView;
class PersonRelativesListController;
class PersonSelectionWidget;
class QAction;
class QMenu;

// Draws the pop-up mark at the right of the relatives options bar.
class SectionedListRelativesOptionsContentView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The bar of the relatives page: names the root, locks it, and offers the root-person menu
// (start person, current person, another person, lock) and the kinship options.
class SectionedListRelativesOptionsView : public SegmentedInspectorContentViewTopView
{
    Q_OBJECT
public:
    static inline const QSize BorderSize{8, 2};
    static inline const QSize Spacing{4, 4};
    static constexpr int PopUpIconSize = 16;
    static constexpr int LockButtonSize = 16;
    static constexpr int KinshipPopoverWidth = 800;

    // The controller is not owned; it outlives the bar.
    SectionedListRelativesOptionsView(const QRect &frame, PersonRelativesListController *controller,
                                      QWidget *parent = nullptr);
    ~SectionedListRelativesOptionsView() override;

    QMenu *menuForRelativesOptions();
    QRect menuClickRect() const;
    void updateTextFieldTitle();
    void updateLockFocusedPersonButton();
    void toggleRootPersonLocked();
    void setStartPersonAsRootPerson();
    void setCurrentPersonAsRootPerson();
    void setOtherPersonAsRootPerson();
    void showKinshipAnalyserConfiguration();

    QToolButton *lockFocusedPersonButton() const { return m_lockButton; }
    QLabel *textField() const { return m_textField; }
    ConfigurationView *kinshipAnalyserConfigurationView() const;
    PersonSelectionWidget *personSelectionWidget() const { return m_picker.get(); }

    void teardown() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRelativesOptionsSubViews();
    QFont barFont() const;

    PersonRelativesListController *m_controller = nullptr;
    QPointer<SectionedListRelativesOptionsContentView> m_contentView;
    QPointer<QToolButton> m_lockButton;
    QPointer<QLabel> m_textField;
    QPointer<ConfigurationView> m_kinshipView;
    std::shared_ptr<PersonSelectionWidget> m_picker;
    QString m_fullTitle;
    bool m_tornDown = false;
};
