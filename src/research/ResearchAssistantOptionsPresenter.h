#pragma once

#include "panes/OptionsPresenter.h"

#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

class ResearchAssistantPane;

// The research assistant's options: every kind of question with a check box (a kind unchecked
// is listed in "disabledQuestionClassNames"), and the buttons that ask refused or put-off
// questions again.
class ResearchAssistantOptionsPresenter : public OptionsPresenter
{
    Q_OBJECT
public:
    static constexpr int EnabledColumn = 0;
    static constexpr int IconColumn = 1;
    static constexpr int NameColumn = 2;

    ResearchAssistantOptionsPresenter(BaseOptionsController *optionsController, const QString &nibName);

    QTableWidget *tableView() const { return m_tableView; }
    QPushButton *resetAllQuestionsButton() const { return m_resetAllQuestionsButton; }
    QPushButton *resetAllLaterQuestionsButton() const { return m_resetAllLaterQuestionsButton; }

    int numberOfRowsInTableView() const;
    QVariant tableViewObjectValueForTableColumn(int column, int row) const;
    void tableViewSetObjectValueForTableColumn(const QVariant &value, int column, int row);
    void resetAllQuestions();
    void resetAllLaterQuestions();

private:
    QWidget *buildView();
    void reloadTable();
    QStringList disabledQuestionClassNames() const;
    ResearchAssistantPane *pane() const;

    QPointer<QTableWidget> m_tableView;
    QPointer<QPushButton> m_resetAllQuestionsButton;
    QPointer<QPushButton> m_resetAllLaterQuestionsButton;
    bool m_reloading = false;
};
