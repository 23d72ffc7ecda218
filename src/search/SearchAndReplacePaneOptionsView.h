#pragma once

#include "SearchAndReplaceButton.h"
#include "SearchAndReplaceObjectSelectTextField.h"
#include "SearchAndReplacePaneOptionsGroupView.h"
#include "SearchAndReplacePopUpButton.h"
#include "SearchAndReplaceSearchField.h"
#include "panes/WarningSuppressionKeys.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class AlertPresenter;
class SearchAndReplaceController;
class SearchAndReplacePane;

// The upper area of the search and replace pane: the search group (kind of object, action,
// then a text with its comparison and options, a linked object or a choice) with its arrow to
// the replace group (replace action, the matching control, Apply). Every control writes into
// the controller; the pane relays the controller's reports to updateControls, so the view
// always shows what the controller holds. Typed text reaches the controller 1 s after the
// last keystroke, each field with its own pending commit; Apply and Return commit pending
// text first.
class SearchAndReplacePaneOptionsView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TextCommitDelayMilliseconds = 1000;
    static constexpr int Inset = 10;
    static inline const QString SuppressApplyAlertKey =
        WarningSuppressionKeys::ApplySearchAndReplace;

    SearchAndReplacePaneOptionsView(const QRect &frame, SearchAndReplaceController *controller,
                                    SearchAndReplacePane *pane, QWidget *parent = nullptr);
    ~SearchAndReplacePaneOptionsView() override;
    void teardown();

    SearchAndReplaceController *searchAndReplaceController() const { return m_controller; }
    SearchAndReplacePaneOptionsGroupView *searchGroupView() const { return m_searchGroup; }
    SearchAndReplacePaneOptionsGroupView *replaceGroupView() const { return m_replaceGroup; }
    SearchAndReplacePopUpButton *entitiesPopUpButton() const { return m_entitiesPopUp; }
    SearchAndReplacePopUpButton *searchActionPopUpButton() const { return m_searchActionPopUp; }
    SearchAndReplaceSearchField *searchTextField() const { return m_searchTextField; }
    SearchAndReplacePopUpButton *searchTextComparisonPopUpButton() const
    {
        return m_comparisonPopUp;
    }
    SearchAndReplacePopUpButton *searchTextOptionsPopUpButton() const { return m_textOptionsPopUp; }
    SearchAndReplaceObjectSelectTextField *searchObjectButton() const
    {
        return m_searchObjectField;
    }
    SearchAndReplacePopUpButton *searchSelectionPopUpButton() const
    {
        return m_searchSelectionPopUp;
    }
    SearchAndReplacePopUpButton *replaceActionPopUpButton() const { return m_replaceActionPopUp; }
    SearchAndReplaceSearchField *replaceTextField() const { return m_replaceTextField; }
    SearchAndReplaceObjectSelectTextField *replaceObjectButton() const
    {
        return m_replaceObjectField;
    }
    SearchAndReplacePopUpButton *replaceSelectionPopUpButton() const
    {
        return m_replaceSelectionPopUp;
    }
    SearchAndReplaceButton *applyButton() const { return m_applyButton; }
    AlertPresenter *openApplyQuestion() const { return m_applyQuestion.get(); }
    bool hasPendingTextCommit() const
    {
        return m_searchCommitTimer.isActive() || m_replaceCommitTimer.isActive();
    }

    void updateControls();
    void updateSearchActionControls();
    void updateReplaceActionControls();
    // Sends the text still waiting for its timer to the controller now.
    void commitPendingTexts();
    void applyAction();

    // The group width for a view width, and the whole layout (frames only when asked).
    static int groupWidthForWidth(int width);
    int layoutSubViewsAndReturnHeightForWidth(int width, bool setFrames, bool animated);
    int requiredHeightForWidth(int width)
    {
        return layoutSubViewsAndReturnHeightForWidth(width, false, false);
    }
    void layoutAnimated(bool animated);
    void updateViewAppearance();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateEntitiesPopUpButton();
    void updateSearchAndReplaceActionPopUpButton();
    void updateSearchTextComparisonPopUpButton();
    void updateSearchTextOptionsPopUpButton();
    void updateSearchSelectionPopUpButton();
    void updateSearchObjectSelectionTextField();
    void updateReplaceActionPopUpButton();
    void updateReplaceSelectionPopUpButton();
    void updateReplaceObjectSelectionTextField();
    void removeSearchTextControls();
    void removeSearchObjectControls();
    void removeSearchSelectionControls();
    void removeReplaceTextControls();
    void removeReplaceObjectControls();
    void removeReplaceSelectionControls();
    SearchAndReplaceSearchField *makeTextField(const QString &placeholderKey, bool search);
    void updateSelectionPopUp(SearchAndReplacePopUpButton *popUp, bool search);
    void textChanged(SearchAndReplaceSearchField *field);
    int layoutSearchSubViewsAndReturnHeightForWidth(int width, bool setFrames);
    int layoutReplaceSubViewsAndReturnHeightForWidth(int width, int groupHeight, bool setFrames);
    void placeControl(QWidget *control, SearchAndReplacePaneOptionsGroupView *group,
                      const QRect &frame, bool setFrames);
    void performReplace();

    SearchAndReplaceController *m_controller;
    QPointer<SearchAndReplacePane> m_pane;
    QPointer<SearchAndReplacePaneOptionsGroupView> m_searchGroup;
    QPointer<SearchAndReplacePaneOptionsGroupView> m_replaceGroup;
    QPointer<SearchAndReplacePopUpButton> m_entitiesPopUp;
    QPointer<SearchAndReplacePopUpButton> m_searchActionPopUp;
    QPointer<SearchAndReplaceSearchField> m_searchTextField;
    QPointer<SearchAndReplacePopUpButton> m_comparisonPopUp;
    QPointer<SearchAndReplacePopUpButton> m_textOptionsPopUp;
    QPointer<SearchAndReplaceObjectSelectTextField> m_searchObjectField;
    QPointer<SearchAndReplacePopUpButton> m_searchSelectionPopUp;
    QPointer<SearchAndReplacePopUpButton> m_replaceActionPopUp;
    QPointer<SearchAndReplaceSearchField> m_replaceTextField;
    QPointer<SearchAndReplaceObjectSelectTextField> m_replaceObjectField;
    QPointer<SearchAndReplacePopUpButton> m_replaceSelectionPopUp;
    QPointer<SearchAndReplaceButton> m_applyButton;
    QTimer m_searchCommitTimer;
    QTimer m_replaceCommitTimer;
    std::unique_ptr<AlertPresenter> m_applyQuestion;
    bool m_updating = false;
    bool m_layingOut = false;
    bool m_tornDown = false;
};
