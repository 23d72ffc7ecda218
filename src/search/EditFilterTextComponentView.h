#pragma once

#include "search/EditFilterBaseComponentView.h"

#include <QLineEdit>
#include <QToolButton>

// A text to compare. In the regular-expression comparison a broken pattern turns red while it
// is typed, and a help button explains the syntax.
class EditFilterTextComponentView : public EditFilterBaseComponentView
{
    Q_OBJECT
public:
    static constexpr int SmallestContentWidth = 100;
    static constexpr int HelpButtonWidth = 20;

    EditFilterTextComponentView(EditSubFilterView *filterView,
                                const QueryObjectsControllerFilterComponent *component,
                                const QString &componentKey);
    ~EditFilterTextComponentView() override;
    void teardown() override;

    QLineEdit *textField() const { return m_textField; }
    QToolButton *helpButton() const { return m_helpButton; }

    bool isRegularExpression() const;
    void updateTextColor();
    void controlTextDidChange();
    void openHelp();

    void updateViewAppearance() override;
    QSize layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool animated) override;
    void updateComponentView() override;
    void updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView) override;

    // The fitting size of a line edit's text (or its placeholder when empty).
    static QSize fittingSizeOfLineEdit(const QLineEdit *field);
    // A borderless line edit in the components' font, without background.
    static QLineEdit *createComponentLineEdit(QWidget *parent, const QString &placeholderKey);

private:
    QPointer<QLineEdit> m_textField;
    QPointer<QToolButton> m_helpButton;
};
