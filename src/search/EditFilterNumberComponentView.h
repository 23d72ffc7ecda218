/*
 * Binds one line edit to the shared component base, which contributes the delayed write, the
 * margins and the background.
 */
#pragma once

#include "search/EditFilterBaseComponentView.h"

#include <QLineEdit>

// A whole number to compare; written as a number 0.5 s after the last keystroke.
class EditFilterNumberComponentView : public EditFilterBaseComponentView
{
    Q_OBJECT
public:
    static constexpr int SmallestContentWidth = 100;

    EditFilterNumberComponentView(EditSubFilterView *filterView,
                                  const QueryObjectsControllerFilterComponent *component,
                                  const QString &componentKey);

    QLineEdit *textField() const { return m_textField; }
    // Reads the text from the field itself, so it has to run after the edit has taken effect.
    void controlTextDidChange();

    void updateViewAppearance() override;
    QSize layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool animated) override;
    void updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView) override;

private:
    // Becomes null by itself once the field is destroyed, which updateViewAppearance checks for.
    QPointer<QLineEdit> m_textField;
};
